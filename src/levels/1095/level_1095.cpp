// Clara.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;
using level::Condition;

constexpr int kStill = 0;  // The stage door's camera, once the interference is gone.
constexpr int kGameHint = 37;
constexpr int kTransmitter = 190964;

class LevelManager_1095 : public CaseScript {
 public:
  LevelManager_1095() : CaseScript(1095) {}

 private:
  void Declare() override {
    Step({"TASKSHOW", "DelayTaskShow"}, Live(ShowTask()), Replay());
    Step({"BottleCollected", "Bottle collected"}, {});
    Step({"PuzzleCompleted", "PuzzleCompleted"}, Live{Complete(kGameHint), OpenInnerPanel(kStill)},
         Replay(Complete(kGameHint)));
    // The dressing room's close-ups show themselves once its light is on.
    Handler("ShowAllZSBG3", {});

    // The words of the case book, each once; the bottle brings two.
    OnceStep({"letter1fun", "Letter1"}, Live(ShowWord(1)), Replay());
    OnceStep({"letter2fun", "Letter2"}, Live(ShowWord(3)), Replay());
    OnceStep({"letter3fun", "Letter3"}, Live(ShowWord(4)), Replay());
    OnceStep({"letter4fun", "Letter4"}, Live(ShowWord(5)), Replay());
    OnceStep({"letter5fun", "Letter5"}, Live(ShowWord(6)), Replay());
    OnceStep({"letter6fun", "Letter6"}, Live(ShowWord(7)), Replay());
    OnceStep({"letter7_fun", "Letter7__"}, Live(ShowWord(8)), Replay());
    OnceStep({"letter8fun", "Letter8"}, Live(ShowWord(9)), Replay());
    OnceStep({"letter9fun", "Letter9"}, Live(ShowWord(10)), Replay());
    OnceStep({"letter10fun", "Letter10"}, Live(ShowWord(11)), Replay());
    OnceStep({"letter11fun", "Letter11"}, Live(ShowWord(12)), Replay());
    OnceStep({"letter12fun", "Letter12"}, Live(ShowWord(13)), Replay());
    // The hooded man comes with the bottle's cut scene or from the still, whichever is first.
    OnceStep({"letter13fun", "Letter13"}, Live(If(!Flag("Letter14"), ShowWord(14))), Replay());
    OnceStep({"letter14fun", "Letter14"}, Live{ShowWord(2), If(!Flag("Letter13"), ShowWord(14))}, Replay());
    Handler("letter7fun", {});
    WordFlags({{2, "Letter14"},
               {3, "Letter2"},
               {4, "Letter3"},
               {5, "Letter4"},
               {6, "Letter5"},
               {7, "Letter6"},
               {8, "Letter7__"},
               {9, "Letter8"},
               {10, "Letter9"},
               {11, "Letter10"},
               {12, "Letter11"},
               {13, "Letter12"},
               {14, "Letter13"}});
    // Its words, and the foyer's close-ups closed behind it.
    Handler("SecondBottleCutSceneFinish", {Run("letter14fun"), CloseAllZoomShots()});

    // Once Clara has denied it, the transmitter is named for her case.
    Step({"ChangeTheText", "change local text"}, Rename(kTransmitter, "Tolv_L1095_Obj_4"));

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
  void Declare() override { LeadThroughBook(39, 5, /*firstSolvingHint*/ 0); }
};

TOLV_COMPONENT(LevelManager_1095);
TOLV_COMPONENT(HintManager_1095);

}  // namespace
}  // namespace tolv::levels
