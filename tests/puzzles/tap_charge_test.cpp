#include "puzzles/tap_charge.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

using Tap = TapChargeRules::Tap;

// The electric fish: blue sparks at 3-4 and 11-14, red at 21-24, and the discharge at the 28th tap.
TEST(TapChargeRules, SparksShowOnTheirTapsAndTheDischargeComesOnce) {
  TapChargeRules rules{.taps = 28, .sparks = {{3, 4, 11, 12, 13, 14}, {21, 22, 23, 24}}};
  std::vector<int> blue;
  std::vector<int> red;
  for (int tap = 1; tap < 28; ++tap) {
    ASSERT_EQ(rules.Tapped(), Tap::kCounted) << tap;
    if (rules.Shows(0)) blue.push_back(tap);
    if (rules.Shows(1)) red.push_back(tap);
  }
  EXPECT_EQ(blue, (std::vector<int>{3, 4, 11, 12, 13, 14}));
  EXPECT_EQ(red, (std::vector<int>{21, 22, 23, 24}));
  EXPECT_EQ(rules.Tapped(), Tap::kDischarged);
  EXPECT_EQ(rules.Tapped(), Tap::kSpent);
  EXPECT_EQ(rules.Tapped(), Tap::kSpent);
  EXPECT_FALSE(rules.Shows(2)) << "no such spark";
}

}  // namespace
}  // namespace tolv::puzzles
