#include <gtest/gtest.h>

#include "puzzles/line_push.h"

namespace tolv::puzzles {
namespace {

// A row of four cells pushed to the right, and what moved, from the far side back.
TEST(LinePushRules, PushesEachPieceOneCellIntoWhatIsFreeAndNeverWraps) {
  struct Case {
    const char* before;
    Way way;
    const char* after;
    size_t moved;
  };
  for (const Case& c : {Case{"ab..", Way::kRight, ".ab.", 2}, Case{"a.b.", Way::kRight, ".a.b", 2},
                        Case{"..ab", Way::kRight, "..ab", 0}, Case{"a..b", Way::kLeft, "a.b.", 1},
                        Case{"ab..", Way::kLeft, "ab..", 0}}) {
    LinePushRules rules{{"wwww"}, {c.before}};
    EXPECT_EQ(rules.Push(c.before[0] == '.' ? 2 : 0, c.way).size(), c.moved) << c.before;
    EXPECT_EQ(rules.pieces[0], c.after) << c.before;
  }
}

// Up a column, the second piece follows into the cell that the first has just left.
TEST(LinePushRules, PushesAColumnAndOnlyTheLineOfThePiece) {
  LinePushRules rules{{"bw", "wb", "bw"}, {"..", "b.", "w."}};
  EXPECT_FALSE(rules.IsSolved());
  EXPECT_TRUE(rules.Push(3, Way::kUp).empty()) << "no piece there";
  const auto moved = rules.Push(4, Way::kUp);
  EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{2, 0}, {4, 2}}));
  EXPECT_EQ(rules.pieces, (std::vector<std::string>{"b.", "w.", ".."}));
  EXPECT_TRUE(rules.IsSolved()) << "brown on brown, white on white";
  rules.Push(0, Way::kRight);
  EXPECT_EQ(rules.pieces, (std::vector<std::string>{".b", "w.", ".."}));
  EXPECT_FALSE(rules.IsSolved());
}

TEST(LinePushRules, IsSoundOnlyWithRowsAndPiecesOfOneSize) {
  EXPECT_TRUE((LinePushRules{{"bw", "wb"}, {"..", "b."}}.IsSound()));
  EXPECT_FALSE((LinePushRules{{"bw", "w"}, {"..", "b"}}.IsSound()));
  EXPECT_FALSE((LinePushRules{{"bw"}, {"..", ".."}}.IsSound()));
  EXPECT_FALSE((LinePushRules{{}, {}}.IsSound()));
}

}  // namespace
}  // namespace tolv::puzzles
