/*
 * Drives a car with two pedals and two lane buttons, and shows its speed on a needle. Button
 * events change the rules at once, while OnUpdate advances them in fixed steps and Place copies
 * the result to the objects. The car itself moves just up and down; the strip slides past it for
 * the distance. Each enabling starts from fresh rules, and positions are offsets from those
 * recorded on loading.
 */
#include "puzzles/pedal_car.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_events.h"

namespace tolv::puzzles {
namespace {

constexpr int kNeedleLow = -130;
constexpr int kNeedleHigh = 100;
constexpr float kBrakeNeedle = 7;

}  // namespace

// Wraps to -179 to 180 and drops the fraction before negative angles are formed, so these round
// down: 229.5 gives 229 and then -131. Anything from 0 to below 2 gives 0, as does an angle that
// is not finite.
int PedalCarRules::WholeAngle(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  float turned = std::fmod(degrees, 360.f);
  if (turned < 0) turned += 360;
  const int whole = static_cast<int>(turned);
  if (whole < 2) return 0;
  return whole > 180 ? whole - 360 : whole;
}

void PedalCarRules::Press(Pedal pedal) {
  held = pedal;
  coasting = false;
  needleRate = 0;
}

void PedalCarRules::Release() {
  held = Pedal::kNone;
  wheelsTurning = false;
  braking = false;
  coasting = true;
}

// Gives a tap its effect at once, since one that ends before the next Step would otherwise move
// nothing. The accelerator lifts the speed to tapSpeed at least and never lowers it.
void PedalCarRules::Nudge(Pedal pedal) {
  if (pedal == Pedal::kAccelerator) speed = std::max(speed, std::min(tapSpeed, maxSpeed));
  if (pedal == Pedal::kBrake) speed = std::max(0.f, speed + brakePush * tapSeconds * frameRate);
}

void PedalCarRules::NudgeLane(int way) {
  y = std::clamp(y + static_cast<float>(way) * laneSpeed * tapSeconds, bottom, top);
}

void PedalCarRules::Step(float seconds) {
  const float frames = seconds * frameRate;
  if (held == Pedal::kBrake && speed > 0) {
    braking = true;
    speed += brakePush * frames;
    needleRate -= kBrakeNeedle * seconds;
  }
  if (held == Pedal::kAccelerator) {
    wheelsTurning = true;
    if (speed < maxSpeed) {
      if (WholeAngle(needle) >= kNeedleLow) needleRate += seconds;
      speed += acceleratorPush * frames;
    }
  }
  // Rolling out loses speed at the rate the accelerator gains it. needleRate is not cleared on
  // release, so the needle turns back only once this has brought it below zero.
  if (coasting && speed >= 0) {
    needleRate -= kBrakeNeedle * seconds;
    speed -= acceleratorPush * frames;
  }
  speed = std::clamp(speed, 0.f, maxSpeed);
  if (speed == 0) braking = false;
  // Both pedals carry the car on, a frame's speed each.
  x += 2 * speed * frames;
  y = std::clamp(y + static_cast<float>(lane) * laneSpeed * seconds, bottom, top);

  // Read before the needle moves, so a stop below overrides this step's movement: a needle at
  // 100.4 reads 100 and is set to 99.
  const int angle = WholeAngle(needle);
  if (angle >= kNeedleLow && angle <= kNeedleHigh) needle -= speed * needleRate * frames;
  if (angle == kNeedleLow) needle = kNeedleLow + 2;
  if (angle == kNeedleHigh) {
    needle = kNeedleHigh - 1;
    needleRate = 0;
  }
}

void PedalCar::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(car, strip, accelerator, brake, up, down, needle, wheels, trails, period, pressedScale, acceleratorPush,
              brakePush, maxSpeed, laneSpeed, top, bottom);
}

void PedalCar::OnLoad(Problems& problems) {
  const auto held = [](const Ref<Object>& button) { return button && button->Get<PointerEvents>(); };
  if (!car || !strip || !held(accelerator) || !held(brake) || !held(up) || !held(down) || bottom > top || period < 0) {
    return problems.Add(Self().where, "needs a car, a strip, two pedals and two lane buttons that can be held");
  }
  carStart_ = car->position;
  stripStart_ = strip->position;
  Pedal(accelerator, PedalCarRules::Pedal::kAccelerator);
  Pedal(brake, PedalCarRules::Pedal::kBrake);
  Lane(up, 1);
  Lane(down, -1);
}

void PedalCar::OnEnable() {
  rules_ = PedalCarRules{.acceleratorPush = acceleratorPush,
                         .brakePush = brakePush,
                         .maxSpeed = maxSpeed,
                         .laneSpeed = laneSpeed,
                         .top = top,
                         .bottom = bottom};
  owed_ = 0;
  for (const Ref<Object>& button : {accelerator, brake}) button->scale = {1, 1};
  Place();
}

void PedalCar::Pedal(const Ref<Object>& button, PedalCarRules::Pedal pedal) {
  auto* events = button->Get<PointerEvents>();
  events->onDown.Add(this, [this, button, pedal](const PointerEvent&) {
    rules_.Press(pedal);
    rules_.Nudge(pedal);
    button->scale = {pressedScale, pressedScale};
  });
  events->onUp.Add(this, [this, button](const PointerEvent&) {
    rules_.Release();
    button->scale = {1, 1};
  });
}

void PedalCar::Lane(const Ref<Object>& button, int lane) {
  auto* events = button->Get<PointerEvents>();
  events->onDown.Add(this, [this, lane](const PointerEvent&) {
    rules_.lane = lane;
    rules_.NudgeLane(lane);
  });
  events->onUp.Add(this, [this, lane](const PointerEvent&) {
    // A button clears just its own lane: if down is pressed while up is held, letting go of up
    // keeps the car going down.
    if (rules_.lane == lane) rules_.lane = 0;
  });
}

void PedalCar::OnUpdate() {
  constexpr float kStep = 1.f / 60;
  // Time short of a whole step is carried over: 0.04 s makes two steps and leaves about 0.007. The
  // cap limits a long pause to 15 steps.
  owed_ = std::min(owed_ + Time::Delta(), 0.25f);
  for (; owed_ >= kStep; owed_ -= kStep) {
    rules_.Step(kStep);
    if (rules_.wheelsTurning) {
      for (const Ref<Object>& wheel : wheels) {
        if (wheel) wheel->angle -= 12 * rules_.speed + 4;
      }
    }
  }
  Place();
}

void PedalCar::Place() {
  car->position.y = carStart_.y + rules_.y;
  // The strip jumps back after each period: with period 800 and x at 1900 it stands 300 left of
  // its start. With period 0 it stays put.
  strip->position.x = stripStart_.x - (period > 0 ? std::fmod(rules_.x, period) : 0);
  if (needle) needle->angle = rules_.needle;
  for (const Ref<Object>& trail : trails) {
    if (trail) trail->SetActive(rules_.braking);
  }
}

TOLV_COMPONENT(PedalCar);

}  // namespace tolv::puzzles
