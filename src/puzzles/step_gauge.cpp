#include "puzzles/step_gauge.h"

#include "engine/render/image.h"
#include "level/core/base_level_manager.h"
#include "level/core/level_component.h"

namespace tolv::puzzles {
namespace {

// Two buttons wired to Up and Down move `fill` (an Image's fill amount) a step at a time. Full, it records `flag` and
// raises onFull; emptied once lowering is allowed (SetCanLower), it removes the flag again and raises onEmptied. A
// level that opens with the flag shows it full.
class StepGauge : public level::LevelComponent {
 public:
  void Describe(Description& d) override {
    LevelComponent::Describe(d);
    TOLV_FIELDS(fill, step, flag, canLower, sound, refused, onFull, onEmptied);
    TOLV_OPERATIONS(Up, Down, SetCanLower);
  }

  void Up() { Answer(rules_.Up()); }
  void Down() { Answer(rules_.Down()); }
  void SetCanLower(bool value) { canLower = rules_.canLower = value; }

  Ref<Image> fill;
  float step = 0.1f;
  std::string flag;
  bool canLower = false;
  SoundName sound = "lever";
  // A press that moves nothing.
  SoundName refused = "wrong";
  Event<> onFull;
  Event<> onEmptied;

 private:
  void OnEnable() override {
    const bool full = !flag.empty() && Hub().HasFlag(flag);
    const bool wasDone = rules_.done;
    rules_ = GaugeRules(step);
    rules_.canLower = canLower;
    rules_.done = full || wasDone;
    rules_.level = full ? rules_.steps : 0;
    Show();
  }

  void Answer(GaugeRules::Outcome outcome) {
    Audio::Get().Play(outcome == GaugeRules::Outcome::kNone ? refused : sound);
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
};

TOLV_COMPONENT(StepGauge);

}  // namespace
}  // namespace tolv::puzzles
