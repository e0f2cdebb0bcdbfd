/*
 * Tests a board on which movers step between numbered locations, past barriers that gates open.
 * Locations count along the rows from the top left, so in the four-wide Corridor the top row is 0
 * to 3 and the pads are 4 and 7. Move updates at and returns the new location, or returns -1 and
 * leaves at alone when the step is refused. Whether a gate is open follows from where the movers
 * stand.
 */
#include <gtest/gtest.h>

#include "puzzles/gate_movers.h"

namespace tolv::puzzles {
namespace {

using Way = GateMoverRules::Way;

// A row of four and a pad below each end: the barrier between 1 and 2 belongs to the red gate of the two pads, the
// one between 2 and 3 to the green gate of location 3 itself.
GateMoverRules Corridor() {
  // A barrier gives its two locations and then the index of its gate. Places 5 and 6 are # and so
  // are no locations.
  return {.rows = {"....", ".##."},
          .gates = {{4, 7}, {3}},
          .barriers = {{1, 2, 0}, {2, 3, 1}},
          .at = {0, 4},
          .wins = {2, 7}};
}

TEST(GateMoverRules, AMoverStepsIntoAFreeOpenNeighbourOnly) {
  GateMoverRules rules = Corridor();
  ASSERT_TRUE(rules.IsSound());
  EXPECT_EQ(rules.Move(0, Way::kLeft), -1) << "off the board";
  EXPECT_EQ(rules.Move(0, Way::kDown), -1) << "the other mover stands there";
  EXPECT_TRUE(rules.CanHead(0, Way::kDown)) << "yet its arrow shows";
  EXPECT_EQ(rules.Move(1, Way::kRight), -1) << "no location";
  EXPECT_EQ(rules.Move(0, Way::kRight), 1);
  EXPECT_EQ(rules.at, (std::vector<int>{1, 4}));
}

TEST(GateMoverRules, ARedGateStaysOpenWhileEitherOfItsPlacesIsTakenAndAGreenOneOnlyWhileItsOwnIs) {
  GateMoverRules rules = Corridor();
  rules.at = {1, 4};
  EXPECT_TRUE(rules.IsOpen(0));
  rules.Move(1, Way::kUp);
  EXPECT_FALSE(rules.IsOpen(0)) << "the mover left the only pad that was taken";
  EXPECT_EQ(rules.Move(0, Way::kRight), -1) << "barred";
  rules.at = {1, 7};
  EXPECT_TRUE(rules.IsOpen(0)) << "the other pad";
  EXPECT_EQ(rules.Move(0, Way::kRight), 2);
  EXPECT_FALSE(rules.CanHead(0, Way::kRight)) << "the green gate is its own location, empty";
  rules.at = {2, 3};
  EXPECT_TRUE(rules.IsOpen(1));
  // The barrier is listed as 2, 3 and asked about as 3, 2, so the order does not matter. A mover
  // on 3 holds its own way out open, though an empty 3 cannot be entered from 2.
  EXPECT_FALSE(rules.IsBarred(3, 2));
  rules.at = {2, 7};
  EXPECT_TRUE(rules.IsSolved());
}

TEST(GateMoverRules, BoardsThatCannotBePlayedAreUnsound) {
  // Each case changes a fresh Corridor, which is sound, so the one change is what makes it
  // unsound.
  const auto with = [](auto change) {
    GateMoverRules rules = Corridor();
    change(rules);
    return rules.IsSound();
  };
  EXPECT_FALSE(with([](GateMoverRules& r) { r.at = {0, 0}; })) << "two movers on one location";
  EXPECT_FALSE(with([](GateMoverRules& r) { r.wins = {5, 7}; })) << "a win on no location";
  // One win for two movers.
  EXPECT_FALSE(with([](GateMoverRules& r) { r.wins = {2}; }));
  EXPECT_FALSE(with([](GateMoverRules& r) { r.barriers.push_back({0, 2, 0}); })) << "a barrier between strangers";
  EXPECT_FALSE(with([](GateMoverRules& r) { r.barriers.push_back({0, 1, 2}); })) << "a gate the board lacks";
  EXPECT_FALSE(with([](GateMoverRules& r) { r.gates.push_back({}); })) << "a gate of no location";
  // Three places under a row of four.
  EXPECT_FALSE(with([](GateMoverRules& r) { r.rows[1] = ".#."; }));
}

}  // namespace
}  // namespace tolv::puzzles
