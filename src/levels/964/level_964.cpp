
#include "level/interaction/frames/base_number_solving.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

// Checkpoint North. Its steps, dialogues and cut scenes restore themselves; the script starts the drive to the bridge,
// and puts a player who left it half-way back at the wheel.
class LevelManager_964 : public level::LevelScript {
  void Declare() override {
    const Effect openTheDrive = Call("escape:MiniGameManager.MiniGameOpen");
    // The car takes the tablet first, and Juno says so, before the road comes up.
    Step({"BG1_MiniGameopen", "BG1minigameStatred"}, Live(Later(2.5f, openTheDrive)),
         Replay(If(!Flag("BG1MinigameCompleted"), openTheDrive)));
    // Once he has said where the map is, the dart sight is the way to it.
    Handler("MeridianToldOfTheMap", {DrawEye("high_box"), Record("BG3TarGetMiniGame")});
  }
};

// The bulb at Checkpoint North: the roster and the hut's lock, then the watchman's sunglasses before his screen and the
// drone, the crate's fuse and the back door; in the control room the paper, the fuse box, the paper's second half, the
// lever, the console and the targets, and the map down from the high box. An item in hand is led to its use wherever
// the player stands.
class HintManager_964 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(hutLock);
  }

  // The hut door's number lock.
  Ref<level::BaseNumberSolving> hutLock;

 private:
  void Declare() override {
    // At the hut door's lock: the roster first, for its code; with the wheels on it, the lock's button.
    OnReachingSolving("hut_code", {{[this] { return !hutLock->IsAllCluesViewed; }, Redirect("see roster")},
                                   {[this] { return hutLock->CheckShowLock(); }, PointAtObject("hut_code.try_code")}});
    InAnyRoom({{Done({"fuse", "see notes"}) && Pending("fuses"), Redirect("fuses")},
               {Done("tablet") && Pending("car"), Redirect("car")}});

    InRoom("checkpoint",
           {{Pending("see roster"), Redirect("see roster")}, {Done("hut") && Pending("tablet"), Redirect("hut")}});
    InRoom("hut", {{Pending("glasses"), Redirect("glasses")},
                   {Pending("screen_read"), Redirect("screen_read")},
                   {Pending("rotors"), Base()},
                   {Pending("crate"), Redirect("crate")},
                   {Pending("fuse"), Redirect("fuse")},
                   {Pending("back_door"), Redirect("back_door")},
                   {Pending("tablet"), Redirect("control")}});
    // A player who came through without the fuse is led back to the crate for it before the paper's second half.
    InRoom("control", {{Pending("see notes"), Redirect("see notes")},
                       {Pending("fuse"), Base()},
                       {Pending("fold"), Redirect("fold")},
                       {Pending("lever"), Redirect("lever")},
                       {Pending("chains") || !Flag("BG3TarGetMiniGameCompleted"), Base()},
                       {Pending("high_box.lid"), Redirect("high_box.lid")},
                       {Pending("tablet"), Redirect("tablet")}});

    // The paper: its second half once the fuse box is on; before that, out to the fuse box.
    InZoomShot("notes", {{Done("fuses") && Pending("fold"), Point("fold")}, {Otherwise(), PointAtClose()}});
    InZoomShot("box_top", {{Pending("fuse"), Point("fuse")}, {Otherwise(), PointAtClose()}});
    ReturnTo("notes", {"fold"});
    ReturnTo("box_top", {"fuse"});
  }
};

TOLV_COMPONENT(LevelManager_964);
TOLV_COMPONENT(HintManager_964);

}  // namespace
}  // namespace tolv::levels
