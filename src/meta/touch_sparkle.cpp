#include "engine/engine.h"
#include "engine/render/particles.h"
#include "engine/ui/pointer.h"

namespace tolv::meta {
namespace {

// Answers every touch in a level with its object's particles, so that a tap on nothing is seen to have arrived.
class TouchSparkle : public Component {
  void OnUpdate() override {
    if (!Pointer::Get().WentDown()) return;
    Self().SetWorldPosition(Pointer::Get().Position());
    Particles& sparks = *Self().Get<Particles>();
    sparks.Clear();
    sparks.Play();
  }
};

TOLV_COMPONENT(TouchSparkle);

}  // namespace
}  // namespace tolv::meta
