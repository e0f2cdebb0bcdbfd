// Yesterday's News.

#include "level/interaction/frames/base_number_solving.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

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
  void Declare() override {
    Book("BookSolved_1094");
    SceneFlag("BookSolved_1094", Complete("last_blank"));

    // The newsroom.
    Step("BG1_CameraOFF", Live{Play("camera"), CloseAllZoomShots()}, Replay(Play("camera")));
    Step("BG1_CanDragStickInClothZS", AllowDrop("rod_on_coat"));
    Step("BG1_CanDragStickInMetalJunkZS", AllowDrop("rod_on_junk"));
    // Vera's board, up close, is read out as it opens.
    Handler("PinboardSeen", Remark("Tolv_L1094_see_board"));
    // The coat and the heap ask for a tool until the crowbar has been used on them, and then say what it did.
    Handler("CoatLook", If(Done("rod_on_coat"), Remark("Tolv_L1094_coat"), Remark("Tolv_L1094_coat_heavy")));
    Handler("JunkLook", If(Done("rod_on_junk"), Remark("Tolv_L1094_junk"), Remark("Tolv_L1094_junk_sharp")));

    // Once the film, the page and the camera are known, what is left of the first task is the page's reading: the
    // book says so as the second of them comes, and whenever the level opens there.
    const Condition onlyThePageLeft = !Flag("ShowTaskOneCompleted") && Done({"trays", "pieces"});
    const Effect pageLeft = If(onlyThePageLeft, BookSays("Tolv_L1094_Book_page"));
    // Her camera, opened over the tray, says at once that its film is gone, and, while the torn page is still in
    // pieces, that the page may yet tell something.
    Handler("CameraOpened",
            {If(Done("pieces"), Remark("Tolv_L1094_trays_empty"), Remark("Tolv_L1094_trays_page")), pageLeft});
    // The darkroom: the page comes together from the scraps, which are used up, and its date is the lock's clue. A
    // save from when the puzzle could be played with the scraps still in the bar loses them here too.
    Step("BG2_PuzzleCompletd",
         Live{Complete("pieces"), TakeAway("scraps"), Select("light_table"), SetNext("light_table", "front_page"),
              Arm("light_on"), OpenZoomShot("front_page"), Run("BG2_NextBgbuttonOn"), pageLeft},
         Replay{Complete({"light_table", "pieces"}), TakeAway("scraps"), Arm("light_on")});
    Step("BG3_SolvingClueSeen", Live(Run("BG2_NextBgbuttonOn")), Replay());
    Handler("BG2_NextBgbuttonOn", If(Flags({"BG2_PuzzleCompletd", "BG3_SolvingClueSeen"}),
                                     {Show("archive_trigger"), Record("BG2_NextBgbuttonOn")}));
    SceneFlag("BG2_NextBgbuttonOn", Show("archive_trigger"));

    // The archive.
    Step("BG3_SolvingCompleted",
         Live{Complete("code"), Select("wheels"), SetNext("wheels", "safe"), Arm("safe"), OpenZoomShot("last_print")},
         Replay{Complete("code"), Arm("safe")});
    for (const char* finding : {"BG3_BloodZSSeen", "BG3_NewsPaperInnerSeen", "BG3_BookInnerRead"}) {
      Step(finding, Live(Run("ShowTaskTwoComplete")), Replay());
    }
    // Vera's task is done once the first is, and not before: the card says only what the phone shows, and
    // a line says what the three findings tell of her.
    Handler("ShowTaskTwoComplete", If(Flags({"BG3_BloodZSSeen", "BG3_NewsPaperInnerSeen", "BG3_BookInnerRead"}) &&
                                          Flag("ShowTaskOneCompleted") && !Flag("ShowTaskTwoCompleted"),
                                      {CloseInnerPanel(), CloseAllZoomShots(), Remark("Tolv_L1094_vera_taken"),
                                       CompleteTask("task_vera", kNoTask), Record("ShowTaskTwoCompleted")}));

    // The phone and the book. The book's button comes with the book, live and in the replay alike.
    Step("ShowTaskOneCompleted",
         Live{CompleteTask("task_intruder", "task_vera"), BookSays("Tolv_L1094_Book"),
              Later(2.5f, Run("m_delayDialog4")), Later(6, Run("ShowTaskTwoComplete"))},
         Replay(CompleteTask("task_intruder", "task_vera")));
    // Until then the book waits for what the intruder destroyed, then for where Vera went.
    Whenever(!Flag("ShowTaskOneCompleted"), BookSays("Tolv_L1094_Book_intruder"));
    Whenever(onlyThePageLeft, BookSays("Tolv_L1094_Book_page"));
    Whenever(Flag("ShowTaskOneCompleted"), BookSays("Tolv_L1094_Book"));
    SceneFlag("ShowTaskTwoCompleted", CompleteTask("task_vera", kNoTask));
    Step("AllTaskShown", UnlockBook());
    // Each word comes with the remark that names it: October with the page's date, "smiling" with the print,
    // "hatred" with its watcher. A save from before that has read them gets their words on opening.
    Words(18, {{"photograph", "quill"}, {"twelve", "dinner"}, {"dinner", "grand_hotel"}, {"camera", "stolen"}});
    Whenever(Done("date_read"), Run("letter15fun"));
    Whenever(Done("look watcher"), Run("letter18fun"));

    // The story's dialogues.
    OnceStep("StartTextShow", Live(Say("opening")), Replay());
    ReplayIf(Flag("IntroCutSceneCompete") && !Flag("TASKSHOW"), Run("StartTextShow"));
    OnceStep("TASKSHOW", Live(ShowTask()), Replay());
    Handler("m_delayDialog4", SayOnce("after_page"));
    Handler("FrontPageSeen", If(!Done({"headline_read", "photo_read", "date_read"}), Remark("Tolv_L1094_page_parts")));
    // Heard once, and not again whenever the level opens.
    OnceStep("Dialog10", Live(Say("darkroom_talk")), Replay());
    OnceStep("Dialog6", Live(Say("blood_talk")), Replay());

    // The end.
    Step("EndCutSceneOpen", {});
  }
};

