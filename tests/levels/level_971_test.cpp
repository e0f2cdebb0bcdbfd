#include <gtest/gtest.h>

#include "engine/ui/pointer.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 971;

TEST(Level971, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level971, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce}).Solve();
}

TEST(Level971, ShowsOneSpeakersBubbleAtATimeAndOnlyOnce) {
  Driver driver;
  Solver solver(driver, kLevel);
  driver.Wait(4);
  driver.Tap("cutscene_skip");
  driver.Wait(2);
  EXPECT_TRUE(driver.Find("juno_says"));
  EXPECT_FALSE(driver.Find("pip_says"));
  driver.Tap("juno_says.dialogue_next");
  driver.Wait(1);
  EXPECT_FALSE(driver.Find("juno_says"));
  EXPECT_TRUE(driver.Find("pip_says"));

  solver.Reopen();
  driver.Wait(3);
  EXPECT_FALSE(driver.Find("juno_says"));
}

TEST(Level971, ATapEndsTheLongShowingOfAFoundItem) {
  Driver driver;
  Solver solver(driver, kLevel);
  const level::InventoryObjectManager& items = *solver.Hub().inventoryObjectManager;
  double shownFor = 0;
  const Lifetime tapping;
  driver.stepped.Add(&tapping, [&] {
    if (!items.IsCollecting()) return;
    shownFor += Driver::kFrameSeconds;
    if (Time::Frame() % 20 == 0) Pointer::Get().Down(Pointer::kMouse, {});
    if (Time::Frame() % 20 == 2) Pointer::Get().Up(Pointer::kMouse, {});
  });
  solver.PlayUntil("an item is found", [&] { return shownFor > 0; });
  EXPECT_LT(shownFor, 3.5);
}

TEST(Level971, KeepsTheSafeShutUntilThePlanIsSeenAndClearsSpentPapersFromTheBar) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the lock", [&] { return driver.Find("try_code") != nullptr; });
  solver.Run("[try_code]");
  EXPECT_TRUE(driver.Shows("left himself a reminder"));

  const auto holds = [&](int item) { return solver.Hub().inventoryObjectManager->SlotHolding(item) != nullptr; };
  solver.PlayUntil("the waybill", [&] { return holds(11); });
  solver.PlayUntilFlag("BG4AccesCardHasDropped");
  EXPECT_FALSE(holds(2));
  EXPECT_FALSE(holds(11));
  solver.Solve();
}

TEST(Level971, TakesTheLadderOnTheCameraThatAsksForIt) {
  for (const char* place : {"yard_camera", "container"}) {
    SCOPED_TRACE(place);
    Driver driver;
    Solver solver(driver, kLevel);
    solver.PlayUntil("the ladder", [&] { return driver.Find("slot_ladder") && !driver.Find("zoom_close"); });
    solver.Settle();
    driver.Drag("slot_ladder", place);
    driver.Wait(2);
    EXPECT_TRUE(driver.Find("yard.steps"));
  }
}

// The gate camera's beam sweeps over the barrier's post, and the post still answers a tap there with its own line (the
// socket that the winding handle is for), and the handle let go on it says why it must wait.
TEST(Level971, TheBarriersPostAnswersThroughTheCamerasBeam) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("IsplayedStart");
  solver.Settle();
  solver.PutTaskCardAway();
  const Vec2 post{219, -189};  // on the post, under the beam
  driver.Tap(post);
  driver.Wait(1);
  EXPECT_TRUE(driver.Shows("square socket")) << "the beam took the tap";
  driver.Tap("crank_spot");
  driver.Wait(3);
  solver.Run("[{if: zoom_close, then: [zoom_close]}]");
  driver.Drag(driver.Reach("slot_crank"), post);
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("Not while that camera is looking"));
  solver.Solve();
}

// The visitor bay stands empty until the car is called: a tap there does not say that Pip is parked in it.
TEST(Level971, TheEmptyBayDoesNotSayThatPipIsParked) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the car park", [&] { return solver.Hub().CurrentBGIndex == 4; });
  solver.Settle();
  solver.PutTaskCardAway();
  driver.Tap(Vec2{0, -435});  // the middle of the bay, where the car will stand
  driver.Wait(1);
  EXPECT_FALSE(driver.Shows("Pip, parked"));
  solver.Solve();
}

