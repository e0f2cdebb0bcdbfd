/*
 * Drives a level's hub through taps, direct calls and simulated time, and checks what the player
 * sees as well as what is stored. It covers room changes, saved flags and damaged files,
 * challenges, music, progress, play time, the task phone, remarks, zooming and a few small
 * features. Reopen builds the level again from its stored files, so an expectation after it is
 * about what was saved, and one before it about the running level. Many checks stand just before
 * and just after a moment in time, so the Run calls of a test add up and their order matters.
 */
#include <gmock/gmock.h>

#include "engine/render/image.h"
#include "level/core/audio_manager.h"
#include "level/core/features/spot_difference_manager.h"
#include "level/core/features/update_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/core/hud/timer_manager.h"
#include "level/core/meta_game.h"
#include "level/core/save/save_manager.h"
#include "level/core/tolv_scroll_view.h"
#include "level/level_fixture.h"

namespace tolv::level {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kLevelFile[] = "Tolv56/Tolv56_TestLevel_Data.json";
// One list serves several levels, with an entry for each level's key, so a save must leave the
// other entries in place.
constexpr char kTimerFile[] = "Tolv56/Tolv56_LevelTimerData.json";
constexpr char kChapterFile[] = "Tolv56/Tolv56_GameData.json";
constexpr char kTexts[] =
    "Find,Find the key\nLeave,Leave\nLong,The key is not in the drawer: it hangs on the hook by the back door under a "
    "long coat\n";
constexpr char kTwoRooms[] = R"yaml(
with: {steps: 7}
BaseLevelManager: {BGs: [hall, cellar]}
TaskManager: {TaskTexts: [Find, Leave], TaskStartSprites: [kit/ui/icons/key, kit/ui/icons/home]}
children:
  hall:
    children:
      stairs: {size: [200, 200], Button: {onClick: BaseLevelManager.ChangeToBG(1)}}
  cellar: {}
)yaml";

class HubTest : public LevelFixture {};

TEST_F(HubTest, ARoomChangeBlocksForHalfASecondAndIsKept) {
  OpenLevel(kTwoRooms, kTexts);
  Tap("stairs");
  // This tap falls into the room change and must be swallowed, or the settings page would open
  // over the new room. At 0.36 s the hall still shows; at 0.44 s the cellar has taken over and the
  // screen is free.
  Tap("settings_button");
  Run(0.36f);
  EXPECT_TRUE(At("hall").IsVisible());
  EXPECT_FALSE(Hub().GetIsInSettingsPage());
  Run(0.08f);
  EXPECT_FALSE(At("hall").IsVisible());
  EXPECT_FALSE(Hub().IsBlocked());

  Reopen();
  EXPECT_TRUE(At("cellar").IsVisible());
  EXPECT_FALSE(At("hall").IsVisible());
}

TEST_F(HubTest, FlagsAreKeptOnceAndAtOnce) {
  OpenLevel(kTwoRooms, kTexts);
  // The second "A" is dropped as a duplicate, while "a" counts as a flag of its own. No time
  // passes before the restart, so a change that waited for a later frame to be written would be
  // lost.
  for (const char* flag : {"A", "a", "A", "B"}) Hub().AddCustomStringToSaveData(flag);
  Hub().RemoveCustomStringFromSaveData("B");
  Reopen();
  EXPECT_THAT(Hub().Record().customSave, ElementsAre("A", "a"));
}

TEST_F(HubTest, ADamagedFileIsKeptAsideAndAStaleRoomIsForgiven) {
  OpenLevel(kTwoRooms, kTexts);
  ReplaceFile(folder_ / kLevelFile, "rubbish");
  Reopen();
  EXPECT_THAT(warnings_, HasSubstr("Failed To Load Level Data"));
  // The unreadable bytes must survive under the new name, since the level goes on to write a file
  // of its own in their place.
  EXPECT_EQ(Bytes(std::string(kLevelFile) + ".damaged"), "rubbish");

  // Room 9 and task 7 do not exist in a level with two rooms and two tasks. The level has to fall
  // back to the first room, and the phone must open without reaching past the end of the task
  // list.
  WriteStored(kLevelFile, R"({"currentBGIndex":9,"completedTaskIndex":[7],"currentTaskIndex":7})");
  Reopen();
  Tap("phone_button");
  EXPECT_TRUE(At("hall").IsVisible());
}

