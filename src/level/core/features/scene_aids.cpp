// Components that only scenes name: a fitting camera, and two aids for trying scenes out.

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/ui/button.h"

namespace tolv::level {
namespace {

// Scales its object so that `SceneWidth` world units span the screen, whatever its shape.
class ScaleCamera : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(SceneWidth);
  }

  float SceneWidth = kUsualWidth;

 protected:
  void OnLateUpdate() override {
    const float scale = World::Get().Root().Size().x / kLandscapeView.x * kUsualWidth / SceneWidth;
    Self().scale = {scale, scale};
  }

 private:
  static constexpr float kUsualWidth = 20;
};

// Plays an animator's triggers "1" and "0" from two buttons.
class BagAnim : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(animator, playButton, resetButton);
  }

  Ref<Animator> animator;
  Ref<Button> playButton;
  Ref<Button> resetButton;

 protected:
  void OnStart() override {
    playButton->onClick.Add(this, [this] { animator->SetTrigger("1"); });
    resetButton->onClick.Add(this, [this] { animator->SetTrigger("0"); });
  }
};

// Freezes the game a second after it is enabled.
class Test : public Component {
 protected:
  void OnEnable() override {
    After(1, [] { Time::SetScale(0); });
  }
};

}  // namespace

TOLV_COMPONENT(ScaleCamera);
TOLV_COMPONENT(BagAnim);
TOLV_COMPONENT(Test);

}  // namespace tolv::level
