#include "puzzles/tap_charge.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/render/image.h"
#include "level/core/base_level_manager.h"

namespace tolv::puzzles {

bool TapChargeRules::Shows(size_t spark) const {
  return spark < sparks.size() && std::ranges::find(sparks[spark], count) != sparks[spark].end();
}

namespace {

// Plays TapChargeRules: `Tap` counts; `sparks` show at their counts (`sparkTaps`), `wave` shows at the first tap and
// `charged` from the discharge on; `meter`, a bar, fills with the taps towards the discharge, so the player sees how
// far the thing's temper has gone and that the tapping counts. The discharge plays `discharge` on the animator, records
// `flag` and raises onDischarged; a thing whose flag is already recorded shows itself charged and takes no more taps.
class TapCharge : public level::LevelComponent {
 public:
  void Describe(Description& d) override {
    LevelComponent::Describe(d);
    TOLV_FIELDS(taps, sparks, sparkTaps, wave, charged, meter, animator, discharge, flag, tapSound, dischargeSound,
                onDischarged);
    TOLV_OPERATIONS(Tap);
  }

  void Tap() {
    if (Spent()) return;
    const TapChargeRules::Tap tap = rules_.Tapped();
    Audio::Get().Play(tap == TapChargeRules::Tap::kDischarged ? dischargeSound : tapSound);
    if (wave) wave->Show();
    if (tap == TapChargeRules::Tap::kDischarged) {
      if (animator) animator->Play(discharge);
      if (!flag.empty()) Hub().AddCustomStringToSaveData(flag);
      onDischarged.Raise();
    }
    ShowSparks();
  }

  int taps = 28;
  std::vector<Ref<Object>> sparks;
  std::vector<std::vector<int>> sparkTaps;
  Ref<Object> wave;
  Ref<Object> charged;
  Ref<engine::Image> meter;
  Ref<engine::Animator> animator;
  std::string discharge = "discharge";
  std::string flag;
  SoundName tapSound = "tap";
  SoundName dischargeSound = "spark";
  Event<> onDischarged;

 private:
  bool Spent() const { return rules_.discharged || (!flag.empty() && Hub().HasFlag(flag)); }

  void OnLoad(Problems& problems) override {
    if (taps < 1 || sparks.size() != sparkTaps.size()) {
      problems.Add(Self().where, "needs a number of taps, and the taps of each spark");
    }
  }
  void OnEnable() override {
    rules_ = TapChargeRules{.taps = taps, .sparks = sparkTaps};
    if (wave) wave->Hide();
    ShowSparks();
  }

  void ShowSparks() {
    for (size_t spark = 0; spark < sparks.size(); ++spark) {
      if (sparks[spark]) sparks[spark]->SetActive(rules_.Shows(spark));
    }
    if (charged) charged->SetActive(Spent() || rules_.count >= taps);
    if (meter) meter->SetFillAmount(Spent() ? 1.0f : std::min(1.0f, static_cast<float>(rules_.count) / taps));
  }

  TapChargeRules rules_;
};

TOLV_COMPONENT(TapCharge);

}  // namespace
}  // namespace tolv::puzzles
