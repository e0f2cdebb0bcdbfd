/*
 * Plays small scripts and hint tables in a test level and checks them by taps, presses for a hint,
 * saved flags and reopening. The script and router classes declare handlers, steps and rows; the
 * scene's YAML puts them on objects, and names such as script.Lit lead from a button to a handler.
 * Reopen builds the level anew from its files, so what holds after it comes from the save or a
 * replay, and references taken before it must be fetched again. Faulty declarations are looked for
 * when a scene is built or checked, without playing them.
 */
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/cutscenes/sequencers/base_cutscene_manager.h"
#include "level/hint_fixture.h"
#include "level/interaction/hints/hint_check.h"
#include "level/script/case_book_view.h"
#include "level/script/case_script.h"
#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::level {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Writes down what runs, in order, in a log that lives with the component: a reopened level starts
// with an empty one.
class TestScript : public LevelScript {
 public:
  std::string log;
  bool lit = false;

 private:
  Effect Note(std::string word) {
    return Verb([this, word] { log += word + " "; });
  }
  void Declare() override {
    // The two lists differ by one word, so the log tells them apart: a tap notes flash, a reopened
    // level does not. lit is a plain member that no save holds, so the replay has to set it again
    // for the conditions that ask for it.
    OnceStep("Lit", Live{Show("cellar.lamp"), Set(lit), Note("flash")}, Replay{Show("cellar.lamp"), Set(lit)});
    Handler("Talk", SayOnce(Id(0)));
    // Leave is the name a button calls, Left the flag that is saved. The replay neither waits nor
    // chooses between bright and dark again.
    Step({"Leave", "Left"}, Live(Later(1, If(Is(lit), Note("bright"), Note("dark")))),
         Replay{Note("left"), Record("Back")});
    // Undoes only what is named here; timer* takes in flags that start with timer. Of Lit, timer1,
    // Left and timer2, the test finds just Left afterwards.
    Handler(
        "Fail",
        ResetRoom({.steps = {Id::Step(3, 0)}, .items = {{Id(0)}}, .flags = {"Lit", "timer*"}, .hints = {Id(0), Id(4)}},
                  false));
    SceneFlag("Back", Note("back"));
    ReplayIf(Flag("Back") && Is(lit), [this] { Note("lit"); });
    Always(Note("start"));
  }
};
TOLV_COMPONENT(TestScript);

class TestRouter : public HintRouter {
  void Declare() override {
    // The hints by their numbers: this scene has no level file to name them.
    const Rules chain = {{Flag("Lit"), Base()}, {Flag("Left"), Point(Id(3))}};
    // Rows are tried from the top, the chain's first. With Lit saved, Base keeps to the room's own
    // hint, the key; with Left but not Lit it is the stairs; with neither, the desk, until its
    // zoom shot has been opened.
    InRoom(Id(0), Id(0), {Chain(chain), {!Opened(Id(1)), Point(Id(1))}});
    InRoom(Id(0), Id(3), {{Otherwise(), Point(Id(2))}});  // Completed by then, so it leads back here.
    // While the coin, hint 2, is not done and hint 0 is pending, a press in the desk's zoom shot
    // leads out of it to the key.
    InZoomShot(Id(1), {{Done(Id(2)), Base()}, {Pending(Id(0)), Redirect(Id(0))}});
    ReturnTo(Id(1), Id(2), {Id(0), Id(2)});
    Records({"Lit", "Left"});
  }
};
TOLV_COMPONENT(TestRouter);

class FaultyScript : public LevelScript {
  void Declare() override {
    Handler("Go", {Arm(Id::Step(3, 9)), Complete(Id(12)), Hide("ghost"), OpenZoomShot(Id(2)), Give(Id(0), 5),
                   Say(Id(4)), Run("Stop"), Record("Own"), Call("desk.Explode")});
    // Own is recorded by Go and ByScene by a button in the scene, so both have a source. Never has
    // none, and ByScen is one letter short of ByScene, so that a match on part of a name would
    // wrongly let it pass.
    for (const char* flag : {"Own", "ByScene", "Never", "ByScen"}) SceneFlag(flag, {});
  }
};
TOLV_COMPONENT(FaultyScript);

