#pragma once

#include <algorithm>

#include "level/core/level_component.h"

namespace tolv::engine {
class Animator;
}  // namespace tolv::engine

namespace tolv::puzzles {

// A gauge that each tap raises by a step and that sinks again, after a pause in the tapping, to where it started; full,
// it stays full. The car whose key is tapped until it starts, or a rope pulled hand over hand. The component TapGauge
// shows it.
struct TapGaugeRules {
  enum class Tap { kIgnored, kRaised, kFull };

  Tap Tapped() {
    if (full) return Tap::kIgnored;
    idle = 0;
    // Within a hundredth of a step of the top is the top: 0.3 and 24 steps of 0.05 add up to a little short of 1.5.
    value = std::min(value + step, top);
    if (value < top - step / 100) return Tap::kRaised;
    value = top;
    full = true;
    return Tap::kFull;
  }
  void Advance(float seconds) {
    if (full) return;
    idle += seconds;
    if (idle <= wait) return;
    const float sinking = std::min(seconds, idle - wait);
    // Or a share of what it stands above the bottom, so that it slows as it sinks.
    const float rate = byShare ? fall * (value - bottom) : fall;
    value = std::max(bottom, value - rate * sinking);
  }

  float step = 0.05f;
  // A second, once the pause has lasted `wait`.
  float fall = 0.3f;
  float bottom = 0.3f;
  float top = 1.5f;
  float wait = 0.8f;
  bool byShare = false;
  float value = 0.3f;
  float idle = 0;
  bool full = false;
};

// Plays TapGaugeRules: `Tap` raises it, `gauge` is scaled to its value, `shaker` plays `shake` at most every 0.2 s of
// tapping. Full, it records `flag` and raises onFull; a level that opens with the flag finds it full and raises
// nothing.
class TapGauge : public level::LevelComponent {
 public:
  void Describe(Description& d) override;
  void Tap();
  const TapGaugeRules& Rules() const { return rules_; }

  Ref<Object> gauge;
  Ref<Object> needle;
  float fromAngle = 0;
  float toAngle = 0;
  Ref<engine::Animator> shaker;
  std::string shake = "shake";
  float step = 0.05f;
  float fall = 0.3f;
  float bottom = 0.3f;
  float top = 1.5f;
  float wait = 0.8f;
  bool byShare = false;
  float start = 0.3f;
  std::string flag;
  SoundName tapSound = "tap";
  Event<> onFull;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Show();

  TapGaugeRules rules_;
  float sinceShake_ = 1;
};

}  // namespace tolv::puzzles
