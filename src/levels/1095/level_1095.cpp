// Clara.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

// Long enough to read the bottle's label on the line of remarks.
constexpr float kBottleLineSeconds = 5;

class LevelManager_1095 : public CaseScript {
 public:
  LevelManager_1095() : CaseScript(1095) {}

 private:
  void Declare() override {
    Step({"TASKSHOW", "DelayTaskShow"}, Live(ShowTask()), Replay());
    // The bottle's flashback waits until its label has been read; a level left in that moment plays it on opening.
    Handler("BottleCollected", Later(kBottleLineSeconds, Record("Bottle collected")));
    // Closed sooner, the bottle's close-up plays the flashback at once, before a tap elsewhere is spent on it.
    Handler("BottleClosed", If(Flag("Letter2") && !Flag("Bottle collected"), Record("Bottle collected")));
    ReplayIf(Flag("Letter2") && !Flag("Bottle collected"), Record("Bottle collected"));
    Step({"PuzzleCompleted", "PuzzleCompleted"}, Live{Complete("interference"), OpenInnerPanel("still")},
         Replay(Complete("interference")));
    // The dressing room's close-ups show themselves once its light is on.
    Handler("ShowAllZSBG3", {});

    // The words of the case book, each once; the bottle brings two.
    OnceStep({"letter1fun", "Letter1"}, Live(ShowWord("guard")), Replay());
    OnceStep({"letter2fun", "Letter2"}, Live(ShowWord("sleeping_draught")), Replay());
    OnceStep({"letter3fun", "Letter3"}, Live(ShowWord("stage_door")), Replay());
    OnceStep({"letter4fun", "Letter4"}, Live(ShowWord("holm")), Replay());
    OnceStep({"letter5fun", "Letter5"}, Live(ShowWord("front_row")), Replay());
    OnceStep({"letter6fun", "Letter6"}, Live(ShowWord("ticket")), Replay());
    OnceStep({"letter7_fun", "Letter7__"}, Live(ShowWord("solo")), Replay());
    OnceStep({"letter8fun", "Letter8"}, Live(ShowWord("weak_heart")), Replay());
    OnceStep({"letter9fun", "Letter9"}, Live(ShowWord("transmitter")), Replay());
    OnceStep({"letter10fun", "Letter10"}, Live(ShowWord("rosin")), Replay());
    OnceStep({"letter11fun", "Letter11"}, Live(ShowWord("clara")), Replay());
    OnceStep({"letter12fun", "Letter12"}, Live(ShowWord("ran")), Replay());
    // The hooded man comes with the bottle's cut scene or from the still, whichever is first.
    OnceStep({"letter13fun", "Letter13"}, Live(If(!Flag("Letter14"), ShowWord("hooded_man"))), Replay());
    OnceStep({"letter14fun", "Letter14"},
             Live{ShowWord("drugged_bottle"), If(!Flag("Letter13"), ShowWord("hooded_man"))}, Replay());
    Handler("letter7fun", {});
    WordFlags({{"drugged_bottle", "Letter14"},
               {"sleeping_draught", "Letter2"},
               {"stage_door", "Letter3"},
               {"holm", "Letter4"},
               {"front_row", "Letter5"},
               {"ticket", "Letter6"},
               {"solo", "Letter7__"},
               {"weak_heart", "Letter8"},
               {"transmitter", "Letter9"},
               {"rosin", "Letter10"},
               {"clara", "Letter11"},
               {"ran", "Letter12"},
               {"hooded_man", "Letter13"}});
    // Its words, and the foyer's close-ups closed behind it; Voss names the two words as they come. If the guard has
    // not yet been looked at up close, Voss turns to him: the flashback shows what he was given, not what it did.
    Handler("SecondBottleCutSceneFinish",
            {Run("letter14fun"), CloseAllZoomShots(),
             If(!Flag("Letter1"), Remark("Tolv_L1095_guard_next"), Remark("Tolv_L1095_bottle_from"))});

    // Once Clara has denied it, the transmitter is named for her case.
    Step({"ChangeTheText", "change local text"}, Rename("transmitter", "Tolv_L1095_Obj_4"));

    // The closed book says what the case still waits for, by the last task done.
    BookWaits("Tolv_L1095_Book_guard", {{Flag("ShowTaskOneCompleted"), "Tolv_L1095_Book_holm"},
                                        {Flag("ShowTaskTwoCompleted"), "Tolv_L1095_Book_dressing"},
                                        {Flag("ShowTaskThreeComplete"), "Tolv_L1095_Book"}});

    // The last task opens the book, and a solved book is locked again.
    SceneFlag("ShowTaskFourComplete", UnlockBook());
    Book("BookSolved");
    Handler("levelend", {});
  }
};

class HintManager_1095 : public CaseHints {
  void Declare() override { LeadThroughBook("book_button", 5, /*firstSolvingHint*/ 0); }
};

TOLV_COMPONENT(LevelManager_1095);
TOLV_COMPONENT(HintManager_1095);

}  // namespace
}  // namespace tolv::levels
