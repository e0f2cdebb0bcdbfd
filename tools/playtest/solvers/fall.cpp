// `fall` steers a falling piece down its shaft by the board's buttons `left` and `right`, round every hazard.

#include <functional>
#include <map>
#include <set>

#include "playtest/solutions.h"
#include "puzzles/falling_piece.h"

namespace tolv::playtest {
namespace {

using puzzles::FallRules;

// For each row from the piece's own down, the lane in which to leave it; empty if there is no safe way.
std::map<int, int> Plan(const FallRules& rules) {
  std::set<std::pair<int, int>> dead;
  std::map<int, int> plan;
  const std::function<bool(int, int)> down = [&](int row, int lane) {
    if (row == rules.Rows()) return true;
    if (rules.IsHazard(row, lane) || dead.contains({row, lane})) return false;
    std::vector<int> reach{lane};
    for (const int way : {-1, 1}) {
      for (int at = lane; rules.Joins(row, at, way) && !rules.IsHazard(row, at + way);) reach.push_back(at += way);
    }
    for (const int at : reach) {
      if (down(row + 1, at)) {
        plan[row] = at;
        return true;
      }
    }
    dead.insert({row, lane});
    return false;
  };
  if (!down(rules.Row(), rules.lane)) return {};
  return plan;
}

void Fall(Driver& driver, Object* board, const Value& /*argument*/) {
  constexpr float kLookSeconds = 0.05f;
  constexpr float kMostSeconds = 120;
  const Ref<puzzles::FallingPiece> game = &Mechanic<puzzles::FallingPiece>(driver, board);
  Object& left = game->Self().At("left");
  Object& right = game->Self().At("right");
  for (float waited = 0; game->IsRunning() && !game->Rules().landed; waited += kLookSeconds) {
    if (waited > kMostSeconds) driver.Fail("the piece never reached the bottom of its shaft");
    const FallRules& rules = game->Rules();
    const std::map<int, int> plan = Plan(rules);
    if (plan.empty()) driver.Fail("the shaft has no safe way down from where the piece is");
    const auto want = plan.find(rules.Row());
    if (want != plan.end() && want->second != rules.lane) {
      TapOn(driver, want->second < rules.lane ? left : right);
    } else {
      driver.Wait(kLookSeconds);
    }
  }
}

TOLV_SOLVER("fall", Fall);

}  // namespace
}  // namespace tolv::playtest
