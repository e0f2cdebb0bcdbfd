#include "puzzles/target_shooting.h"

#include <cmath>
#include <numbers>

#include "engine/render/label.h"
#include "level/core/base_level_manager.h"

namespace tolv::puzzles {
namespace {

constexpr float kFlightSeconds = 0.3f;
constexpr float kPauseSeconds = 0.3f;

}  // namespace

float SwingRules::Offset() const {
  if (period <= 0) return 0;
  return span * std::sin(2 * std::numbers::pi_v<float> * elapsed / period);
}

bool SwingRules::InLine() const { return std::abs(Offset()) <= window; }

bool SwingRules::Wrong() const { return wrongFrom > 0 && std::abs(Offset()) > wrongFrom; }

void SwingRules::Advance(float seconds) {
  elapsed += seconds;
  if (period > 0) elapsed = std::fmod(elapsed, period);
}

void TargetShooting::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(target, arrow, miss, arrows, count, span, window, period, wrongFrom, flag, shotSound, backSound,
              hitSound);
  TOLV_FIELDS(onHit, onWrong);
  TOLV_OPERATIONS(Fire);
}

void TargetShooting::OnLoad(Problems& problems) {
  if (!target || !arrow || !miss)
    return problems.Add(Self().where, "needs a target, an arrow and a place it misses to");
  arrowStart_ = arrow->position;
  targetStart_ = target->position;
}

void TargetShooting::OnEnable() {
  swing_ = SwingRules{.span = span, .window = window, .period = period, .wrongFrom = wrongFrom};
  quiver_ = QuiverRules{};
  quiver_.hit = !flag.empty() && Hub().HasFlag(flag);
  flight_ = -1;
  arrow->position = arrowStart_;
  arrow->SetActive(true);
  for (Ref<Object>& icon : arrows) {
    if (icon) icon->SetActive(true);
  }
  ShowCount();
}

void TargetShooting::Fire() {
  switch (quiver_.Fire(swing_.InLine(), swing_.Wrong())) {
    case QuiverRules::Shot::kIgnored: return;
    case QuiverRules::Shot::kHit:
      Audio::Get().Play(hitSound);
      if (!flag.empty()) Hub().AddCustomStringToSaveData(flag);
      onHit.Raise();
      return;
    case QuiverRules::Shot::kMiss:
      Audio::Get().Play(shotSound);
      flight_ = 0;
      return;
    case QuiverRules::Shot::kWrong:
      Audio::Get().Play(shotSound);
      flight_ = 0;
      onWrong.Raise();
      return;
  }
}

void TargetShooting::OnUpdate() {
  if (!quiver_.hit && !quiver_.lost) {
    swing_.Advance(Time::Delta());
    target->position = {targetStart_.x + swing_.Offset(), targetStart_.y};
  }
  if (flight_ < 0) return;
  flight_ += Time::Delta();
  const float t = std::clamp(flight_ / kFlightSeconds, 0.f, 1.f);
  arrow->position = arrowStart_ + (miss->position - arrowStart_) * t;
  if (flight_ < kFlightSeconds) return;
  arrow->SetActive(false);
  if (flight_ < kFlightSeconds + kPauseSeconds) return;
  flight_ = -1;
  Audio::Get().Play(backSound);
  arrow->position = arrowStart_;
  arrow->SetActive(true);
  if (quiver_.Returned()) {
    for (Ref<Object>& icon : arrows) {
      if (icon) icon->SetActive(true);
    }
  } else if (quiver_.count < std::ssize(arrows) && arrows[quiver_.count]) {
    arrows[quiver_.count]->SetActive(false);
  }
  ShowCount();
}

void TargetShooting::ShowCount() {
  if (count) count->SetText(std::to_string(quiver_.count));
}

TOLV_COMPONENT(TargetShooting);

}  // namespace tolv::puzzles
