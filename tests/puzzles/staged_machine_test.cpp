/*
 * Tests the staged machine at two levels. MachineRules and SwapGridRules are checked as plain
 * data: the first lets stages be completed in order, the second moves numbered tokens between
 * linked points. The fixture then builds a whole machine inside a game frame and plays it from
 * fuse to button with drags, taps and held presses. Simulated time matters there, because the
 * gears and the fan run for two seconds each and the won board stays in view before the frame
 * completes.
 */
#include "puzzles/staged_machine.h"

#include <gtest/gtest.h>

#include "level/interaction/frames/game_frame.h"
#include "level/level_fixture.h"

namespace tolv::puzzles {
namespace {

using Stage = MachineRules::Stage;
using Outcome = SwapGridRules::Outcome;

TEST(MachineRules, MovesOnOnlyFromTheStageAtHand) {
  MachineRules rules;
  // The machine starts at the fuse, so a later stage is refused and leaves the stage as it was.
  EXPECT_FALSE(rules.CompleteStage(Stage::kNumbers));
  EXPECT_EQ(rules.stage, Stage::kFuse);
  for (const Stage stage : {Stage::kFuse, Stage::kNumbers, Stage::kGears, Stage::kSwap, Stage::kSymbols}) {
    EXPECT_TRUE(rules.CompleteStage(stage));
    EXPECT_FALSE(rules.CompleteStage(stage)) << "a stage is done once";
  }
  EXPECT_FALSE(rules.IsDone());
  EXPECT_TRUE(rules.CompleteStage(Stage::kButton));
  EXPECT_TRUE(rules.IsDone());
  EXPECT_FALSE(rules.CompleteStage(Stage::kDone));
}

TEST(MachineRules, DialsWrapRound) {
  // The second argument is the number of faces, so 9 of 10 turns to 0 and 3 of 4 does too.
  EXPECT_EQ(MachineRules::Turn(9, 10), 0);
  EXPECT_EQ(MachineRules::Turn(4, 10), 5);
  EXPECT_EQ(MachineRules::Turn(3, 4), 0);
}

// Two rows of three points, numbered 1 2 3 / 4 5 0; tokens 1, 2 and 4 on the points of 2, 1 and 5, the rest empty.
SwapGridRules Grid() {
  // Points are indexed from 0 and at[token] is a point's index: token 0, numbered 1, starts on
  // point 1, whose number is 2.
  SwapGridRules grid{.numbers = {1, 2, 3, 4, 5, 0}, .tokens = {1, 2, 4}, .at = {1, 0, 4}};
  // One flag per token. Move sets the flag of a token it moves, and a test clears the flags to
  // stand for the end of the movement.
  grid.moving.assign(3, false);
  // The four links run left, right, up, down, with -1 for none. Point 1 reads "0 2 -1 4": 0 to its
  // left, 2 to its right, nothing above and 4 below.
  for (const char* text : {"-1 1 -1 3", "0 2 -1 4", "1 -1 -1 5", "-1 4 0 -1", "3 5 1 -1", "4 -1 2 -1"}) {
    grid.links.push_back(*SwapGridRules::LinksOf(text));
  }
  return grid;
}

TEST(SwapGridRules, ReadsSwipesByTheirLongerSide) {
  // 50 is the shortest swipe that counts, so 49 gives no direction.
  EXPECT_EQ(SwapGridRules::WayOf({49, 0}, 50), std::nullopt);
  EXPECT_EQ(SwapGridRules::WayOf({50, 0}, 50), Way::kRight);
  EXPECT_EQ(SwapGridRules::WayOf({-60, 20}, 50), Way::kLeft);
  EXPECT_EQ(SwapGridRules::WayOf({40, 40}, 50), Way::kUp) << "a level diagonal goes up or down";
  EXPECT_EQ(SwapGridRules::WayOf({-40, -40}, 50), Way::kDown);
  EXPECT_EQ(SwapGridRules::LinksOf("0 1 2"), std::nullopt);
  // -1 is the one negative link allowed.
  EXPECT_EQ(SwapGridRules::LinksOf("0 1 2 -2"), std::nullopt);
}

TEST(SwapGridRules, MovesIntoAFreePointSwapsWithATokenAndStopsAtTheEdge) {
  SwapGridRules grid = Grid();
  ASSERT_TRUE(grid.IsSound());
  EXPECT_EQ(grid.Move(1, Way::kUp), Outcome::kNothing) << "no point above";
  int other = -1;
  EXPECT_EQ(grid.Move(0, Way::kLeft, &other), Outcome::kSwapped);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(grid.at, (std::vector<int>{0, 1, 4}));
  // Without this the two swapped tokens would still count as moving, and the grid could not be
  // solved later on.
  grid.moving.assign(3, false);
  // Token 2, numbered 4, goes from point 4 to point 3, whose number is 4. With 1 and 2 already
  // swapped, all three tokens are now home.
  EXPECT_EQ(grid.Move(2, Way::kLeft), Outcome::kMoved);
  EXPECT_EQ(grid.TokenAt(3), 2);
  EXPECT_EQ(grid.TokenAt(4), SwapGridRules::kNone);
  EXPECT_FALSE(grid.IsSolved()) << "still moving";
  grid.moving.assign(3, false);
  EXPECT_TRUE(grid.IsSolved());
}

// A token on its way would leave two tokens on one point if it were swapped with.
TEST(SwapGridRules, RefusesToSwapWithAMovingToken) {
  SwapGridRules grid = Grid();
  ASSERT_EQ(grid.Move(2, Way::kLeft), Outcome::kMoved);  // token 4 on its way to the free point of 4
  EXPECT_EQ(grid.Move(2, Way::kRight), Outcome::kNothing) << "it is moving itself";
  // Point 3 belongs to token 2 from the moment its move begins, so token 1, coming down from point
  // 0, finds it taken by a moving token.
  EXPECT_EQ(grid.Move(1, Way::kDown), Outcome::kNothing) << "token 4 is still on its way there";
  EXPECT_EQ(grid.at, (std::vector<int>{1, 0, 3}));
}

TEST(SwapGridRules, IsUnsoundWithOneWayLinksOrSharedPoints) {
  SwapGridRules grid = Grid();
  // Point 0 now names point 2 on its right, while point 2 still names point 1 on its left.
  grid.links[0][1] = 2;
  EXPECT_FALSE(grid.IsSound());
  grid = Grid();
  grid.at = {0, 0, 4};
  EXPECT_FALSE(grid.IsSound());
}

// The smallest machine: one number dial, one symbol dial, one token to move a point to the left.
class StagedMachineGame : public level::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // Codes, links and parts are matched by position, so the lists must keep their order. The
    // token starts on p1 and belongs on p0, and both dials need one turn to reach their code of 1.
    // The gauges have their pivot at the left end, so scaling them in x fills them from there.
    OpenLevel(R"(
templates:
  part: {size: [80, 80], Image: kit/ui/glow}
children:
  game:
    use: kit/templates/level/puzzle
    with: {flag: Stopped, instruction: Frame_Rules}
    children:
      .view.board:
        StagedMachine:
          completionDelay: 0
          fuse: fuse
          slot: slot
          numberClue: clue
          numberPanel: numbers
          numberDials: [numbers.n1]
          numberCode: [1]
          gears: [gear]
          gearSeconds: 2
          spark: spark
          swapPanel: swap
          points: [swap.p0, swap.p1]
          links: ["-1 1 -1 -1", "0 -1 -1 -1"]
          pointNumbers: [1, 0]
          tokens: [swap.t1]
          tokenNumbers: [1]
          tokenStarts: [1]
          symbolPanel: symbols
          door: symbols.door
          doorClue: symbols.clue
          symbolDials: [symbols.s1]
          symbolCode: [1]
          button: button
          buttonLamp: lamp
          fans: [fan]
          fanSeconds: 2
          gearGauge: gear_gauge
          fanGauge: fan_gauge
          stageHints: [h1, h2, h3, h4, h5, h6]
        children:
          slot: {use: part, at: [-400, 200]}
          fuse: {use: part, at: [-400, -200], PointerEvents: {}}
          clue: {use: part, at: [-200, 300]}
          numbers:
            children:
              n1: {use: part, at: [-200, 200], Button: {onClick: StagedMachine.TurnNumber(0)},
                   children: {digit: {size: [60, 60], Label: {text: "0", size: 40}}}}
          gear: {use: part, at: [-300, -300]}
          gear_gauge: {at: [-400, -380], size: [200, 20], pivot: [0, 0.5], Image: kit/ui/glow}
          spark: {use: part, at: [-300, -300]}
          swap:
            children:
              p0: {use: part, at: [0, 0]}
              p1: {use: part, at: [150, 0]}
              t1: {use: part, PointerEvents: {}}
          symbols:
            children:
              door: {use: part, at: [300, 300], Button: {onClick: StagedMachine.OpenDoor}}
              clue: {use: part, at: [300, 300]}
              s1: {use: part, at: [450, 300], Button: {onClick: StagedMachine.TurnSymbol(0)},
                   children: {a: {use: part}, b: {use: part}, c: {use: part}, d: {use: part}}}
          button: {use: part, at: [450, -100], PointerEvents: {}}
          lamp: {use: part, at: [450, 0]}
          fan: {use: part, at: [450, -250]}
          fan_gauge: {at: [350, -380], size: [200, 20], pivot: [0, 0.5], Image: kit/ui/glow}
          h1: {}
          h2: {}
          h3: {}
          h4: {}
          h5: {}
          h6: {}
)");
    The<level::GameFrame>("game").Open();
    Run(0.1f);
  }
  static bool Shown(std::string_view path) { return At(path).IsVisible(); }
  // A gauge's horizontal scale is the share of the run that has passed.
  static float Filled(std::string_view path) { return At(path).scale.x; }
  // Sends the down and the up separately, unlike Tap, so that a test can let time pass while the
  // button is held. The short run afterwards gives the machine time to react.
  void Press(bool down) {
    const Vec2 button = PointOf("game.board.button");
    down ? Pointer::Get().Down(1, button) : Pointer::Get().Up(1, button);
    Run(0.05f);
  }
};

