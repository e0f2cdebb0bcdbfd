/*
 * Keeps the balls of a staggered grid and works out what a shot does to them. A shot goes through
 * Trace, which gives the end of the flight, Snap, which picks a free cell there, and Land, which
 * alone of the three changes the field. Rows are created on demand in Row and read through At,
 * which takes cells outside them as empty. What hangs is decided from the topConnected flags,
 * which Put, Land and MarkTop set.
 */
#include "minigames/bubble_shooters/bubble_field.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

namespace tolv::minigames {
namespace {

constexpr float kStep = 0.02f;      // Of a flight, as the scene's frames would move it.
constexpr float kTurnDegrees = 30;  // From upright, after a side.
// At 0.02 a step this ends a flight after 400 units, for one that meets neither ball nor top, such
// as a shot straight down.
constexpr int kMostSteps = 20000;

const BubbleField::Ball kEmpty;

Vec2 Heading(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace

BubbleField::BubbleField(int columns) : columns_(columns) {}

Vec2 BubbleField::Place(Cell cell) const {
  // Cell (3, 2) lies at x = 2 * 0.65 + 0.325 = 1.625, y = -1.5.
  return {cell.column * kSpacing + (cell.row % 2 == 0 ? 0 : kSpacing / 2), -cell.row * kRowHeight};
}

const BubbleField::Ball& BubbleField::At(Cell cell) const {
  if (cell.row < 0 || cell.row >= Rows() || cell.column < 0 || cell.column >= ColumnsOf(cell.row)) return kEmpty;
  return rows_[cell.row][cell.column];
}

std::vector<BubbleField::Ball>& BubbleField::Row(int row) {
  while (Rows() <= row) rows_.emplace_back(static_cast<size_t>(ColumnsOf(Rows())));
  return rows_[row];
}

void BubbleField::Put(Cell cell, int colour, bool topConnected, int id) {
  if (cell.row < 0 || cell.column < 0 || cell.column >= ColumnsOf(cell.row)) return;
  Row(cell.row)[cell.column] = {colour, topConnected, id};
}

void BubbleField::Remove(Cell cell) {
  if (!IsEmpty(cell)) rows_[cell.row][cell.column] = {};
}

int BubbleField::CountInRow(int row) const {
  if (row < 0 || row >= Rows()) return 0;
  return static_cast<int>(std::ranges::count_if(rows_[row], [](const Ball& ball) { return ball.colour >= 0; }));
}

int BubbleField::BallCount() const {
  int count = 0;
  for (int row = 0; row < Rows(); ++row) count += CountInRow(row);
  return count;
}

int BubbleField::LowestRow() const {
  // Removed balls leave their row in place, so the last row may be empty.
  for (int row = Rows() - 1; row >= 0; --row) {
    if (CountInRow(row) > 0) return row;
  }
  return -1;
}

std::vector<BubbleField::Cell> BubbleField::Balls() const {
  std::vector<Cell> balls;
  for (int row = 0; row < Rows(); ++row) {
    for (int column = 0; column < ColumnsOf(row); ++column) {
      if (!IsEmpty({row, column})) balls.push_back({row, column});
    }
  }
  return balls;
}

std::vector<BubbleField::Cell> BubbleField::Neighbours(Cell cell) const {
  // An even row's neighbours above and below lie half a ball to the left, an odd row's to the right.
  const int shift = cell.row % 2 == 0 ? -1 : 0;
  std::vector<Cell> around = {{cell.row, cell.column + 1},         {cell.row, cell.column - 1},
                              {cell.row - 1, cell.column + shift}, {cell.row - 1, cell.column + shift + 1},
                              {cell.row + 1, cell.column + shift}, {cell.row + 1, cell.column + shift + 1}};
  std::erase_if(around, [&](Cell at) {
    return at.row < 0 || at.row >= Rows() || at.column < 0 || at.column >= ColumnsOf(at.row);
  });
  return around;
}

std::optional<BubbleField::Cell> BubbleField::Touched(Vec2 place) const {
  const int near = static_cast<int>(std::round(-place.y / kRowHeight));
  // Rounding is at most half a row off, so two rows either way hold every ball within kTouch; the
  // first found is returned, not the nearest.
  for (int row = std::max(0, near - 2); row <= std::min(Rows() - 1, near + 2); ++row) {
    const int column = static_cast<int>(std::round(place.x / kSpacing));
    for (int at = column - 2; at <= column + 2; ++at) {
      const Cell cell{row, at};
      if (!IsEmpty(cell) && Distance(Place(cell), place) < kTouch) return cell;
    }
  }
  return std::nullopt;
}

BubbleField::Flight BubbleField::Trace(Vec2 from, float degrees) const {
  Flight flight;
  flight.path.push_back(from);
  Vec2 place = from;
  Vec2 heading = Heading(degrees);
  for (int step = 0; step < kMostSteps; ++step) {
    place += heading * kStep;
    // The turn is to a fixed angle, whatever the angle it came in at.
    Vec2 turned = heading;
    // Past the right wall the ball heads up and left at 120 degrees, past the left one up and
    // right at 60, so even a downward shot climbs after a side.
    if (place.x > RightWall()) turned = Heading(90 + kTurnDegrees);
    if (place.x < LeftWall()) turned = Heading(90 - kTurnDegrees);
    // On the next step the ball may still be outside, but its heading is then already the turned
    // one and no second point is added.
    if (turned.x != heading.x) {
      flight.path.push_back(place);
      heading = turned;
    }
    if (place.y >= 0) {
      place.y = 0;
      flight.touchedTop = true;
      break;
    }
    if (Touched(place)) break;
  }
  flight.path.push_back(place);
  return flight;
}

BubbleField::Cell BubbleField::Snap(Vec2 place) const {
  std::optional<Cell> best;
  float bestDistance = 0;
  const int near = std::max(0, static_cast<int>(std::round(-place.y / kRowHeight)));
  for (int row = std::max(0, near - 2); row <= near + 2; ++row) {
    for (int column = 0; column < ColumnsOf(row); ++column) {
      const Cell cell{row, column};
      const float distance = Distance(Place(cell), place);
      // Rows below the last one count as free too. The strict comparison leaves a tie with the
      // upper row, then the lower column.
      if (IsEmpty(cell) && (!best || distance < bestDistance)) best = cell, bestDistance = distance;
    }
  }
  // Nothing free near a crowded spot: the row below the lowest ball always has room.
  return best ? *best : Cell{LowestRow() + 1, 0};
}

BubbleField::Landing BubbleField::Land(Cell cell, int colour, bool topConnected, int id) {
  Put(cell, colour, topConnected, id);
  // Each landing keeps its own lists, so that two in quick succession never mix.
  Landing landing{cell, {cell}, {}};
  // The list grows as it is walked, so the search spreads from ball to ball; indexing is needed
  // because push_back may move the elements.
  for (size_t next = 0; next < landing.group.size(); ++next) {
    for (const Cell around : Neighbours(landing.group[next])) {
      if (At(around).colour == colour && std::ranges::find(landing.group, around) == landing.group.end())
        landing.group.push_back(around);
    }
  }
  if (!landing.Popped()) return landing;
  for (const Cell popped : landing.group) {
    // Read before Remove, which resets the id to -1.
    landing.poppedIds.push_back(At(popped).id);
    Remove(popped);
  }
  std::vector<Cell> hanging;
  for (const Cell ball : Balls()) {
    if (At(ball).topConnected) hanging.push_back(ball);
  }
  // The same spread, through any colour, from the flagged balls; whatever it misses is loose.
  for (size_t next = 0; next < hanging.size(); ++next) {
    for (const Cell around : Neighbours(hanging[next])) {
      if (!IsEmpty(around) && std::ranges::find(hanging, around) == hanging.end()) hanging.push_back(around);
    }
  }
  for (const Cell ball : Balls()) {
    if (std::ranges::find(hanging, ball) == hanging.end()) landing.dropped.push_back(ball);
  }
  for (const Cell loose : landing.dropped) {
    landing.droppedIds.push_back(At(loose).id);
    Remove(loose);
  }
  return landing;
}

// Two at a time, so that every row keeps its shift.
void BubbleField::SinkTwoRows() {
  // Row 1's width goes in first and is pushed down by row 0's. The old row 0 becomes row 2 with
  // its topConnected flags still set; MarkTop(2) clears them.
  rows_.insert(rows_.begin(), std::vector<Ball>(static_cast<size_t>(ColumnsOf(1))));
  rows_.insert(rows_.begin(), std::vector<Ball>(static_cast<size_t>(ColumnsOf(0))));
}

void BubbleField::MarkTop(int unmarkRow) {
  if (Rows() > 0) {
    for (Ball& ball : rows_[0]) ball.topConnected = ball.colour >= 0;
  }
  // Row 0 cannot be unmarked here, so 0 or a negative number unmarks nothing.
  if (unmarkRow > 0 && unmarkRow < Rows()) {
    for (Ball& ball : rows_[unmarkRow]) ball.topConnected = false;
  }
}

}  // namespace tolv::minigames
