/*
 * Drives dialogues through the buttons of the box and reads back the page on show, together with
 * the flags left in the save record. Open builds one level with five dialogues for
 * BaseCutsceneManager, a BaseDialogueManager that shares the same box, and a typewriter label with
 * its blocker. A test starts a dialogue, moves time with Run and presses buttons; Press answers
 * with the page that results, so paging is checked as plain text. Further tests cover what meets a
 * dialogue on the screen, such as the task phone, remarks and speech panels.
 */
#include "engine/audio/audio.h"
#include "level/core/hud/task_manager.h"
#include "level/cutscenes/dialogue/fade_in_text_manager.h"
#include "level/cutscenes/sequencers/base_cutscene_manager.h"
#include "level/cutscenes/sequencers/base_dialogue_manager.h"
#include "level/level_fixture.h"
#include "platform/device/device.h"
#include "platform/platform.h"

namespace tolv::level {
namespace {

using testing::ElementsAre;

class DialogueTest : public LevelFixture {
 protected:
  // The entries carry no id, and PlayDialog counts them from 0: 1 has no lines at all, 3 has a
  // voiced line, and 4 starts with the long one. The options land beside OrderID in column six, so
  // a second option needs its own line break and six spaces.
  void Open(const std::string& options = "") {
    OpenLevel(
        R"(
children:
  .dialogues:
    BaseCutsceneManager:
      OrderID:
        - lines: [juno: A, pip: B, juno: C, narrator: D]
          StartingSave: Began0
          EndingSave: Ended0
          resumes: true
          OnComplete: BaseLevelManager.AddCustomStringToSaveData(Event0)
        - {EndingSave: Ended1}
        - {lines: [teo: C, teo: Long], EndingSave: Ended2}
        - {lines: [{who: juno, text: A, voice: door_open}, pip: B]}
        - {lines: [teo: Long, teo: C]}
      )" + options +
            R"(
  bubble_of_teo: {use: kit/templates/level/dialogue/speech_panel}
  chat:
    BaseDialogueManager:
      dialoguePanel: dialogue_box
      dialogueList:
        - {lines: [juno: A, pip: B], endString: Chat0, onTextCompleted: BaseLevelManager.AddCustomStringToSaveData(Event)}
        - {lines: [juno: C], endString: Chat1}
  typed: {active: false, Label: {text: "e\u0301𝄞語x"}, FadeInTextManager: {Block: block}}
  block: {active: false}
)",
        "A,Ten letter\nB,Bee\nC,Sea\nD,Dee\nLong,This line is far too long to stand in a single row of a bubble\n");
  }
  static BaseCutsceneManager& Sequencer() { return The<BaseCutsceneManager>("dialogues"); }
  static std::vector<std::string> Flags() { return Hub().Record().customSave; }
  // The line and its buttons: "Bee previous next".
  static std::string Page() {
    // An empty page means that the box is gone. The label holds the full line even while it is
    // being typed, so the page says which line is up and not how much of it shows; for that the
    // tests read visibleCount, where -1 means the whole line. The buttons are added in this fixed
    // order, which the expected strings follow.
    if (!At("dialogue_box").IsVisible()) return "";
    std::string page = TextOf("dialogue_box.spoken_line");
    for (const std::string button : {"previous", "next", "close", "skip"}) {
      if (At("dialogue_box.dialogue_" + button).IsVisible()) page += " " + button;
    }
    return page;
  }
  std::string Press(const std::string& button) {
    Tap("dialogue_box.dialogue_" + button);
    return Page();
  }
};

TEST_F(DialogueTest, ATapThatLandsAsALineComesUpShowsItWholeAndTurnsNoPage) {
  Open();
  Sequencer().PlayDialog(0);
  EXPECT_EQ(Press("advance"), "Ten letter next skip");
  EXPECT_EQ(The<Label>("dialogue_box.spoken_line").visibleCount, -1);
  Run(1);
  EXPECT_EQ(Press("advance"), "Bee previous next skip");
}

