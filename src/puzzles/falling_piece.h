#pragma once

#include <string>
#include <vector>

#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// A piece that sinks down a shaft of lanes, and crosses to the next lane only where a junction joins the two. The
// component FallingPiece plays it.
class FallRules {
 public:
  // A row is a band of the shaft, from the top. At even columns the lanes: '|' open, 'x' a hazard; between two lanes
  // '-' is a junction that joins them.
  explicit FallRules(std::vector<std::string> shaft = {}, int startLane = 1, int restartLane = 2);

  enum class Fall { kSinking, kRestarted, kLanded };
  // By that many rows. A hazard on the way sends it back to the top in `restartLane`; past the last row it lands.
  Fall Sink(float rows);
  // -1 left, 1 right: only where a junction on this row joins the lane that way.
  bool Shift(int way);
  bool Joins(int row, int lane, int way) const;
  bool IsHazard(int row, int lane) const;

  int Lanes() const { return shaft_.empty() ? 0 : static_cast<int>(shaft_[0].size() + 1) / 2; }
  int Rows() const { return static_cast<int>(shaft_.size()); }
  int Row() const { return static_cast<int>(depth); }
  char At(int row, int column) const { return shaft_[row][column]; }

  int lane = 1;
  float depth = 0;  // Rows from the top.
  bool landed = false;

 private:
  std::vector<std::string> shaft_;
  int restartLane_ = 2;
};

// The mini game: the piece sinks at `rowsPerSecond`, the view follows it down, and Input(-1) or Input(1) moves it to
// the next lane at a junction. A hazard puts it back at the top; the bottom wins.
class FallingPiece : public Puzzle {
 public:
  void Describe(Description& d) override;

  void Input(int way);
  const FallRules& Rules() const { return rules_; }

  std::vector<std::string> shaft;
  int startLane = 1;
  int restartLane = 2;
  float rowsPerSecond = 0.8f;
  float laneWidth = 200;
  float rowHeight = 160;
  // The rows that the view shows at once.
  float rowsInView = 4.5f;
  Ref<Object> piece;
  // Moves up as the piece goes down; the lanes, junctions and hazards are made under its child `cells`.
  Ref<Object> view;
  Blueprint lanePart, junction, hazard, bottom;

 private:
  void OnLoad(Problems& problems) override;
  void OnUpdate() override;
  void ResetBoard() override;
  bool IsSolved() const override { return rules_.landed; }
  void ShowSolution() override;
  void Place();
  Vec2 PlaceOf(int lane, float depth) const;

  FallRules rules_;
  bool started_ = false;
  float viewTop_ = 0;
};

}  // namespace tolv::puzzles
