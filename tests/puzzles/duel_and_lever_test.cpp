#include <gtest/gtest.h>

#include <algorithm>

#include "puzzles/card_duel.h"
#include "puzzles/lever_sequence.h"

namespace tolv::puzzles {
namespace {

TEST(CardDuelRules, DealsDistinctCardsAndTheHigherRankTakesTheTrick) {
  CardDuelRules rules({5, 9, 9, 2, 13, 7}, 3);
  rules.Deal();
  ASSERT_EQ(rules.player.size(), 3u);
  ASSERT_EQ(rules.dealer.size(), 3u);
  std::vector<int> all = rules.player;
  all.insert(all.end(), rules.dealer.begin(), rules.dealer.end());
  std::ranges::sort(all);
  EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4, 5}));

  // Each hand as it stands: the player 5, 9, 2 against 9, 13, 7.
  rules.player = {0, 1, 3};
  rules.dealer = {2, 4, 5};
  EXPECT_EQ(rules.Play(1, 0), CardDuelRules::Trick::kEven);    // 9 and 9: nobody's
  EXPECT_EQ(rules.Play(0, 1), CardDuelRules::Trick::kDealer);  // 5 and 7
  EXPECT_FALSE(rules.IsDecided());
  EXPECT_EQ(rules.Play(0, 0), CardDuelRules::Trick::kDealer);  // 2 and 13
  EXPECT_TRUE(rules.IsDecided());
  EXPECT_FALSE(rules.HasWon());
}

TEST(CardDuelRules, ADrawnHandIsLost) {
  CardDuelRules rules({3, 8, 6, 4}, 2);
  rules.player = {1, 0};  // 8, 3
  rules.dealer = {2, 3};  // 6, 4
  rules.Play(0, 0);       // 8 beats 6
  rules.Play(0, 0);       // 3 loses to 4
  EXPECT_TRUE(rules.IsDecided());
  EXPECT_EQ(rules.playerTricks, rules.dealerTricks);
  EXPECT_FALSE(rules.HasWon());
}

TEST(LeverSequenceRules, ButtonsCountOnlyInOrderAndWithThePiecesUpright) {
  LeverSequenceRules rules({180, 90, 0}, {true, false, true}, 3);
  EXPECT_FALSE(rules.PiecesUpright());
  EXPECT_FALSE(rules.Press(0));  // the first piece stands on its head
  rules.Turn(0);
  EXPECT_TRUE(rules.PiecesUpright());  // the uncounted one may lie as it likes
  EXPECT_TRUE(rules.Press(0));
  EXPECT_FALSE(rules.Press(2));  // out of turn: every button goes
  EXPECT_EQ(rules.pressed, 0);
  EXPECT_TRUE(rules.Press(0));
  EXPECT_TRUE(rules.Press(1));
  EXPECT_TRUE(rules.Press(1));  // already down
  EXPECT_FALSE(rules.CanWin());
  EXPECT_TRUE(rules.Press(2));
  EXPECT_TRUE(rules.CanWin());
  rules.Turn(2);  // turning a piece afterwards spoils it, though the buttons stay down
  EXPECT_TRUE(rules.ButtonsDone());
  EXPECT_FALSE(rules.CanWin());
  rules.Restart();
  EXPECT_EQ(rules.angles, (std::vector<int>{180, 90, 0}));
  EXPECT_EQ(rules.pressed, 0);
}

}  // namespace
}  // namespace tolv::puzzles
