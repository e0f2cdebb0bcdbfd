#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

constexpr int kWheelCount = 4;

// Greta's Yard. Up close at the lift's controls the bulb goes through the fuse board and the fuse before the lift
// rises; once the car is up it takes the street wheels off the near side and sends the player round the lift; and with
// a gravel wheel from the machine in hand it goes to a bare hub, on the far side before the near.
class HintManager_966 : public level::HintRouter {
  // The tyre machine's four swaps, each of which hands out the next gravel wheel.
  static constexpr const char* kSwaps[kWheelCount] = {"swap1", "swap2", "swap3", "swap4"};

  Id rallyWheel_;

  // Wheel k has come out of the machine and is in the bar, not yet on a hub.
  Condition WheelInHand(int wheel) {
    return Done(kSwaps[wheel]) && Collected("rally_wheel", wheel) && [this, wheel] {
      const auto* object = Hub().inventoryObjectManager->FindInventoryObjectCollectable(rallyWheel_, wheel);
      return object && object->ObjectLifeTime != 0;
    };
  }

  Condition SomeWheelReady() {
    Condition ready = [] { return false; };
    for (int wheel = 0; wheel < kWheelCount; ++wheel) ready = ready || WheelInHand(wheel);
    return ready;
  }

  // A hub that has lost its street wheel and has not yet had a gravel one.
  Condition Bare(const char* off, const char* fit) { return Done(off) && Pending(fit); }

  void Declare() override {
    rallyWheel_ = NeedItem("rally_wheel", {});
    const Condition wheelReady = SomeWheelReady();

    // Up close at either side of the car: a gravel wheel in hand goes on a bare hub.
    const auto mounts = [&](const char* front, const char* fitFront, const char* rear, const char* fitRear) -> Rules {
      return {{Bare(front, fitFront) && wheelReady, Point(fitFront)},
              {Bare(rear, fitRear) && wheelReady, Point(fitRear)},
              {Otherwise(), Base()}};
    };
    InZoomShot({"near_wheels", "near_front", "near_rear", "fit_near_front", "fit_near_rear"},
               mounts("near_front", "fit_near_front", "near_rear", "fit_near_rear"));
    InZoomShot({"far_wheels", "far_front", "far_rear", "fit_far_front", "fit_far_rear"},
               mounts("far_front", "fit_far_front", "far_rear", "fit_far_rear"));

    // The lift's controls: the fuse board open, the fuse in, the car up, then the near side's wheels.
    InZoomShot("controls", {{Pending("fuses.door"), Redirect("fuses.door")},
                            {Pending("fuse_in"), Redirect("fuse_in")},
                            {Pending("car_up"), Point("car_up")},
                            {Pending("near_front"), Redirect("near_front")},
                            {Pending("near_rear"), Redirect("near_rear")},
                            {Otherwise(), Base()}});

    // A gravel wheel in hand, on either side of the lift: the bare hubs in turn, the far side's first, since the
    // machine stands beside them.
    InRoom({"lift_front", "lift_back"}, {{wheelReady && Bare("far_front", "fit_far_front"), Redirect("far_wheels")},
                                         {wheelReady && Bare("far_rear", "fit_far_rear"), Redirect("far_wheels")},
                                         {wheelReady && Bare("near_front", "fit_near_front"), Redirect("near_wheels")},
                                         {wheelReady && Bare("near_rear", "fit_near_rear"), Redirect("near_wheels")}});
    // The near side while the lift's controls wait to bring the car down: once it is up, its two wheels, then round
    // the lift to the far side.
    InRoom("lift_front", /*next in order*/ "controls",
           {Chain(Done("car_up"), {{Pending("near_front"), Redirect("near_front")},
                                   {Pending("near_rear"), Redirect("near_rear")},
                                   {Pending("lift_back"), Redirect("lift_back")}}),
            {Otherwise(), Base()}});

    // The store's lock: its symbols once Greta's board has been seen, else the board.
    OnReachingSolving("symbols", {{Flag("BaseClueViewed"), PointAtSubject()}, {Otherwise(), Redirect("chalk_board")}});
    OnShowSolving("symbols", {Call("symbols.ShowSolvingPaidHint"), Record("0")});
  }
};

TOLV_COMPONENT(HintManager_966);

}  // namespace
}  // namespace tolv::levels
