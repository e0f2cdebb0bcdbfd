// The Sample.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

const char* const kChanger = "changer_trigger";

class LevelManager_1106 : public CaseScript {
 public:
  LevelManager_1106() : CaseScript(1106) {}

 private:
  void Declare() override {
    // The phone: the test, then Morrow's office; once both were shown the book takes its words.
    Tasks({.next = {"task_office", kNoTask}, .delay = 1, .allShown = UnlockBook()});
    // The first task comes up half a second after the opening.
    Handler("FirstTaskSoon", Later(0.5f, Run("ShowFirstTask")));

    // The reagents in their rings start the analyser, whose screen then comes up close. A save from before the
    // cabinet had its vials, with the sample already in, counts them as set.
    ReplayIf(!Flag("puzzlecompleted") && (Done("sample_in") || Flag("SOLVINGCOMPLETE")),
             {Record("puzzlecompleted"), Call("reagent_rack:PuzzleManager.Restore")});
    SceneStep("puzzlecompleted", Live{Complete("reagent_rack")}, Replay());

    // The board of cassettes was once the analyser's tray. A game saved with it solved there counts Morrow's two
    // hidden cassettes as found and in his server, and one saved with his terminal's code given has seen it wake.
    ReplayIf(Flag("SOLVINGCOMPLETE") && !Flag("bg3clue1") && !Flag("bg3clue2"),
             {Record("bg3clue1"), Record("bg3clue2"), Record("allclue"), Hide("green_cassette"), Hide("red_cassette"),
              Finish("cabinet_drawer"), Finish("desk_drawer"), MarkDone("green_in"), MarkDone("red_in")});
    ReplayIf(Flag("BG3_SolvingCompleted") && !StepDone("terminal_wakes"), MarkDone("terminal_wakes"));

    // Both cassettes in the server, in either order, bring out its changer.
    Spots("BG3Drags", {"bg3clue1", "bg3clue2"}, Live{Record("allclue"), Show(kChanger)}, Replay(Show(kChanger)));
    // The second one in, Voss says that the changer waits to be sorted: nothing on the server's front shows it.
    Handler("ChangeAnimation",
            If(Flags({"bg3clue1", "bg3clue2"}), {Show(kChanger), Later(2.5f, Remark("Tolv_L1106_both_in"))}));
    // Each cassette in its own bay wakes the terminal, which comes up close.
    SceneStep({"SOLVINGCOMPLETED", "SOLVINGCOMPLETE"},
              Live{Complete("changer"), Arm("terminal_wakes"), OpenZoomShot("terminal_zs", false)},
              Replay{Complete("changer"), ArmUnlessDone("terminal_wakes")});

    // The right code shuts the keypad, and the terminal's screen, with the file it opened, draws the eye.
    Handler("terminalOpen", DrawEye("terminal"));

    // The cut scenes' flags under the names that games saved by earlier versions hold: such a game reads on as if it
    // held today's.
    Records({"1106_Cutscene1End", "1106_Cutscene2Start"});
    SceneFlag("1106_Cutscene1End", Record("cutscene1off"));
    SceneFlag("1106_Cutscene2Start", Record("cutscene2on"));
    Words(10);
    Book("BookSolved_1106");
    // The book records its end as it is solved; a level reopened after that is over.
    SceneFlag("Level_1106_Book_Completed", CompleteLevel());
    LevelEnd();
  }
};

// Up close at the analyser, once its screen has been read, the bulb goes out to Dr Lin, who says where the blood leads.
class HintManager_1106 : public CaseHints {
  void Declare() override {
    LeadThroughBook("book_button", 3);

    AfterUsing("result", Select("sample_in"));
    InZoomShot({"result_zs", "see result_zs", "sample_in", "result"},
               {{Done("result") && Pending("lin_after"), Redirect("lin_after")}});
  }
};

TOLV_COMPONENT(LevelManager_1106);
TOLV_COMPONENT(HintManager_1106);

}  // namespace
}  // namespace tolv::levels
