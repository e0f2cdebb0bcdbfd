// The Wrong Poison.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kDoorLock = 6;     // The bedroom door's close-up, where the key goes in.
constexpr int kFoundInVent = 3;  // The inner panel of what lay behind the vent's bolts.
constexpr int kBoltsHint = 26;
constexpr int kBookHint = 41;

class LevelManager_1097 : public CaseScript {
 public:
  LevelManager_1097() : CaseScript(1097) {}

 private:
  void Declare() override {
    // The words; his heart's word brings the pacemaker's, and that one the next.
    Words(20, {{4, 6}, {6, 5}});
    Tasks({.next = {1, -1}, .allShown = UnlockBook()});
    Book("BookSolved_1097");
    SceneFlag("BookSolved_1097", Complete(kBookHint + 4));

    // The suite: three findings, then the manager's key, and the bedroom door.
    Step("BG1_MapZSSeen", {});
    Step("BG1_CupZSSeen", {});
    Step("BG1_ElectricZSSeen", {});
    Step("BG1_CanPlayDoorKeyCutScene", {});
    Step("BG1_DoorOpen", Live{Arm(3, 0), OpenZoomShot(kDoorLock)}, Replay(ArmUnlessDone(3, 0)));

    // The bedroom: once the glass by the bed and his heart's log are read, the curtain is worth drawing back.
    Step("BG2_CupInnerSeen", Live(Run("BG2_CurtainRestrict")), Replay());
    Step("BG2_TabRead", Live(Run("BG2_CurtainRestrict")), Replay());
    Handler("BG2_CurtainRestrict", If(Flags({"BG2_CupInnerSeen", "BG2_TabRead"}),
                                      {Show("curtain_view_trigger"), Record("BG2_CurtainRestrict")}));
    SceneFlag("BG2_CurtainRestrict", Show("curtain_view_trigger"));
    Step("BG2_AfterTabCollected", {});

    // The staff room: four findings open the vent, whose bolts hide the way to the roof.
    for (const char* finding :
         {"BG3_letterMatchInner", "BG3_ViolinBoxZSSeen", "BG3_DustBinZSSeen", "BG3_SuitCaseInnerSeen"}) {
      Step(finding, Live(Run("VentCheck")), Replay());
    }
    Handler("VentCheck",
            If(Flags({"BG3_letterMatchInner", "BG3_ViolinBoxZSSeen", "BG3_DustBinZSSeen", "BG3_SuitCaseInnerSeen"}) &&
                   !Flag("BG3_PlayVentAnimation"),
               Run("BG3_PlayVentAnimation")));
    Step("BG3_PlayVentAnimation", Live{CloseInnerPanel(), CloseAllZoomShots(), Play(9, 0)}, Replay(Finish(9, 0)));
    Handler("BG3_PuzzleCompleted", {Complete(kBoltsHint), Arm(7, 0), OpenInnerPanel(kFoundInVent)});
    SceneFlag("BG3_PuzzleCompleted", {Complete(kBoltsHint), ArmUnlessDone(7, 0)});

    // The roof: what he watched through, and what he sent; both seen, the first task is done.
    Step("BG4_BinocularsZSSeen", {});
    Step("BG4_PaceControllerZSOpen", {});
    Step("BG4_AllCompleted", Live{CloseAllZoomShots(), Run("task2")}, Replay());
  }
};

class HintManager_1097 : public CaseHints {
  // The book's button, its cover, then the three blanks, whose solving hints count from 0.
  void Declare() override { LeadThroughBook(kBookHint, 3, /*firstSolvingHint*/ 0); }
};

TOLV_COMPONENT(LevelManager_1097);
TOLV_COMPONENT(HintManager_1097);

}  // namespace
}  // namespace tolv::levels
