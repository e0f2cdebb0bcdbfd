// Under the City.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kReader = 2;      // The gate's card reader, which lights once its sluice board is set.
constexpr int kFilterDoor = 4;  // The door to the filter hall, whose lock dies with the current.
constexpr int kDrawer = 6;      // The console's drawer, open once the mimic board is set.
constexpr int kSump = 9;        // The filter hall's sump, drained.
constexpr int kShadow = 14;     // The passage behind the filter door, where someone walks ahead.
constexpr int kCistern = 3;     // The room of Morrow's relay.
constexpr int kGateBoardHint = 8;
constexpr int kConsoleHint = 18;
constexpr int kKeyHint = 22;
constexpr int kDialHint = 20;
constexpr int kMimicHint = 21;
constexpr int kGaugesHint = 33;
constexpr int kDrainHint = 34;
constexpr int kSpannerHint = 35;
constexpr int kRelayHint = 51;

class LevelManager_1107 : public CaseScript {
 public:
  LevelManager_1107() : CaseScript(1107) {}

 private:
  void Declare() override {
    // The phone: the cable, the filter hall, the relay; the book opens once the last is shown.
    Tasks({.next = {1, 2, -1}, .delay = 0.5f, .allShown = UnlockBook()});
    Words(10);
    Book("BookSolved_1107");
    LevelEnd();
    // The solved book closes on four more steps of the bar, and the level ends with it.
    Handler("BookClosing",
            If(!Flag("Level_1107_Book_Completed"), {Record("Level_1107_Book_Completed"), AddProgress(4)}));

    // The gallery. The sluice board lights the gate's reader.
    SceneStep("BG1_PuzzleCompleted", Live{OpenZoomShot(kReader), Arm(2, 0), Complete(kGateBoardHint)},
              Replay{ArmUnlessDone(2, 0), Complete(kGateBoardHint)});
    // The blue wire, then the red one: with the second the junction box sparks, the cable is cut off from the city's
    // current, and the filter hall's door comes free.
    const level::Effect doorFree = {OpenZoomShot(kFilterDoor), Arm(4, 2)};
    StepIf("BG1_WireCuttingProcess", Flags({"SmallWireCut", "BigWireCut"}),
           Live{CloseZoomShot(), Show("junction.sparks"), Later(1.5f, Run("OpenDoorAnimation"))},
           Replay{Hide("junction.sparks"), If(!StepDone(4, 2), doorFree)});
    Handler("OpenDoorAnimation", {Hide("junction.sparks"), doorFree});
    // Beyond the door someone walks away down the passage.
    Handler("ShowShadow", {OpenZoomShot(kShadow), Arm(11, 0), Remark("Tolv_L1107_passage")});
    SceneFlag("ManShadowAppears", If(!StepDone(11, 0), {OpenZoomShot(kShadow), Arm(11, 0)}));

    // The pump hall. The dial opens the console, whose mimic board opens its drawer.
    SceneStep("BG2_RotateSolvingCompleted",
              Live{Arm(5, 1), Complete(kDialHint), SetNext(kConsoleHint, kKeyHint), Select(kConsoleHint),
                   Remark("Tolv_L1107_dial_set")},
              Replay{ArmUnlessDone(5, 1), Complete(kDialHint), SetNext(kConsoleHint, kKeyHint)});
    SceneStep("BG2_PuzzleCompleted",
              Live{Arm(5, 2), OpenZoomShot(kDrawer), Complete(kMimicHint), SetNext(kConsoleHint, kKeyHint),
                   Select(kConsoleHint)},
              Replay{ArmUnlessDone(5, 2), Complete(kMimicHint), SetNext(kConsoleHint, kKeyHint)});

    // The filter hall. The levels on the notice let the gauges be set; set, the sump drains, and the spanner that lay
    // in it breaks the window's three panes, whose frame then swings off the sluice lever.
    Handler("BG3_PipeSolvingClueViwed", {});
    SceneStep("BG3_PipeSolvingCompleted",
              Live{OpenZoomShot(kSump), Arm(7, 0), Complete(kDrainHint), SetNext(kGaugesHint, kSpannerHint)},
              Replay{ArmUnlessDone(7, 0), Complete(kDrainHint), SetNext(kGaugesHint, kSpannerHint)});
    StepIf("BG3_GlassBreaks", Flags({"BG3_SmallGlassBreak", "BG3_RedGlassBreak", "BG_3FourGlass"}),
           Live{CloseZoomShot(), Arm(13, 0)},
           Replay(If(!StepDone(13, 0), Arm(13, 0), If(!StepDone(14, 0), Arm(14, 0)))));
    Handler("BG3_DoorOpen", {});
    // Pulled, the lever lets the cistern's water out, and Voss goes down to it.
    Handler("SluiceLeverPulled",
            {Remark("Tolv_L1107_lever_down"), Later(1.5f, {CloseAllZoomShots(), GoToRoom(kCistern)})});

    // The cistern: Morrow's relay burnt out.
    SceneStep("BG4_PuzzleCompleted", Complete(kRelayHint));
  }
};

// In the gallery, the pump hall and the filter hall the hints go by what is still to do there; the tool locker's
// hint leads back to it until the key, the pliers and the bolt cutters are all dealt with.
class HintManager_1107 : public CaseHints {
  using Effect = level::Effect;
  // The gate (hint 13) and the way back (hint 31) are done once used; what lies beyond them is meant.
  Effect ToPumpHall() { return RedirectToRoom(1); }
  Effect ToGallery() { return RedirectToRoom(0); }

  void Declare() override {
    LeadThroughBook(53, 2, /*firstSolvingHint*/ 2);
    InRoom(0, {{Pending(1), Redirect(0)},
               {Pending(4), Redirect(2)},
               {Pending(26), ToPumpHall()},
               {Pending(6), Redirect(5)},
               {Done(30) && Pending(7), Redirect(7)},
               {AnyDone({29, 30}) && Pending(10), Redirect(10)},
               {!AnyDone({29, 30}), ToPumpHall()},
               {Pending(14), Redirect(14)}});
    InRoom(1, {{Pending(16), Redirect(15)},
               {Pending(19), Redirect(18)},
               {Pending(17), Redirect(17)},
               {Pending(22), Redirect(18)},
               {Pending(26), Redirect(23)},
               {Pending(6), ToGallery()},
               {Pending(23), Redirect(23)},
               {Pending(31), ToGallery()}});
    InRoom(2, {{Pending(32), Redirect(32)},
               {Pending(34), Redirect(33)},
               {Pending(36), Redirect(36)},
               {Pending(33), Redirect(33)},
               {Pending(38), Redirect(38)}});
    // The console: the handle, the dial, the mimic board behind it, and the key in its drawer.
    InZoomShot(kConsoleHint, {{Pending(19), Point(19)},
                              {Pending(17), Redirect(17)},
                              {Pending(kDialHint), Point(24)},
                              {Pending(kMimicHint), Point(kMimicHint)},
                              {Pending(kKeyHint), Point(kKeyHint)},
                              {Otherwise(), PointAtClose()}});
    // A riddle whose clue is not yet seen leads to the clue.
    OnReachingSolving(0, {{Pending(17), Redirect(17)}});
    OnReachingSolving(1, {{Pending(32), Redirect(32)}});
    ReturnTo(23, {26, 29, 30}, {26, 29, 30});
  }
};

TOLV_COMPONENT(LevelManager_1107);
TOLV_COMPONENT(HintManager_1107);

}  // namespace
}  // namespace tolv::levels