class HintManager_1094 : public CaseHints {
 public:
  void Describe(Description& d) override {
    CaseHints::Describe(d);
    TOLV_FIELDS(Bg3NumSolMan);
  }

  // The safe's lock.
  Ref<level::BaseNumberSolving> Bg3NumSolMan;

 private:
  void Declare() override {
    // The safe's lock, once the bulb has led to it: nothing until the date that it wants has been seen, its button
    // once the wheels show it, else the wheels.
    OnReachingSolving("code", {{[this] { return !Bg3NumSolMan->IsAllCluesViewed; }, Nothing()},
                               {[this] { return Bg3NumSolMan->CheckShowLock(); }, PointAtObject("code.try_code")},
                               {Otherwise(), PointAtSubject()}});
    // The book's button, its cover, then the four blanks, whose pictures are 0 to 3. The safe's wheels: the date on
    // the lock's side, and the front page that carries it.
    LeadThroughBook("book_button", 4, /*firstSolvingHint*/ 0);
    OnShowSolving("code", {Call("wheels.code.ShowSideHintClue"), ShowPicture(4)});

    // In the first two rooms the archive's findings come first once they are under way.
    const Rules archiveFirst = {{Done("look blood") && Pending("spread_read"), Point("spread_read")},
                                {Done("wheels") && Pending("look watcher"), Point("look watcher")}};
    // The newsroom: a look under the coat, the camera, the crowbar, the junk, then back to the coat.
    InRoom("newsroom", {Chain(archiveFirst),
                        {!Opened("cloth_heap"), Point("cloth_heap")},
                        FirstPending({"look camera.head", "rod", "metal_heap", "cloth_heap", "darkroom"})});
    // The darkroom: the scraps on the light table, the page that they make, the camera's back, the way on.
    InRoom("darkroom", {Chain(archiveFirst),
                        {Pending("light_table"), Point("light_table")},
                        {Done("pieces") && !Opened("front_page"), Point("front_page")},
                        FirstPending({"front_page", "trays", "archive"})});
    InRoom("archive", {FirstPending({"look blood", "spread_read", "wheels", "notes_read", "look watcher"})});

    // Inside a close-up, what can be done there first, else what the room needs next.
    const Rules toolFirst = {{Pending("look camera.head"), Redirect("look camera.head")},
                             {Pending("rod"), Redirect("rod")}};
    // Under the coat only once the junk has given up the camera: the heap of metal comes first, as in the room.
    InZoomShot({"cloth_heap", "coat_seen", "rod_on_coat", "scraps"},
               {Chain(toolFirst),
                {Pending("metal_heap"), Redirect("metal_heap")},
                FirstPending({"coat_seen", "rod_on_coat", "scraps"})});
    InZoomShot({"metal_heap", "junk_seen", "rod_on_junk"},
               {Chain(toolFirst), FirstPending({"junk_seen", "rod_on_junk"})});
    InZoomShot({"front_page", "headline_read", "photo_read", "date_read"},
               {FirstPending({"headline_read", "photo_read", "date_read"})});
  }
};

TOLV_COMPONENT(LevelManager_1094);
TOLV_COMPONENT(HintManager_1094);

}  // namespace
}  // namespace tolv::levels
