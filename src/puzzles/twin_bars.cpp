#include "puzzles/twin_bars.h"

#include "engine/anim/animator.h"
#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "puzzles/press_effect.h"

namespace tolv::puzzles {
namespace {

// Plays TwinBarsRules in a close-up: `leftButton` and `rightButton` fill `leftBar` and `rightBar` (images by their
// fill) in `stepSeconds`, each button turning clockwise a step's share of a full turn as it does, and one press is
// heard at a time, until the button's PressEffect has ended. The drawer
// opens after that press: `flag` is recorded, `animator` plays `opening`, and `onOpen` is raised `openDelay` later.
// It starts empty whenever it comes into view, and open once the flag is recorded.
class TwinBars : public level::LevelComponent {
 public:
  void Describe(Description& d) override {
    LevelComponent::Describe(d);
    TOLV_FIELDS(leftButton, rightButton, leftBar, rightBar, steps, opensAt, stepSeconds, flag, animator, opening,
                openDelay, sound, onOpen);
  }

  Ref<Button> leftButton;
  Ref<Button> rightButton;
  Ref<Image> leftBar;
  Ref<Image> rightBar;
  int steps = 10;
  float opensAt = 0.9f;
  float stepSeconds = 0.1f;
  std::string flag;
  Ref<Animator> animator;
  std::string opening = "open";
  float openDelay = 0.3f;
  SoundName sound = "wheel_tick";
  Event<> onOpen;

 private:
  void OnLoad(Problems& problems) override {
    if (!leftButton || !rightButton || !leftBar || !rightBar || steps < 1) {
      return problems.Add(Self().where, "needs two buttons, two bars and a number of steps");
    }
    leftButton->onClick.Add(this, [this] { Press(false); });
    rightButton->onClick.Add(this, [this] { Press(true); });
  }
  void OnEnable() override {
    busy_ = false;
    rules_ = TwinBarsRules{.steps = steps, .opensAt = opensAt};
    if (!flag.empty() && Hub().HasFlag(flag)) {
      rules_.leftCount = rules_.rightCount = steps;
      rules_.open = true;
    }
    leftBar->fillAmount = rules_.Fill(false);
    rightBar->fillAmount = rules_.Fill(true);
    leftButton->Self().angle = TurnOf(rules_.leftCount);
    rightButton->Self().angle = TurnOf(rules_.rightCount);
  }

  float TurnOf(int count) const { return -360.0f * static_cast<float>(count) / static_cast<float>(steps); }

  void Press(bool right) {
    if (busy_ || rules_.open) return;
    Button& button = right ? *rightButton : *leftButton;
    PressEffect* effect = button.Self().Get<PressEffect>();
    if (effect && effect->IsRunning()) return;
    busy_ = true;
    rules_.Press(right);
    Audio::Get().Play(sound);
    Image& bar = right ? *rightBar : *leftBar;
    tween::To(this, &bar.Self(), bar.fillAmount, rules_.Fill(right), stepSeconds).SetEase(Ease::kLinear);
    Object& knob = button.Self();
    tween::Rotate(this, &knob, TurnOf(right ? rules_.rightCount : rules_.leftCount), stepSeconds);
    const auto settle = [this] {
      busy_ = false;
      if (rules_.open) Open();
    };
    if (!effect || !effect->Play(settle)) After(stepSeconds, settle);
  }

  void Open() {
    if (!flag.empty()) Hub().AddCustomStringToSaveData(flag);
    if (animator) animator->Play(opening);
    After(openDelay, [this] { onOpen.Raise(); });
  }

  TwinBarsRules rules_;
  bool busy_ = false;
};

TOLV_COMPONENT(TwinBars);

}  // namespace
}  // namespace tolv::puzzles
