/*
 * Tests a drive against a countdown, with cars coming down lanes -1, 0 and 1. The rules report
 * kCarDue and the caller answers with Send; a car that goes by brings the next kCarDue, and one
 * that hits brings kCrash and the full countdown again. The plain tests play the caller by hand,
 * while the LaneDriveGame tests open a level and check the LaneDrive in it through taps, swipes
 * and the digits on show.
 */
#include <gtest/gtest.h>

#include "puzzles/lane_drive.h"

#include "level/interaction/frames/game_frame.h"
#include "level/level_fixture.h"

namespace tolv::puzzles {
namespace {

using Event = LaneDriveRules::Event;

// Steps until something happens, or the time is up.
Event StepUntilEvent(LaneDriveRules& rules, float most, float step = 0.1f) {
  // Time passes in whole steps, so an event can be found up to a step late. That is why a car due
  // at 2 seconds is given 2.1.
  for (float t = 0; t < most; t += step) {
    if (const Event event = rules.Step(step); event != Event::kNone) return event;
  }
  return Event::kNone;
}

TEST(LaneDriveRules, SteersOneLaneAtATimeWithinTheRoadAndFromWhereTheCarIs) {
  LaneDriveRules rules;
  EXPECT_TRUE(rules.Steer(-1));
  // The lane counts as taken from the moment of steering, so this is refused although no step has
  // moved the car yet.
  EXPECT_FALSE(rules.Steer(-1)) << "already in the left lane";
  rules.Step(0.25f);
  EXPECT_NEAR(rules.Across(), -0.5f, 0.01f);
  EXPECT_TRUE(rules.Steer(1)) << "back, from halfway";
  // A change takes half a second whatever its length: from -0.5 to 0, half the time covers half
  // the way and leaves the car at -0.25.
  rules.Step(0.25f);
  EXPECT_NEAR(rules.Across(), -0.25f, 0.01f);
  rules.Step(0.3f);
  EXPECT_FLOAT_EQ(rules.Across(), 0);
  EXPECT_FALSE(rules.Changing());
  EXPECT_FALSE(rules.Steer(0));
}

TEST(LaneDriveRules, ACrashRestoresTheWholeCountdownAndTheFirstCarComesTwoSecondsLater) {
  LaneDriveRules rules(30);
  EXPECT_FLOAT_EQ(rules.Left(), 30);
  ASSERT_EQ(StepUntilEvent(rules, 2.1f), Event::kCarDue);
  EXPECT_NEAR(rules.Left(), 28, 0.11f);
  // The next car comes as soon as one is past.
  rules.Send(1);
  ASSERT_EQ(StepUntilEvent(rules, 3), Event::kCarDue);
  EXPECT_EQ(rules.Lane(), 0) << "it drove by in its own lane";
  // Late in the countdown, one down the driver's lane.
  StepUntilEvent(rules, 20);
  rules.Send(0);
  ASSERT_EQ(StepUntilEvent(rules, 3), Event::kCrash);
  EXPECT_FLOAT_EQ(rules.Left(), 30);
  EXPECT_EQ(rules.Lane(), 0);
  EXPECT_TRUE(std::ranges::none_of(rules.Cars(), &LaneDriveRules::Oncoming::active));
  // The wait for the first car starts again at the crash: nothing by 1.9 seconds, a car within 0.3
  // more.
  EXPECT_EQ(StepUntilEvent(rules, 1.9f), Event::kNone);
  EXPECT_EQ(StepUntilEvent(rules, 0.3f), Event::kCarDue);
}

TEST(LaneDriveRules, ACarInTheNextLaneGoesByAndAChangeOutOfItsWayIsInTime) {
  LaneDriveRules rules;
  StepUntilEvent(rules, 2.1f);
  rules.Send(0);
  // After 1.5 seconds the car sent down the driver's lane has still not arrived. The kCarDue that
  // follows the change of lane, in place of a kCrash, shows that it went by.
  rules.Step(1.5f);
  EXPECT_TRUE(rules.Steer(1));
  EXPECT_EQ(StepUntilEvent(rules, 2), Event::kCarDue);
}

TEST(LaneDriveRules, IsWonOnceAtTheFirstStepBelowZero) {
  LaneDriveRules rules(3);
  // Puts the first car far beyond the three-second countdown, so that no kCarDue comes between.
  // Reset then starts the run over with that wait.
  rules.firstCarSeconds = 100;
  rules.Reset();
  // 2.5, 0.5 and 0.25 are exact in binary, so the countdown really does stand at 0 after the
  // second step.
  EXPECT_EQ(rules.Step(2.5f), Event::kNone);
  EXPECT_EQ(rules.Step(0.5f), Event::kNone) << "exactly at zero";
  EXPECT_EQ(rules.Step(0.25f), Event::kWon);
  EXPECT_TRUE(rules.Won());
  EXPECT_FLOAT_EQ(rules.Left(), 0);
  EXPECT_EQ(rules.Step(1), Event::kNone);
  EXPECT_FALSE(rules.Steer(1));
}

class LaneDriveGame : public level::LevelFixture {
 protected:
  void Open(float seconds) {
    // fmt::format turns doubled braces into single ones; the one plain pair takes the seconds.
    OpenLevel(fmt::format(R"(
children:
  game:
    use: kit/templates/level/mini_game
    with: {{flag: Arrived, instruction: Frame_Rules}}
    children:
      .view.board:
        LaneDrive:
          seconds: {}
          car: car
          carPictures: [kit/ui/glow, kit/ui/glow, kit/ui/glow]
          laneX: [-300, 0, 300]
          oncoming: [o1, o2, o3]
          oncomingPictures: [kit/ui/glow, kit/ui/glow, kit/ui/glow]
          starts: [[-40, 200], [0, 200], [40, 200]]
          ends: [[-300, -300], [0, -300], [300, -300]]
          lamps: [left, right]
          lampSides: [0, 1]
          lampStarts: [[-100, 200], [100, 200]]
          lampEnds: [[-600, -300], [600, -300]]
          digits: [kit/ui/glow, kit/ui/glow, kit/ui/glow, kit/ui/glow, kit/ui/glow, kit/ui/glow, kit/ui/glow,
                   kit/ui/glow, kit/ui/glow, kit/ui/glow]
          digit: {{size: [60, 100], Image: kit/ui/glow}}
          timer: timer
          digitSpacing: 70
        children:
          o1: {{size: 100, Image: kit/ui/glow}}
          o2: {{size: 100, Image: kit/ui/glow}}
          o3: {{size: 100, Image: kit/ui/glow}}
          left: {{size: 50}}
          right: {{size: 50}}
          car: {{at: [0, -300], size: [300, 200], Image: kit/ui/glow, PointerEvents: {{}}}}
          timer: {{at: [500, 300]}}
)",
                          seconds));
    completions_ = 0;
    Game().onCompleted.Add(this, [this] { ++completions_; });
    Game().Open();
    Run(0.1f);
  }
  static level::GameFrame& Game() { return The<level::GameFrame>("game"); }
  static LaneDrive& Drive() { return The<LaneDrive>("game.board"); }
  static std::vector<float> Digits() {
    std::vector<float> at;
    for (const Object* digit : At("game.board.timer").Children()) {
      if (!digit->IsBeingDestroyed()) at.push_back(digit->position.x);
    }
    return at;
  }
  int completions_ = 0;
};

TEST_F(LaneDriveGame, ATapSteersLeftAndASwipeRightGoesRight) {
  Open(30);
  Tap("game.board.car");
  EXPECT_EQ(Drive().Rules().Lane(), -1);
  Touch(PointOf("game.board.car"), PointOf("game.board.car") + Vec2(150, 0));
  EXPECT_EQ(Drive().Rules().Lane(), 0);
  Run(0.6f);
  EXPECT_NEAR(At("game.board.car").position.x, 0, 1);
}

// The countdown's digits stand centred, and those that are being replaced are not counted.
TEST_F(LaneDriveGame, ShowsTheCountdownInItsLiveDigitsAndIsWonOnce) {
  Open(10.5f);
  // 10.5 less the 0.1 run in Open is 10.4, shown as 10: two digits 70 apart, so 35 to either side
  // of the middle. After 0.45 more, 9.95 is shown rounded down as 9, and its single digit stands
  // at 0.
  EXPECT_EQ(Digits(), (std::vector<float>{35, -35}));
  Run(0.45f);
  EXPECT_EQ(Digits(), (std::vector<float>{0}));
  Drive().SkipLevel();
  Run(2);
  EXPECT_EQ(completions_, 1);
  EXPECT_TRUE(Hub().HasFlag("Arrived"));
}

}  // namespace
}  // namespace tolv::puzzles
