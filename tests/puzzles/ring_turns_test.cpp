/*
 * Tests the ring puzzle's rules on one small board, without a level. Turn moves blocks between
 * places, IsSolved compares the kinds lying there with the wanted ones, and IsSound judges whether
 * a board can be played at all.
 */
#include <gtest/gtest.h>

#include "puzzles/ring_turns.h"

namespace tolv::puzzles {
namespace {

// Two rings of four round a square each, sharing the places 1 and 2 (a domino of two squares).
RingTurnRules Domino() {
  RingTurnRules rules;
  // A ring lists its places in turning order, and at[place] is the block lying there. Kinds are
  // indexed by block, wanted by place.
  rules.rings = {{0, 1, 2, 3}, {1, 4, 5, 2}};
  rules.kinds = "abcdef";
  rules.wanted = "abcdef";
  rules.at = {0, 1, 2, 3, 4, 5};
  return rules;
}

TEST(RingTurnRules, ATurnMovesEveryBlockOfItsRingOnePlaceOnAndAsManyTurnsAsPlacesRestoreIt) {
  RingTurnRules rules = Domino();
  ASSERT_TRUE(rules.IsSound());
  rules.Turn(0);
  EXPECT_EQ(rules.at, (std::vector<int>{3, 0, 1, 2, 4, 5})) << "the last place's block goes to the first";
  EXPECT_FALSE(rules.IsSolved());
  for (int turn = 1; turn < 4; ++turn) rules.Turn(0);
  EXPECT_TRUE(rules.IsSolved());
}

TEST(RingTurnRules, APlaceTwoRingsShareMovesWithWhicheverTurns) {
  RingTurnRules rules = Domino();
  rules.Turn(1);
  // Ring 1 runs 1, 4, 5, 2, so block 1 goes to place 4, 4 to 5, 5 to 2, and block 2 comes round to
  // place 1.
  EXPECT_EQ(rules.at, (std::vector<int>{0, 2, 5, 3, 1, 4}));
  rules.Turn(0);
  EXPECT_EQ(rules.at, (std::vector<int>{3, 0, 2, 5, 1, 4})) << "the block the second ring brought moves on";
}

TEST(RingTurnRules, KindsThatRepeatAreSolvedByAnyBlockOfTheKindAndDotsWantNothing) {
  RingTurnRules rules = Domino();
  rules.kinds = "ababcc";
  rules.wanted = "ab..cc";
  rules.at = {2, 3, 0, 1, 4, 5};
  EXPECT_TRUE(rules.IsSound());
  EXPECT_TRUE(rules.IsSolved());
  // This brings block 0, an 'a', from place 2 to place 1, which wants a 'b'.
  rules.Turn(1);
  EXPECT_FALSE(rules.IsSolved());
  rules.at = rules.Solution();
  EXPECT_TRUE(rules.IsSolved()) << "a skip's layout";
}

TEST(RingTurnRules, BoardsThatCannotBePlayedAreUnsound) {
  // Makes one change to a sound board, so a refusal can be put down to that change.
  const auto with = [](auto change) {
    RingTurnRules rules = Domino();
    change(rules);
    return rules.IsSound();
  };
  EXPECT_FALSE(with([](RingTurnRules& r) { r.rings.push_back({0, 9}); })) << "a place the board lacks";
  EXPECT_FALSE(with([](RingTurnRules& r) { r.rings.push_back({0, 1, 0}); })) << "a place twice in a ring";
  EXPECT_FALSE(with([](RingTurnRules& r) { r.rings.push_back({4}); })) << "a ring of one";
  EXPECT_FALSE(with([](RingTurnRules& r) { r.at[5] = 0; })) << "a block on two places";
  EXPECT_FALSE(with([](RingTurnRules& r) { r.wanted = "abcdeg"; })) << "a kind no block has";
  EXPECT_FALSE(with([](RingTurnRules& r) { r.wanted = "abc"; }));
}

}  // namespace
}  // namespace tolv::puzzles
