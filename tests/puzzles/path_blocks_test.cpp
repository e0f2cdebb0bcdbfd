#include <gtest/gtest.h>

#include "puzzles/path_blocks.h"

namespace tolv::puzzles {
namespace {

using Way = PathBlockRules::Way;

TEST(PathBlockRules, ABlockGoesOnlyWhereEveryPlaceOfItsHasAFreeOneBeside) {
  PathBlockRules rules({"aa..", "b.#.", "b..."}, "a");
  EXPECT_TRUE(rules.MovesUpOrDown(0));
  EXPECT_FALSE(rules.CanMove(0, Way::kRight)) << "its own places count as taken";
  EXPECT_FALSE(rules.CanMove(0, Way::kDown)) << "b lies below it";
  EXPECT_FALSE(rules.CanMove(1, Way::kLeft)) << "the edge";
  EXPECT_TRUE(rules.Step(1, Way::kRight));
  EXPECT_EQ(rules.CellsOf(1), (std::vector<int>{5, 9}));
  EXPECT_FALSE(rules.Step(1, Way::kRight)) << "a barred place stops it";
  EXPECT_FALSE(rules.CanMove(0, Way::kDown)) << "half of it would land on b";
}

TEST(PathBlockRules, TheWalkKeepsToCoveredPlacesButTheStartAndGoalNeedNone) {
  PathBlockRules rules({"S.G", "#a#"}, "a");
  EXPECT_TRUE(rules.Walk().empty());
  ASSERT_TRUE(rules.Step(0, Way::kUp));
  EXPECT_EQ(rules.Walk(), (std::vector<int>{0, 1, 2}));

  EXPECT_TRUE(PathBlockRules({"S#G"}).Walk().empty()) << "nobody walks a barred place";
}

TEST(PathBlockRules, OfTwoWalksAsShortTheOneToTheRightComesBeforeTheOneDown) {
  EXPECT_EQ(PathBlockRules({"Sa", "bG"}).Walk(), (std::vector<int>{0, 1, 3}));
}

}  // namespace
}  // namespace tolv::puzzles
