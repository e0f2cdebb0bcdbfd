#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "level/core/base_level_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/steps/animation_manager.h"
#include "level/interaction/steps/eye_catcher.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"
#include "puzzles/case_book.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 1106;
constexpr int kResultCloseUp = 5;
constexpr int kTerminalCloseUp = 12;
constexpr int kReagentsHint = 18;
constexpr int kChangerHint = 31;
constexpr int kServer = 7;  // The cassettes going into Morrow's server.
constexpr int kTerminalWakes = 9;

bool Mentions(Driver& driver, std::string_view words) {
  const std::vector<std::string> texts = driver.Texts();
  return std::ranges::any_of(texts, [&](const std::string& text) { return text.find(words) != std::string::npos; });
}

int OpenCloseUp(Solver& solver) {
  const Ref<level::ZoomShots>& open = solver.Hub().zoomShotManager->OpenedZoomShot;
  return open ? open->UniqueID : -1;
}

// The corridor's lights, the analyser's display and the sample put in are each saved by their own name as they
// happen, and stay saved in a level opened again.
TEST(Level1106, TheLightsTheDisplayAndTheSampleAreSavedByTheirNames) {
  Driver driver;
  Solver solver(driver, kLevel);
  const auto hint = [&](std::string_view name) -> const level::HintClueObjects* {
    for (const level::HintClueObjects& each : solver.Hub().baseHintManager->hintClueObjects) {
      if (each.Name == name) return &each;
    }
    return nullptr;
  };
  for (const auto& [step, flag] : {std::pair{"lights", "lighton"}, std::pair{"analyser_on", "turnondisplay"},
                                   std::pair{"sample_in", "addsample"}}) {
    SCOPED_TRACE(step);
    const level::HintClueObjects* done = hint(step);
    ASSERT_NE(done, nullptr);
    solver.PlayUntil(step, [&] { return done->IsCompleted; });
    solver.Settle();
    EXPECT_TRUE(solver.Hub().HasFlag(flag));
    solver.Reopen();
    solver.Settle();
    EXPECT_TRUE(solver.Hub().HasFlag(flag)) << "after reopening";
  }
}

// The analyser's close-up stays shut until the reagents stand in their rings; their last turn opens it, and a level
// opened again after them neither asks for them again nor opens the close-up by itself.
TEST(Level1106, TheReagentsOpenTheAnalyserOnceAndStaySet) {
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  solver.PlayUntil("the reagent cabinet", [&] { return driver.PointOn("reagent_rack.right_switch").has_value(); });
  EXPECT_NE(OpenCloseUp(solver), kResultCloseUp);
  // Four presses of a switch put its vials back: the board is unchanged, and not solved.
  solver.Run("[{tap: left_switch, times: 4, pause: 0.7}, {wait: 1.5}]");
  EXPECT_FALSE(solver.Hub().HasFlag("puzzlecompleted"));
  solver.Run("[{tap: right_switch, times: 3, pause: 0.7}, {tap: left_switch, times: 3, pause: 0.7}]");
  driver.Wait(4);  // the set vials stay 2.5 s under Solved!, then the analyser wakes
  EXPECT_TRUE(solver.Hub().HasFlag("puzzlecompleted"));
  EXPECT_TRUE(hints.GetHintClueObject(kReagentsHint)->IsCompleted);
  EXPECT_EQ(OpenCloseUp(solver), kResultCloseUp);
  // Its rotor, where Dr Lin says the sample goes, takes it as soon as the close-up is up.
  driver.Drag(*driver.PointOn("slot_sample"), Vec2(-128, -22));  // the middle of the rotor, up close
  driver.Wait(0.5f);
  EXPECT_TRUE(Mentions(driver, "The sample is in")) << "said as the rotor spins";
  driver.Wait(4);  // the rotor spins 2.5 s, then the printout comes
  EXPECT_TRUE(Mentions(driver, "prints its answer"));

  solver.Reopen();
  solver.Settle();
  EXPECT_NE(OpenCloseUp(solver), kResultCloseUp);
  EXPECT_TRUE(solver.Hub().baseHintManager->GetHintClueObject(kReagentsHint)->IsCompleted);
  solver.Solve();
}