TEST_F(HubTest, AFriendChallengeLeavesTheStoredProgressAlone) {
  OpenLevel(kTwoRooms, kTexts);
  Hub().AddCustomStringToSaveData("Real");
  Run(1.1f);
  // The three files are compared byte by byte later, so a change to any field in them would be
  // noticed, not just one to the flags.
  const std::string level = Bytes(kLevelFile);
  const std::string timer = Bytes(kTimerFile);
  const std::string chapter = Bytes(kChapterFile);

  MetaGame::Get().IsInChallenge = true;
  // The record in memory is dropped before the reload, so the challenge starts without the
  // player's own flag.
  SaveManager::Get().ResetAllStaticData();
  Container().ReloadCurrentLevel();
  Run(2);
  EXPECT_FALSE(Hub().HasFlag("Real"));
  Hub().AddCustomStringToSaveData("Challenge");
  // Completing a level also moves the chapter on, which is why the chapter's file is among those
  // that must stay as they were.
  Hub().CompleteLevel();
  Run(0.1f);
  EXPECT_EQ(Bytes(kLevelFile), level);
  EXPECT_EQ(Bytes(kTimerFile), timer);
  EXPECT_EQ(Bytes(kChapterFile), chapter) << "the chapter's current level";

  MetaGame::Get().IsInChallenge = false;
  World::Get().LoadScene(kSceneName);
  Run(0.1f);
  // Back in normal play the record comes from the stored file: the flag set before the challenge
  // is there and the one set during it is not.
  EXPECT_THAT(Hub().Record().customSave, ElementsAre("Real"));
}

TEST_F(HubTest, TheTopThreeComeOnceALevelAndNeverInAChallenge) {
  OpenLevel(kTwoRooms, kTexts);
  int shown = 0;
  Hub().onShowTopPlayers.Add(this, [&] { ++shown; });
  MetaGame::Get().IsInChallenge = true;
  // The call during the challenge must neither show the players nor use up the level's one
  // showing, or the next call would have nothing left to show.
  Hub().OnShowLeaderboard();
  MetaGame::Get().IsInChallenge = false;
  Hub().OnShowLeaderboard();
  Hub().OnShowLeaderboard();
  EXPECT_EQ(shown, 1);

  Reopen();
  // The restart builds a new hub, so the listener has to be added again; without it the count
  // would stay at 1 whatever the hub did.
  Hub().onShowTopPlayers.Add(this, [&] { ++shown; });
  Hub().OnShowLeaderboard();
  EXPECT_EQ(shown, 1);
}

TEST_F(HubTest, MusicIsHalvedOnceAndRestoredByAnyClosing) {
  OpenLevel(kTwoRooms, kTexts);
  const AudioSource& music = The<AudioSource>("level_music");
  const float full = music.volume;
  EXPECT_TRUE(music.IsPlaying());
  Hub().SetIsInZoomShot(true);
  Hub().SetIsInInnerPanel(true);
  // Two close-ups are open now, yet the volume is half and not a quarter. Closing one of them
  // restores it in full, although the zoom shot is still set as open.
  EXPECT_EQ(music.volume, full / 2);
  Hub().SetIsInInnerPanel(false);
  EXPECT_EQ(music.volume, full);
}

TEST_F(HubTest, SevenStepsFillTheBarAcrossRestarts) {
  OpenLevel(kTwoRooms, kTexts);
  // Each step adds a seventh and the percentage is cut off, not rounded: 3 of 7 is 42.86 and shows
  // 42%, 6 of 7 is 85.7 and shows 85%. An eighth step stays at 100%. The restart after each step
  // shows that the count is saved as it grows.
  for (const char* shown : {"14%", "28%", "42%", "57%", "71%", "85%", "100%", "100%"}) {
    Hub().progressManager->SetProgressPercent();
    EXPECT_EQ(TextOf("hud_percent"), shown);
    Reopen();
    EXPECT_EQ(TextOf("hud_percent"), shown);
  }
  EXPECT_EQ(The<Image>("hud_progress_fill").fillAmount, 1);
}

