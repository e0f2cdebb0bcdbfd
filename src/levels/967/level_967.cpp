#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Range;

constexpr int kDepotYard = 0;
constexpr int kVault = 1;
constexpr int kStore = 2;
constexpr int kSafeFront = 33;
constexpr int kKeypad = 34;
constexpr int kSafeCode = 35;
// The safe's solving hint.
constexpr int kSafeSolving = 1;

// Hints made from the entries' names, which saves hold.
constexpr int kVanBack = 126182;
constexpr int kTinTop = 708506;
constexpr int kVanDoor = 403489;
constexpr int kTinLid = 703312;
constexpr int kBiscuits = 903964;
constexpr int kFed = 339057;
constexpr int kBolts = 486122;
constexpr int kSwitch = 814024;
constexpr int kPlan = 627612;
constexpr int kSeePlan = 283929;
constexpr int kGears = 758901;
constexpr int kVaultIn = 697643;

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
    const level::RoomReset vault = {.zoomShots = {11, 12},
                                    .steps = {{11, 0}, {12, 0}},
                                    .items = {{7}},
                                    .flags = {"BG2SolvingCompleted", "solve safe_code 0", "Bg2numsides", "timerSave*"},
                                    .hints = Range(33, 51),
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

    InRoom(kDepotYard, {{Pending(kVanDoor), Point(kVanDoor)},
                        {!Opened(kVanBack), Point(kVanBack)},
                        {Done(kBiscuits) && Pending(kFed), Point(kFed)},
                        {Otherwise(), Base()}});
    // In the van with the biscuits in hand: the close-ups shut, and the bulb points at the dog.
    InZoomShot({kVanBack, kTinTop, kVanDoor, kTinLid, kBiscuits},
               {{Done(kBiscuits) && Pending(kFed), {CloseAllZoomShots(), Select(kVanBack), Point(kFed)}}});
    // The van: the tin, its lid, the biscuits.
    InZoomShot(kVanBack, {{!Opened(kTinTop), Point(kTinTop)},
                          {Pending(kTinLid), Point(kTinLid)},
                          {Pending(kBiscuits), Point(kBiscuits)},
                          {Otherwise(), Base()}});
    AfterUsing({kTinLid, kBiscuits}, Select(kTinTop));

    InRoom(kStore, {{Pending(kBolts) && leftDark, Point(kSwitch)},
                    {Pending(kBolts), Redirect(kBolts)},
                    {!Opened(kPlan) && rightDark, Point(kSwitch)},
                    {!Opened(kPlan), Point(kPlan)},
                    {Pending(kVaultIn) && rightDark, Point(kSwitch)},
                    {Pending(kVaultIn), Point(kVaultIn)},
                    {Otherwise(), Base()}});
    // The bolt gear, once its bolts are home: the plan if its half is lit, else the switch.
    InZoomShot(kGears, {{Pending(kBolts), Point(kBolts)},
                        {!Opened(kPlan) && !rightDark, Redirect(kPlan)},
                        {!Opened(kPlan), Redirect(kSwitch)},
                        {Otherwise(), Base()}});
    // The plan, once read: the bolt gear if it is still to do, in the light or by the switch.
    InZoomShot(kPlan, {{Done(kGears), Base()}, {!leftDark, Redirect(kGears)}, {Otherwise(), Redirect(kSwitch)}});
    AfterUsing(kBolts, Select(kGears));

    InRoom(kVault,
           {{!Opened(kSafeFront), Point(kSafeFront)}, {!Opened(kKeypad), Redirect(kKeypad)}, {Otherwise(), Base()}});
    InZoomShot(kSafeCode, {{Pending(kSafeFront), Point(kSafeFront)}});
    // The safe's lock: its wheels while they are wrong, its button once they show the code; before that its dial, and
    // the plan that tells the code.
    OnReachingSolving(
        kSafeSolving,
        {{[this] { return bg2numsolving->IsAllCluesViewed && !bg2numsolving->CheckShowLock(); }, PointAtSubject()},
         {[this] { return bg2numsolving->IsAllCluesViewed; }, PointAtObject("safe_code.try_code")},
         {!Opened(kKeypad), Redirect(kKeypad)},
         {Pending(kSeePlan), Redirect(kPlan)}});
    OnShowSolving(kSafeSolving, {Call("safe_code.ShowSolvingPaidHint"), Call("safe_code.ShowSideHintClue")});
  }
};

TOLV_COMPONENT(LevelManager_967);
TOLV_COMPONENT(HintManager_967);

}  // namespace
}  // namespace tolv::levels
