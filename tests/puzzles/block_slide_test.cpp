#include "puzzles/block_slide.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

using Way = BlockSlideRules::Way;

BlockSlideRules Board() { return BlockSlideRules({"..bb.#", "..fc.#", "aafcdE", ".e...#", ".e...#"}); }

TEST(BlockSlideRules, ABlockMovesOneCellIntoFreeCellsOnly) {
  BlockSlideRules rules = Board();
  EXPECT_FALSE(rules.Step(0, Way::kRight));  // 'f' is in the way
  EXPECT_FALSE(rules.Step(0, Way::kLeft));   // the edge
  EXPECT_FALSE(rules.Step(0, Way::kDown));   // a wide block needs both cells below it free, and 'e' holds one
  EXPECT_FALSE(rules.Step(1, Way::kUp));     // the edge
  EXPECT_FALSE(rules.Step(5, Way::kUp));     // 'f' into 'b'
  EXPECT_TRUE(rules.Step(1, Way::kLeft));
  EXPECT_EQ(rules.CellsOf(1), (std::vector<int>{1, 2}));
  EXPECT_TRUE(rules.Step(0, Way::kUp));
  EXPECT_EQ(rules.CellsOf(0), (std::vector<int>{6, 7}));
  EXPECT_FALSE(rules.Step(0, Way::kUp));  // 'b' now
}

TEST(BlockSlideRules, OnlyTheKeyEntersTheExitAndTheExitStaysWhenItLeaves) {
  BlockSlideRules rules = Board();
  EXPECT_FALSE(rules.Step(3, Way::kRight));  // 'd' may not enter the exit
  for (const auto& [block, way] : {std::pair{1, Way::kLeft},
                                   {1, Way::kLeft},
                                   {2, Way::kUp},
                                   {3, Way::kUp},
                                   {5, Way::kUp},
                                   {0, Way::kRight},
                                   {0, Way::kRight},
                                   {0, Way::kRight}}) {
    ASSERT_TRUE(rules.Step(block, way));
    EXPECT_FALSE(rules.IsSolved());
  }
  ASSERT_TRUE(rules.Step(0, Way::kRight));
  EXPECT_TRUE(rules.IsSolved());
  ASSERT_TRUE(rules.Step(0, Way::kLeft));
  EXPECT_FALSE(rules.IsSolved());
  EXPECT_TRUE(rules.Step(0, Way::kRight));  // the exit is still there to enter
  EXPECT_TRUE(rules.IsSolved());
}

TEST(BlockSlideRules, AnUnsoundMapIsRefused) {
  EXPECT_TRUE(Board().IsSound());
  EXPECT_FALSE(BlockSlideRules({"aa.", ".."}).IsSound());           // uneven
  EXPECT_FALSE(BlockSlideRules({"aa.", "..."}).IsSound());          // no exit
  EXPECT_FALSE(BlockSlideRules({"aaE", "E.."}).IsSound());          // two exits
  EXPECT_FALSE(BlockSlideRules({"aaE", "c.."}).IsSound());          // no 'b'
  EXPECT_FALSE(BlockSlideRules({"bbE", "..."}, 'a').IsSound());     // no key
  EXPECT_FALSE(BlockSlideRules({"aa?", "..E"}).IsSound());          // an unknown cell
  EXPECT_FALSE(BlockSlideRules({"aaE", "..."}).Step(4, Way::kUp));  // no such block
}

}  // namespace
}  // namespace tolv::puzzles
