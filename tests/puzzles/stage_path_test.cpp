/*
 * Tests the rules of several small stage puzzles directly, without a level: reels, hidden symbols,
 * linked lights and a knight's tour. They share no state; a test fills in a rules struct, prepares
 * it where needed with Deal, CoverAll, Shuffle or Start, then makes moves and reads the fields.
 * The random ones use fixed seeds, so a failure repeats.
 */
#include "puzzles/stage_path.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tolv::puzzles {
namespace {

using Pick = StagePathRules::HiddenOrder::Pick;

TEST(StagePathRules, ReelsTurnForwardAndWrapRound) {
  StagePathRules::Reels reels{.at = {3, 0}, .wins = {1, 0}, .faces = 4};
  EXPECT_FALSE(reels.IsSolved());
  reels.Turn(0);
  EXPECT_EQ(reels.at[0], 0);
  reels.Turn(0);
  EXPECT_TRUE(reels.IsSolved());
}

// However the reels fall, the first station is never dealt already solved, which nothing would then judge.
TEST(StagePathRules, ReelsAreNeverDealtOnTheirSymbols) {
  engine::Random random(5);
  for (int deal = 0; deal < 64; ++deal) {
    // With two reels of two faces, one even deal in four would land on the winning {1, 0}, so 64
    // deals make a missing guard show.
    StagePathRules::Reels reels{.wins = {1, 0}, .faces = 2};
    reels.Deal(random, 2);
    ASSERT_EQ(reels.at.size(), 2u);
    EXPECT_FALSE(reels.IsSolved()) << "deal " << deal;
    EXPECT_TRUE(std::ranges::all_of(reels.at, [](int face) { return face == 0 || face == 1; }));
  }
}

TEST(StagePathRules, AWrongSymbolCoversThemAllAndTheSearchStartsOver) {
  // order[place] is the number hidden there, so the right sequence is place 1, then 2, then 0.
  StagePathRules::HiddenOrder order{.order = {2, 0, 1}};
  order.CoverAll();
  EXPECT_EQ(order.Uncover(1), Pick::kRight);
  EXPECT_EQ(order.Uncover(1), Pick::kRefused) << "already open";
  EXPECT_EQ(order.Uncover(0), Pick::kWrong);
  EXPECT_EQ(order.next, 0);
  EXPECT_TRUE(std::ranges::none_of(order.open, std::identity()));
  for (const size_t place : {1u, 2u, 0u}) EXPECT_EQ(order.Uncover(place), Pick::kRight);
  EXPECT_TRUE(order.IsSolved());
  EXPECT_EQ(order.Uncover(5), Pick::kRefused);
}

TEST(StagePathRules, ShufflingKeepsEveryNumberOnce) {
  StagePathRules::HiddenOrder order{.order = {0, 1, 2, 3}};
  engine::Random random(11);
  order.Shuffle(random);
  std::vector<int> sorted = order.order;
  std::ranges::sort(sorted);
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(order.next, 0);
}

// A light toggles those it is linked with, and only those.
TEST(StagePathRules, LightsToggleTheirLinks) {
  StagePathRules::Lights lights{.links = {{0, 1}, {1}, {0}}, .on = {false, false, false}};
  // Light 0 toggles itself and light 1; light 2 then toggles light 0 back and stays off itself.
  lights.Tap(0);
  EXPECT_EQ(lights.on, (std::vector<bool>{true, true, false}));
  lights.Tap(2);
  EXPECT_EQ(lights.on, (std::vector<bool>{false, true, false})) << "the third is not linked to itself";
  EXPECT_FALSE(lights.IsSolved());
}

TEST(StagePathRules, TheKnightMovesOnlyAKnightsMoveAndASecondVisitUndoesTheFirst) {
  // Four columns and 12 squares make three rows. From square 0 the knight reaches 9 (two down, one
  // right) and 6 (one down, two right).
  StagePathRules::Knight knight{.columns = 4, .squares = 12, .start = 0};
  knight.Start();
  EXPECT_EQ(knight.Moves(0), (std::vector<int>{9, 6}));
  EXPECT_FALSE(knight.CanMoveTo(1));
  ASSERT_TRUE(knight.CanMoveTo(6));
  knight.MoveTo(6);
  EXPECT_TRUE(knight.visited[6]);
  // Start had marked square 0 as visited, so coming back clears that mark.
  knight.MoveTo(0);
  EXPECT_FALSE(knight.visited[0]) << "the start square, visited twice";
  EXPECT_FALSE(knight.IsSolved());
  knight.visited.assign(12, true);
  EXPECT_TRUE(knight.IsSolved());
}

}  // namespace
}  // namespace tolv::puzzles
