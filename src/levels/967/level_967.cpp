#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

// The van's close-ups closing, with a little to spare.
constexpr float kClosingSeconds = 0.6f;
// What the progress bar counts up to the sealing of the vault.
constexpr int kStepsBeforeTheVault = 5;
// What it shows once the vault's time has run out: so many steps, and as many percent.
constexpr int kProgressAfterTimeOut = 41;

// Good Dog. Its steps restore themselves; this starts the sealed vault over when its ninety seconds are up, with the
// vault's hints, 33 to 51, open again (the vault has records for 33 to 38; a save may hold the others) and the bar at
// 41. The safe's code is forgotten, its own flag and the one that the walkthrough keeps for its step; the plan stays
// read, since the vault has no way out to read it again.
class LevelManager_967 : public level::LevelScript {
  void Declare() override {
    // The first task has been shown; the right half of the store has first been lit.
    Step("Istask1_1", {});
    OnceStep("STARTING_POWERON", {});
    const RoomReset vault = {
        .zoomShots = {"safe_front", "keypad"},
        .steps = {"safe", "release"},
        .items = {{"chip"}},
        .flags = {"BG2SolvingCompleted", "solve safe_code 0", "Bg2numsides", "timerSave*"},
        .hints = Ids{"safe_front", "keypad", "safe_code", "safe", "chip", "release"} + Range(39, 51),
        .progress = kStepsBeforeTheVault};
    const auto barAfterTimeOut = Verb([this] {
      Hub().progressManager->ResetProgressBar(kProgressAfterTimeOut);
      Hub().progressManager->InitLevelProgress();
    });
    Step({"resetBG1", "TimeRanOut"}, Live{ResetRoom(vault)},
         Replay{barAfterTimeOut, Forget("TimeRanOut"), Later(1, Remark("Tolv_L967_time_out"))});
  }
};

// The bulb slides the van's door open in the yard, then opens the van and its tin and, with the biscuits in hand,
// closes the van for Bolt; in the store it goes to the switch whenever the half that is wanted next is dark: the bolt
// gear on the left, the plan and the vault on the right; in the vault, the safe's dial, then its wheels while they are
// wrong and its button once they show the code.
class HintManager_967 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(bg2numsolving);
  }

  // The safe's lock.
  Ref<level::BaseNumberSolving> bg2numsolving;

 private:
  void Declare() override {
    const Condition leftDark = Shown("dark_left");
    const Condition rightDark = Shown("dark_right");

    InRoom("depot_yard", {{Pending("van.door"), Point("van.door")},
                          {!Opened("van_back"), Point("van_back")},
                          {Done("biscuits") && Pending("fed"), Point("fed")},
                          {Otherwise(), Base()}});
    // In the van with the biscuits in hand: the close-ups shut, and once they have, the bulb points at the dog (a
    // marker shown while they close would go with them).
    InZoomShot({"van_back", "tin_top", "van.door", "tin.lid", "biscuits"},
               {{Done("biscuits") && Pending("fed"),
                 {CloseAllZoomShots(), Select("van_back"), Later(kClosingSeconds, Point("fed"))}}});
    // The van: the tin, its lid, the biscuits.
    InZoomShot("van_back", {{!Opened("tin_top"), Point("tin_top")},
                            {Pending("tin.lid"), Point("tin.lid")},
                            {Pending("biscuits"), Point("biscuits")},
                            {Otherwise(), Base()}});
    AfterUsing({"tin.lid", "biscuits"}, Select("tin_top"));

    InRoom("store", {{Pending("bolts") && leftDark, Point("switch.switch1")},
                     {Pending("bolts"), Redirect("bolts")},
                     {!Opened("plan") && rightDark, Point("switch.switch1")},
                     {!Opened("plan"), Point("plan")},
                     {Pending("vault_in") && rightDark, Point("switch.switch1")},
                     {Pending("vault_in"), Point("vault_in")},
                     {Otherwise(), Base()}});
    // The bolt gear, once its bolts are home: the plan if its half is lit, else the switch.
    InZoomShot("gears", {{Pending("bolts"), Point("bolts")},
                         {!Opened("plan") && !rightDark, Redirect("plan")},
                         {!Opened("plan"), Redirect("switch.switch1")},
                         {Otherwise(), Base()}});
    // The plan, once read: the bolt gear if it is still to do, in the light or by the switch.
    InZoomShot("plan",
               {{Done("gears"), Base()}, {!leftDark, Redirect("gears")}, {Otherwise(), Redirect("switch.switch1")}});
    AfterUsing("bolts", Select("gears"));

    InRoom(
        "vault",
        {{!Opened("safe_front"), Point("safe_front")}, {!Opened("keypad"), Redirect("keypad")}, {Otherwise(), Base()}});
    InZoomShot("safe_code", {{Pending("safe_front"), Point("safe_front")}});
    // The safe's lock: its wheels while they are wrong, its button once they show the code; before that its dial, and
    // the plan that tells the code.
    OnReachingSolving(
        "safe_code",
        {{[this] { return bg2numsolving->IsAllCluesViewed && !bg2numsolving->CheckShowLock(); }, PointAtSubject()},
         {[this] { return bg2numsolving->IsAllCluesViewed; }, PointAtObject("safe_code.try_code")},
         {!Opened("keypad"), Redirect("keypad")},
         {Pending("see plan"), Redirect("plan")}});
    OnShowSolving("safe_code", {Call("safe_code.ShowSolvingPaidHint"), Call("safe_code.ShowSideHintClue")});
  }
};

TOLV_COMPONENT(LevelManager_967);
TOLV_COMPONENT(HintManager_967);

}  // namespace
}  // namespace tolv::levels
