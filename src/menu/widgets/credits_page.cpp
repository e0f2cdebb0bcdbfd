#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"

namespace tolv::menu {

// Stops the credits' roll for as long as it is held.
class CreditsPage : public Component, public PressHandler {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(animator);
  }

  void OnPointerDown(const PointerEvent&) override { animator->speed = 0; }
  void OnPointerUp(const PointerEvent&) override { animator->speed = 1; }

  Ref<Animator> animator;

 protected:
  void OnEnable() override { animator->speed = 1; }
};

TOLV_COMPONENT(CreditsPage);

}  // namespace tolv::menu