// Hint 3, the stairs, is no click's to complete, and nothing reports it.
class WaitingRouter : public HintRouter {
  void Declare() override { InRoom(Id(0), Id(0), {{Done(Id(3)), Base()}, {Done(Id(2)), Point(Id(3))}}); }
};
TOLV_COMPONENT(WaitingRouter);

// What a chapter-56 level's scene calls: the phone's tasks, a clue word and the level's end.
class TestCaseScript : public CaseScript {
 public:
  TestCaseScript() : CaseScript(1) {}

 private:
  void Declare() override {
    // With this delay the test still sees task index 0 half a second after the tap, and index 1
    // three seconds later.
    Tasks({.next = {Id(1), kNoTask}, .delay = 1, .allShown = Show("cellar.lamp")});
    Words(1);
    // The book records its flag.
    Records({"BookSolved"});
    BookWaits("first", {{Flag("BookSolved"), "second"}});
    LevelEnd();
  }
};
TOLV_COMPONENT(TestCaseScript);

// Keeps the keys in the order they come, repeats included, so a word shown twice would stand in
// the list twice.
class TestWords : public Component, public WordShow {
 public:
  void StartText(TextKey key) override { shown.push_back(key); }
  std::vector<std::string> shown;
};
TOLV_COMPONENT(TestWords);

// A case book that is solved once the level holds its flag.
class TestBook : public LevelComponent, public CaseBookView {
 public:
  bool CanOpenClose() const override { return false; }
  bool IsOpen() const override { return false; }
  bool IsOpened() const override { return false; }
  int BookAnsCount() const override { return 0; }
  // Asks for the flag at each call, so a test solves the book by adding the flag to the save,
  // without touching the book.
  bool IsSolved() const override { return Hub().HasFlag("BookSolved"); }
  void SetLockedText(const std::string& text) override { lockedText = text; }
  const std::vector<TextKey>& Words() const override { return words_; }
  std::string lockedText;

 private:
  std::vector<TextKey> words_;
};
TOLV_COMPONENT(TestBook);

class Script : public HintFixture {
 protected:
  void OpenScripted() {
    Open(R"(
  script: {TestScript: }
  dialogues: {BaseCutsceneManager: {OrderID: [{lines: [narrator: why]}]}}
  light: {use: thing, at: [-400, -300], Button: {onClick: script.Lit}}
  talk: {use: thing, at: [-200, -300], Button: {onClick: script.Talk}}
  leave: {use: thing, at: [0, -300], Button: {onClick: script.Leave}}
  fail: {use: thing, at: [200, -300], Button: {onClick: script.Fail}}
)");
  }
  // Empties the log as it hands it over, so the next look sees only what was noted since.
  static std::string TakeLog() { return std::exchange(The<TestScript>("script").log, {}); }
  // A case level whose steps have all been counted, and one more (a remark that the count made by hand left out).
  ProgressManager& OpenCaseWithEveryStepCounted(std::string_view objects) {
    OpenLevel(std::string(kHintLevel) + "\n  script: {TestCaseScript: , TestWords: }\n" + std::string(objects),
              "first,A\nsecond,B\nTolv_L1_TObj_1,clue\n");
    ProgressManager& progress = *Hub().progressManager;
    progress.totalObjectCount = 2;
    // Three steps against a total of two would make 150%, so the 99% that the tests read is a cap
    // and not a sum.
    for (int step = 0; step < 3; ++step) progress.SetProgressPercent();
    Run(0.5f);
    // Good only until the level is reopened; after that the manager has to be fetched from Hub()
    // again.
    return progress;
  }
};

TEST_F(Script, ReplaysWhatLastsInItsOwnOrder) {
  OpenScripted();
  Use("leave");
  Tap("light");
  Tap("light");
  // The second that Leave waits is over before the light is tapped, so dark comes first. The
  // second tap on the light adds nothing.
  EXPECT_EQ(TakeLog(), "start dark flash ");

  Reopen();
  EXPECT_TRUE(At("lamp").IsActive());
  EXPECT_EQ(TakeLog(), "left lit start ") << "a named flag counts only if it was saved";
}

