/*
 * Runs a piece down a shaft written as text rows, with FallRules holding lane, depth and landing,
 * and FallingPiece turning them into positions, sounds and the win. OnLoad checks the shaft and
 * builds its parts once. After that, each frame's Sink and each accepted Shift change the rules
 * first, and Place then redraws piece and view from them. ResetBoard replaces the rules whole, so
 * no depth or landing carries over.
 */
#include "puzzles/falling_piece.h"

#include <algorithm>
#include <cmath>

namespace tolv::puzzles {

FallRules::FallRules(std::vector<std::string> shaft, int startLane, int restartLane)
    : lane(startLane), shaft_(std::move(shaft)), restartLane_(restartLane) {}

bool FallRules::IsHazard(int row, int at) const {
  return row >= 0 && row < Rows() && at >= 0 && at < Lanes() && shaft_[row][2 * at] == 'x';
}

// Lane 1 is column 2, so way 1 reads column 3 and way -1 column 1. Any other way is refused, since
// 0 would read the lane itself.
bool FallRules::Joins(int row, int at, int way) const {
  const int column = 2 * at + way;
  return row >= 0 && row < Rows() && (way == -1 || way == 1) && column > 0 && column < std::ssize(shaft_[row]) &&
         shaft_[row][column] == '-';
}

FallRules::Fall FallRules::Sink(float rows) {
  if (landed) return Fall::kLanded;
  // From depth 2.9, a step of 0.3 checks rows 2 and 3. The current row is checked again because
  // Shift may have just moved the piece onto a hazard there.
  const float to = depth + rows;
  // Row by row, so that a long frame cannot carry it over a hazard.
  for (int row = Row(); row <= std::min(static_cast<int>(to), Rows() - 1); ++row) {
    if (IsHazard(row, lane)) {
      depth = 0;
      lane = restartLane_;
      return Fall::kRestarted;
    }
  }
  depth = to;
  if (depth < Rows()) return Fall::kSinking;
  depth = static_cast<float>(Rows());
  landed = true;
  return Fall::kLanded;
}

bool FallRules::Shift(int way) {
  if (landed || !Joins(Row(), lane, way)) return false;
  lane += way;
  return true;
}

void FallingPiece::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(shaft, startLane, restartLane, rowsPerSecond, laneWidth, rowHeight, rowsInView, piece, view);
  TOLV_FIELDS(lanePart, junction, hazard, bottom);
  TOLV_OPERATIONS(Input);
}

void FallingPiece::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  const FallRules rules(shaft);
  // Lanes and junctions alternate, so n lanes take 2n - 1 characters. IsHazard relies on equal
  // lengths, as it bounds the lane by the first row alone.
  const bool even = !shaft.empty() && shaft[0].size() % 2 == 1 &&
                    std::ranges::all_of(shaft, [&](const std::string& row) { return row.size() == shaft[0].size(); });
  if (!even || !piece || !view || startLane < 0 || startLane >= rules.Lanes() || restartLane < 0 ||
      restartLane >= rules.Lanes()) {
    return problems.Add(Self().where, "needs a shaft of even rows with lanes for its starts, a piece and a view");
  }
  viewTop_ = view->position.y;
  Object& cells = view->At("cells");
  for (int row = 0; row < rules.Rows(); ++row) {
    for (int lane = 0; lane < rules.Lanes(); ++lane) {
      lanePart.Make(cells).position = PlaceOf(lane, row + 0.5f);
      if (rules.IsHazard(row, lane)) hazard.Make(cells).position = PlaceOf(lane, row + 0.5f);
      // Looking only to the right makes each junction once.
      if (rules.Joins(row, lane, 1)) junction.Make(cells).position = PlaceOf(lane, row + 0.5f) + Vec2(laneWidth / 2, 0);
    }
  }
  bottom.Make(cells).position = Vec2(0, PlaceOf(0, static_cast<float>(rules.Rows())).y);
}

void FallingPiece::ResetBoard() {
  // The first fall starts in its own lane; after a hazard, it is always the other.
  rules_ = FallRules(shaft, started_ ? restartLane : startLane, restartLane);
  started_ = true;
  Place();
}

void FallingPiece::ShowSolution() {
  rules_.depth = static_cast<float>(rules_.Rows());
  rules_.landed = true;
  Place();
}

void FallingPiece::Input(int way) {
  if (!CanPlay() || way == 0) return;
  Play("toggle");
  // Shift accepts only steps of one lane, so -3 becomes -1. The sound plays even if no junction
  // lets the piece across.
  if (rules_.Shift(way < 0 ? -1 : 1)) Place();
}

void FallingPiece::OnUpdate() {
  if (!CanPlay() || rules_.landed) return;
  switch (rules_.Sink(Time::Delta() * rowsPerSecond)) {
    case FallRules::Fall::kRestarted: Play("wrong"); break;
    case FallRules::Fall::kLanded: Win(); break;
    case FallRules::Fall::kSinking: break;
  }
  Place();
}

// Lanes are centred on x = 0: four lanes 200 wide lie at -300, -100, 100 and 300. Y falls as depth
// grows.
Vec2 FallingPiece::PlaceOf(int lane, float depth) const {
  const int lanes = (static_cast<int>(shaft.empty() ? 1 : shaft[0].size()) + 1) / 2;
  return Vec2((lane - (lanes - 1) / 2.0f) * laneWidth, -depth * rowHeight);
}

void FallingPiece::Place() {
  // The view holds still at the top and at the bottom, and between them keeps the piece a third of the way down.
  const float lowest = std::max(0.0f, (rules_.Rows() - rowsInView) * rowHeight);
  // With 4.5 rows of 160 in view, following starts at depth 1.5; in ten rows it stops at depth 7,
  // where `lowest` is 880.
  const float follow = std::clamp(rules_.depth * rowHeight - rowsInView * rowHeight / 3, 0.0f, lowest);
  view->position.y = follow + viewTop_;
  piece->position = view->position + PlaceOf(rules_.lane, rules_.depth);
}

TOLV_COMPONENT(FallingPiece);

}  // namespace tolv::puzzles