TEST_F(DialogueTest, ATapWhileALongLineIsStillBeingTypedShowsItWholeAndTurnsNoPage) {
  Open();
  Sequencer().PlayDialog(2);
  Run(1);
  Press("advance");
  Run(0.65);
  // Guards the test itself: were the line fully typed by now, the next tap would turn the page and
  // show nothing about typing.
  ASSERT_NE(The<Label>("dialogue_box.spoken_line").visibleCount, -1);
  EXPECT_EQ(Press("advance"), "This line is far too long to stand in a single row of a bubble previous close");
  EXPECT_EQ(The<Label>("dialogue_box.spoken_line").visibleCount, -1);
  EXPECT_EQ(Press("advance"), "");
}

TEST_F(DialogueTest, TheNextArrowPressedWhileALineIsTypedShowsItWholeBeforeTurningThePage) {
  Open();
  Sequencer().PlayDialog(4);
  Run(0.3);
  ASSERT_NE(The<Label>("dialogue_box.spoken_line").visibleCount, -1);
  EXPECT_EQ(Press("next"), "This line is far too long to stand in a single row of a bubble next");
  EXPECT_EQ(The<Label>("dialogue_box.spoken_line").visibleCount, -1);
  EXPECT_EQ(Press("next"), "Sea previous close");
}

TEST_F(DialogueTest, PagesBothWaysAndRecordsItsFlags) {
  Open();
  Sequencer().PlayDialog(0);
  EXPECT_TRUE(Sequencer().isPlanelOn());
  EXPECT_EQ(Page(), "Ten letter next skip");
  Run(1);
  EXPECT_EQ(Press("next"), "Bee previous next skip");
  EXPECT_EQ(TextOf("dialogue_box.speaker_name"), "Pip");
  Press("copy");
  EXPECT_EQ(platform::Platform::Get().GetDevice().Clipboard(), "Bee");
  EXPECT_EQ(Press("previous"), "Ten letter next skip");
  Run(1);
  Press("advance");
  Press("next");
  EXPECT_EQ(Press("next"), "Dee previous close");
  EXPECT_THAT(Flags(), ElementsAre("Began0"));
  EXPECT_EQ(Press("close"), "");
  EXPECT_FALSE(Sequencer().isPlanelOn());
  EXPECT_THAT(Flags(), ElementsAre("Began0", "Ended0", "Event0"));
}

TEST_F(DialogueTest, TheSkipButtonStandsClearOfAnOpenCloseUpAndOfTheOtherButtons) {
  Open();
  Sequencer().PlayDialog(0);
  const Rect skip = At("dialogue_box.dialogue_skip").WorldBounds();
  ASSERT_TRUE(At("dialogue_box.dialogue_skip").IsVisible());
  // The rectangle lies around the origin, in the middle of the 1920 by 1080 screen. If its overlap
  // with the button is the button itself, the button stands wholly on the screen.
  EXPECT_TRUE(Rect::Around({}, {1920, 1080}).Intersection(skip) == skip);
  for (const char* other : {"zoom_border", "zoom_close", "inner_close", "dialogue_box.dialogue_copy",
                            "dialogue_box.dialogue_next", "dialogue_box.speaker_plate", "dialogue_box.spoken_line"}) {
    EXPECT_FALSE(skip.Overlaps(At(other).WorldBounds())) << other;
  }
}

