/*
 * Turns elapsed time and frame counts into text, which Write puts on the label of the component's
 * own object, adding a label if there is none. The running clocks add up frame times themselves,
 * while the value counter derives its steps from the TimerManager.
 */
#include "level/core/features/time_labels.h"

#include "engine/render/label.h"
#include "level/core/hud/timer_manager.h"

namespace tolv::level {
namespace {

constexpr int kCounterTop = 10;
constexpr float kMeasurePeriod = 0.5f;

void Write(const Component& owner, std::string text) { owner.Self().GetOrAdd<Label>().SetText(std::move(text)); }

}  // namespace

TOLV_COMPONENT(TimerScript);
TOLV_COMPONENT(MilliSecondUpgraded);
TOLV_COMPONENT(LevelValueCounterUpdate_Zev);
TOLV_COMPONENT(DisplayFPS);

void TimerScript::Describe(Description& d) {
  Component::Describe(d);
  TOLV_OPERATIONS(resetTime);
}

void TimerScript::OnUpdate() {
  const int seconds = static_cast<int>(timer += Time::Delta());
  // Minutes wrap after an hour: 3725 seconds show as 02:05.
  Write(*this, fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60));
}

void MilliSecondUpgraded::Observerupdate() {
  fraction_ = std::fmod(fraction_ + Time::Delta(), 1.0f);
  Write(*this, fmt::format(":{:03}", static_cast<int>(fraction_ * 1000)));
}

void LevelValueCounterUpdate_Zev::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(lowestValue, GivenSeconds);
}

void LevelValueCounterUpdate_Zev::Observerupdate() {
  // With 60 seconds a step, a Timer of 185 gives 3. The max avoids a division by zero.
  const int steps = static_cast<int>(InstanceOf<TimerManager>()->Timer) / std::max(GivenSeconds, 1);
  Write(*this, fmt::format("{}/{}", steps < lowestValue ? lowestValue : std::min(steps, kCounterTop), kCounterTop));
}

void DisplayFPS::OnUpdate() {
  ++frames_;
  if ((elapsed_ += Time::RealDelta()) < kMeasurePeriod) return;
  // Keeping the excess over the period stops the measurements from drifting late.
  elapsed_ -= kMeasurePeriod;
  Write(*this, fmt::format("{} FPS", static_cast<int>(static_cast<float>(std::exchange(frames_, 0)) / kMeasurePeriod)));
}

}  // namespace tolv::level
