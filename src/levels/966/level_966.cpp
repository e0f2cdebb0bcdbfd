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
// The symbol lock's solving hint.
constexpr int kSymbolsSolving = 0;

// Hints made from the entries' names, which saves hold.
// The lift: its fuse board, the fuse, the controls.
constexpr int kFusesDoor = 243568;
constexpr int kFuseIn = 270619;
constexpr int kControls = 437973;
constexpr int kCarUp = 909538;
constexpr int kToLiftBack = 901826;
// The two sides of the car, each wheel off and a gravel wheel on its hub.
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
// The tyre machine's four swaps, each of which hands out the next gravel wheel.
constexpr int kSwaps[kWheelCount] = {203288, 655705, 243150, 862863};
// Greta's board with the symbols of her store's lock.
constexpr int kChalkBoard = 417821;

// Greta's Yard. Up close at the lift's controls the bulb goes through the fuse board and the fuse before the lift
// rises; once the car is up it takes the street wheels off the near side and sends the player round the lift; and with
// a gravel wheel from the machine in hand it goes to a bare hub, on the far side before the near.
class HintManager_966 : public level::HintRouter {
  // Wheel k has come out of the machine and is in the bar, not yet on a hub.
  Condition WheelInHand(int wheel) {
    return Done(kSwaps[wheel]) && Collected(kRallyWheel, wheel) && [this, wheel] {
      const auto* object = Hub().inventoryObjectManager->FindInventoryObjectCollectable(kRallyWheel, wheel);
      return object && object->ObjectLifeTime != 0;
    };
  }

  Condition SomeWheelReady() {
    Condition ready = [] { return false; };
    for (int wheel = 0; wheel < kWheelCount; ++wheel) ready = ready || WheelInHand(wheel);
    return ready;
  }

  // A hub that has lost its street wheel and has not yet had a gravel one.
  Condition Bare(int off, int fit) { return Done(off) && Pending(fit); }

  void Declare() override {
    const Condition wheelReady = SomeWheelReady();

    // Up close at either side of the car: a gravel wheel in hand goes on a bare hub.
    const auto mounts = [&](int front, int fitFront, int rear, int fitRear) -> level::Rules {
      return {{Bare(front, fitFront) && wheelReady, Point(fitFront)},
              {Bare(rear, fitRear) && wheelReady, Point(fitRear)},
              {Otherwise(), Base()}};
    };
    InZoomShot({kNearWheels, kNearFront, kNearRear, kFitNearFront, kFitNearRear},
               mounts(kNearFront, kFitNearFront, kNearRear, kFitNearRear));
    InZoomShot({kFarWheels, kFarFront, kFarRear, kFitFarFront, kFitFarRear},
               mounts(kFarFront, kFitFarFront, kFarRear, kFitFarRear));

    // The lift's controls: the fuse board open, the fuse in, the car up, then the near side's wheels.
    InZoomShot(kControls, {{Pending(kFusesDoor), Redirect(kFusesDoor)},
                           {Pending(kFuseIn), Redirect(kFuseIn)},
                           {Pending(kCarUp), Point(kCarUp)},
                           {Pending(kNearFront), Redirect(kNearFront)},
                           {Pending(kNearRear), Redirect(kNearRear)},
                           {Otherwise(), Base()}});

    // A gravel wheel in hand, on either side of the lift: the bare hubs in turn, the far side's first, since the
    // machine stands beside them.
    InRoom({kLiftFront, kLiftBack}, {{wheelReady && Bare(kFarFront, kFitFarFront), Redirect(kFarWheels)},
                                     {wheelReady && Bare(kFarRear, kFitFarRear), Redirect(kFarWheels)},
                                     {wheelReady && Bare(kNearFront, kFitNearFront), Redirect(kNearWheels)},
                                     {wheelReady && Bare(kNearRear, kFitNearRear), Redirect(kNearWheels)}});
    // The near side while the lift's controls wait to bring the car down: once it is up, its two wheels, then round
    // the lift to the far side.
    InRoom(kLiftFront, /*next in order*/ kControls,
           {Chain(Done(kCarUp), {{Pending(kNearFront), Redirect(kNearFront)},
                                 {Pending(kNearRear), Redirect(kNearRear)},
                                 {Pending(kToLiftBack), Redirect(kToLiftBack)}}),
            {Otherwise(), Base()}});

    // The store's lock: its symbols once Greta's board has been seen, else the board.
    OnReachingSolving(kSymbolsSolving,
                      {{Flag("BaseClueViewed"), PointAtSubject()}, {Otherwise(), Redirect(kChalkBoard)}});
    OnShowSolving(kSymbolsSolving, {Call("symbols.ShowSolvingPaidHint"), Record("0")});
  }
};

TOLV_COMPONENT(HintManager_966);

}  // namespace
}  // namespace tolv::levels