TEST_F(HubTest, PlayTimeIsSavedEveryMinuteAndOnTheWayHome) {
  OpenLevel(kTwoRooms, kTexts);
  WriteStored(kTimerFile, R"({"JSONLevelTimer":[{"key":"Other","value":5},{"key":"TestLevel","value":3725.4}]})");
  Reopen();
  // 3725.4 seconds are one hour, two minutes and 5.4 seconds.
  EXPECT_EQ(TextOf("hud_time.amount"), "01:02:05");
  // These ten seconds fall short of the minute at which play time is saved, and the level is not
  // left through the home button. The clock therefore resumes at 01:02:06, not at 01:02:15.
  Run(10);
  Reopen();
  EXPECT_EQ(TextOf("hud_time.amount"), "01:02:06");

  Run(10);
  Tap("settings_button");
  Run(0.3f);
  Tap("own_settings.home");
  EXPECT_EQ(World::Get().SceneName(), "Tolv Main Menu");
  Reopen();
  // This time the way home saved the seconds: about 3726 from the last restart and a little over
  // ten of play. The entry "Other" is still in the list beside the level's own.
  EXPECT_NEAR(Hub().timerManager->Timer, 3737, 0.5);
  EXPECT_EQ(Stored(kTimerFile)["JSONLevelTimer"].Items().size(), 2u);
}

TEST_F(HubTest, ThePhonePresentsACompletedTaskAndThenTheNext) {
  OpenLevel(kTwoRooms, kTexts);
  Hub().taskManager->ShowTaskCompleted(0, 1);
  // Counted from the completion, the congratulation still stands at 1.7 s and the next task has
  // replaced it by 1.9 s. The phone is up at 4.3 s and gone by 4.5 s.
  Run(1.7f);
  EXPECT_EQ(TextOf("task_words"), "Task completed!");
  Run(0.2f);
  EXPECT_EQ(TextOf("task_words"), "Leave");
  Run(2.4f);
  EXPECT_TRUE(At("phone_canvas").IsVisible());
  Run(0.2f);
  EXPECT_FALSE(At("phone_canvas").IsVisible());
  // It went by itself, perhaps unread: the phone's button says where it is kept, until the player reads it there.
  EXPECT_TRUE(At("phone_news").IsVisible());
  Run(30);
  EXPECT_TRUE(At("phone_news").IsVisible());
  Tap("phone_button");
  Run(0.5f);
  EXPECT_EQ(TextOf("task_words"), "Leave");
  EXPECT_FALSE(At("phone_news").IsVisible());
  Run(5.5f);

  Reopen();
  // Task 0 was recorded as shown before the restart, so completing it again does not bring the
  // phone up. The button still shows the current task.
  Hub().taskManager->ShowTaskCompleted(0, 1);
  EXPECT_FALSE(At("phone_canvas").IsVisible());
  Tap("phone_button");
  EXPECT_EQ(TextOf("task_words"), "Leave");
  Run(5.4f);
  EXPECT_FALSE(At("phone_canvas").IsVisible());

  // The last task, with nothing after it, leaves nothing to read again.
  Hub().taskManager->ShowTaskCompleted(1, -1);
  Run(5);
  EXPECT_FALSE(At("phone_canvas").IsVisible());
  EXPECT_FALSE(At("phone_news").IsVisible());
}

// The card that comes up by itself with the task (as it does when one step is left) stands its time: the task has
// then been read there, and the button no longer marks it.
TEST_F(HubTest, TheTaskReadOnItsCardIsNoLongerMarkedOnThePhone) {
  OpenLevel(kTwoRooms, kTexts);
  Hub().taskManager->ShowTaskCompleted(0, 1);
  Run(5);
  ASSERT_TRUE(At("phone_news").IsVisible());
  Hub().taskManager->JustShowTask();
  Run(0.5f);
  EXPECT_EQ(TextOf("task_words"), "Leave");
  EXPECT_TRUE(At("phone_news").IsVisible()) << "not yet read";
  // Showing the card is not enough to count as reading it. The mark goes once the card has stood
  // its full time and left by itself.
  Run(5.5f);
  EXPECT_FALSE(At("phone_canvas").IsVisible());
  EXPECT_FALSE(At("phone_news").IsVisible());
}