// The phone would stand under the box's right end, its copy and skip buttons. Each talk begins in the frame in which
// the task is announced, as a level's first one may.
TEST_F(DialogueTest, TheTaskPhoneWaitsWhileSomebodyTalksAndComesBackWhenTheyAreDone) {
  Open();
  TaskManager& tasks = *Hub().taskManager;
  tasks.TaskTexts = {"B"};
  tasks.IsTaskShown = {false};
  // A visible canvas is not enough: the handset's centre must also stand left of x 800, so one
  // that waits further to the right counts as down.
  const auto phoneIsUp = [] {
    return At("phone_canvas").IsVisible() && At("phone_canvas.handset").WorldBounds().Center().x < 800;
  };
  const auto talk = [&] {
    Press("next");
    Press("close");
  };

  tasks.JustShowTask();
  Sequencer().PlayDialog(3);
  Run(1);
  EXPECT_FALSE(phoneIsUp());
  talk();
  Run(0.5f);
  EXPECT_TRUE(phoneIsUp());
  EXPECT_EQ(TextOf("task_words"), "Bee");

  // Somebody breaks in: the phone goes, and comes back for its five seconds.
  Run(2);
  Sequencer().PlayDialog(3);
  Run(0.5f);
  EXPECT_FALSE(phoneIsUp());
  talk();
  // The phone had up to 2.5 seconds behind it when the talk broke in. Had it come back for just
  // the rest of its five, it would be gone by now; still up after 4.5 seconds and gone after 5.5,
  // it has started its time afresh.
  Run(4.5f);
  EXPECT_TRUE(phoneIsUp());
  Run(1);
  EXPECT_FALSE(phoneIsUp());

  // A task done while somebody talks keeps its pace, and is presented once they are done.
  tasks.ShowTaskCompleted(0, TaskManager::kNoTask);
  Sequencer().PlayDialog(3);
  Run(5);
  EXPECT_TRUE(tasks.IsTaskShown[0]);
  EXPECT_FALSE(phoneIsUp());
  talk();
  Run(0.5f);
  EXPECT_TRUE(phoneIsUp());
  EXPECT_EQ(TextOf("task_words"), "Task completed!");
  Run(4);
  EXPECT_FALSE(phoneIsUp());
}

TEST_F(DialogueTest, LaterOnesWaitTheirTurn) {
  Open();
  for (const int id : {0, 1, 2}) Sequencer().PlayDialog(id);
  // Skip ends dialogue 0, dialogue 1 has no lines and so ends on the spot with Ended1, and
  // dialogue 2 is already up when the tap returns. Ended2 is missing because that one still stands
  // open.
  EXPECT_EQ(Press("skip"), "Sea next");
  EXPECT_EQ(Sequencer().CurrentCount, 4);
  EXPECT_THAT(Flags(), ElementsAre("Began0", "Ended0", "Event0", "Ended1"));
}

TEST_F(DialogueTest, OneThatWasBrokenOffStartsAfreshAndRecordsNoEnd) {
  Open();
  Sequencer().PlayDialog(0);
  Press("next");
  At("dialogue_box").Hide();
  EXPECT_FALSE(Sequencer().isPlanelOn());
  // With no dialogue going on, a skip must not record Ended0 for the one that was hidden.
  Sequencer().SkipDialogIntheConversation();
  EXPECT_THAT(Flags(), ElementsAre("Began0"));
  Sequencer().PlayDialog(0);
  EXPECT_EQ(Page(), "Ten letter next skip");
  Press("next");
  // Dialogue 0 is marked as one that resumes, so it comes up by itself after reopening, at its
  // first line and not at Bee.
  Reopen();
  EXPECT_EQ(Page(), "Ten letter next skip");
}

TEST_F(DialogueTest, TimedLinesLastAsLongAsTheyAreReadAndLeaveTheCursorBehindThem) {
  Open("IsNoVoiceover: false\n      followsCursor: true");
  Sequencer().PlayDialog(0);
  // The lines turn without a press: the first gives way between 1.5 and 1.7 seconds, the last is
  // up by 4.2 and over by 5.4. Ten letter and Bee show no buttons, while the last line offers
  // close.
  Run(1.5f);
  EXPECT_EQ(Page(), "Ten letter");
  Run(0.2f);
  EXPECT_EQ(Page(), "Bee");
  Run(2.5f);
  EXPECT_EQ(Page(), "Dee close");
  Run(1.2f);
  EXPECT_THAT(Flags(), ElementsAre("Began0", "Ended0", "Event0"));
  Sequencer().PlayDialog(2);
  EXPECT_EQ(Page(), "Sea");
}