// The changer's reset puts every cassette back where it stood and the turntable at rest, its seat beside the loading
// bay, so the way through still starts with the red cassette's step into that seat.
TEST(Level1106, TheChangerStartsAgainWithItsTurntableAtRest) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("allclue");
  solver.Settle();
  driver.Tap("changer_trigger");
  driver.Expect("the changer", [&] { return driver.PointOn("changer_tray.turn_button").has_value(); });
  Object& red = *driver.Find("changer_tray.red");
  const Vec2 start = red.position;
  solver.Run("[{drag: red, by: [150, 0], pause: 0.5}, {tap: turn_button, pause: 1.5}]");
  EXPECT_EQ(red.position, Vec2(150, 75)) << "the seat carried it round to the reader's row";
  EXPECT_FLOAT_EQ(driver.Find("changer_tray.turntable")->Angle(), 270);
  driver.Tap("changer_tray.controls.tools.reset");
  driver.Wait(1);
  EXPECT_EQ(red.position, start);
  EXPECT_FLOAT_EQ(driver.Find("changer_tray.turntable")->Angle(), 0);
  EXPECT_FALSE(solver.Hub().HasFlag("SOLVINGCOMPLETE"));
  solver.PlayUntilFlag("SOLVINGCOMPLETE");
  solver.Solve();
}

// Morrow's server shows its changer only once both of his hidden cassettes are in it, whichever comes first; the second
// records that all the clues are found. Every cassette in its bay then wakes his terminal, up close, and counts the
// changer as done; a level opened again neither opens the changer nor the terminal by itself.
TEST(Level1106, BothCassettesBringTheChangerWhichWakesTheTerminal) {
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  solver.PlayUntilFlag("Letter7");
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}]");
  // The server names what is missing from it: both cassettes, then the one still out.
  driver.Tap("server_spot");
  EXPECT_TRUE(Mentions(driver, "the green one and the red one"));
  solver.Run("[desk_drawer2_spot, {wait: 1}, red_cassette_spot, {wait: 1.5}]");
  driver.Drag("slot_red_cassette", "server_spot");
  driver.Wait(1.5f);
  EXPECT_TRUE(solver.Hub().HasFlag("bg3clue2"));
  driver.Wait(3);
  driver.Tap("server_spot");
  EXPECT_TRUE(Mentions(driver, "the green one is not in it"));
  EXPECT_FALSE(Mentions(driver, "the red one"));
  EXPECT_FALSE(solver.Hub().HasFlag("allclue"));
  EXPECT_EQ(driver.Find("changer_trigger"), nullptr) << "one cassette is not enough";

  solver.PlayUntilFlag("bg3clue1");
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("allclue"));
  EXPECT_NE(driver.Find("changer_trigger"), nullptr);

  solver.PlayUntilFlag("SOLVINGCOMPLETE");
  driver.Wait(1.5f);
  EXPECT_TRUE(hints.GetHintClueObject(kChangerHint)->IsCompleted);
  EXPECT_EQ(OpenCloseUp(solver), kTerminalCloseUp);
  solver.Settle();
  EXPECT_NE(driver.Find("terminal_zs.monitor.screen_on"), nullptr) << "the terminal wakes up close";

  solver.Reopen();
  solver.Settle();
  EXPECT_NE(OpenCloseUp(solver), kTerminalCloseUp);
  EXPECT_TRUE(solver.Hub().baseHintManager->GetHintClueObject(kChangerHint)->IsCompleted);
  EXPECT_NE(driver.Find("office.terminal.lamp_on"), nullptr);
  driver.Tap("server_spot");
  driver.Wait(1);
  EXPECT_EQ(OpenCloseUp(solver), -1) << "the changer is done";
  solver.Solve();
}