TEST_F(HubTest, ThePhonesButtonPutsThePhoneAwayAgain) {
  OpenLevel(kTwoRooms, kTexts);
  Tap("phone_button");
  Run(0.5f);
  EXPECT_TRUE(At("phone_canvas").IsVisible());
  Tap("phone_button");
  Run(0.5f);
  EXPECT_FALSE(At("phone_canvas").IsVisible());
  Tap("phone_button");
  Run(0.5f);
  EXPECT_TRUE(At("phone_canvas").IsVisible()) << "and brings it back";
  // The card that was brought back has a full time of its own: it leaves by itself within these
  // 5.5 seconds.
  Run(5.5f);
  EXPECT_FALSE(At("phone_canvas").IsVisible());
}

// The card that only shows the task stands over the room's right side. Once it stands, the touch that puts it away
// is its own, wherever it lands on the room; the HUD and the bulb keep theirs.
TEST_F(HubTest, ATouchAnywherePutsAShownTaskAwayAndReachesNothingBehindIt) {
  OpenLevel(R"yaml(
BaseLevelManager: {BGs: [hall]}
TaskManager: {TaskTexts: [Find]}
templates:
  spot: {size: [100, 100], Image: {color: "#8a5a2a"}}
children:
  hall:
    children:
      lamp: {use: spot, at: [-400, 0], Button: {onClick: BaseLevelManager.AddCustomStringToSaveData(Lamp)}}
      coat: {use: spot, at: [745, 0], Button: {onClick: BaseLevelManager.AddCustomStringToSaveData(Coat)}}
)yaml",
            kTexts);
  // Each object sets a flag of its own when tapped, so a flag tells whether a touch got through to
  // the room.
  const auto tapped = [](std::string_view flag) { return Hub().HasFlag(std::string(flag)); };
  const Vec2 lamp = At("hall.lamp").WorldBounds().Center();
  const Vec2 coat = At("hall.coat").WorldBounds().Center();
  const auto cardIsUp = [] { return At("phone_canvas").IsVisible(); };
  Tap("phone_button");
  Run(0.5f);
  // The coat lies under the card and the lamp far to the left of it. Both are needed, as the card
  // has to take touches beyond its own area too.
  ASSERT_TRUE(Pointer::Get().TargetAt(coat)->IsUnder(At("phone_canvas"))) << Pointer::Get().TargetAt(coat)->Path();
  EXPECT_FALSE(Pointer::Get().TargetAt(PointOf("hint_button"))->IsUnder(At("phone_canvas")));
  Touch(lamp, lamp);
  EXPECT_FALSE(tapped("Lamp"));
  Run(0.4f);
  EXPECT_FALSE(cardIsUp());
  // The same touch as before the card went. That it works now shows that the card, not the lamp,
  // had swallowed the first one.
  Touch(lamp, lamp);
  EXPECT_TRUE(tapped("Lamp"));

  // While it still slides in, the player aimed at the room, which was all there was to see.
  Hub().RemoveCustomStringFromSaveData("Lamp");
  Hub().taskManager->JustShowTask();
  Run(0.1f);
  ASSERT_TRUE(cardIsUp());
  Touch(lamp, lamp);
  EXPECT_TRUE(tapped("Lamp"));
  Run(0.4f);
  EXPECT_FALSE(cardIsUp());

  // One that goes by itself still takes the touch aimed at it as it starts to slide away, and then no more.
  Hub().RemoveCustomStringFromSaveData("Lamp");
  Hub().taskManager->JustShowTask();
  // Just past the card's standing time, when it has begun to leave but can still be hit.
  Run(5.05f);
  Touch(coat, coat);
  Touch(lamp, lamp);
  EXPECT_FALSE(tapped("Coat"));
  EXPECT_FALSE(tapped("Lamp"));
  Run(0.3f);
  EXPECT_FALSE(cardIsUp());
  Touch(coat, coat);
  EXPECT_TRUE(tapped("Coat"));

  // A completion that takes over the card is seen to its end, and the room keeps its touches meanwhile.
  Hub().taskManager->JustShowTask();
  Run(0.6f);
  Hub().taskManager->ShowTaskCompleted(0, -1);
  Run(0.1f);
  ASSERT_FALSE(tapped("Lamp"));
  Touch(lamp, lamp);
  EXPECT_TRUE(tapped("Lamp"));
  EXPECT_TRUE(cardIsUp());

  // The card and the phone's button keep their own answers: the button does not bring it straight back.
  Run(5);
  Tap("phone_button");
  Run(0.5f);
  Tap("phone_button");
  Run(0.4f);
  EXPECT_FALSE(cardIsUp());
}

