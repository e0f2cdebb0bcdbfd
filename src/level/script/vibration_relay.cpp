#include "engine/engine.h"
#include "platform/device/device.h"
#include "platform/platform.h"

namespace tolv::level {
namespace {

// Lets a scene shake the device.
class VibrationRelay : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_OPERATIONS(Vibration);
  }

  void Vibration() { platform::Platform::Get().GetDevice().Vibrate(); }
};

TOLV_COMPONENT(VibrationRelay);

}  // namespace
}  // namespace tolv::level
