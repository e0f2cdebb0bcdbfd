#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/script/hint_router.h"

namespace tolv::levels {
namespace {

using level::Condition;

constexpr int kLiftFront = 0;
constexpr int kLiftBack = 1;
constexpr int kRallyWheel = 707583;
constexpr int kWheelCount = 4;

// Hints made from the entries' names, which saves hold.
constexpr int kCarUp = 909538;
constexpr int kNearWheels = 436922;
constexpr int kFarWheels = 393789;
constexpr int kNearFront = 689230;
constexpr int kNearRear = 605669;
constexpr int kFarFront = 104277;
constexpr int kFarRear = 350176;
constexpr int kFitNearFront = 594328;
constexpr int kFitNearRear = 897307;
constexpr int kFitFarFront = 520963;
constexpr int kFitFarRear = 691522;

// Greta's Yard. Once the car is up, the bulb takes the street wheels off both sides; with a gravel wheel in hand it
// goes to whichever bare hub is nearest, on this side of the lift before the other.
class HintManager_966 : public level::HintRouter {
  // A gravel wheel that is in the bar and not yet on a hub.
  Condition WheelReady() {
    Condition ready = [] { return false; };
    for (int wheel = 0; wheel < kWheelCount; ++wheel) {
      ready = ready || (Collected(kRallyWheel, wheel) && [this, wheel] {
                const auto* object = Hub().inventoryObjectManager->FindInventoryObjectCollectable(kRallyWheel, wheel);
                return object && object->ObjectLifeTime != 0;
              });
    }
    return ready;
  }

  // The two hubs of one side of the lift: each wheel comes off, then its hub takes a gravel wheel.
  level::Rules Hubs(int front, int fitFront, int rear, int fitRear) {
    return {{Pending(fitFront) && Done(front) && WheelReady(), Point(fitFront)},
            {Pending(fitRear) && Done(rear) && WheelReady(), Point(fitRear)},
            {Pending(front), Point(front)},
            {Pending(rear), Point(rear)}};
  }

  // The same from the room, through the side's close-up.
  level::Rules Side(int wheels, int front, int fitFront, int rear, int fitRear) {
    return {{Done(kCarUp) && WheelReady() && ((Pending(fitFront) && Done(front)) || (Pending(fitRear) && Done(rear))),
             Redirect(wheels)},
            {Done(kCarUp) && Pending(front), Redirect(front)},
            {Done(kCarUp) && Pending(rear), Redirect(rear)}};
  }

  void Declare() override {
    InZoomShot(kNearWheels, Hubs(kNearFront, kFitNearFront, kNearRear, kFitNearRear));
    InZoomShot(kFarWheels, Hubs(kFarFront, kFitFarFront, kFarRear, kFitFarRear));
    InRoom(kLiftFront, Side(kNearWheels, kNearFront, kFitNearFront, kNearRear, kFitNearRear));
    InRoom(kLiftBack, Side(kFarWheels, kFarFront, kFitFarFront, kFarRear, kFitFarRear));
  }
};

TOLV_COMPONENT(HintManager_966);

}  // namespace
}  // namespace tolv::levels