TEST_F(Script, PlaysADialogueOncePerSave) {
  OpenScripted();
  Tap("talk");
  EXPECT_TRUE(The<BaseCutsceneManager>("dialogues").isPlanelOn());
  // The flag is there while the dialogue is still on screen, so a game dropped in the middle of it
  // counts as played.
  EXPECT_THAT(Hub().Record().customSave, ElementsAre("DialogueID0"));
  Reopen();
  Tap("talk");
  EXPECT_FALSE(The<BaseCutsceneManager>("dialogues").isPlanelOn());
}

TEST_F(Script, AResetRoomCanBePlayedAgain) {
  OpenScripted();
  const auto play = [this] {
    EXPECT_EQ(Press(), "key");
    Use("key");
    Use("stairs");
    Press();
    // Read right after the press and kept, so the drag does not depend on where the marker is
    // three seconds later.
    const Vec2 slot = At("hint_marker").WorldPosition();
    Run(3);
    Touch(slot, PointOf("chest"));
    Run(1);
    EXPECT_TRUE(Hint(4).IsCompleted);
  };
  play();
  for (const char* flag : {"Lit", "timer1", "Left", "timer2"}) Hub().AddCustomStringToSaveData(flag);
  Use("fail");
  EXPECT_THAT(Hub().Record().customSave, ElementsAre("Left"));
  // The second run starts from the files, so it passes only if the reset itself was saved.
  Reopen();
  play();
}

TEST_F(Script, RefusesWhatTheSceneLacks) {
  Open();
  // The names are looked for with their quotes; without them ByScen would also be found inside
  // ByScene.
  EXPECT_THAT(ProblemsWith(R"(
  script: {FaultyScript: , Button: {onClick: script.Save(ByScene)}}
)"),
              AllOf(HasSubstr("step (3, 9)"), HasSubstr("hint 12"), HasSubstr("'ghost'"), HasSubstr("zoom shot 2"),
                    HasSubstr("collectable (0, 5)"), HasSubstr("dialogue 4"), HasSubstr("handler 'Stop'"),
                    AllOf(HasSubstr("'desk.Explode'"), HasSubstr("'Never'"), HasSubstr("'ByScen'")),
                    Not(HasSubstr("'Own'")), Not(HasSubstr("'ByScene'"))));
}

TEST_F(Script, ACaseLevelShowsEachTaskAndWordOnceAndEndsAgainWhenItOpensEnded) {
  OpenLevel(std::string(kHintLevel) + R"(
  script: {TestCaseScript: , TestWords: }
  first: {use: thing, at: [-400, -300], Button: {onClick: script.ShowFirstTask}}
  task: {use: thing, at: [-200, -300], Button: {onClick: script.task1}}
  word: {use: thing, at: [0, -300], Button: {onClick: script.letter1fun}}
  end: {use: thing, at: [200, -300], Button: {onClick: script.LevelComplete}}
  all: {use: thing, at: [400, -300], Button: {onClick: script.AllTaskShownFun}}
)",
            "first,A\nsecond,B\nTolv_L1_TObj_1,clue\n");
  const auto words = [] { return The<TestWords>("script").shown; };
  Tap("first");
  Tap("first");
  Tap("word");
  Tap("word");
  EXPECT_THAT(words(), ElementsAre("Tolv_L1_TObj_1"));
  Tap("task");
  Run(0.5f);
  EXPECT_EQ(Hub().taskManager->CurrentTaskIndex, 0) << "the phone waits a moment";
  Run(3);
  EXPECT_EQ(Hub().taskManager->CurrentTaskIndex, 1);
  Tap("all");
  EXPECT_THAT(Hub().Record().customSave,
              ElementsAre("firsttaskshown", "Letter1", "ShowTaskOneCompleted", "AllTaskShown"));

  Reopen();
  EXPECT_TRUE(At("lamp").IsActive());
  Tap("word");
  EXPECT_THAT(words(), testing::IsEmpty());
  EXPECT_FALSE(Container().IsCompleted());
  // Only the flag is added and the end button is not tapped, so it is the opening that has to end
  // the level and leave its scene.
  Hub().AddCustomStringToSaveData("L1_LevelComplete");
  Reopen();
  EXPECT_NE(World::Get().SceneName(), kSceneName) << "the level has not ended";
}

