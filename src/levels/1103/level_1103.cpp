// The Watchmaker.

#include "level/script/case_script.h"
#include "puzzles/case_book.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;
using level::Condition;
using level::Effect;
using level::Ids;
using level::Range;

constexpr int kCellar = 3;
constexpr int kBadge = 1;
constexpr int kList = 2;
constexpr int kBrassCase = 10;
constexpr int kCablesHint = 43;
constexpr float kNotesReading = 4;
constexpr const char* kLowers = "cutscenes.lowers";
constexpr const char* kShield = "cutscenes.shield";

class LevelManager_1103 : public CaseScript {
 public:
  LevelManager_1103() : CaseScript(1103) { dialogueFlag = DialogueFlag::kPlayed; }

 private:
  bool BothDropped() const { return CountFlags({"bg1object1", "bg1object2"}) == 2; }

  // What the closed book says it still waits for, as the case goes on.
  Effect BookWaitsFor(const char* text) {
    return Verb([this, text] { Scene().FindBelow<puzzles::CaseBook>()->lockedText = text; });
  }

  void Declare() override {
    const Condition bothDropped = [this] { return BothDropped(); };
    // Badge and list both on Osk's counter: counted by what is saved, so that one laid down before quitting counts too.
    Spots("BG1Drags", {"bg1object1", "bg1object2"}, Record("gun"), Replay());

    // Once both lie on the counter, Osk lowers his revolver; a quit in the moment before brings it on the next opening.
    ReplayIf(bothDropped && !Flag("cutscene2on") && !Flag("cutscene2off"), Later(0.5f, Run("cutscene2on")));

    // The phone: Osk's gun, the hearts, the master key. The first word comes with the first task.
    OnceStep({"ShowFirstTask", "firsttaskshown"}, Live{ShowTask(), Later(2.5f, Run("letter1fun"))},
             Replay(Later(1, Run("letter1fun"))));
    Step({"task1", "ShowTaskOneCompleted"}, Live(Later(0, Run("ShowTaskOneCompleted"))), Replay(CompleteTask(0, 1)));
    Handler("ShowTaskOneCompleted", {Record("ShowTaskOneCompleted"), CompleteTask(0, 1)});
    Step({"task2", "ShowTaskTwoCompleted"}, Live(Later(1, Run("ShowTaskTwoCompleted"))),
         Replay{CompleteTask(1, 2), Later(2, Run("letter10fun"))});
    Handler("ShowTaskTwoCompleted",
            {Record("ShowTaskTwoCompleted"), CompleteTask(1, 2), Later(3.5f, Run("letter10fun"))});
    // The notes are read as they open: they stay open a while to be read before the task is shown done.
    Step({"task3", "ShowTaskThreeCompleted"},
         Live{Later(kNotesReading, CloseInnerPanel()), Later(kNotesReading + 1, Run("ShowTaskThreeCompleted"))},
         Replay(CompleteTask(2, -1)));
    Handler("ShowTaskThreeCompleted", {Record("ShowTaskThreeCompleted"), CompleteTask(2, -1)});
    Words(15);
    LevelEnd();
    Step({"AllTaskShownFun", "AllTaskShown"}, UnlockBook());
    Book("BookSolved");

    // The listening set comes on once its leads are in.
    SceneStep("puzzlecompleted", Live{CloseZoomShot(), Play(9, 0), Complete(kCablesHint)},
              Replay{Finish(9, 0), Complete(kCablesHint)});

    // The cut scenes, each with its skip.
    SceneStep("cutscene1off", Later(1, Run("ShowFirstTask")));
    Handler("ChangeAnimation", If(bothDropped, {CloseZoomShot(), Later(2.5f, Run("cutscene2on"))}));
    Step("cutscene2on", Live{Show("bg1tobg2_trigger"), PlayCutScene(kLowers)},
         Replay{Show("bg1tobg2_trigger"), PlayCutScene(kLowers)});
    const Effect oskGoesThrough = {Hide("oldman"),
                                   Hide("osk_gun"),
                                   Show("osk"),
                                   TakeAway(kBadge, 0, true),
                                   TakeAway(kList, 0, true),
                                   Later(1, Run("task1")),
                                   BookWaitsFor("Tolv_L1103_Book_hearts")};
    SceneStep("cutscene2off", oskGoesThrough);
    SceneStep("cutscene3off", Live(Later(1, Run("letter5fun"))), Replay());
    const Effect downToTheCellar = {Hide("osk"), Show("osk_cellar"), Show("osk_case"), Show("cellar_trigger")};
    Step("cutscene4on", Live{CloseZoomShot(), Later(2, Run("cutscene4ing"))},
         Replay{downToTheCellar, GoToRoom(kCellar), PlayCutScene(kShield)});
    Handler("cutscene4ing", {GoToRoom(kCellar), TakeAway(kBrassCase, 0, true), downToTheCellar, PlayCutScene(kShield)});
    SceneStep("cutscene4off", Live{Later(0.5f, Run("task2")), BookWaitsFor("Tolv_L1103_Book_key")},
              Replay{TakeAway(kBrassCase, 0, true), downToTheCellar, Later(2, Run("task2")),
                     BookWaitsFor("Tolv_L1103_Book_key")});
  }
};

// Before the book: the display case waits for its key, Osk for his case and the trunk for its key; until Osk has told
// his story, each sends the player to him. Then the book's button, its cover and its five blanks.
class HintManager_1103 : public CaseHints {
  void Declare() override {
    LeadThroughBook(49, 5, /*firstSolvingHint*/ 0);
    const Ids anyRoom = Range(0, 3);
    InRoom(anyRoom, /*next in order*/ 20, {{Done(28), Base()}, {Otherwise(), Point(27)}});
    InRoom(anyRoom, 18,
           {{Pending(33), Point(27)}, {Pending(35), Point(35)}, {Pending(38), Point(38)}, {Otherwise(), Base()}});
    InRoom(anyRoom, 16, {{Done(31), Base()}, {Otherwise(), Point(27)}});
    AfterUsing(kCablesHint, Select(42));
  }
};

TOLV_COMPONENT(LevelManager_1103);
TOLV_COMPONENT(HintManager_1103);

}  // namespace
}  // namespace tolv::levels
