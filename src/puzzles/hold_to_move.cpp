/*
 * Moves a target between two bounds by button or by drag. A press sets the way held in `rules_`
 * and takes a first step at once; OnUpdate then steps on each frame until a release, a bound, the
 * grip or the end of a glide clears it. A drag skips the steps and sets the height directly. Each
 * of these paths ends in Place, which also decides whether `end` shows.
 */
#include "puzzles/hold_to_move.h"

#include <algorithm>

#include "engine/ui/pointer_events.h"

namespace tolv::puzzles {
namespace {

// A press moves the target this much of a second's travel at once, so a quick tap is seen to move it too.
constexpr float kPressSeconds = 0.25f;
// How near its high bound the target must stand for `end` to show.
constexpr float kEndReach = 40;

}  // namespace

// The step that reaches a bound is clamped but leaves `held` set; the next one clears it. With the
// default bounds and speed, 0.25 s up from 4.9 gives 5.65, clamped to 5.
float HoldRules::Step(float y, float seconds) {
  if (held == Way::kUp && y < high) {
    y += speed * seconds;
  } else if (held == Way::kDown && y > low) {
    y -= speed * seconds;
  } else {
    held = Way::kNone;
  }
  return std::clamp(y, low, high);
}

void HoldToMove::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(target, up, down, grip, end, low, high, speed, tapStep, sound);
}

void HoldToMove::OnLoad(Problems& problems) {
  const auto held = [](const Ref<Object>& button) { return button && button->Get<PointerEvents>(); };
  if (!target || !held(up) || !held(down) || low > high) {
    return problems.Add(Self().where, "needs a target, two buttons that can be held, and low no higher than high");
  }
  if (grip && !grip->Get<PointerEvents>()) return problems.Add(Self().where, "its grip must take a drag");
  rules_ = HoldRules{.low = low, .high = high, .speed = speed};
  Hold(up, HoldRules::Way::kUp);
  Hold(down, HoldRules::Way::kDown);
  if (grip) Grip();
  Place(target->position.y);
}

void HoldToMove::OnEnable() {
  rules_.held = HoldRules::Way::kNone;
  gliding_ = false;
}

void HoldToMove::Hold(const Ref<Object>& button, HoldRules::Way way) {
  auto* events = button->Get<PointerEvents>();
  events->onDown.Add(this, [this, way](const PointerEvent&) {
    rules_.held = way;
    gliding_ = false;
    pressFrom_ = target->position.y;
    Place(rules_.Step(target->position.y, kPressSeconds));
    if (!sound.empty()) Audio::Get().Play(sound);
  });
  events->onUp.Add(this, [this, way](const PointerEvent&) {
    // The hold may have ended at a bound, or passed to the other button or the grip.
    if (rules_.held != way) return;
    const float sign = way == HoldRules::Way::kUp ? 1.f : -1.f;
    if (sign * (target->position.y - pressFrom_) < tapStep) {
      // `held` stays set, so OnUpdate carries the glide on. With speed 3 and tapStep 2, a tap from
      // 0 lets go at 0.75 and glides to 2.
      gliding_ = true;
      glideTo_ = pressFrom_ + sign * tapStep;
      return;
    }
    rules_.held = HoldRules::Way::kNone;
  });
}

void HoldToMove::Grip() {
  auto* events = grip->Get<PointerEvents>();
  events->onDown.Add(this, [this](const PointerEvent&) {
    rules_.held = HoldRules::Way::kNone;
    gliding_ = false;
    gripFrom_ = target->position.y;
  });
  events->onDrag.Add(this, [this](const PointerEvent& event) {
    // Measured from the press, so events do not add up their rounding or clamping.
    Place(std::clamp(gripFrom_ + event.position.y - event.pressPosition.y, rules_.low, rules_.high));
  });
}

void HoldToMove::OnUpdate() {
  if (rules_.held == HoldRules::Way::kNone) return;
  // Read before Step, which may clear `held` at a bound.
  const float sign = rules_.held == HoldRules::Way::kUp ? 1.f : -1.f;
  float y = rules_.Step(target->position.y, Time::Delta());
  if (gliding_ && rules_.held == HoldRules::Way::kNone) {
    gliding_ = false;
  } else if (gliding_ && sign * (y - glideTo_) >= 0) {
    y = glideTo_;
    rules_.held = HoldRules::Way::kNone;
    gliding_ = false;
  }
  Place(y);
}

void HoldToMove::Place(float y) {
  target->position.y = y;
  if (end) end->SetActive(y >= high - kEndReach);
}

TOLV_COMPONENT(HoldToMove);

}  // namespace tolv::puzzles
