#include "level/core/economy/tolv_game_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/interaction/frames/solving_manager.h"
#include "level/level_fixture.h"

namespace tolv::level {
namespace {

class NumberLockTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel(R"(
children:
  prize: {active: false}
  pad: {at: [0, 400], Row: {fit: true, spacing: 6}, Symbols: {code: "000", size: 28, tile: "#f4eed8"}}
  safe: {use: kit/templates/level/number_lock, with: {code: "091", clues: 2, dim: true, flag: Open, settled: [prize.Show],
                                                     readout: pad}}
)");
  }
  static BaseNumberSolving& Lock() { return The<BaseNumberSolving>("safe"); }
  void SeeClues() {
    Lock().ClueViewed(0);
    Lock().ClueViewed(1);
    Run(0.1f);
  }
  void Dial() {
    Tap("wheel2.down");
    Tap("wheel3.up");
  }
};

// While it waits for a clue the lock already says its rule and offers How to play, the hint and the reset, from its
// first opening; only the skip waits with the wheels.
TEST_F(NumberLockTest, WheelsWaitForEveryClueAndCluesAreSaved) {
  const auto rulesShown = [&] {
    return At("safe.instruction.words").IsVisible() && !TextOf("safe.instruction.words").empty() &&
           At("safe.tools.rules").IsVisible() && At("safe.tools.help").IsVisible() &&
           At("safe.tools.reset").IsVisible();
  };
  EXPECT_TRUE(rulesShown());
  const auto tools = [&] {
    std::vector<Vec2> places;
    for (const char* tool : {"rules", "help", "reset"})
      places.push_back(At(std::string("safe.tools.") + tool).WorldBounds().Center());
    return places;
  };
  const std::vector<Vec2> before = tools();
  for (const int clue : {0, 0, 7}) Lock().ClueViewed(clue);
  Dial();
  EXPECT_FALSE(Lock().CheckShowLock());
  EXPECT_TRUE(rulesShown());
  EXPECT_FALSE(At("safe.skip").IsVisible());
  Reopen();
  Lock().ClueViewed(1);
  Dial();
  EXPECT_TRUE(Lock().CheckShowLock());
  EXPECT_TRUE(At("safe.skip").IsVisible());
  EXPECT_TRUE(rulesShown());
  Run(0.1f);
  EXPECT_EQ(tools(), before) << "the skip joins below the tools that stand, and moves none of them";
}

// A lock that is still waiting for a clue reads as locked: its wheels' buttons are faint, and come up whole with the
// last clue, also in a reopened level that has them all.
TEST_F(NumberLockTest, TheWheelsAreFaintUntilEveryClueIsSeen) {
  const auto faint = [&] { return At("wheel2.down").alpha < 1 && At("wheel3.up").alpha < 1; };
  EXPECT_TRUE(faint());
  Lock().ClueViewed(0);
  EXPECT_TRUE(faint());
  Lock().ClueViewed(1);
  EXPECT_FALSE(faint());
  EXPECT_EQ(At("wheel1.up").alpha, 1);
  Reopen();
  EXPECT_FALSE(faint());
}

// A player taps the wheel itself as often as its arrows: that turns it on, once the clues are in.
TEST_F(NumberLockTest, ATapOnAWheelsWindowTurnsItOn) {
  Tap("wheel2.down");
  Tap("wheel3.drum");
  EXPECT_FALSE(Lock().CheckShowLock());
  SeeClues();
  Tap("wheel2.down");
  Tap("wheel3.drum");
  EXPECT_TRUE(Lock().CheckShowLock());
}

TEST_F(NumberLockTest, OnlyTheCodeOpensItAndQuittingAtOnceLosesNothing) {
  SeeClues();
  Tap("try_code");
  EXPECT_FALSE(Lock().IsCompleted);
  Dial();
  Tap("try_code");
  EXPECT_FALSE(At("prize").IsActive());
  Reopen();
  EXPECT_TRUE(At("prize").IsActive());
  EXPECT_FALSE(At("safe.skip").IsVisible());
}

// The lock as the room draws it shows the wheels' first symbols until it opens, and its code from then on, also in a
// reopened level.
TEST_F(NumberLockTest, TheRoomsDrawingOfTheLockKeepsItsCodeOnceOpen) {
  const auto drawn = [] {
    std::string code;
    for (const Label* digit : At("pad").FindAllBelow<Label>()) code += digit->PlainText();
    return code;
  };
  EXPECT_EQ(drawn(), "000");
  SeeClues();
  Dial();
  EXPECT_EQ(drawn(), "000");
  Tap("try_code");
  Run(1.5f);
  EXPECT_EQ(drawn(), "091");
  Reopen();
  EXPECT_EQ(drawn(), "091");
}

TEST_F(NumberLockTest, ASkipCompletesOnce) {
  SeeClues();
  int completions = 0;
  Lock().OnCompleted.Add(this, [&] { ++completions; });
  Tap("safe.skip");
  Lock().AutoSolveSolving();
  Run(3);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Hub().IsBlocked());
}

TEST_F(NumberLockTest, ThePaidHintPausesAndLeavesTheAutoSolveButton) {
  SeeClues();
  SolvingManager& frame = The<SolvingManager>("safe");
  frame.ShowSolvingPaidHint();
  Run(0.4f);
  EXPECT_TRUE(frame.IsPaused());
  EXPECT_TRUE(At("solution_page").IsVisible());
  Tap("solving_hints.close");
  EXPECT_FALSE(frame.IsPaused());
  Reopen();
  Tap("auto_solve");
  Run(1.1f);
  EXPECT_TRUE(At("prize").IsActive());
}

TEST_F(NumberLockTest, TheRulesAndThePaidHintComeUnderTheirOwnHeadings) {
  SeeClues();
  SolvingManager& frame = The<SolvingManager>("safe");
  Tap("safe.rules");
  Run(0.4f);
  EXPECT_TRUE(At("rules_page").IsVisible());
  EXPECT_EQ(TextOf("solving_hints.title"), "How to play");
  Tap("solving_hints.close");
  frame.ShowSolvingPaidHint();
  Run(0.4f);
  EXPECT_EQ(TextOf("solving_hints.title"), "Hint");
}

TEST_F(NumberLockTest, ShownAgainAndAgainItHearsEachPauseOnce) {
  SeeClues();
  int stops = 0;
  The<SolvingManager>("safe").onStop.Add(this, [&] { ++stops; });
  for (int time = 0; time < 3; ++time) {
    At("safe").Hide();
    At("safe").Show();
    Tap("safe.reset");
  }
  Container().GameManager->OnSolvingStop.Raise();
  EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace tolv::level
