/*
 * Feeds short texts to a HintListBuilder and checks the hints it makes, one per non-blank line.
 * The second test builds one list in stages, so each check rests on the calls before it.
 */
#include "playtest/hint_list.h"

#include <gtest/gtest.h>

#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

using level::HintType;

TEST(HintList, ReadsCodesRedirectsAndParameters) {
  Driver driver;
  Solver solver(driver, 971);
  HintListBuilder builder(solver.Hub());
  builder.CurrentHintID = 12;
  builder.HintInitialized("Lamp bg\r\n\nWind it up IN,14,x,15.14,2\nSafe code SG.2\nNo such step IN.99,0\nx");
  const auto& hints = builder.hints;
  ASSERT_EQ(hints.size(), 5u);
  EXPECT_EQ(hints[0].Name, "Lamp bg_12");
  EXPECT_EQ(hints[0].hintType, HintType::BG);
  EXPECT_NE(hints[1].InventoryObjectUniqueID, -1);
  // Of 14, x and 15 before the dot, only the numbers become redirects; 14,2 after it names the
  // step.
  ASSERT_EQ(hints[1].RedirectHints.size(), 2u);
  EXPECT_EQ(hints[1].RedirectHints[1].HintID, 15);
  EXPECT_EQ(hints[2].SolvingHintID, 2);
  EXPECT_EQ(hints[3].InventoryObjectUniqueID, -1);
  EXPECT_EQ(hints[4].hintType, HintType::Nothing);
  // Ids count on from 12 and the blank line takes none, so the second hint is 13. The unmatched
  // 99,0 adds no link.
  EXPECT_EQ(builder.links, std::vector<std::string>{"step [14, 2] takes HintUniqueID: 13"});
}

TEST(HintList, KeepsTheChainInOrderAndGroupsPickUps) {
  Driver driver;
  Solver solver(driver, 971);
  HintListBuilder builder(solver.Hub());
  builder.HintInitialized("Door BG\nDesk ZS");
  builder.InsertAtIndex = 1;
  builder.HintInitialized("Key DC");
  EXPECT_EQ(builder.hints[0].NextHintID, 2);
  builder.MoveHintByUniqueID(0, 99);
  // Index 99 is past the end, so hint 0 goes last: the ids run 2, 1, 0.
  EXPECT_EQ(builder.hints[1].NextHintID, 0);
  EXPECT_EQ(builder.hints[2].NextHintID, level::kNoHint);

  builder.grouped = true;
  builder.HintInitialized("Coin DC\nSafe SG.2");
  EXPECT_EQ(builder.hints[3].OrderIDs, (std::vector{3, 0}));
  EXPECT_EQ(builder.hints[4].hintType, HintType::ZoomShot);
}

}  // namespace
}  // namespace tolv::playtest
