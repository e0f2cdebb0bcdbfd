/*
 * Checks a sliding puzzle first as bare rules on maps of text, then as a board in a level that is
 * opened and swiped. Cells are numbered row by row from the top left, and pieces in the order in
 * which the map lists them. In the level tests a swipe passes through the board to its rules, and
 * the tests read back the cells, the chain, the flag and the number of completions.
 */
#include <gtest/gtest.h>

#include "puzzles/wheel_path.h"

#include "level/interaction/frames/game_frame.h"
#include "level/level_fixture.h"

namespace tolv::puzzles {
namespace {

TEST(WheelPathRules, SlidesOnePlaceIntoFreePlacesOnly) {
  // Piece 0 lies in cell 3, piece 1 in cell 4 and piece 2 in cell 5. Only piece 2 has free
  // neighbours, cells 1 and 6.
  WheelPathRules rules({"S.#w", "wo.E"});
  ASSERT_TRUE(rules.IsSound());
  ASSERT_EQ(rules.Pieces(), 3u);
  EXPECT_FALSE(rules.Move(0, Way::kLeft)) << "onto a place that takes nothing";
  EXPECT_FALSE(rules.Move(1, Way::kUp)) << "onto the start";
  EXPECT_FALSE(rules.Move(0, Way::kRight)) << "past the edge";
  EXPECT_FALSE(rules.Move(0, Way::kDown)) << "onto the end";
  EXPECT_FALSE(rules.Move(1, Way::kRight)) << "onto another piece";
  EXPECT_TRUE(rules.Move(2, Way::kRight));
  EXPECT_EQ(rules.CellOf(2), 6);
}

// The chain runs across sides through wheels only; the start needs none, and a plain piece or a gap breaks it.
TEST(WheelPathRules, IsWholeOnlyThroughWheelsFromTheStartToTheEnd) {
  struct Case {
    std::vector<std::string> map;
    std::vector<int> path;
  };
  const Case cases[] = {
      {{"SwwE"}, {0, 1, 2, 3}},
      {{"SwoE"}, {}},
      {{"Sw.E"}, {}},
      {{"Sw..", ".w.E", "..w."}, {}},  // corners do not touch
      {{"Sw..", ".wwE"}, {0, 1, 5, 6, 7}},
      {{"S.", "wE"}, {0, 2, 3}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(WheelPathRules(test.map).Path(), test.path) << test.map[0];
  }
}

class WheelPathGame : public level::LevelFixture {
 protected:
  void Open() {
    OpenLevel(R"(
children:
  game:
    use: kit/templates/level/puzzle
    with: {flag: Turning, instruction: Frame_Rules}
    children:
      .view.board:
        WheelPath: {map: ["S.E", "w.w"], pieces: [a, b], pitch: 200, swipeAtLeast: 40, cells: cells, place: {size: 10}}
        children:
          cells: {}
          a: {size: 150, PointerEvents: {}}
          b: {size: 150, PointerEvents: {}}
)");
    completions_ = 0;
    Game().onCompleted.Add(this, [this] { ++completions_; });
    Game().Open();
    Run(0.1f);
  }
  static level::GameFrame& Game() { return The<level::GameFrame>("game"); }
  static const WheelPathRules& Rules() { return The<WheelPath>("game.board").Rules(); }
  void Swipe(std::string_view piece, Vec2 by) { Touch(PointOf(piece), PointOf(piece) + by); }
  int completions_ = 0;
};

TEST_F(WheelPathGame, AShortSwipeMovesNothingAndTheChainTurnsItsWheelsAndCompletesOnce) {
  Open();
  Swipe("game.board.a", {0, 30});
  Run(1);
  EXPECT_EQ(Rules().CellOf(0), 3);
  // About 42 long, so above swipeAtLeast although neither part is. Taken as a move to the right,
  // it would bring a into the free cell 4.
  Swipe("game.board.a", {30, 30});
  Run(0.7f);
  EXPECT_EQ(Rules().CellOf(0), 0 + 3) << "as steep as wide goes up, and the start takes nothing";
  Swipe("game.board.a", {120, 0});
  Run(0.7f);
  EXPECT_TRUE(Rules().Path().empty());
  // From cell 4 up into cell 1, the gap between S and E; y grows upward.
  Swipe("game.board.a", {0, 120});
  Run(0.7f);
  EXPECT_EQ(Rules().Path(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(Hub().HasFlag("Turning"));
  const float angle = At("game.board.a").angle;
  Run(0.6f);
  EXPECT_NE(At("game.board.a").angle, angle) << "the wheels turn";
  // Cell 4 is free again since a left it, so only the solved state holds b in cell 5.
  Swipe("game.board.b", {-120, 0});
  Run(2);
  EXPECT_EQ(Rules().CellOf(1), 5) << "a solved board takes no more moves";
  EXPECT_EQ(completions_, 1);
}

}  // namespace
}  // namespace tolv::puzzles