// Up close at the call post, its empty socket points back to the clerk's marked drawer, and the camera drawn over it
// answers and takes the cap there as it does in the room.
TEST(Level971, ThePostsCloseUpTakesTheCapOnItsCameraAndPointsToTheSpareCell) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the car park", [&] { return solver.Hub().CurrentBGIndex == 4; });
  solver.Settle();
  solver.PutTaskCardAway();
  driver.Tap("valet_trigger");
  driver.Wait(1);
  driver.Tap("post_socket_spot");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("drawer marked with a flash"));
  driver.Tap("deck_camera_spot");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("cover its lens")) << "the camera was silent up close";
  driver.Drag("slot_cap", "deck_camera_spot");
  driver.Wait(2);
  EXPECT_TRUE(driver.Find("hung_cap")) << "the cap was refused up close";
  solver.Solve();
}

// With the waybill still unread in the bag, the printer's glass says to open it there; its button, with no card fed,
// says what is missing rather than that a lamp is dark.
TEST(Level971, ThePrintersGlassPointsToTheUnreadWaybillInTheBag) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the waybill", [&] { return driver.Find("slot_waybill") != nullptr; });
  solver.Settle();
  if (driver.PointOn("zoom_close")) driver.Tap("zoom_close");
  driver.Wait(1);
  driver.Tap("press_trigger");
  driver.Wait(1);
  driver.Tap("printer_scanner_spot");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("A tap on it in the bag opens it")) << "the glass did not point to the waybill in the bag";
  driver.Tap("printer_button_spot");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("Nothing to print on yet"));
  solver.Solve();
}

TEST(Level971, SendsTheCarOnWhenReopenedInTheMiddleOfItsJourney) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the post",
                   [&] { return driver.Find("post.lit") != nullptr && driver.Find("hung_cap") != nullptr; });
  driver.Tap("post_button_spot");
  driver.Wait(7);
  ASSERT_EQ(solver.Hub().CurrentBGIndex, 1);
  solver.Reopen();
  EXPECT_EQ(solver.Hub().CurrentBGIndex, 3);
  solver.Solve();
}

// The bulb at every step of the solution, where the player then stands: the gate's crate, can and screwdriver first,
// then the boot, the box and the boom; the yard's ladder and camera; the depot's reader seen before the forklift's
// fuse; in the office the desk, the strongbox, whose dials send the player to the chart until it is read and the chart
// back to the strongbox, the wallet's key, the locker, the waybill read in the bar, the printer; the depot's fuses and
// reader; the car park's camera and post.
TEST(Level971, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"", "step_crate"},
      {"step_crate", "spray_can"},
      {"spray_can", "screwdriver"},
      {"screwdriver", "car.boot"},
      {"pliers", "out", nullptr, "crank"},
      {"out", "crank"},
      {"crank", "wiring.door"},
      {"wiring.door", "cut"},
      {"cut", "raised"},
      {"raised", "yard"},
      {"yard", "container.door"},
      {"ladder", "out", nullptr, "stack_foot"},
      {"out", "stack_foot"},
      {"stack_foot", "yard_blind"},
      {"yard_blind", "depot"},  // the fuse's use is seen at the depot's reader first
      {"depot", "swipe"},
      {"tap swipe_trigger", "fuse", nullptr, "depot_to_yard"},
      {"fuse", "office"},
      {"office", "prised"},
      {"prised", "desk.drawer1"},
      {"desk.drawer1", "power_cell"},
      {"power_cell", "out", nullptr, "code"},
      {"out", "code"},
      {"tap strongbox_trigger", "dials", nullptr, "code"},
      {"tap dials_trigger", "chart"},  // the lock's clue not yet seen
      {"chart", "strongbox", nullptr, "code"},
      {"code", "blank_card"},
      {"blank_card", "wallet"},
      {"wallet", "out", nullptr, "open_wallet.flap"},
      {"out", "open_wallet.flap"},
      {"open_wallet.flap", "locker_key"},
      {"locker_key", "lockers.door3"},
      {"lockers.door3", "waybill"},
      {"waybill", "cap", nullptr, "docket"},
      {"cap", "out", nullptr, "fed"},
      {"out", "docket", nullptr,
       "fed"},  // the waybill in the bar, read before the printer (or, opened again, the card fed first)
      {"docket", "out", nullptr, "fed"},
      {"out", "fed"},
      {"fed", "scanned"},
      {"scanned", "printer.button"},
      {"printer.button", "pass"},
      {"pass", "out", nullptr, "fuses"},
      {"out", "fuses"},
      {"fuses", "reader"},
      {"reader", "parking"},
      {"parking", "deck_camera"},
      {"deck_camera", "post.socket"},
      {"post.socket", "post.button"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