// Each step shows what it did: the corridor's lights chase the dark, the sample in the analyser prints the answer, the
// changer lights its server, and the right code shuts the keypad and lights Morrow's terminal, which it still is when
// the level opens again.
TEST(Level1106, EachStepChangesTheScene) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Settle();
  EXPECT_NE(driver.Find("corridor.darkness"), nullptr);
  solver.PlayUntilFlag("Letter2");
  solver.Settle();
  EXPECT_EQ(driver.Find("corridor.darkness"), nullptr);

  solver.PlayUntilFlag("Letter3");
  solver.Settle();
  EXPECT_EQ(OpenCloseUp(solver), kResultCloseUp);
  EXPECT_NE(driver.Find("lab.analyser.printout"), nullptr);

  solver.PlayUntilFlag("allclue");
  solver.Settle();
  EXPECT_EQ(driver.Find("office.server.lamp_on"), nullptr);
  solver.PlayUntilFlag("SOLVINGCOMPLETE");
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}]");
  EXPECT_NE(driver.Find("office.server.lamp_on"), nullptr);

  solver.PlayUntilFlag("BG3_SolvingCompleted");
  solver.Settle();
  EXPECT_EQ(OpenCloseUp(solver), -1);
  EXPECT_NE(driver.Find("office.terminal.screen_on"), nullptr);
  solver.Reopen();
  solver.Settle();
  EXPECT_NE(driver.Find("office.terminal.screen_on"), nullptr);
  solver.Solve();
}

// Once the corridor's lights are on, each of the panel's other three switches says that it is the wards' and stays
// off, and the first two still say that they are the corridor's.
TEST(Level1106, ThePanelsOtherSwitchesSayWhyTheyStayOff) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Letter2");
  solver.Settle();
  for (const char* other : {"lights_switch3_spot", "lights_switch4_spot", "lights_switch5_spot"}) {
    driver.Tap(other);
    driver.Wait(0.3f);
    EXPECT_TRUE(Mentions(driver, "the wards down the corridor")) << other;
    driver.Wait(6);
  }
  driver.Tap("lights_spot");
  driver.Wait(0.3f);
  EXPECT_TRUE(Mentions(driver, "the corridor lights"));
}

// Each of Morrow's drawers says what it holds as it opens; once the right code has shut the keypad, his terminal, with
// the file it opened, draws the eye in the office.
TEST(Level1106, TheDrawersSayWhatTheyHoldAndTheOpenedTerminalDrawsTheEye) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the office", [&] { return solver.Hub().CurrentBGIndex == 2; });
  solver.Settle();
  driver.Tap("cabinet_drawer2_spot");
  driver.Wait(1);
  EXPECT_TRUE(Mentions(driver, "A green cassette lies in it."));
  driver.Wait(5);
  driver.Tap("desk_drawer2_spot");
  driver.Wait(1);
  EXPECT_TRUE(Mentions(driver, "A red cassette lies in it."));
  solver.PlayUntilFlag("BG3_SolvingCompleted");
  solver.Settle();
  const std::vector<Object*> caught = FindByType<level::EyeCatcher>()->Caught();
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_EQ(caught[0]->name, "terminal");
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// A save from before the cabinet had its vials, with the sample already through the tray, counts them as set.
TEST(Level1106, ASaveFromBeforeTheReagentsCountsThemAsSet) {
  namespace fs = std::filesystem;
  const fs::path data = TemporaryPath("before-reagents");
  fs::create_directories(data);
  fs::copy(fs::path(TOLV_SAVES) / "1106_at_SOLVINGCOMPLETE", data, fs::copy_options::recursive);
  {
    Driver driver({.data = data});
    Solver solver(driver, kLevel);
    solver.Settle();
    EXPECT_TRUE(solver.Hub().HasFlag("puzzlecompleted"));
    EXPECT_TRUE(solver.Hub().baseHintManager->GetHintClueObject(kReagentsHint)->IsCompleted);
    solver.Solve();
  }
  fs::remove_all(data);
}

