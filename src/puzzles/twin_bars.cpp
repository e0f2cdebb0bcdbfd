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
// heard at a time, until the button's PressEffect has ended. Dials (`targets`) hear every press, each turning on from
// where the last left it, and their catch clicks as it comes free. The drawer
// opens after that press: `flag` is recorded, `animator` plays `opening`, and `onOpen` is raised `openDelay` later.
// Bars start empty whenever they come into view; dials stand where they were last turned to while the level is open.
// Both are open once the flag is recorded.
class TwinBars : public level::LevelComponent {
 public:
  void Describe(Description& d) override {
    LevelComponent::Describe(d);
    TOLV_FIELDS(leftButton, rightButton, leftBar, rightBar, steps, opensAt, targets, stepSeconds, flag, animator,
                opening, openDelay, sound, freeSound, onOpen);
  }

  Ref<Button> leftButton;
  Ref<Button> rightButton;
  Ref<Image> leftBar;
  Ref<Image> rightBar;
  int steps = 10;
  float opensAt = 0.9f;
  std::vector<int> targets;
  float stepSeconds = 0.1f;
  std::string flag;
  Ref<Animator> animator;
  std::string opening = "open";
  float openDelay = 0.3f;
  SoundName sound = "wheel_tick";
  SoundName freeSound = "latch";
  Event<> onOpen;

 private:
  void OnLoad(Problems& problems) override {
    if (!leftButton || !rightButton || !leftBar || !rightBar || steps < 1) {
      return problems.Add(Self().where, "needs two buttons, two bars and a number of steps");
    }
    if (!targets.empty() &&
        (targets.size() != 2 || std::ranges::any_of(targets, [this](int t) { return t < 0 || t >= steps; }))) {
      return problems.Add(Self().where, "`targets` are two places of the dials, each from 0 to one less than `steps`");
    }
    leftButton->onClick.Add(this, [this] { Press(false); });
    rightButton->onClick.Add(this, [this] { Press(true); });
  }
  void OnEnable() override {
    busy_ = false;
    if (!rules_.IsDial()) rules_ = TwinBarsRules{.steps = steps, .opensAt = opensAt, .targets = targets};
    if (!flag.empty() && Hub().HasFlag(flag)) {
      rules_.leftCount = rules_.IsDial() ? targets[0] : steps;
      rules_.rightCount = rules_.IsDial() ? targets[1] : steps;
      rules_.open = true;
    }
    leftBar->fillAmount = rules_.Fill(false);
    rightBar->fillAmount = rules_.Fill(true);
    leftButton->Self().angle = TurnOf(rules_.leftCount);
    rightButton->Self().angle = TurnOf(rules_.rightCount);
  }

  float TurnOf(int count) const { return -360.0f * static_cast<float>(count) / static_cast<float>(steps); }

  void Press(bool right) {
    if (rules_.IsDial()) return Turn(right);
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

  void Turn(bool right) {
    if (!rules_.Press(right)) return;
    Audio::Get().Play(sound);
    Button& button = right ? *rightButton : *leftButton;
    if (PressEffect* effect = button.Self().Get<PressEffect>()) effect->Play({});
    Image& bar = right ? *rightBar : *leftBar;
    const float fill = rules_.Fill(right);
    if (fill > bar.fillAmount) Audio::Get().Play(freeSound);
    tween::To(this, &bar.Self(), bar.fillAmount, fill, stepSeconds).SetEase(Ease::kLinear);
    tween::Rotate(this, &button.Self(), TurnOf(right ? rules_.rightCount : rules_.leftCount), stepSeconds);
    if (rules_.open) After(stepSeconds, [this] { Open(); });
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
