/*
 * Plays a turn-based maze in which watchers chase the player along rows and columns. The rules
 * change the board at once, and the component moves the pieces after them. A press goes through
 * Lead, which steps the player, then AfterStep, which lets the watchers react and settles a win, a
 * catch or the next turn. Rules and objects share their indices: `watchers[i]` is the same watcher
 * in both, and `arrows` follows kWays.
 */
#include "puzzles/stealth_maze.h"

#include <algorithm>

#include "engine/ui/button.h"

namespace tolv::puzzles {

StealthMazeRules::StealthMazeRules(std::vector<std::string> rows) : rows_(std::move(rows)) {
  for (const std::string& row : rows_) columns_ = std::max(columns_, static_cast<int>(row.size()));
  for (int row = 0; row < Rows(); ++row) {
    for (int column = 0; column < static_cast<int>(rows_[row].size()); ++column) {
      // The starts are remembered and their letters become plain ground, so later tests of the
      // rows need not know them. Without a P the start keeps row -1, which OnLoad refuses.
      char& sign = rows_[row][column];
      if (sign == 'P') playerStart_ = {row, column};
      if (sign == 'E') watcherStarts_.push_back({row, column});
      if (sign == 'P' || sign == 'E') sign = '.';
    }
  }
  Restart();
}

void StealthMazeRules::Restart() {
  player = playerStart_;
  watchers = watcherStarts_;
}

bool StealthMazeRules::IsCell(Cell cell) const {
  if (cell.row < 0 || cell.row >= Rows() || cell.column < 0) return false;
  const std::string& row = rows_[cell.row];
  // The column is checked against its own row, so the missing end of a short row counts as no
  // cell.
  return cell.column < static_cast<int>(row.size()) && row[cell.column] != '#';
}

StealthMazeRules::Cell StealthMazeRules::Next(Cell cell, Way way) {
  switch (way) {
    case Way::kLeft: return {cell.row, cell.column - 1};
    case Way::kRight: return {cell.row, cell.column + 1};
    case Way::kUp: return {cell.row - 1, cell.column};
    case Way::kDown: return {cell.row + 1, cell.column};
  }
  return cell;
}

bool StealthMazeRules::IsTaken(Cell cell) const {
  return cell == player || std::ranges::find(watchers, cell) != watchers.end();
}

bool StealthMazeRules::CanStep(Way way) const {
  const Cell next = Next(player, way);
  return IsCell(next) && !IsTaken(next);
}

bool StealthMazeRules::StepPlayer(Way way) {
  if (!CanStep(way)) return false;
  player = Next(player, way);
  return true;
}

bool StealthMazeRules::Sees(size_t watcher, Way* way) const {
  // Right first, then left, up and down: the first way that sees the player is the one the watcher takes.
  for (const Way look : {Way::kRight, Way::kLeft, Way::kUp, Way::kDown}) {
    int walked = 0;
    // The look starts beside the watcher and passes through other watchers; a wall or a hiding
    // place ends it. With a watcher at column 1 and the player at column 4 of an open row, looking
    // right finds the player on the third cell.
    for (Cell cell = Next(watchers.at(watcher), look); IsCell(cell) && !IsHidingPlace(cell); cell = Next(cell, look)) {
      if (++walked > kLookLimit) break;
      if (cell == player) {
        if (way) *way = look;
        return true;
      }
    }
  }
  return false;
}

// Walks as Sees does, so the two must keep the same stops and limit, or the marks would disagree
// with what the watchers do.
bool StealthMazeRules::IsWatched(Cell target) const {
  for (const Cell from : watchers) {
    for (const Way look : kWays) {
      int walked = 0;
      for (Cell cell = Next(from, look); IsCell(cell) && !IsHidingPlace(cell); cell = Next(cell, look)) {
        if (++walked > kLookLimit) break;
        if (cell == target) return true;
      }
    }
  }
  return false;
}

std::vector<size_t> StealthMazeRules::React() {
  std::vector<size_t> moved;
  for (size_t i = 0; i < watchers.size(); ++i) {
    Way way{};
    if (!Sees(i, &way)) continue;
    // Sees found this way open, so the next cell exists and is no hiding place. Watchers do not
    // block each other: two may end on one cell, and the order they move in does not change where
    // they end.
    watchers[i] = Next(watchers[i], way);
    moved.push_back(i);
  }
  return moved;
}

bool StealthMazeRules::IsCaught() const { return std::ranges::find(watchers, player) != watchers.end(); }

void StealthMaze::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(rows, player, standing, hiding, watchers, arrows, arrowDistance, pitch, floor, hidingPlace, goal, wall,
              sight);
  TOLV_FIELDS(stepSeconds, caughtSeconds, tapSound, stepSound, caughtSound, onCaught);
  TOLV_OPERATIONS(Left, Right, Up, Down);
}

