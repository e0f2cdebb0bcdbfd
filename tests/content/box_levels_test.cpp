/*
 * Reads small drawings of 12 lines by 12 characters and checks the integers, the count of boxes,
 * the error texts and the YAML that come of them.
 */
#include <gmock/gmock.h>

#include "content/box_levels.h"

namespace tolv::content {
namespace {

// Fills up with empty lines from the top, so a test gives only the bottom ones. More than 12 would
// make the unsigned subtraction wrap.
std::vector<std::string> Drawing(std::vector<std::string> bottom) {
  std::vector<std::string> lines(12 - bottom.size(), std::string(12, '.'));
  lines.insert(lines.end(), bottom.begin(), bottom.end());
  return lines;
}

TEST(BoxLevelEditor, PairsAreNumberedInTheirOrderAndTheGoalCountsTheColouredBoxes) {
  const BoxLevelRecord record = ReadBoxDrawing(Drawing({"E.O.E.O.M.S.", "rgb#Lc......"}));
  // Ten empty lines come first, so the first given line starts at integer 10 * 12 = 120 and the
  // second at 132.
  ASSERT_TRUE(record.errors.empty());
  EXPECT_THAT(std::vector<int>(record.integers.begin() + 120, record.integers.begin() + 132),
              testing::ElementsAre(100, 0, -100, 0, 101, 0, -101, 0, 200, 0, -200, 0));
  EXPECT_EQ(record.destroyableObjects, 3);
  EXPECT_EQ(record.integers[132 + 4], 7);
  // The cell of row 2, column 5 is the record's 29th.
  std::vector<std::string> lines = Drawing({});
  lines[2][5] = 'y';
  EXPECT_EQ(ReadBoxDrawing(lines).integers[29], 4);
}

TEST(BoxLevelEditor, AFaultyDrawingSaysWhere) {
  std::vector<std::string> lines = Drawing({"..?........."});
  lines[3] = "...";
  const BoxLevelRecord record = ReadBoxDrawing(lines);
  EXPECT_THAT(record.errors,
              testing::ElementsAre("line 4 has 3 cells, not 12", "line 12, cell 3: no piece is drawn as '?'"));
  EXPECT_EQ(ReadBoxDrawing({"............"}).errors.front(), "a drawing has 12 lines, not 1");
  EXPECT_THAT(BoxLevelYaml(ReadBoxDrawing(Drawing({"r..........r"})), 7),
              testing::HasSubstr("DestroyableObjects: 2  # 7"));
}

}  // namespace
}  // namespace tolv::content
