// The Watchmaker.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

constexpr float kNotesReading = 4;
constexpr const char* kLowers = "cutscenes.lowers";
constexpr const char* kShield = "cutscenes.shield";

class LevelManager_1103 : public CaseScript {
 public:
  LevelManager_1103() : CaseScript(1103) { dialogueFlag = DialogueFlag::kPlayed; }

 private:
  // Once the notes have closed after their first reading, the task is shown done.
  bool notesShownDone_ = false;

  bool BothDropped() const { return CountFlags({"bg1object1", "bg1object2"}) == 2; }

  void Declare() override {
    const Condition bothDropped = [this] { return BothDropped(); };
    // Badge and list both on Osk's counter: counted by what is saved, so that one laid down before quitting counts too.
    Spots("BG1Drags", {"bg1object1", "bg1object2"}, Record("gun"), Replay());

    // Once both lie on the counter, Osk lowers his revolver; a quit in the moment before brings it on the next opening.
    ReplayIf(bothDropped && !Flag("cutscene2on") && !Flag("cutscene2off"), Later(0.5f, Run("cutscene2on")));

    // The phone: Osk's gun, the hearts, the master key. The first word comes with the first task.
    OnceStep({"ShowFirstTask", "firsttaskshown"}, Live{ShowTask(), Later(2.5f, Run("letter1fun"))},
             Replay(Later(1, Run("letter1fun"))));
    Step({"task1", "ShowTaskOneCompleted"}, Live(Later(0, Run("ShowTaskOneCompleted"))),
         Replay(CompleteTask("task_gun", "task_hearts")));
    Handler("ShowTaskOneCompleted", {Record("ShowTaskOneCompleted"), CompleteTask("task_gun", "task_hearts")});
    Step({"task2", "ShowTaskTwoCompleted"}, Live(Later(1, Run("ShowTaskTwoCompleted"))),
         Replay{CompleteTask("task_hearts", "task_key"), Later(2, Run("letter10fun"))});
    Handler("ShowTaskTwoCompleted",
            {Record("ShowTaskTwoCompleted"), CompleteTask("task_hearts", "task_key"), Later(3.5f, Run("letter10fun"))});
    // The notes are read as they open: they stay open a while to be read, and once they close (by the player's
    // hand or after that while) the task is shown done and the book opens at once.
    Step({"task3", "ShowTaskThreeCompleted"},
         Live{BookSays("Tolv_L1103_Book_notes"), Later(kNotesReading, CloseInnerPanel())},
         // A game left while they were being read opens with them closed, and so with the book open.
         Replay{CompleteTask("task_key", kNoTask), UnlockBook()});
    Handler("notesClosed", If(Flag("ShowTaskThreeCompleted") && Task("task_key") && !Is(notesShownDone_),
                              {Set(notesShownDone_), UnlockBook(), Later(0.3f, Run("ShowTaskThreeCompleted"))}));
    Handler("ShowTaskThreeCompleted", {Record("ShowTaskThreeCompleted"), CompleteTask("task_key", kNoTask)});
    Words(15);
    LevelEnd();
    Step({"AllTaskShownFun", "AllTaskShown"}, UnlockBook());
    Book("BookSolved");

    // The listening set comes on once its leads are in.
    SceneStep("puzzlecompleted", Live{CloseZoomShot(), Play("set_on"), Complete("cables")},
              Replay{Finish("set_on"), Complete("cables")});

    // The cut scenes, each with its skip.
    SceneStep("cutscene1off", Later(1, Run("ShowFirstTask")));
    // Osk answers as soon as the second of them lies on the counter.
    Handler("ChangeAnimation", If(bothDropped, {CloseZoomShot(), Run("cutscene2on")}));
    Step("cutscene2on", Live{Show("bg1tobg2_trigger"), PlayCutScene(kLowers)},
         Replay{Show("bg1tobg2_trigger"), PlayCutScene(kLowers)});
    // He leaves his revolver where the cut scene laid it, on the counter.
    const Effect oskGoesThrough = {Hide("oldman"),
                                   Hide("osk_gun"),
                                   Show("gun_down"),
                                   Show("osk"),
                                   TakeAway("badge", 0, true),
                                   TakeAway("list", 0, true),
                                   Later(1, Run("task1")),
                                   BookSays("Tolv_L1103_Book_hearts")};
    SceneStep("cutscene2off", oskGoesThrough);
    SceneStep("cutscene3off", Live(Later(1, Run("letter5fun"))), Replay());
    const Effect downToTheCellar = {Hide("osk"), Show("osk_cellar"), Show("osk_case"), Show("cellar_trigger")};
    Step("cutscene4on", Live{CloseZoomShot(), Later(2, Run("cutscene4ing"))},
         Replay{downToTheCellar, GoToRoom("cellar"), PlayCutScene(kShield)});
    // The cut scene takes her down: the hidden way to the cellar is no longer the bulb's to suggest.
    Handler("cutscene4ing", {GoToRoom("cellar"), Complete("cellar"), TakeAway("brass_case", 0, true), downToTheCellar,
                             PlayCutScene(kShield)});
    SceneStep("cutscene4off", Live{Later(0.5f, Run("task2")), BookSays("Tolv_L1103_Book_key")},
              Replay{TakeAway("brass_case", 0, true), downToTheCellar, Later(2, Run("task2")),
                     BookSays("Tolv_L1103_Book_key")});
  }
};

// Before the book: the display case waits for its key, Osk for his case and the trunk for its key; until Osk has told
// his story, each sends the player to him. Then the book's button, its cover and its five blanks.
class HintManager_1103 : public CaseHints {
  void Declare() override {
    LeadThroughBook("book_button", 5, /*firstSolvingHint*/ 0);
    const Ids anyRoom = {"shop", "workshop", "attic", "cellar"};
    InRoom(anyRoom, /*next in order*/ "trunk_open", {{Done("trunk_key"), Base()}, {Otherwise(), Point("osk_talk")}});
    InRoom(anyRoom, "give_case",
           {{Pending("music_box"), Point("osk_talk")},
            {Pending("screwdriver"), Point("screwdriver")},
            {Pending("works_out"), Point("works_out")},
            {Otherwise(), Base()}});
    InRoom(anyRoom, "case_open", {{Done("small_key"), Base()}, {Otherwise(), Point("osk_talk")}});
    AfterUsing("cables", Select("set_zs"));
  }
};

TOLV_COMPONENT(LevelManager_1103);
TOLV_COMPONENT(HintManager_1103);

}  // namespace
}  // namespace tolv::levels