TEST_F(Script, ACaseFillsItsProgressBarOnlyWhenItEnds) {
  ProgressManager& progress =
      OpenCaseWithEveryStepCounted("  end: {use: thing, at: [200, -300], Button: {onClick: script.LevelComplete}}\n");
  EXPECT_EQ(progress.progressText->Text(), "99%");
  Reopen();
  EXPECT_EQ(Hub().progressManager->progressText->Text(), "99%");
  // Stays 0 if the event never comes, so the check below fails then too. The bar is read inside
  // the event, before the level can be gone.
  float atTheEnd = 0;
  Hub().OnLevelCompleted.Add(&Hub(), [&] { atTheEnd = Hub().progressManager->ProgressBarValue(); });
  Tap("end");
  EXPECT_EQ(atTheEnd, 100);
}

// A case whose script leaves the filling to its end still shows a full bar from its solved book on, through the
// closing scene and in a level opened again before that scene was over.
TEST_F(Script, ACaseFillsItsProgressBarOnceItsBookIsSolved) {
  ProgressManager& progress = OpenCaseWithEveryStepCounted("  book: {TestBook: }\n");
  EXPECT_EQ(progress.progressText->Text(), "99%");
  EXPECT_EQ(FindByType<TestBook>()->lockedText, "first");
  // The level has not ended here, so the step from 99% to 100% can come only from the book.
  Hub().AddCustomStringToSaveData("BookSolved");
  Run(0.5f);
  EXPECT_EQ(progress.progressText->Text(), "100%");
  EXPECT_EQ(FindByType<TestBook>()->lockedText, "second");
  EXPECT_FALSE(Container().IsCompleted());
  // The level's new book is the one that is told.
  Reopen();
  Run(0.5f);
  EXPECT_EQ(Hub().progressManager->progressText->Text(), "100%");
  EXPECT_EQ(FindByType<TestBook>()->lockedText, "second");
}

using HintTables = HintFixture;

TEST_F(HintTables, AHintThatATableWaitsForMustBeOneThatCanBeCompleted) {
  Open();
  const auto problems = [](const std::string& more) {
    const TemporaryContent level{{"pages/waiting.yaml", std::string("use: kit/templates/level\n") + kHintLevel + more}};
    Problems found;
    // Built beside the level that is open, and destroyed again before the next call builds its
    // own.
    Object* built = BuildScene("pages/waiting", World::Get().Root(), found);
    if (!built) return found.Text();
    CheckHintsCanComplete(*built, found);
    built->Destroy();
    return found.Text();
  };
  EXPECT_THAT(problems("  router: {WaitingRouter: }"), HasSubstr("waits for hint 3"));
  // Nobody taps this button: that a click could complete hint 3 is enough for the check.
  EXPECT_EQ(problems("  router: {WaitingRouter: }\n  step: {Button: {onClick: hints.CompleteGivenHints(3)}}"), "");
  EXPECT_EQ(problems("  router: {TestRouter: }"), "") << "it waits for hint 2, which its coin completes";
}

TEST_F(HintTables, TheFirstRowThatHoldsDecides) {
  Open("  router: {TestRouter: }");
  EXPECT_EQ(Press(), "desk");
  Use("desk");
  EXPECT_EQ(Press(), "key");
  EXPECT_FALSE(Hub().GetIsInZoomShot());
  EXPECT_EQ(Press(), "key") << "no row holds";
  Hub().AddCustomStringToSaveData("Left");
  EXPECT_EQ(Press(), "stairs");
  // Both flags are saved now. Lit came later but stands in the earlier row, so the press goes from
  // the stairs back to the key.
  Hub().AddCustomStringToSaveData("Lit");
  EXPECT_EQ(Press(), "key");
}

TEST_F(HintTables, MoveTheCursorAndGiveWayWhenTheyGoInACircle) {
  Open("  router: {TestRouter: }");
  Use("key");
  Use("desk");
  Use("coin");
  EXPECT_EQ(Hints().SelectedHint, &Hint(1));
  EXPECT_TRUE(Hint(1).IsClose);
  Use("zoom_close");
  // The table for hint 3 points to hint 2, which is done and leads back to 3. The press has to
  // settle on the stairs instead of going round, and do the same the next time.
  EXPECT_EQ(Press(), "stairs");
  EXPECT_EQ(Press(), "stairs");
}

}  // namespace
}  // namespace tolv::level
