#pragma once

#include <string>
#include <vector>

#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// One board of a stealth maze, which the component StealthMaze plays. The player steps a cell at a time; after each
// step every watcher that sees the player along its row or column steps a cell towards it, and one that steps onto the
// player catches it. Hiding places block the view, and a player on one is not seen. Reaching a goal wins.
//
// In the rows: '.' a cell, 'h' a hiding place, 'g' a goal, 'P' the player's start, 'E' a watcher's start (both on plain
// cells), and '#' no cell at all. Watchers are numbered row by row from the top left.
class StealthMazeRules {
 public:
  enum class Way { kLeft, kRight, kUp, kDown };
  static constexpr Way kWays[] = {Way::kLeft, Way::kRight, Way::kUp, Way::kDown};
  // However long a row, a look goes no further.
  static constexpr int kLookLimit = 99;

  struct Cell {
    int row = -1;
    int column = -1;
    bool operator==(const Cell&) const = default;
    bool Exists() const { return row >= 0; }
  };

  StealthMazeRules() = default;
  explicit StealthMazeRules(std::vector<std::string> rows);

  bool IsCell(Cell cell) const;
  bool IsHidingPlace(Cell cell) const { return IsCell(cell) && rows_[cell.row][cell.column] == 'h'; }
  bool IsGoal(Cell cell) const { return IsCell(cell) && rows_[cell.row][cell.column] == 'g'; }
  static Cell Next(Cell cell, Way way);

  // A cell beside the player, with nobody on it.
  bool CanStep(Way way) const;
  // False if that cell is missing or taken.
  bool StepPlayer(Way way);
  // Whether the watcher sees the player, and in which direction, tried right, left, up, down.
  bool Sees(size_t watcher, Way* way = nullptr) const;
  // Each watcher in turn that sees the player steps towards it. Returns the watchers that moved.
  std::vector<size_t> React();
  // A cell that some watcher's look reaches: a player there would be seen.
  bool IsWatched(Cell cell) const;
  bool IsCaught() const;
  bool HasWon() const { return IsGoal(player); }
  void Restart();

  int Rows() const { return static_cast<int>(rows_.size()); }
  int Columns() const { return columns_; }
  size_t Watchers() const { return watchers.size(); }

  Cell player;
  std::vector<Cell> watchers;

 private:
  bool IsTaken(Cell cell) const;

  std::vector<std::string> rows_;
  int columns_ = 0;
  Cell playerStart_;
  std::vector<Cell> watcherStarts_;
};

// Lays out a StealthMazeRules board under the child `cells`: `floor`, `hidingPlace` and `goal` a cell, `wall` where a
// row has no cell (optional), and over them a
// `sight` mark on every cell that a watcher sees now. The four `arrows` (buttons, in the order left, right, up, down)
// stand round the player where it may step. `standing` and `hiding` are the player's two looks, the second shown while
// it is on a hiding place.
class StealthMaze : public Puzzle {
  using Way = StealthMazeRules::Way;
  using Cell = StealthMazeRules::Cell;

 public:
  void Describe(Description& d) override;

  void Left() { Lead(Way::kLeft); }
  void Right() { Lead(Way::kRight); }
  void Up() { Lead(Way::kUp); }
  void Down() { Lead(Way::kDown); }

  const StealthMazeRules& Rules() const { return rules_; }

  std::vector<std::string> rows;
  Ref<Object> player;
  Ref<Object> standing, hiding;
  // In the order of their letters, row by row.
  std::vector<Ref<Object>> watchers;
  std::vector<Ref<Object>> arrows;
  float arrowDistance = 110;
  float pitch = 130;
  Blueprint floor, hidingPlace, goal, wall, sight;
  float stepSeconds = 0.1f;
  // Before the board starts again.
  float caughtSeconds = 0.8f;
  // Any of them may be empty.
  SoundName tapSound = "tap";
  SoundName stepSound = "footsteps";
  SoundName caughtSound = "alarm";
  Event<> onCaught;

 protected:
  void OnLoad(Problems& problems) override;
  // Leaving stops a step that was running, so each visit starts at the beginning.
  void OnEnable() override { ResetLevel(); }
  void ResetBoard() override;
  bool IsSolved() const override { return rules_.HasWon(); }

 private:
  Vec2 PlaceOf(Cell cell) const;
  void Lead(Way way);
  void AfterStep();
  void ShowArrows();
  void ShowSight();
  void ShowPlayer();

  StealthMazeRules rules_;
  std::vector<std::pair<Cell, Ref<Object>>> sightMarks_;
};

}  // namespace tolv::puzzles
