// Yesterday's News.

#include "level/script/case_script.h"
#include "puzzles/case_book.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;
using level::Effect;
using level::Range;
using level::Rules;

constexpr int kFrontPage = 6;  // The pieced-together page, opened when the puzzle is done.
constexpr int kLastPrint = 11;
constexpr int kScraps = 909259;

class LevelManager_1094 : public CaseScript {
 public:
  LevelManager_1094() : CaseScript(1094) { dialogueFlag = DialogueFlag::kByName; }

  void Describe(Description& d) override {
    CaseScript::Describe(d);
    TOLV_OPERATIONS(m_Char_text);
  }
  // The dialogues that the scene asks for by number.
  void m_Char_text(int num) {
    if (num == 0) Run("StartTextShow");
    if (num == 1) Run("m_delayDialog4");
    if (num == 2) Run("Dialog10");
    if (num == 3) Run("Dialog6");
  }

 private:
  // What the closed book says it still waits for.
  Effect BookSays(const char* text) {
    return Verb([this, text] {
      if (auto* book = Scene().FindBelow<puzzles::CaseBook>()) book->lockedText = text;
    });
  }

  void Declare() override {
    Book("BookSolved_1094");
    SceneFlag("BookSolved_1094", Complete(58));

    // The newsroom.
    Step("BG1_CameraOFF", Live{Play(5, 0), CloseAllZoomShots()}, Replay(Play(5, 0)));
    Step("BG1_CanDragStickInClothZS", AllowDrop(3, 0));
    Step("BG1_CanDragStickInMetalJunkZS", AllowDrop(2, 0));
    // Vera's board, up close, is read out as it opens.
    Handler("PinboardSeen", Remark("Tolv_L1094_see_board"));
    // The coat and the heap ask for a tool until the crowbar has been used on them, and then say what it did.
    Handler("CoatLook", If(Done(2), Remark("Tolv_L1094_coat"), Remark("Tolv_L1094_coat_heavy")));
    Handler("JunkLook", If(Done(10), Remark("Tolv_L1094_junk"), Remark("Tolv_L1094_junk_sharp")));

    // Her camera, opened over the tray, says at once that its film is gone.
    Handler("CameraOpened", Remark("Tolv_L1094_trays_empty"));
    // The darkroom: the page comes together from the scraps, which are used up, and its date is the lock's clue. A
    // save from when the puzzle could be played with the scraps still in the bar loses them here too.
    Step("BG2_PuzzleCompletd",
         Live{Complete(24), TakeAway(kScraps), Select(23), SetNext(23, 25), Arm(8, 0), OpenZoomShot(kFrontPage),
              Run("BG2_NextBgbuttonOn")},
         Replay{Complete({23, 24}), TakeAway(kScraps), Arm(8, 0)});
    Step("BG3_SolvingClueSeen", Live(Run("BG2_NextBgbuttonOn")), Replay());
    Handler("BG2_NextBgbuttonOn", If(Flags({"BG2_PuzzleCompletd", "BG3_SolvingClueSeen"}),
                                     {Show("archive_trigger"), Record("BG2_NextBgbuttonOn")}));
    SceneFlag("BG2_NextBgbuttonOn", Show("archive_trigger"));

    // The archive.
    Step("BG3_SolvingCompleted", Live{Complete(50), Select(48), SetNext(48, 51), Arm(14, 0), OpenZoomShot(kLastPrint)},
         Replay{Complete(50), Arm(14, 0)});
    for (const char* finding : {"BG3_BloodZSSeen", "BG3_NewsPaperInnerSeen", "BG3_BookInnerRead"}) {
      Step(finding, Live(Run("ShowTaskTwoComplete")), Replay());
    }
    Handler(
        "ShowTaskTwoComplete",
        If(Flags({"BG3_BloodZSSeen", "BG3_NewsPaperInnerSeen", "BG3_BookInnerRead"}) && !Flag("ShowTaskTwoCompleted"),
           {CloseInnerPanel(), CloseAllZoomShots(), CompleteTask(1, -1), Record("ShowTaskTwoCompleted")}));

    // The phone and the book. The book's button comes with the book, live and in the replay alike.
    Step("ShowTaskOneCompleted",
         Live{CompleteTask(0, 1), BookSays("Tolv_L1094_Book"), Later(2.5f, Run("m_delayDialog4"))},
         Replay(CompleteTask(0, 1)));
    // Until then the book waits for what the intruder destroyed, then for where Vera went.
    Whenever(!Flag("ShowTaskOneCompleted"), BookSays("Tolv_L1094_Book_intruder"));
    Whenever(Flag("ShowTaskOneCompleted"), BookSays("Tolv_L1094_Book"));
    SceneFlag("ShowTaskTwoCompleted", CompleteTask(1, -1));
    Step("AllTaskShown", UnlockBook());
    // Each word comes with the remark that names it: October with the page's date, "smiling" with the print,
    // "hatred" with its watcher. A save from before that has read them gets their words on opening.
    Words(18, {{"photograph", "quill"}, {"twelve", "dinner"}, {"dinner", "grand_hotel"}, {"camera", "stolen"}});
    Whenever(Done(28), Run("letter15fun"));
    Whenever(Done(60), Run("letter18fun"));

    // The story's dialogues.
    OnceStep("StartTextShow", Live(Say(1)), Replay());
    ReplayIf(Flag("IntroCutSceneCompete") && !Flag("TASKSHOW"), Run("StartTextShow"));
    OnceStep("TASKSHOW", Live(ShowTask()), Replay());
    Handler("m_delayDialog4", SayOnce(4));
    // Heard once, and not again whenever the level opens.
    OnceStep("Dialog10", Live(Say(10)), Replay());
    OnceStep("Dialog6", Live(Say(6)), Replay());

    // The end.
    Step("EndCutSceneOpen", {});
  }
};

class HintManager_1094 : public CaseHints {
  void Declare() override {
    // The book's button, its cover, then the four blanks, whose pictures are 0 to 3. The safe's wheels: the date on
    // the lock's side, and the front page that carries it.
    LeadThroughBook(53, 4, /*firstSolvingHint*/ 0);
    OnShowSolving(4, {Call("wheels.code.ShowSideHintClue"), ShowPicture(4)});

    // In the first two rooms the archive's findings come first once they are under way.
    const Rules archiveFirst = {{Done(44) && Pending(46), Point(46)}, {Done(48) && Pending(60), Point(60)}};
    // The newsroom: a look under the coat, the camera, the crowbar, the junk, then back to the coat.
    InRoom(0, {Chain(archiveFirst), {!Opened(0), Point(0)}, FirstPending({4, 5, 8, 0, 17})});
    // The darkroom: the scraps on the light table, the page that they make, the camera's back, the way on.
    InRoom(1, {Chain(archiveFirst),
               {Pending(23), Point(23)},
               {Done(24) && !Opened(25), Point(25)},
               FirstPending({25, 42, 43})});
    InRoom(2, {FirstPending({44, 46, 48, 52, 60})});

    // Inside a close-up, what can be done there first, else what the room needs next.
    InZoomShot(Range(0, 3), {{Pending(4), Redirect(4)}, {Pending(5), Redirect(5)}, FirstPending({1, 2, 3})});
    InZoomShot(Range(8, 10), {{Pending(4), Redirect(4)}, {Pending(5), Redirect(5)}, FirstPending({9, 10})});
    InZoomShot(Range(25, 28), {FirstPending({26, 27, 28})});
  }
};

TOLV_COMPONENT(LevelManager_1094);
TOLV_COMPONENT(HintManager_1094);

}  // namespace
}  // namespace tolv::levels