TEST_F(HubTest, TheStartTextComesUntilItIsClosed) {
  OpenLevel("TaskManager: {startEndTextPanel: {StartLocalizationText: Find}}", kTexts);
  // The first restart comes without the note having been closed, so the note must return. Closing
  // it is what gets recorded, not its being shown.
  Reopen();
  Run(0.3f);
  EXPECT_TRUE(At("level_note").IsVisible());
  Tap("level_note_close");
  Reopen();
  EXPECT_FALSE(At("level_note").IsVisible());
}

TEST_F(HubTest, RemarksFadeReplaceEachOtherAndCanBeHeld) {
  OpenLevel(kTwoRooms, kTexts);
  const Object& line = At("remark_line");
  Hub().ShowAlphaText("Find");
  Run(0.15f);
  // Halfway through the fade the line is about half visible.
  EXPECT_NEAR(line.alpha, 0.5f, 0.1f);
  Hub().ShowAlphaText("Leave");
  // A remark that replaces another takes over at full strength. Fading in from nothing again would
  // make the line flicker.
  EXPECT_EQ(line.alpha, 1);
  Run(2.4f);
  EXPECT_EQ(line.alpha, 1);
  Run(0.5f);
  EXPECT_FALSE(line.IsActive());

  Hub().ShowAlphaTextHeld("Find");
  Run(5);
  EXPECT_TRUE(line.IsActive());
  Hub().HideAlphaText();
  // A held remark has no end of its own; hiding it starts the fade, which is over within 2.9 s.
  Run(2.9f);
  EXPECT_FALSE(line.IsActive());
}

// The line would hide the thing that the player has just touched, and which it most likely speaks of.
TEST_F(HubTest, ARemarkStandsClearOfWhatWasTouched) {
  OpenLevel(R"yaml(
BaseLevelManager: {BGs: [yard]}
children:
  yard:
    children:
      low: {size: [160, 160], at: [0, -430], Button: {onClick: BaseLevelManager.ShowAlphaText(Find)}}
      high: {size: [160, 160], at: [300, 200], Button: {onClick: BaseLevelManager.ShowAlphaText(Leave)}}
      aside: {size: [160, 160], at: [-860, -430], Button: {onClick: BaseLevelManager.ShowAlphaText(Find)}}
)yaml",
            kTexts);
  const Object& line = At("remark_line");
  // The flag says whether the line is expected in the lower half. A touch at "low" pushes it up
  // and one at "high" leaves it down. "aside" is as low as "low", but so far left that the line
  // does not reach it and keeps its lower place. The second "low" shows that the choice is made
  // anew for each remark.
  for (const auto& [spot, below] : {std::pair("low", false), {"high", true}, {"aside", true}, {"low", false}}) {
    Tap(spot);
    Run(0.4f);
    ASSERT_TRUE(line.IsVisible()) << spot;
    EXPECT_FALSE(line.WorldBounds().Overlaps(At(spot).WorldBounds())) << spot;
    EXPECT_EQ(line.WorldPosition().y < 0, below) << spot;
    Run(3);
  }
}

