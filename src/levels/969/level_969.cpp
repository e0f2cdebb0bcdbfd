#include "level/core/base_level_manager.h"
#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

// Over the Edge. Its steps restore themselves; the script shows the winch's pull, from the road below.
class LevelManager_969 : public level::LevelScript {
  static constexpr int kRoad = 0;
  // The winch's close-up shuts first, a second after its needle reaches the green; the haul clips of the coupé, its
  // tail lamp and the rope last this long.
  static constexpr float kCloseUpSeconds = 1.2f;
  static constexpr float kHaulSeconds = 3;

  void Declare() override {
    // The player is taken down to the road to watch the coupé come back from the edge. Nothing answers a tap
    // meanwhile, and the level's next step, which puts the car on the road for good, waits for that. The animation
    // canvas blocks, since closing the close-up and changing the room each take the full-screen one down.
    const level::Effect haul = {Call("car.Play(haul)"), Call("tail_lamp.Play(haul)"), Call("rope_tied.Play(haul)")};
    Handler("HaulCar",
            {Block(true), Later(kCloseUpSeconds, {GoToRoom(kRoad), Later(level::BaseLevelManager::kRoomChangeSeconds,
                                                                         {haul, Later(kHaulSeconds, Block(false))})})});
  }

  level::Effect Block(bool blocked) {
    return Verb([this, blocked] { Hub().SetAnimationCanvasState(blocked); });
  }
};

TOLV_COMPONENT(LevelManager_969);

// The steps restore themselves; the bulb leads up close through the tool box and the cabinet, sends a
// player at the cabinet's lock who has not read the tally board to it first, and from the upper gate and the shed
// takes the battery to Teo's truck and the rope to the car.
class HintManager_969 : public level::HintRouter {
  // The hut.
  static constexpr int kNetOnDrone = 781832;
  static constexpr int kRadio = 557813;
  static constexpr int kBoxFront = 553916;
  static constexpr int kLatch = 484814;
  static constexpr int kCover = 767758;
  static constexpr int kCutters = 696440;
  static constexpr int kBoard = 258457;
  static constexpr int kSeeBoard = 573434;
  static constexpr int kLock = 433036;
  static constexpr int kCabinetInside = 889374;
  static constexpr int kRope = 630780;
  // The upper gate and the shed.
  static constexpr int kCutB = 102362;
  static constexpr int kToShed = 411931;
  static constexpr int kStacking = 242694;
  static constexpr int kBattery = 472565;
  static constexpr int kBatteryOnTruck = 279870;
  static constexpr int kRopeOnCar = 806690;

  void Declare() override {
    InRoom(1, {{Pending(kNetOnDrone), Base()}, {Pending(kRadio), Redirect(kRadio)}});
    InRoom(2, {{Pending(kStacking), Base()},
               {Pending(kBattery), Redirect(kBattery)},
               {Pending(kBatteryOnTruck), Redirect(kBatteryOnTruck)}});
    InRoom(3, {{Pending(kCutB), Base()},
               {Pending(kBattery), Redirect(kToShed)},
               {Done(kBatteryOnTruck) && Pending(kRopeOnCar), Redirect(kRopeOnCar)}});

    InZoomShot(kBoxFront, {{Pending(kLatch), Point(kLatch)},
                           {Pending(kCover), Point(kCover)},
                           {Pending(kCutters), Point(kCutters)},
                           {Otherwise(), PointAtClose()}});
    // The lock cannot be read without the tally board.
    InZoomShot(kLock, {{Pending(kSeeBoard), Redirect(kBoard)}});
    InZoomShot(kCabinetInside, {{Pending(kRope), Point(kRope)}, {Otherwise(), PointAtClose()}});
    ReturnTo(kBoxFront, {kLatch, kCover, kCutters});
    ReturnTo(kCabinetInside, {kRope});
  }
};

TOLV_COMPONENT(HintManager_969);

}  // namespace
}  // namespace tolv::levels
