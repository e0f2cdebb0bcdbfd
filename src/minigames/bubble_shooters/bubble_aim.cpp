/*
 * Plays the levelled bubble shooter by greedy search. LayOut turns a level's text into a field,
 * BestShot tries a range of angles on copies of it, and SolveShooterLevel repeats that choice
 * until the field is empty or the shots run out. A nullopt from it therefore means that this way
 * of playing failed, not that the level cannot be won.
 */
#include "minigames/bubble_shooters/bubble_aim.h"

namespace tolv::minigames {
namespace {

constexpr float kLowest = 30, kHighest = 150, kAimStep = 0.5f;

}  // namespace

BubbleField LayOut(const ShooterLevel& level, int columns) {
  BubbleField field(columns);
  for (int row = 0; row < std::ssize(level.layout); ++row) {
    const std::string& line = level.layout[row];
    // Text past the row's width is ignored: with 10 columns an odd row uses 9 characters.
    for (int column = 0; column < std::min<int>(std::ssize(line), field.ColumnsOf(row)); ++column) {
      if (line[column] >= '0' && line[column] <= '9') field.Put({row, column}, line[column] - '0', row == 0);
    }
  }
  return field;
}

std::optional<BubbleShot> BestShot(const BubbleField& field, Vec2 cannon, int loaded, int spare, int limitRow) {
  std::optional<BubbleShot> best;
  long bestScore = 0;
  for (const bool swap : {false, true}) {
    if (swap && spare < 0) continue;
    const int colour = swap ? spare : loaded;
    for (float degrees = kLowest; degrees <= kHighest; degrees += kAimStep) {
      const BubbleField::Flight flight = field.Trace(cannon, degrees);
      BubbleField tried = field;
      const BubbleField::Cell cell = tried.Snap(flight.path.back());
      if (cell.row >= limitRow) continue;
      const BubbleField::Landing landing = tried.Land(cell, colour, flight.touchedTop);
      const long removed = landing.Popped() ? static_cast<long>(landing.group.size() + landing.dropped.size()) : 0;
      // Popping 3 and dropping 2 at row 4 scores 50000 + 300 - 4 = 50296; a pair that stays, at
      // row 3, scores 197. Ties keep the earlier shot: unswapped, then the lower angle.
      const long score = removed * 10000 + static_cast<long>(landing.group.size()) * 100 - cell.row;
      if (!best || score > bestScore) best = BubbleShot{degrees, swap}, bestScore = score;
    }
  }
  return best;
}

std::optional<std::vector<BubbleShot>> SolveShooterLevel(const ShooterLevel& level, int columns, Vec2 cannon,
                                                         int limitRow) {
  BubbleField field = LayOut(level, columns);
  int loaded = level.startingBall, spare = level.spareBall;
  size_t next = 0;
  std::vector<BubbleShot> shots;
  while (field.BallCount() > 0) {
    if (std::ssize(shots) >= level.maxBall || level.balls.empty()) return std::nullopt;
    const std::optional<BubbleShot> shot = BestShot(field, cannon, loaded, spare, limitRow);
    if (!shot) return std::nullopt;
    // The ball not shot stays as the spare; only the loaded one is replaced from the list.
    if (shot->swap) std::swap(loaded, spare);
    const BubbleField::Flight flight = field.Trace(cannon, shot->degrees);
    field.Land(field.Snap(flight.path.back()), loaded, flight.touchedTop);
    if (field.LowestRow() >= limitRow) return std::nullopt;
    shots.push_back(*shot);
    loaded = level.balls[next];
    next = (next + 1) % level.balls.size();
  }
  return shots;
}

}  // namespace tolv::minigames
