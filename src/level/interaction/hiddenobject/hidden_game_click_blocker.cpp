#include "engine/engine.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/ui/pointer.h"
#include "level/interaction/hiddenobject/hidden_game_manager.h"

namespace tolv::level {

// Lies behind the things to find and counts the taps that miss them. Five misses lock the picture for a while.
class HiddenGameClickBlocker : public Component, public TapHandler {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(TooManyClickPanel, Text, WaitTime, Stars, ClickEffect, ShowParticleEffect, CountText);
  }

  void OnTap(const PointerEvent& event) override {
    if (TooManyClickPanel->IsActive() || Distance(event.position, event.pressPosition) > kSlack) return;
    // A second tap on a find that has just been taken, while it flies to the list, costs nothing.
    if (const HiddenGameManager* game = Self().FindAbove<HiddenGameManager>();
        game && game->WasJustTakenAt(event.position)) {
      return;
    }
    SetMisses(touchCount_ + 1);
    Audio::Get().Play("wrong");
    mark_.Stop();
    if (ShowParticleEffect && ClickEffect) {
      ClickEffect->Stop();
      ClickEffect->Self().SetWorldPosition(event.position);
      ClickEffect->Play();
    } else if (Stars) {
      mark_ = StartRoutine(Marking(event.position));
    }
    if (touchCount_ == kAllowedMisses) StartRoutine(Locking());
  }

  Ref<Object> TooManyClickPanel;
  // The seconds left of the lock.
  Ref<Label> Text;
  float WaitTime = 5;
  // Flashes where a tap missed; or, if `ShowParticleEffect` is set, the particles burst there.
  Ref<Object> Stars;
  Ref<Particles> ClickEffect;
  bool ShowParticleEffect = false;
  // The misses left before the lock.
  Ref<Label> CountText;

 protected:
  void OnEnable() override {
    if (Stars) Stars->Hide();
    CanTryAgain();
  }

 private:
  static constexpr int kAllowedMisses = 5;
  static constexpr float kSlack = 50;

  void SetMisses(int misses) {
    touchCount_ = misses;
    if (CountText) CountText->SetText(std::to_string(kAllowedMisses - misses));
  }

  void CanTryAgain() {
    SetMisses(0);
    TooManyClickPanel->Hide();
  }

  Routine Marking(Vec2 place) {
    tween::Kill(Stars);
    Stars->SetWorldPosition(place);
    Stars->alpha = 0;
    Stars->Show();
    co_await tween::Fade(this, Stars, 1, 0.25f);
    co_await tween::Fade(this, Stars, 0, 0.25f).Delay(0.1f);
    Stars->Hide();
  }

  Routine Locking() {
    TooManyClickPanel->Show();
    for (float left = WaitTime; left > 0; left -= Time::Delta()) {
      Text->SetText(std::to_string(static_cast<int>(std::ceil(left))));
      co_await WaitFrame();
    }
    co_await WaitSeconds(0.1f);
    CanTryAgain();
  }

  int touchCount_ = 0;
  TaskHandle mark_;
};

TOLV_COMPONENT(HiddenGameClickBlocker);

}  // namespace tolv::level
