#include <gtest/gtest.h>

#include "level/interaction/frames/game_frame.h"
#include "level/level_fixture.h"
#include "puzzles/shooting_gallery.h"
#include "puzzles/symbol_dial.h"

namespace tolv::puzzles {
namespace {

using Stop = SymbolDialRules::Stop;

// The Shortest Way's dial: twelve symbols clockwise from the top, and the six colours its lamps ask for.
SymbolDialRules Dial() { return {.colours = {1, 4, 2, 5, 3, 6, 4, 1, 5, 2, 6, 3}, .order = {3, 6, 1, 2, 5, 4}}; }

TEST(SymbolDialRules, SixRightStopsInARowSolveIt) {
  SymbolDialRules rules = Dial();
  const std::pair<int, int> turns[] = {{-1, 1}, {-1, 1}, {1, 2}, {1, 2}, {1, 1}, {1, 3}};
  for (const auto& [direction, steps] : turns) {
    EXPECT_FALSE(rules.IsSolved());
    rules.Turn(direction, steps);
    EXPECT_NE(rules.Check(), Stop::kWrong);
  }
  EXPECT_TRUE(rules.IsSolved());
}

TEST(SymbolDialRules, AWrongStopAfterFiveRightOnesPutsEveryLampOut) {
  SymbolDialRules rules = Dial();
  for (const auto& [direction, steps] : {std::pair{-1, 1}, {-1, 1}, {1, 2}, {1, 2}, {1, 1}}) {
    rules.Turn(direction, steps);
    rules.Check();
  }
  ASSERT_EQ(rules.lit, 5);
  rules.Turn(1, 7);  // Onto 10, white, where amber was wanted.
  EXPECT_EQ(rules.at, 10);
  EXPECT_EQ(rules.Check(), Stop::kWrong);
  EXPECT_EQ(rules.lit, 0);
  // The next stop is judged against the first colour again; no step at all judges the same symbol again.
  rules.Turn(1, 1);
  EXPECT_EQ(rules.Check(), Stop::kRight);
  rules.Turn(1, 0);
  EXPECT_EQ(rules.Check(), Stop::kWrong);
}

TEST(GalleryRules, EightToysDownWinOnlyOnceTheLastHasFallen) {
  GalleryRules rules;
  for (int toy = 0; toy < 7; ++toy) {
    ASSERT_TRUE(rules.Shoot(toy));
    EXPECT_FALSE(rules.Shoot(9)) << "a shot while one is in flight or falling is not taken";
    rules.Down();
  }
  EXPECT_FALSE(rules.IsSolved());
  EXPECT_FALSE(rules.Shoot(3)) << "a toy that is down is not shot again";
  ASSERT_TRUE(rules.Shoot(7));
  EXPECT_FALSE(rules.IsSolved()) << "still falling";
  rules.Down();
  EXPECT_TRUE(rules.IsSolved());
  EXPECT_FALSE(rules.Shoot(8));
}

// The tally under the trainer's screen counts each target hit, and starts again at a reset; the gun turns to face
// each target it shoots.
class GalleryTally : public level::LevelFixture {};

TEST_F(GalleryTally, CountsEachHitOfThoseNeeded) {
  OpenLevel(R"(
children:
  game:
    use: kit/templates/level/puzzle
    with: {flag: Won, instruction: Frame_Rules}
    children:
      .view.board:
        ShootingGallery: {toys: [t0, t1], mover: belt, gun: gun, bullet: bullet, counter: tally, needed: 2,
                          fallSeconds: 0.3}
        children:
          belt:
            children:
              t0: {at: [-200, 100], size: 100, Button: {onClick: ShootingGallery.Shoot(0)}}
              t1: {at: [200, 100], size: 100, Button: {onClick: ShootingGallery.Shoot(1)}}
          bullet: {at: [0, -200], size: 20, active: false}
          gun: {at: [0, -100], size: 40, angle: 90}
          tally: {at: [0, -300], size: [200, 50], Label: {text: "-"}}
)");
  The<level::GameFrame>("game").Open();
  Run(0.5f);
  EXPECT_EQ(TextOf("game.view.board.tally"), "0 / 2");
  Tap("game.view.board.belt.t0");
  Run(1);
  EXPECT_EQ(TextOf("game.view.board.tally"), "1 / 2");
  // t0 stands up and to the left of the gun: 200 across, 200 up.
  EXPECT_NEAR(At("game.view.board.gun").angle, 135, 0.5);
  Tap("game.view.board.belt.t1");
  Run(0.1f);
  EXPECT_NEAR(At("game.view.board.gun").angle, 45, 0.5);
}

// A target on the top row falls past those of the row below: it fades as it falls, rather than lie over one of them.
TEST_F(GalleryTally, AFellTargetFadesAsItFallsPastTheRowBelow) {
  OpenLevel(R"(
children:
  game:
    use: kit/templates/level/puzzle
    with: {flag: Won, instruction: Frame_Rules}
    children:
      .view.board:
        ShootingGallery: {toys: [t0, t1], mover: belt, gun: gun, bullet: bullet, needed: 2, fallSeconds: 0.6}
        children:
          belt:
            children:
              t0: {at: [-200, 100], size: 100, Button: {onClick: ShootingGallery.Shoot(0)}}
              t1: {at: [-200, -100], size: 100, Button: {onClick: ShootingGallery.Shoot(1)}}
          bullet: {at: [0, -200], size: 20, active: false}
          gun: {at: [0, -100], size: 40, angle: 90}
)");
  The<level::GameFrame>("game").Open();
  Run(0.5f);
  Tap("game.view.board.belt.t0");
  Run(0.2f + 0.3f);
  const Object& falling = At("game.view.board.t0");
  EXPECT_TRUE(falling.IsActive());
  EXPECT_LT(falling.alpha, 0.7f) << "half way down, over the row below";
  EXPECT_FLOAT_EQ(At("game.view.board.belt.t1").alpha, 1);
}

}  // namespace
}  // namespace tolv::puzzles