// Each run of the machine shows a bar that fills as it goes and is gone when it ends: the gears', and the fan's once
// the red button is let go. A press during the fan's run empties its bar and the run starts again on letting go.
TEST_F(StagedMachineGame, ItsRunsShowABarThatFillsUntilTheyEnd) {
  Drag("game.board.fuse", "game.board.slot");
  Run(1.2f);
  // One turn takes the dial from 0 to its code of 1, which ends the number stage and starts the
  // gears.
  Tap("game.board.numbers.n1");
  Run(1);
  EXPECT_TRUE(Shown("game.board.gear_gauge"));
  EXPECT_NEAR(Filled("game.board.gear_gauge"), 0.5f, 0.1f) << "halfway through the gears' two seconds";
  Run(1.2f);
  EXPECT_FALSE(Shown("game.board.gear_gauge"));

  // The single token goes to its own point, which ends the swap stage and leads on to the symbols
  // behind the door.
  Drag("game.board.swap.t1", "game.board.swap.p0");
  Run(0.5f);
  Tap("game.board.symbols.door");
  Run(0.2f);
  Tap("game.board.symbols.s1");
  Run(0.2f);
  EXPECT_FALSE(Shown("game.board.fan_gauge")) << "nothing runs before the button is let go";

  Press(true);
  // Half the length of a run, so a fan that ran under a held button would show a half-filled bar
  // here.
  Run(1);
  EXPECT_FALSE(Shown("game.board.fan_gauge")) << "held down, the fan waits";
  Press(false);
  Run(1);
  EXPECT_TRUE(Shown("game.board.fan_gauge"));
  EXPECT_NEAR(Filled("game.board.fan_gauge"), 0.5f, 0.1f);
  Press(true);
  EXPECT_FALSE(Shown("game.board.fan_gauge")) << "a press stops the run";
  Press(false);
  // One second had passed before the second press. Had the run gone on from there, 1.5 s more
  // would have ended it; started afresh, it still has about half a second left.
  Run(1.5f);
  EXPECT_TRUE(Shown("game.board.fan_gauge"));
  EXPECT_FALSE(The<level::GameFrame>("game").isCompleted) << "the run started again";
  Run(1);
  EXPECT_FALSE(Shown("game.board.fan_gauge"));
  // The fan has stopped, but the frame completes only after the solved board's moment in view,
  // even with completionDelay 0.
  Run(2);
  EXPECT_TRUE(The<level::GameFrame>("game").isCompleted);
}

}  // namespace
}  // namespace tolv::puzzles