// One remark at a time: a tap that brings no line of its own takes the last one away, lest it be read as that tap's
// answer. And a remark keeps off a riddle's instruction and a close-up's words, shown before it or after: it takes the
// other edge.
TEST_F(HubTest, ARemarkGoesWithTheNextTapAndKeepsOffAnInstruction) {
  OpenLevel(R"yaml(
BaseLevelManager: {BGs: [yard]}
children:
  yard:
    children:
      speaks: {size: [160, 160], at: [0, 0], Button: {onClick: BaseLevelManager.ShowAlphaText(Find)}}
      silent: {size: [160, 160], at: [400, 0], Button: {}}
  instruction: {active: false, anchor: bottom, at: [0, 60], size: [1100, 80], Image: {color: "#202840"}}
  zoom_shots: {anchor: fill, children: {note: {active: false, anchor: bottom, at: [0, 60], size: [900, 80], Label: {text: "5 8 1", size: 60}}}}
)yaml",
            kTexts);
  const Object& line = At("remark_line");
  Tap("speaks");
  Run(1);
  ASSERT_TRUE(line.IsVisible());
  Tap("silent");
  Run(0.1f);
  EXPECT_FALSE(line.IsVisible());
  // A long line stands against a quick second tap until it could be read in part, then goes with the next.
  Hub().ShowAlphaText("Long");
  Run(1);
  Tap("silent");
  Run(0.1f);
  EXPECT_TRUE(line.IsVisible());
  Run(1.5f);
  Tap("silent");
  Run(0.1f);
  EXPECT_FALSE(line.IsVisible());
  Run(2);

  // Both texts stand at the bottom edge, where a remark goes by default. With `before` true the
  // remark has to choose the other edge as it appears; with false it is already up and has to move
  // when the text shows.
  for (const char* text : {"instruction", "note"}) {
    for (const bool before : {true, false}) {
      if (before) At(text).Show();
      Run(0.1f);
      Tap("speaks");
      Run(0.4f);
      At(text).Show();
      Run(0.1f);
      ASSERT_TRUE(line.IsVisible()) << text << before;
      EXPECT_FALSE(line.WorldBounds().Overlaps(At(text).WorldBounds())) << text << before;
      At(text).Hide();
      // Lets the remark run out, or the next round would start with an old line still on the
      // screen.
      Run(4);
    }
  }
}

// A tap on the line's own box is the player's answer to the line: it takes the line away, or leaves a held one, and
// never reaches the thing drawn under the box.
TEST_F(HubTest, ATapOnARemarksBoxClosesItAndReachesNothingUnderIt) {
  OpenLevel(R"yaml(
BaseLevelManager: {BGs: [yard]}
children:
  yard:
    children:
      speaks: {size: [160, 160], at: [600, 300], Button: {onClick: BaseLevelManager.ShowAlphaText(Find)}}
      under: {size: [900, 200], at: [0, -440], Button: {onClick: BaseLevelManager.ShowAlphaText(Leave)}}
)yaml",
            kTexts);
  const Object& line = At("remark_line");
  const auto tapTheLine = [&] {
    const Vec2 middle = line.WorldBounds().Center();
    // The touch must land where the button lies under the line's box; otherwise the test would
    // pass without showing that the line keeps the touch to itself.
    ASSERT_TRUE(At("under").WorldBounds().Contains(middle));
    Touch(middle, middle);
    Run(0.1f);
  };
  Tap("speaks");
  Run(0.3f);
  ASSERT_TRUE(line.IsVisible());
  tapTheLine();
  EXPECT_FALSE(line.IsVisible()) << TextOf("remark_words");
  // Had the touch gone through, the button would have brought up "Leave" by now.
  Run(3);
  EXPECT_FALSE(line.IsVisible()) << TextOf("remark_words");

  // Away from the line's own place, so that it comes there.
  Touch({600, 0}, {600, 0});
  Hub().ShowAlphaTextHeld("Find");
  Run(0.5f);
  tapTheLine();
  EXPECT_TRUE(line.IsVisible());
  EXPECT_EQ(TextOf("remark_words"), "Find the key");
  Hub().HideAlphaText();
  Run(4);

  // Where the line has gone, the same place is the thing's again.
  ASSERT_FALSE(line.IsVisible());
  Tap("under");
  Run(0.4f);
  EXPECT_TRUE(line.IsVisible());
  EXPECT_EQ(TextOf("remark_words"), "Leave");
}

