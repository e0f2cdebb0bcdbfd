
#include "level/interaction/frames/base_number_solving.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

// Stock-taking. Its steps restore themselves; this says why the porter's drawer opens without a key, answers a press
// on the door's wiring before the magnifier has shown which colour goes where, says what the magnifier, the brass key
// and the coil have just done, and counts the mended wiring on the progress bar, since the wire panel is no step of its
// own.
class LevelManager_970 : public level::LevelScript {
  void Declare() override {
    // The porter's drawer opens at a tap: its lock is only the forced one drawn on it.
    Handler("BG1DrawerOpened", Remark("Tolv_L970_desk_forced"));
    Handler("BG1WiresRefused", Remark("Tolv_L970_wires_dead"));
    Handler("BG1MarksRead", Remark("Tolv_L970_marks_seen"));
    Handler("BG1WiresMended", AddProgress());
    Handler("BG2LockerOpened", Remark("Tolv_L970_locker_opened"));
    Handler("BG3DisplayLit", Remark("Tolv_L970_display_powered"));
  }
};

// The bulb in the depot: the key board and the plate's wiring first; at the door's wires before the magnifier has read
// the plate, to the magnifier and then the plate; in the store Tally woken and his scanner read; and at the cabinet's
// lock on the floor before the scanner is read, back to Tally.
class HintManager_970 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(cabinetLock);
  }

  // The cabinet's number lock.
  Ref<level::BaseNumberSolving> cabinetLock;

 private:
  void Declare() override {
    // At the cabinet's lock: Tally's scanner first, for its code; with the wheels on it, the lock's button.
    OnReachingSolving("code", {{[this] { return !cabinetLock->IsAllCluesViewed; }, Redirect("scanner")},
                               {[this] { return cabinetLock->CheckShowLock(); }, PointAtObject("code.try_code")}});
    // Its hint, once the wheels are to be turned: the lock's side clue, Tally's count.
    OnShowSolving("code", Call("cabinet_lock.code.ShowSideHintClue"));
    const Condition plateRead = Flag("Bg1_magnigifier_Clue_view");

    InRoom("entrance", {{!Opened("key_board"), Redirect("key_board")},
                        {Pending("magnifier"), Base()},
                        {!Opened("wiring"), Redirect("wiring")}});
    InRoom("store", {{Pending("robot_on"), Redirect("robot_on")}, {!Opened("scanner"), Redirect("scanner")}});
    InRoom("floor", {{Pending("see scanner"), Redirect("floor_to_store")}});

    // The wires stay dead until the magnifier has read the plate.
    InZoomShot("door_lock", {{!plateRead && Pending("magnifier"), Redirect("magnifier")},
                             {!plateRead && Pending("marks"), Redirect("marks")}});
    InZoomShot("wiring", {{Pending("magnifier"), Redirect("magnifier")}});
    // The cabinet's code is on Tally's scanner.
    InZoomShot("cabinet_lock",
               {{Pending("robot_on"), Redirect("robot_on")}, {Pending("see scanner"), Redirect("scanner")}});
  }
};

TOLV_COMPONENT(LevelManager_970);
TOLV_COMPONENT(HintManager_970);

}  // namespace
}  // namespace tolv::levels
