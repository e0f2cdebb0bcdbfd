// The Wrong Poison.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

class LevelManager_1097 : public CaseScript {
 public:
  LevelManager_1097() : CaseScript(1097) {}

 private:
  void Declare() override {
    // The words; his heart's word brings the pacemaker's, and that one the next.
    Words(20, {{"swallowed", "pacemaker"}, {"pacemaker", "before_the_poison"}});
    Tasks({.next = {"task_watcher", kNoTask}, .allShown = UnlockBook()});
    Book("BookSolved_1097");
    SceneFlag("BookSolved_1097", Complete("last_blank"));

    // The suite: three findings, then the manager's key, and the bedroom door.
    Step("BG1_MapZSSeen", {});
    Step("BG1_CupZSSeen", {});
    Step("BG1_ElectricZSSeen", {});
    Step("BG1_CanPlayDoorKeyCutScene", {});
    Step("BG1_DoorOpen", Live{Arm("bedroom_door"), OpenZoomShot("door_lock")}, Replay(ArmUnlessDone("bedroom_door")));

    // The bedroom: once the glass by the bed and his heart's log are read, the curtain is worth drawing back.
    Step("BG2_CupInnerSeen", Live(Run("BG2_CurtainRestrict")), Replay());
    Step("BG2_TabRead", Live(Run("BG2_CurtainRestrict")), Replay());
    Handler("BG2_CurtainRestrict",
            If(Flags({"BG2_CupInnerSeen", "BG2_TabRead"}) && !Flag("BG2_CurtainRestrict"),
               {Show("curtain_view_trigger"), Record("BG2_CurtainRestrict"), DrawEye("bottle_foot")}));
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
    // The screws come out of the vent as the staff room's last finding is read, and once they are out Voss says what
    // that means.
    Step("BG3_PlayVentAnimation", Live{CloseInnerPanel(), CloseAllZoomShots(), Play("vent")}, Replay(Finish("vent")));
    Handler("VentUnscrewed", Remark("Tolv_L1097_vent_loose"));
    Handler("BG3_PuzzleCompleted", {Complete("bolts"), Arm("vent_open"), OpenInnerPanel("found_in_vent")});
    SceneFlag("BG3_PuzzleCompleted", {Complete("bolts"), ArmUnlessDone("vent_open")});

    // The roof: what he watched through, and what he sent; both seen, the first task is done.
    Step("BG4_BinocularsZSSeen", {});
    Step("BG4_PaceControllerZSOpen", {});
    Step("BG4_AllCompleted", Live{CloseAllZoomShots(), Run("task2")}, Replay());
  }
};

class HintManager_1097 : public CaseHints {
  // The book's button, its cover, then the three blanks, whose solving hints count from 0.
  void Declare() override { LeadThroughBook("book_button", 3, /*firstSolvingHint*/ 0); }
};

TOLV_COMPONENT(LevelManager_1097);
TOLV_COMPONENT(HintManager_1097);

}  // namespace
}  // namespace tolv::levels
