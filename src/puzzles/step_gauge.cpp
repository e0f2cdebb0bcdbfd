#include "puzzles/step_gauge.h"

#include <utility>

#include "engine/render/image.h"
#include "level/core/base_level_manager.h"
#include "level/core/level_component.h"

namespace tolv::puzzles {
namespace {

// Two buttons wired to Up and Down move `fill` (an Image's fill amount) a step at a time. Full, it records `flag` and
// raises onFull; emptied once lowering is allowed (SetCanLower), it removes the flag again and raises onEmptied. A
// level that opens with the flag shows it full. With `levelFlag`, a gauge left part-way also opens where it was left:
// "<levelFlag><steps>" is recorded for each level between empty and full.
class StepGauge : public level::LevelComponent {
 public:
  void Describe(Description& d) override {
    LevelComponent::Describe(d);
    TOLV_FIELDS(fill, step, flag, levelFlag, canLower, lowerFlag, sound, refused, upRefused, downRefused, downAtBottom,
                firstStep, onFull, onEmptied);
    TOLV_OPERATIONS(Up, Down, SetCanLower);
  }

  void Up() {
    const int before = rules_.level;
    const GaugeRules::Outcome outcome = rules_.Up();
    Answer(outcome, rules_.level == rules_.steps ? upRefused : TextKey{});
    // A press moves it one step, however long it is held: said once, at the first step up.
    if (outcome == GaugeRules::Outcome::kMoved && !std::exchange(stepTold_, true) && !firstStep.empty()) {
      Hub().ShowAlphaText(firstStep);
    }
    Remember(before);
  }
  void Down() {
    const int before = rules_.level;
    const GaugeRules::Outcome outcome = rules_.Down();
    Answer(outcome, rules_.done && !rules_.canLower ? downRefused : rules_.level == 0 ? downAtBottom : TextKey{});
    Remember(before);
  }
  void SetCanLower(bool value) { canLower = rules_.canLower = value; }

  Ref<Image> fill;
  float step = 0.1f;
  std::string flag;
  std::string levelFlag;
  bool canLower = false;
  // Optional: lowering is allowed in a level that opens with this flag.
  std::string lowerFlag;
  SoundName sound = "lever";
  // A press that moves nothing.
  SoundName refused = "wrong";
  // Optional: what a press says that moves nothing, up at the top and down while lowering still wants leave.
  TextKey upRefused;
  TextKey downRefused;
  // Optional: what a press down says with the gauge already empty.
  TextKey downAtBottom;
  // Optional: said at the first step up.
  TextKey firstStep;
  Event<> onFull;
  Event<> onEmptied;

 private:
  void OnEnable() override {
    const bool full = !flag.empty() && Hub().HasFlag(flag);
    const bool wasDone = rules_.done;
    rules_ = GaugeRules(step);
    if (!lowerFlag.empty() && Hub().HasFlag(lowerFlag)) canLower = true;
    rules_.canLower = canLower;
    rules_.done = full || wasDone;
    rules_.level = full ? rules_.steps : 0;
    for (int level = 1; level < rules_.steps && !levelFlag.empty(); ++level) {
      if (Hub().HasFlag(LevelFlag(level))) rules_.level = level;
    }
    Show();
  }

  std::string LevelFlag(int level) const { return levelFlag + std::to_string(level); }

  void Remember(int before) {
    if (levelFlag.empty() || before == rules_.level) return;
    if (before > 0 && before < rules_.steps) Hub().RemoveCustomStringFromSaveData(LevelFlag(before));
    if (rules_.level > 0 && rules_.level < rules_.steps) Hub().AddCustomStringToSaveData(LevelFlag(rules_.level));
  }

  void Answer(GaugeRules::Outcome outcome, const TextKey& refusal) {
    Audio::Get().Play(outcome == GaugeRules::Outcome::kNone ? refused : sound);
    if (outcome == GaugeRules::Outcome::kNone && !refusal.empty()) Hub().ShowAlphaText(refusal);
    Show();
    if (outcome == GaugeRules::Outcome::kFull) {
      if (!flag.empty()) Hub().AddCustomStringToSaveData(flag);
      onFull.Raise();
    } else if (outcome == GaugeRules::Outcome::kEmptied) {
      if (!flag.empty()) Hub().RemoveCustomStringFromSaveData(flag);
      onEmptied.Raise();
    }
  }

  void Show() {
    if (fill) fill->SetFillAmount(rules_.Fill());
  }

  GaugeRules rules_;
  bool stepTold_ = false;
};

TOLV_COMPONENT(StepGauge);

}  // namespace
}  // namespace tolv::puzzles