// Not one long line and a stray word.
TEST_F(HubTest, ARemarkOnTwoLinesHasTwoOfMuchTheSameLength) {
  OpenLevel(kTwoRooms,
            std::string(kTexts) + "Resin,\"Resin, the best kindling there is. I need something to catch it in.\"\n");
  Hub().ShowAlphaText("Resin");
  const Label& words = The<Label>("remark_words");
  // The width for the words is the line's box less 44 on either side. Wrapped to it, the text must
  // be more than one and a half times as high as on a single line. Two equal lines need about half
  // of the single line's width, so a limit of 0.65 leaves some room for uneven words but none for
  // a stray one.
  const float text = At("remark_line").Size().x - 2 * 44;
  EXPECT_GT(words.PreferredSize(text).y, words.PreferredSize().y * 1.5f) << "two lines";
  EXPECT_LT(text, words.PreferredSize().x * 0.65f);
}

TEST_F(HubTest, APinchZoomsAboutTheFingersAndARoomChangeUndoesIt) {
  OpenLevel(R"yaml(
BaseLevelManager: {BGs: [hall], HasBGPinchZoom: true}
children:
  hall: {anchor: fill, TolvScrollView: {content: picture, canDoubleTapZoom: true}, children: {picture: {size: [1920, 1080]}}}
)yaml");
  const Object& picture = At("picture");
  Pointer& pointer = Pointer::Get();
  pointer.Down(1, {100, 0});
  pointer.Down(2, {300, 0});
  Run(0.1f);
  // The fingers go from 200 to 600 apart about the same middle, x = 200. That would be three times
  // the size, but the zoom ends at 2. The point of the picture under the middle stays where it
  // was.
  pointer.Move(1, {-100, 0});
  pointer.Move(2, {500, 0});
  Run(1.5f);
  pointer.CancelAll();
  Run(0.1f);
  EXPECT_EQ(picture.scale.x, 2);
  EXPECT_NEAR(picture.WorldToLocal({200, 0}).x, 200, 1);

  // The room is the one already shown, and still its zoom and position are reset.
  Hub().ChangeToBG(0, false);
  EXPECT_EQ(picture.scale.x, 1);
  EXPECT_EQ(picture.position, Vec2());
  // Two quick touches in one place make a double tap, which also works after the reset.
  Touch({}, {});
  Touch({}, {});
  Run(1.5f);
  EXPECT_EQ(picture.scale.x, 2);
}

TEST_F(HubTest, SpotTheDifferenceCanBeLostRetriedAndIsWonForGood) {
  OpenLevel(R"yaml(
children:
  game:
    use: kit/templates/level/spot_difference
    with:
      spots:
        vase: {use: kit/templates/level/spot_difference/spot, at: [-200, 0]}
        lamp: {use: kit/templates/level/spot_difference/spot, at: [200, 0]}
)yaml");
  const auto open = [this] {
    Tap("phone_button");
    Run(0.5f);
    Tap("spot_tab");
    Tap("spot_play");
  };
  open();
  // The vase counts once, whichever side it is tapped on, and even when it is tapped on both: one
  // of two spots is half the bar.
  Tap("spot_left.vase");
  Tap("spot_right.vase");
  EXPECT_EQ(The<Image>("spot_fill").fillAmount, 0.5f);
  // Long enough for the time to run out. The retry starts from nothing, so the vase has to be
  // found again before the lamp can win the game.
  Run(21.5f);
  Tap("spot_lost.again");
  Run(1.1f);
  Tap("spot_right.vase");
  Tap("spot_left.lamp");
  EXPECT_TRUE(At("spot_view").IsVisible());
  Run(1.1f);
  EXPECT_FALSE(At("spot_view").IsVisible());

  // The win is kept over the restart: the same taps no longer open the game.
  Reopen();
  open();
  EXPECT_FALSE(At("spot_view").IsVisible());
}