// The board of cassettes was once the analyser's tray. A game saved after it was solved there, in the lab or in
// Morrow's office, counts his two hidden cassettes as found and in the server and its changer as done; one saved after
// the terminal's code has seen the terminal wake. Each plays on to the end.
TEST(Level1106, ASaveFromWhenTheCassettesWereTheAnalysersTrayHasThemIn) {
  namespace fs = std::filesystem;
  struct Case {
    const char* save;
    bool coded;  // the terminal had taken its code
  };
  for (const Case& c : {Case{"1106_at_SOLVINGCOMPLETE", false}, Case{"1106_at_allclue", false},
                        Case{"1106_at_BG3_SolvingCompleted", true}}) {
    SCOPED_TRACE(c.save);
    const fs::path data = TemporaryPath("tray-save");
    fs::create_directories(data);
    fs::copy(fs::path(TOLV_SAVES) / c.save, data, fs::copy_options::recursive);
    {
      Driver driver({.data = data});
      Solver solver(driver, kLevel);
      solver.Settle();
      level::BaseLevelManager& hub = solver.Hub();
      EXPECT_TRUE(hub.HasFlag("bg3clue1") && hub.HasFlag("bg3clue2") && hub.HasFlag("allclue"));
      EXPECT_TRUE(hub.baseHintManager->GetHintClueObject(kChangerHint)->IsCompleted);
      for (const int step : {0, 1}) EXPECT_TRUE(hub.animationManager->FindAnimationTypes(kServer, step)->IsDone);
      EXPECT_EQ(hub.animationManager->FindAnimationTypes(kTerminalWakes, 0)->IsDone, c.coded);
      EXPECT_NE(OpenCloseUp(solver), kTerminalCloseUp);
      solver.Solve();
      EXPECT_TRUE(solver.IsCompleted());
    }
    fs::remove_all(data);
  }
}

// The bulb at every step of the laboratory, where the player stands once the step is done: the lights and the
// bell, Dr Lin, the reagents and the analyser; the office's board, drawers and cassettes, the changer, the lock and
// the plan; and, once the phone has shown the last task done, the book.
constexpr BulbRow kSample[] = {
    {"tap lab_door_spot", "lights"},
    {"tap lights_spot", "bell"},
    {"tap bell_spot", "lab"},
    {"tap lab_trigger", "lin_talk"},
    {"tap lin_spot", "reagent_rack"},
    {"reagent_rack", "sample_in"},
    {"sample_in", "result"},
    {"tap analyser_spot", "lin_after"},
    {"tap lin_spot", "office"},
    {"tap office_trigger", "board_zs"},
    {"tap board_zs_trigger", "out", nullptr, "cabinet_drawer"},
    {"out", "cabinet_drawer"},
    {"tap cabinet_drawer2_spot", "green_cassette"},
    {"tap green_cassette_spot", "green_in"},
    {"green_in", "desk_drawer"},
    {"tap desk_drawer2_spot", "red_cassette"},
    {"tap red_cassette_spot", "red_in"},
    {"red_in", "analyser_tray"},
    {"tap changer_trigger", "analyser_tray"},
    {"analyser_tray", "office_lock"},
    {"office_lock", "plan"},
    {"flag AllTaskShown", "#43"},
    {"tap book_button", "#44", nullptr, "#43"},
    {"tap book_cover", "#45", nullptr, "#43"},
};

TEST(Level1106, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1106, kSample); }

// The same, with the level dropped after each step and opened again from its files.
TEST(Level1106, TheBulbAtEveryStepShowsTheStepThatComesNextAlsoOnceReopened) {
  ExpectBulbAtEveryRow(1106, kSample, BulbWalk::kReopened);
}

// The bulb, pressed where the solver stands at each stage, leads on: up close at the analyser once its screen has been
// read out to Dr Lin, in the office once both cassettes are in to the server's changer, and once the book takes words
// to its button.
TEST(Level1106, TheBulbLeadsFromTheAnalysersScreenToDrLinAndFromTheCassettesToTheChanger) {
  const BulbStage stages[] = {
      {13, 14},  // the analyser's screen read, to Dr Lin
      {26, 12},  // both cassettes in Morrow's server, to the board of its changer
      {-1, 43},  // the book open to its words, to its button
  };
  ExpectBulbAtStages(kLevel, stages);
}

}  // namespace
}  // namespace tolv::playtest
