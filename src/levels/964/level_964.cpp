#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

// Checkpoint North. Its steps, dialogues and cut scenes restore themselves; the script starts the drive to the bridge,
// and puts a player who left it half-way back at the wheel.
class LevelManager_964 : public level::LevelScript {
  void Declare() override {
    const level::Effect openTheDrive = Call("escape:MiniGameManager.MiniGameOpen");
    Step({"BG1_MiniGameopen", "BG1minigameStatred"}, Live(openTheDrive),
         Replay(If(!Flag("BG1MinigameCompleted"), openTheDrive)));
  }
};

// The bulb at Checkpoint North: the roster and the hut's lock, then the watchman's sunglasses before his screen and the
// drone, the crate's fuse and the back door; in the control room the paper, the fuse box, the paper's second half, the
// lever, the console and the targets, and the map down from the high box. An item in hand is led to its use wherever
// the player stands.
class HintManager_964 : public level::HintRouter {
  // The checkpoint.
  static constexpr int kSeeRoster = 961277;
  static constexpr int kToHut = 760738;
  static constexpr int kTabletIn = 339520;
  // The hut.
  static constexpr int kGlasses = 589332;
  static constexpr int kScreenRead = 269005;
  static constexpr int kRotors = 715211;
  static constexpr int kCrate = 518407;
  static constexpr int kCrateTop = 835408;
  static constexpr int kTakeFuse = 496909;
  static constexpr int kBackDoor = 391720;
  static constexpr int kToControl = 458354;
  // The control room.
  static constexpr int kNotes = 254672;
  static constexpr int kSeeNotes = 916663;
  static constexpr int kFuseIn = 849016;
  static constexpr int kFold = 151907;
  static constexpr int kLever = 573272;
  static constexpr int kChains = 596812;
  static constexpr int kLid = 705045;
  static constexpr int kTakeTablet = 175184;

  void Declare() override {
    InAnyRoom({{Done({kTakeFuse, kSeeNotes}) && Pending(kFuseIn), Redirect(kFuseIn)},
               {Done(kTakeTablet) && Pending(kTabletIn), Redirect(kTabletIn)}});

    InRoom(0, {{Pending(kSeeRoster), Redirect(kSeeRoster)}, {Done(kToHut) && Pending(kTakeTablet), Redirect(kToHut)}});
    InRoom(1, {{Pending(kGlasses), Redirect(kGlasses)},
               {Pending(kScreenRead), Redirect(kScreenRead)},
               {Pending(kRotors), Base()},
               {Pending(kCrate), Redirect(kCrate)},
               {Pending(kTakeFuse), Redirect(kTakeFuse)},
               {Pending(kBackDoor), Redirect(kBackDoor)},
               {Pending(kTakeTablet), Redirect(kToControl)}});
    // A player who came through without the fuse is led back to the crate for it before the paper's second half.
    InRoom(2, {{Pending(kSeeNotes), Redirect(kSeeNotes)},
               {Pending(kTakeFuse), Base()},
               {Pending(kFold), Redirect(kFold)},
               {Pending(kLever), Redirect(kLever)},
               {Pending(kChains) || !Flag("BG3TarGetMiniGameCompleted"), Base()},
               {Pending(kLid), Redirect(kLid)},
               {Pending(kTakeTablet), Redirect(kTakeTablet)}});

    // The paper: its second half once the fuse box is on; before that, out to the fuse box.
    InZoomShot(kNotes, {{Done(kFuseIn) && Pending(kFold), Point(kFold)}, {Otherwise(), PointAtClose()}});
    InZoomShot(kCrateTop, {{Pending(kTakeFuse), Point(kTakeFuse)}, {Otherwise(), PointAtClose()}});
    ReturnTo(kNotes, {kFold});
    ReturnTo(kCrateTop, {kTakeFuse});
  }
};

TOLV_COMPONENT(LevelManager_964);
TOLV_COMPONENT(HintManager_964);

}  // namespace
}  // namespace tolv::levels
