#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 1097;

// The bottle at the curtain's foot says what it waits for, the glass by the bed and his heart's log, until both are
// read; then it opens up close.
TEST(Level1097, TheCurtainsBottleSaysWhatItWaitsFor) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("door bedroom 0");
  solver.Settle();
  solver.PutTaskCardAway();
  driver.Tap("bottle_foot_spot");
  driver.Wait(1);
  EXPECT_TRUE(driver.Shows("his heart's log")) << "the bottle did not say what it waits for";
  solver.PlayUntilFlag("BG2_CurtainRestrict");
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {if: inner_close, then: [inner_close]}]");
  driver.Tap("curtain_view_trigger");
  driver.Wait(1);
  EXPECT_TRUE(driver.Find("zoom_close"));
  solver.Solve();
}

// Voss says that the vent's screws are out once they are seen drawn out, not over a flashback or while they still
// stand in it.
TEST(Level1097, TheVentsScrewsAreOutWhenItsLineSaysSo) {
  Driver driver;
  Solver solver(driver, kLevel);
  // The bin read last, as a player may: its flashback plays while the screws come out.
  solver.PlayUntilFlag("BG3_ViolinBoxZSSeen");
  solver.Settle();
  solver.Run(R"([{if: zoom_close, then: [zoom_close]}, {if: inner_close, then: [inner_close]},
    {tap: suitcase_view_trigger, pause: 1}, {tap: suitcase_lid_spot, pause: 2}, {tap: jacket_spot, pause: 2},
    {tap: zoom_close, pause: 1}, {tap: bin_view_trigger, pause: 1}, {tap: wipes_spot, pause: 0.1}])");
  driver.Expect(
      "the vent's line", [&] { return driver.Shows("screws of that vent are out"); }, 30);
  EXPECT_TRUE(driver.Find("staff_room.vent")) << "said where the vent is not in view";
  EXPECT_FALSE(driver.Find("vent.screw1")) << "said while the screws still stood in the vent";
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
