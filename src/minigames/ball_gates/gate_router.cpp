/*
 * Picks gates for the balls waiting in cups and can play a whole stage that way. NextOpening takes
 * the cup balls in throwing order, asks Leads whether a side can reach the right colour, and uses
 * Closure to check what else the links would open. PlayStage feeds its choice to the field before
 * each step.
 */
#include "minigames/ball_gates/gate_router.h"

#include <algorithm>

namespace tolv::minigames {
namespace {

const GateData& GateOf(const GateStage& stage, int wheel, int side) {
  return side == 0 ? stage.wheels[wheel].left : stage.wheels[wheel].right;
}

// The depth limit ends the search when channels lead round in a circle: wheels at depth 0 to 12
// are looked into, deeper ones count as leading nowhere.
bool TargetLeads(const GateStage& stage, const GateTarget& to, int colorCode, int depth) {
  if (to.kind == "bucket") return stage.buckets[to.index].colorCode == colorCode;
  if (to.kind != "wheel" || depth > 12) return false;
  for (int side = 0; side < 2; ++side) {
    const GateData& gate = GateOf(stage, to.index, side);
    if (!gate.locked && TargetLeads(stage, gate.to, colorCode, depth + 1)) return true;
  }
  return false;
}

// Collects the same gates that GateField::OpenOne would open, without touching the field, so the
// two must follow links alike.
void Closure(const GateStage& stage, int wheel, int side, std::vector<std::pair<int, int>>& opened) {
  const GateData& gate = GateOf(stage, wheel, side);
  if (gate.locked || std::ranges::find(opened, std::pair{wheel, side}) != opened.end()) return;
  opened.emplace_back(wheel, side);
  for (const auto& link : gate.links) {
    if (link.size() == 2) Closure(stage, link[0], link[1], opened);
  }
}

}  // namespace

bool Leads(const GateStage& stage, int wheel, int side, int colorCode) {
  const GateData& gate = GateOf(stage, wheel, side);
  return !gate.locked && TargetLeads(stage, gate.to, colorCode, 0);
}

std::optional<std::pair<int, int>> NextOpening(const GateField& field) {
  if (!field.CanPlay() || field.IsMoving()) return std::nullopt;
  const GateStage& stage = field.Stage();
  using Where = GateField::Ball::Where;
  for (const GateField::Ball& ball : field.Balls()) {
    if (ball.where != Where::kCup) continue;
    for (int side = 0; side < 2; ++side) {
      if (!Leads(stage, ball.wheel, side, ball.colorCode)) continue;
      std::vector<std::pair<int, int>> opened;
      Closure(stage, ball.wheel, side, opened);
      // Every other cup that the opening reaches must be empty, or hold a ball that wants to go that way, and no
      // ball may be on its way into one.
      const bool safe = std::ranges::all_of(opened, [&](const std::pair<int, int>& gate) {
        // Links that open both sides of the ball's own wheel rule the opening out, as the ball
        // could leave by the wrong one.
        if (gate.first == ball.wheel) return gate.second == side;
        return std::ranges::all_of(field.Balls(), [&](const GateField::Ball& other) {
          const bool inCup = other.where == Where::kCup && other.wheel == gate.first;
          const bool coming =
              other.where == Where::kFalling && other.to.kind == "wheel" && other.to.index == gate.first;
          return (!inCup || Leads(stage, gate.first, gate.second, other.colorCode)) && !coming;
        });
      });
      if (safe) return std::pair{ball.wheel, side};
    }
  }
  return std::nullopt;
}

// Plays on from the field's present state without a Reset. The step must be above zero for the
// time to advance, and a stage undecided after 600 simulated seconds counts as not won.
bool PlayStage(GateField& field, float seconds) {
  for (float elapsed = 0; elapsed < 600; elapsed += seconds) {
    if (const auto opening = NextOpening(field)) field.Open(opening->first, opening->second);
    const GateField::Events events = field.Step(seconds);
    if (events.won) return true;
    if (events.failed) return false;
  }
  return false;
}

}  // namespace tolv::minigames
