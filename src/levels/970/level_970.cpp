#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;

// Stock-taking. Its steps restore themselves; this answers a press on the door's wiring before the magnifier has
// shown which colour goes where, says what the magnifier, the brass key and the coil have just done, and counts the
// mended wiring on the progress bar, since the wire panel is no step of its own.
class LevelManager_970 : public level::LevelScript {
  void Declare() override {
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
  // The entrance.
  static constexpr int kKeyBoard = 468157;
  static constexpr int kMagnifier = 252464;
  static constexpr int kWiring = 409297;
  static constexpr int kMarks = 963828;
  static constexpr int kDoorLock = 337243;
  // The store.
  static constexpr int kRobotOn = 699980;
  static constexpr int kScanner = 936339;
  static constexpr int kSeeScanner = 474784;
  // The floor.
  static constexpr int kCabinetLock = 933429;
  static constexpr int kFloorToStore = 915697;

  void Declare() override {
    const Condition plateRead = Flag("Bg1_magnigifier_Clue_view");

    InRoom(0, {{!Opened(kKeyBoard), Redirect(kKeyBoard)},
               {Pending(kMagnifier), Base()},
               {!Opened(kWiring), Redirect(kWiring)}});
    InRoom(1, {{Pending(kRobotOn), Redirect(kRobotOn)}, {!Opened(kScanner), Redirect(kScanner)}});
    InRoom(2, {{Pending(kSeeScanner), Redirect(kFloorToStore)}});

    // The wires stay dead until the magnifier has read the plate.
    InZoomShot(kDoorLock, {{!plateRead && Pending(kMagnifier), Redirect(kMagnifier)},
                           {!plateRead && Pending(kMarks), Redirect(kMarks)}});
    InZoomShot(kWiring, {{Pending(kMagnifier), Redirect(kMagnifier)}});
    // The cabinet's code is on Tally's scanner.
    InZoomShot(kCabinetLock, {{Pending(kRobotOn), Redirect(kRobotOn)}, {Pending(kSeeScanner), Redirect(kScanner)}});
  }
};

TOLV_COMPONENT(LevelManager_970);
TOLV_COMPONENT(HintManager_970);

}  // namespace
}  // namespace tolv::levels
