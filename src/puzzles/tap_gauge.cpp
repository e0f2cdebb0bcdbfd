/*
 * Ties the gauge's rules to the scene. OnEnable rebuilds the rules from the fields, so a gauge
 * left half raised begins again at `start`; from then on OnUpdate lets the value sink, Tap raises
 * it, and both redraw through Show.
 */
#include "puzzles/tap_gauge.h"

#include "engine/anim/animator.h"
#include "level/core/base_level_manager.h"

namespace tolv::puzzles {
namespace {

constexpr float kShakeSeconds = 0.2f;

}  // namespace

void TapGauge::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(gauge, needle, fromAngle, toAngle, shaker, shake, step, fall, bottom, top, wait, byShare, start, flag);
  TOLV_FIELDS(tapSound, onFull);
  TOLV_OPERATIONS(Tap);
}

void TapGauge::OnLoad(Problems& problems) {
  if (!gauge && !needle) return problems.Add(Self().where, "needs a gauge or a needle");
  if (step <= 0 || top <= bottom) problems.Add(Self().where, "needs a step, and a top above the bottom");
}

void TapGauge::OnEnable() {
  rules_ = TapGaugeRules{
      .step = step, .fall = fall, .bottom = bottom, .top = top, .wait = wait, .byShare = byShare, .value = start};
  if (!flag.empty() && Hub().HasFlag(flag)) {
    rules_.value = top;
    rules_.full = true;
  }
  Show();
}

void TapGauge::OnUpdate() {
  sinceShake_ += Time::Delta();
  if (rules_.full) return;
  const float before = rules_.value;
  rules_.Advance(Time::Delta());
  if (rules_.value != before) Show();
}

void TapGauge::Tap() {
  if (rules_.full) return;
  // The limit holds back only the shake; a quicker tap still sounds and raises the value.
  if (shaker && sinceShake_ >= kShakeSeconds) {
    sinceShake_ = 0;
    shaker->Play(shake);
  }
  Audio::Get().Play(tapSound);
  if (rules_.Tapped() == TapGaugeRules::Tap::kFull) {
    if (!flag.empty()) Hub().AddCustomStringToSaveData(flag);
    onFull.Raise();
  }
  Show();
}

void TapGauge::Show() {
  if (gauge) gauge->scale = Vec2(rules_.value, rules_.value);
  // With the value at 0.9 between 0.3 and 1.5, the share is 0.6 / 1.2 and the needle stands midway
  // between its angles. A top equal to the bottom would divide by zero, which OnLoad reports.
  if (needle) needle->angle = fromAngle + (toAngle - fromAngle) * (rules_.value - bottom) / (top - bottom);
}

TOLV_COMPONENT(TapGauge);

}  // namespace tolv::puzzles
