#include "level/core/base_level_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

// Over the Edge. Its steps restore themselves; the script shows the winch's pull, from the road below.
class LevelManager_969 : public level::LevelScript {
  // The winch's close-up shuts first, a second after its needle reaches the green; the haul clips of the coupé, its
  // tail lamp and the rope last this long.
  static constexpr float kCloseUpSeconds = 1.2f;
  static constexpr float kHaulSeconds = 3;

  void Declare() override {
    // The player is taken down to the road to watch the coupé come back from the edge. Nothing answers a tap
    // meanwhile, and the level's next step, which puts the car on the road for good, waits for that. The animation
    // canvas blocks, since closing the close-up and changing the room each take the full-screen one down.
    const Effect haul = {Call("car.Play(haul)"), Call("tail_lamp.Play(haul)"), Call("rope_tied.Play(haul)"),
                         Call("plank_a.Play(haul)"), Call("plank_b.Play(haul)")};
    Handler("HaulCar", {Block(true),
                        Later(kCloseUpSeconds, {GoToRoom("edge"), Later(level::BaseLevelManager::kRoomChangeSeconds,
                                                                        {haul, Later(kHaulSeconds, Block(false))})})});
  }

  Effect Block(bool blocked) {
    return Verb([this, blocked] { Hub().SetAnimationCanvasState(blocked); });
  }
};

TOLV_COMPONENT(LevelManager_969);

// The steps restore themselves; the bulb leads up close through the tool box and the cabinet, sends a
// player at the cabinet's lock who has not read the tally board to it first, and from the upper gate and the shed
// takes the battery to Teo's truck and the rope to the car.
class HintManager_969 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(lockerLock);
  }

  // The foreman's locker's number lock.
  Ref<level::BaseNumberSolving> lockerLock;

 private:
  void Declare() override {
    // At the locker's lock: the tally board first, for its code; with the wheels on it, the lock's button.
    OnReachingSolving("code", {{[this] { return !lockerLock->IsAllCluesViewed; }, Redirect("board")},
                               {[this] { return lockerLock->CheckShowLock(); }, PointAtObject("code.try_code")}});
    InRoom("hut", {{Pending("net_on_drone"), Base()}, {Pending("called"), Redirect("called")}});
    InRoom("shed", {{Pending("stacking"), Base()},
                    {Pending("battery"), Redirect("battery")},
                    {Pending("powered"), Redirect("powered")}});
    InRoom("upper", {{Pending("wire_b"), Base()},
                     {Pending("battery"), Redirect("shed")},
                     {Done("powered") && Pending("roped"), Redirect("roped")}});

    InZoomShot("box_front", {{Pending("latch"), Point("latch")},
                             {Pending("box_open"), Point("box_open")},
                             {Pending("cutters"), Point("cutters")},
                             {Otherwise(), PointAtClose()}});
    // The lock cannot be read without the tally board.
    InZoomShot("lock", {{Pending("see board"), Redirect("board")}});
    InZoomShot("cabinet_inside", {{Pending("rope"), Point("rope")}, {Otherwise(), PointAtClose()}});
    ReturnTo("box_front", {"latch", "box_open", "cutters"});
    ReturnTo("cabinet_inside", {"rope"});
  }
};

TOLV_COMPONENT(HintManager_969);

}  // namespace
}  // namespace tolv::levels