TEST_F(DialogueTest, TimedLinesKeepTheirTimesWithASoundDevice) {
  // The final 0 keeps a driver that is already set in the environment. The dummy driver lets the
  // second round open a device on a machine without sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<std::string> pages[2];
  for (const bool device : {false, true}) {
    Open("IsNoVoiceover: false");
    // The round without a device has to come first, as nothing here closes the device once it is
    // open.
    if (device) Audio::Get().OpenDevice();
    ASSERT_EQ(Audio::Get().HasDevice(), device);
    ASSERT_GT(Audio::Get().Length("door_open"), 0);
    Sequencer().PlayDialog(3);
    // The page in each frame, until it is over.
    for (std::string page = Page(); !page.empty(); page = Page()) {
      pages[device].push_back(page);
      Run(0.02f);
    }
  }
  EXPECT_EQ(pages[0], pages[1]);
  // More than 100 pages taken 0.02 seconds apart mean over 2 seconds of talk, so two empty runs
  // cannot pass as equal.
  EXPECT_GT(pages[0].size(), 100U);
}

// A remark and the dialogue box share the screen's foot: the remark stands clear of the box, said before it or after.
TEST_F(DialogueTest, ARemarkStandsClearOfTheDialogueBox) {
  for (const bool remarkFirst : {true, false}) {
    Open();
    if (remarkFirst) Hub().ShowAlphaText("D");
    Run(0.3f);
    Sequencer().PlayDialog(0);
    Run(0.3f);
    if (!remarkFirst) Hub().ShowAlphaText("D");
    Run(0.3f);
    // One said before the box may also go as the box comes; one said after it is read above it.
    const Object& line = At("remark_line");
    ASSERT_TRUE(line.IsVisible() || remarkFirst);
    ASSERT_TRUE(At("dialogue_box").IsVisible()) << remarkFirst;
    if (line.IsVisible()) {
      EXPECT_FALSE(line.WorldBounds().Overlaps(At("dialogue_box.dialogue_frame").WorldBounds())) << remarkFirst;
    }
  }
}

TEST_F(DialogueTest, ASpeechPanelGrowsWithItsLine) {
  Open("DialoguePanels: {teo: bubble_of_teo}");
  Sequencer().PlayDialog(2);
  Run(0.3f);
  const Vec2 small = At("bubble_of_teo.bubble").Size();
  Tap("bubble_of_teo.dialogue_next");
  EXPECT_GT(At("bubble_of_teo.bubble").Size().x, small.x);
  EXPECT_GT(At("bubble_of_teo.bubble").Size().y, small.y);
  EXPECT_FALSE(The<Label>("bubble_of_teo.spoken_line").IsClipped());
  Tap("bubble_of_teo.dialogue_close");
  EXPECT_THAT(Flags(), ElementsAre("Ended2"));
}

TEST_F(DialogueTest, TheListDrivenManagerIgnoresASecondStart) {
  Open();
  auto& chat = The<BaseDialogueManager>("chat");
  chat.PlayDialogue(0);
  // BaseCutsceneManager would queue this second one; here it is dropped, so Sea does not follow
  // and Chat1 is not recorded.
  chat.PlayDialogue(1);
  EXPECT_EQ(Page(), "Ten letter next skip");
  Run(1);
  EXPECT_EQ(Press("next"), "Bee previous close");
  Press("close");
  EXPECT_THAT(Flags(), ElementsAre("Chat0", "Event"));
}

TEST_F(DialogueTest, TheTypewriterCountsWholeCharactersAndNeverLeavesItsBlocker) {
  Open();
  auto& typewriter = The<FadeInTextManager>("typed");
  typewriter.FadeDurationPerCharacter = 0.1f;
  int completions = 0;
  typewriter.OnCompleted.Add(&typewriter, [&] { ++completions; });
  At("typed").Show();
  // At 0.1 seconds a character, 0.25 seconds give 2 and 0.36 give 3. Counting UTF-8 bytes would
  // split 𝄞 and 語, which take four and three of them.
  Run(0.25f);
  EXPECT_EQ(The<Label>("typed").visibleCount, 2) << "the accent comes with its letter";
  Run(0.11f);
  EXPECT_EQ(The<Label>("typed").visibleCount, 3);
  EXPECT_TRUE(At("block").IsActive());
  Run(0.4f);
  EXPECT_EQ(completions, 1);

  At("typed").Hide();
  The<Label>("typed").SetText("");
  At("typed").Show();
  // An empty text still has to complete and free the blocker, which would otherwise stay up with
  // nothing being typed.
  Run(0.4f);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(At("block").IsActive());
}

}  // namespace
}  // namespace tolv::level