void StealthMaze::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  rules_ = StealthMazeRules(rows);
  const auto present = [](const std::vector<Ref<Object>>& list) {
    return std::ranges::all_of(list, [](const Ref<Object>& object) { return static_cast<bool>(object); });
  };
  bool hasGoal = false;
  for (int row = 0; row < rules_.Rows(); ++row) {
    for (int column = 0; column < rules_.Columns(); ++column) hasGoal = hasGoal || rules_.IsGoal({row, column});
  }
  if (!player || !rules_.player.Exists() || !hasGoal || watchers.size() != rules_.Watchers() || !present(watchers) ||
      arrows.size() != 4 || !present(arrows)) {
    return problems.Add(Self().where,
                        "a stealth maze needs rows with one P and a g, an object for each E in `watchers`, a `player` "
                        "and four `arrows`");
  }
  Object* parent = Self().Find("cells");
  if (!parent) return problems.Add(Self().where, "a stealth maze lays its cells out under a child `cells`");
  for (int row = 0; row < rules_.Rows(); ++row) {
    for (int column = 0; column < rules_.Columns(); ++column) {
      const Cell cell{row, column};
      if (!rules_.IsCell(cell)) {
        // Short rows are filled up to the widest: a row of 3 in a maze 5 wide gets walls at
        // columns 3 and 4.
        if (!wall.IsEmpty()) wall.Make(*parent).position = PlaceOf(cell);
        continue;
      }
      const Blueprint& kind = rules_.IsHidingPlace(cell) ? hidingPlace : rules_.IsGoal(cell) ? goal : floor;
      kind.Make(*parent).position = PlaceOf(cell);
    }
  }
  // Over every cell, so that they are drawn above the floor.
  if (sight.IsEmpty()) return;
  for (int row = 0; row < rules_.Rows(); ++row) {
    for (int column = 0; column < rules_.Columns(); ++column) {
      const Cell cell{row, column};
      // A look never reaches a hiding place, so a mark there could not light up.
      if (!rules_.IsCell(cell) || rules_.IsHidingPlace(cell)) continue;
      Object& mark = sight.Make(*parent);
      mark.position = PlaceOf(cell);
      sightMarks_.push_back({cell, &mark});
    }
  }
}

Vec2 StealthMaze::PlaceOf(Cell cell) const {
  // Centres the board on the origin of `cells`, with row 0 at the top. With 5 columns, 3 rows and
  // a pitch of 130, cell (0, 0) lies at (-260, 130).
  return Vec2(cell.column - (rules_.Columns() - 1) / 2.0f, (rules_.Rows() - 1) / 2.0f - cell.row) * pitch;
}

void StealthMaze::ResetBoard() {
  rules_.Restart();
  player->position = PlaceOf(rules_.player);
  for (size_t i = 0; i < watchers.size(); ++i) watchers[i]->position = PlaceOf(rules_.watchers[i]);
  ShowPlayer();
  ShowSight();
  ShowArrows();
}

void StealthMaze::ShowPlayer() {
  const bool hidden = rules_.IsHidingPlace(rules_.player);
  if (standing) standing->SetActive(!hidden);
  if (hiding) hiding->SetActive(hidden);
}

void StealthMaze::ShowSight() {
  for (auto& [cell, mark] : sightMarks_) mark->SetActive(rules_.IsWatched(cell));
}

void StealthMaze::ShowArrows() {
  static constexpr Vec2 kOffsets[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  for (size_t i = 0; i < 4; ++i) {
    const bool shown = IsRunning() && rules_.CanStep(StealthMazeRules::kWays[i]);
    arrows[i]->SetActive(shown);
    if (shown) arrows[i]->position = PlaceOf(rules_.player) + kOffsets[i] * arrowDistance;
  }
}

void StealthMaze::Lead(Way way) {
  if (!CanPlay()) return WhenStill([this, way] { Lead(way); });
  if (!CanPlay()) return;
  if (!tapSound.empty()) Play(tapSound);
  if (!rules_.StepPlayer(way)) return;
  // The rules have already moved the player, so the arrows stand round the old cell; they stay
  // away until AfterStep has settled the turn.
  for (Ref<Object>& arrow : arrows) arrow->SetActive(false);
  ShowPlayer();
  if (!stepSound.empty()) Play(stepSound);
  MovePiece(*player, PlaceOf(rules_.player), stepSeconds, [this] { AfterStep(); });
}

void StealthMaze::AfterStep() {
  const std::vector<size_t> moved = rules_.React();
  // A goal reached is won, even if a watcher steps onto it after.
  if (rules_.HasWon()) Win();
  // The player cannot step onto a watcher, so if no watcher moved there is no catch to look for.
  if (moved.empty()) {
    ShowSight();
    return ShowArrows();
  }
  if (!stepSound.empty()) Play(stepSound);
  for (const size_t i : moved) MovePiece(*watchers[i], PlaceOf(rules_.watchers[i]), stepSeconds);
  // Waits as long as the watchers' pieces take to move, so that the marks and the alarm come after
  // the step. A player who ended a step in view right beside a watcher is caught here, unless that
  // step won.
  Busy(stepSeconds, [this] {
    ShowSight();
    if (!rules_.IsCaught() || IsGameWin()) return ShowArrows();
    if (!caughtSound.empty()) Play(caughtSound);
    onCaught.Raise();
    Busy(caughtSeconds, [this] { ResetLevel(); });
  });
}

TOLV_COMPONENT(StealthMaze);

}  // namespace tolv::puzzles