TEST_F(HubTest, SmallFeaturesDoTheirPart) {
  OpenLevel(R"yaml(
Partical: {gameObjectList: [sparkle]}
GraffitiManager: {Graffiti: [tag], GraffitiPanel: tally, CollectText: tally}
EventOnSettingsPage: {OpenedSettingsPage: BaseLevelManager.AddCustomStringToSaveData(Settings)}
children:
  sparkle: {}
  tally: {active: false, Label: }
  tag: {at: [-300, 0], size: [100, 100], Button: }
  vase: {size: [100, 100], angle: 5, ObjectClickEffects: DoShakeRotation}
  key: {at: [300, 0], size: [100, 100], SpriteButton: BaseLevelManager.AddCustomStringToSaveData(Pressed)}
  typed: {TypeWriterTextManager: {TextValue: Grüße, OnCompleted: BaseLevelManager.AddCustomStringToSaveData(Typed)}}
)yaml");
  EXPECT_FALSE(At("sparkle").IsActive());
  Store().ChangeGlitter(true);
  EXPECT_TRUE(At("sparkle").IsActive());

  // The second taps come while the first effect still runs. Were the half-turned angle or the
  // changed size taken as the new rest, the vase would not come back to 5 or the key to 1.
  for (const char* name : {"key", "key", "vase", "vase", "tag"}) Tap(name);
  EXPECT_THAT(Hub().Record().customSave, ElementsAre("Pressed"));
  EXPECT_EQ(TextOf("tally"), "1");
  Run(0.5f);
  EXPECT_EQ(At("vase").angle, 5);
  EXPECT_EQ(At("key").scale.x, 1);
  Tap("settings_button");
  // The order of the flags tells when each was set: the typewriter finished during the half second
  // before the settings page opened.
  EXPECT_THAT(Hub().Record().customSave, ElementsAre("Pressed", "Typed", "Settings"));

  Reopen();
  EXPECT_FALSE(At("tag").IsActive());
  EXPECT_FALSE(At("sparkle").IsActive());
}

TEST_F(HubTest, TheTypeWriterNeverShowsALetterWithoutItsAccent) {
  OpenLevel(R"yaml(
children:
  typed: {TypeWriterTextManager: {TextValue: "Gru\u0308ße"}}
)yaml");
  const Label& label = The<Label>("typed");
  std::vector<int> shown;
  // Notes the visible count each time it changes, frame by frame, so that a state shown for a
  // moment is not missed.
  for (int frame = 0; frame < 40; ++frame) {
    if (shown.empty() || shown.back() != label.visibleCount) shown.push_back(label.visibleCount);
    Run(0.02f);
  }
  // The accent is a character of its own after the u, so the count goes from 2 to 4 and never
  // shows a bare u. The end is marked by -1, not by the full count of 6.
  EXPECT_THAT(shown, ElementsAre(0, 1, 2, 4, 5, -1));
}

TEST_F(HubTest, AnEffectThatGoesTakesOnlyItsOwnTweensWithIt) {
  OpenLevel(R"yaml(
children:
  vase: {size: [100, 100], ObjectClickEffects: DoShakeRotation}
  cart: {at: [300, 0], size: [100, 100]}
)yaml");
  Object& cart = At("cart");
  tween::MoveX(&cart, &cart, 600, 0.5f);
  Tap("vase");
  // The vase goes in the middle of its shake. The cart's tween belongs to the cart and has to
  // reach its end all the same.
  At("vase").Destroy();
  Run(0.6f);
  EXPECT_EQ(cart.position.x, 600);
}

// Leaves its reaction to the test, which sets `onCall` after adding the component. An empty
// function would throw when called, so it has to be set before the first update.
struct Observer : IObserverPattern {
  void Observerupdate() override { onCall(); }
  std::function<void()> onCall;
};

TEST_F(HubTest, ObserversRunLatestFirstAndRemovalSkipsNobodyElse) {
  std::string calls;
  // The last one added is switched off at once and must never be called. The second switches
  // itself off during its own call, so the list changes while it is being walked.
  for (const char name : {'a', 'b', 'c', 'd'}) {
    Observer& observer = World::Get().Root().Add<Observer>();
    observer.onCall = [&calls, &observer, name] {
      calls += name;
      if (name == 'b') observer.SetEnabled(false);
    };
    if (name == 'd') observer.SetEnabled(false);
  }
  Run(0.02f);
  EXPECT_THAT(calls, IsEmpty());
  Run(0.04f);
  // The first round runs c, b, a: removing b must not make the walk skip a. The second round is c,
  // a.
  EXPECT_EQ(calls, "cbaca");
}

}  // namespace
}  // namespace tolv::level
