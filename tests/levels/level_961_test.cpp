/*
 * Plays level 961 by script and checks what the player sees and which flags are set. Each test
 * starts a fresh Driver, and a Solver on top of it plays the known solution up to a named moment
 * or flag. The test then makes its own moves with Run, written as small scripts, and asks the
 * Driver what can be found, pointed at or read. Many tests end in Solve, which shows that the
 * detour has not left the level stuck. The last one instead walks a table of steps and hint
 * targets.
 */
#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 961;

// The solution is halted twice: once when the garage's spring is there, to take it by hand, and
// again when hub_a holds its fresh wheel, to fit the spring. Finding spring_a shows that the drag
// landed, and the closing Solve that the rest can still be played afterwards.
TEST(Level961, IsSolvedEngineFirstWhichAlsoYieldsSprings) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the springs", [&] { return driver.Find("garage.spring") != nullptr; });
  solver.Run("[{wait: 6}, spring_spot, {wait: 4}]");
  solver.PlayUntil("a fitted wheel", [&] { return driver.Find("hub_a.fresh") != nullptr; });
  // The drag does not go straight to its end: it passes through [-600, 100] and then drops at
  // [-22, -62].
  solver.Run("[{drag: slot_spring, via: [[-600, 100]], to: [-22, -62]}, {wait: 2}]");
  EXPECT_TRUE(driver.Find("spring_a"));
  solver.Solve();
}

// One play-through serves all three cases, so the rows must stand in the order in which the
// solution reaches them. A row moved behind a later one could wait for a thing that has already
// come and gone.
TEST(Level961, TheEnginesSayWhatTheyNeedNext) {
  Driver driver;
  Solver solver(driver, kLevel);
  const struct {
    const char* once;
    const char* tap;
    const char* remark;
  } kCases[] = {{"motor.plug", "rig_spot", "tester's screen"},
                {"nose_mount_spot", "nose_mount_spot", "blue hose comes off"},
                {"nose.rebuilt", "nose_mount_spot", "blue hose goes back"}};
  for (const auto& each : kCases) {
    // Both halves are needed: the thing named in once must exist, and the place to tap must be
    // within reach, or the tap that follows would not test the remark.
    solver.PlayUntil(each.once, [&] { return driver.Find(each.once) && driver.PointOn(each.tap); });
    solver.Run(std::string("[{wait: 3}, ") + each.tap + "]");
    EXPECT_TRUE(driver.Shows(each.remark)) << each.remark;
  }
}

// Once her new engine runs, the coupe says so, and not that nothing under her bonnet still works.
TEST(Level961, TheCoupeSaysItsNewEngineOnceItRuns) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("TaskTwoHasCompleted");
  solver.Settle();
  solver.PutTaskCardAway();
  // An ASSERT, so that the test ends here with its own message when the car cannot be tapped, and
  // not further on with a puzzling missing line.
  ASSERT_TRUE(driver.PointOn("car_spot")) << "the coupe is not to be tapped";
  driver.Tap("car_spot");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("a new engine under her bonnet"));
  solver.Solve();
}

// There is no check in the test itself; whether it passes rests wholly on the shared Solve helper.
TEST(Level961, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

// Choosing option_b leaves bay_trigger out of the level until the first task is done. The level is
// reopened before the second look, so what is checked is the state rebuilt from the save: the
// engine bay is offered and the first tyre no longer is.
TEST(Level961, OffersTheEngineWhenReopenedAfterTheTyres) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Settle();
  solver.Run("[option_b, {wait: 2}]");
  EXPECT_FALSE(driver.Find("bay_trigger"));
  solver.PlayUntilFlag("TaskOneHasCompleted");
  driver.Wait(10);
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(driver.Find("bay_trigger"));
  EXPECT_FALSE(driver.Find("tyre_a_trigger"));
  solver.Solve();
}

// Takes the option_b branch, and with kAtOnce the resuming from a save is tested along the whole
// of it, not at one chosen point as in the test above.
TEST(Level961, IsSolvedTyresFirstThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce});
  solver.Settle();
  solver.Run("[option_b]");
  solver.Solve();
}

// Four stages of one play-through, each making a wrong or idle move just where the solution has
// stopped: the lock, a wheel of the last code, the slides and the tester.
TEST(Level961, RefusesWrongAnswersAndBarsTheLastCodeUntilItIsSeen) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the lock", [&] { return driver.Find("try_code") != nullptr; });
  // A single turn of w1 is not the code: the remark comes up and the lock's flag must stay unset.
  solver.Run("[w1, try_code]");
  EXPECT_TRUE(driver.Shows("the first code"));
  EXPECT_FALSE(solver.Hub().HasFlag("BG2NumAreaAlternate1"));

  solver.PlayUntilFlag("BG2NumAreaAlternate2");
  solver.Run("[w1]");
  EXPECT_TRUE(driver.Shows("won't turn"));
  EXPECT_TRUE(driver.Find("w1.key"));

  solver.PlayUntil("the slides", [&] { return driver.Find("slide1") != nullptr; });
  // A drag of 40 to the right must not turn the slide, while a tap on slides.left and a drag of
  // -200 both count as moves.
  solver.Run("[{drag: slides, by: [40, 0]}]");
  EXPECT_TRUE(driver.Find("slide1"));
  solver.Run("[{tap: slides.left, pause: 0.5}]");
  EXPECT_TRUE(driver.Find("slide2"));
  solver.Run("[{tap: slides.right, pause: 0.5}, {drag: slides, by: [-200, 0]}]");
  EXPECT_TRUE(driver.Find("slide5"));
  // Slides 1, 2 and 5 have been found by now, and that must not yet count as having viewed the
  // clue.
  EXPECT_FALSE(solver.Hub().HasFlag("BG2SolvingClueHasViewed"));

  solver.PlayUntil("the tester", [&] { return driver.Find("c1") != nullptr; });
  // After c1, the order c3, c2 is wrong. Neither c1 nor c3 may be green at the end: nothing is
  // kept from the first three presses, and the c3 pressed afterwards does not light by itself.
  solver.Run("[c1, c3, c2, {wait: 1}, c3, {wait: 1}]");
  EXPECT_FALSE(driver.Find("c1.green"));
  EXPECT_FALSE(driver.Find("c3.green"));
}

TEST(Level961, ARemarkGivesWayToTheLineThatFollowsIt) {
  Driver driver;
  Solver solver(driver, kLevel);
  // PointOn and not Find, since the button has to be within reach here and not merely present.
  solver.PlayUntil("the lock", [&] { return driver.PointOn("try_code").has_value(); });
  // The first code: gear, bulb, spanner, wheel.
  solver.Run("[w1, w2, w2, w4, w4, w4, try_code]");
  EXPECT_TRUE(driver.Shows("One bolt of three"));
  // Read straight after the check above with no wait between, so both look at the same moment: the
  // new line must have replaced the old one, not joined it.
  EXPECT_FALSE(driver.Shows("Clunk"));
  solver.Solve();
}

// The bulb at every step of the solution names the step that comes next, or leads out of the close-up where the step
// was made: the garage's fuse and oil, the shop's drawers and notebook, the fuse board, the hatch's tablet, the
// cabinet's dials by the album's slides, the generator's fuel and crank, the dispenser, the rig's parts and the firing
// order and the engine's test, then the garage's half. In a level dropped after the step and opened again, where the
// close-up is shut, it leads back into it or on to another step still to be made.
TEST(Level961, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  // A row holds the step just made, the target the bulb must then show and, in its fourth place,
  // the target after reopening where that differs; the nullptr only fills the third place. After
  // "tap drawers_trigger" the bulb shows desk.drawer1, but in the reopened level it shows drawers,
  // as the close-up is shut again. As a target, "out" means leaving the close-up; as a step,
  // having left it. So "notebook" is answered by "out", and the "out" after it by "fuses".
  const BulbRow rows[] = {
      {"fuse", "oil_can"},
      {"oil_can", "shop"},
      {"tap shop_trigger", "drawers"},
      {"tap drawers_trigger", "desk.drawer1", nullptr, "drawers"},
      {"desk.drawer1", "notebook"},
      {"notebook", "out", nullptr, "fuses"},
      {"out", "fuses"},
      {"fuses", "hatch"},
      {"tap hatch_trigger", "tablet", nullptr, "hatch"},
      {"tablet", "out", nullptr, "dynamo"},
      {"out", "dynamo"},
      {"tap dynamo_trigger", "cabinet"},
      {"tap cabinet_trigger", "dials", nullptr, "cabinet"},
      {"tap dials_trigger", "lock", nullptr, "cabinet"},
      {"lock", "fuel_can", nullptr, "cabinet"},
      {"fuel_can", "crank", nullptr, "cabinet"},
      {"crank", "out", nullptr, "dynamo"},
      {"out", "dynamo"},
      {"tap dynamo_trigger", "fuelled", nullptr, "dynamo"},
      {"fuelled", "cranked", nullptr, "dynamo"},
      {"cranked", "out", nullptr, "page"},
      {"out", "page"},
      {"page", "out", nullptr, "spark_plug"},
      {"out", "spark_plug"},
      {"spark_plug", "shop"},
      {"tap shop_trigger", "dispenser.buttons"},
      {"tap hatch_trigger", "dispenser.buttons"},
      {"dispenser.buttons", "out", nullptr, "generator"},
      {"out", "generator"},
      {"tap dynamo_trigger", "generator"},
      {"generator", "out", nullptr, "rig"},
      {"out", "rig"},
      {"tap stand_trigger", "rig"},
      {"#69", "rig"},
      {"#70", "rig"},
      {"#71", "plug"},
      {"plug", "firing"},
      {"tap tester_trigger", "firing"},
      {"firing", "tested"},
      // The garage's half: the nose's engine out and in again, the wreck's, and the four tyres.
      {"tested", "shop_to_garage"},
      {"tap shop_to_garage_trigger", "#5"},
      {"tap lift_controls_spot", "bay"},
      {"tap bay_trigger", "bonnet_up"},
      {"bonnet_up", "hose_off", nullptr, "spanner"},
      {"hose_off", "out", nullptr, "bay"},
      {"out", "spanner", nullptr, "bay"},
      {"spanner", "out", nullptr, "bay"},
      {"unbolted", "hooked", nullptr, "bay"},
      {"hooked", "hoisted", nullptr, "bay"},
      {"hoisted", "shop"},
      {"tap shop_trigger", "wreck"},
      {"wreck", "shop_to_garage"},
      {"tap shop_to_garage_trigger", "bay"},
      {"tap bay_trigger", "nose.mount", nullptr, "bay"},
      {"nose.mount", "out", nullptr, "shop"},
      {"out", "shop"},
      {"loaded", "cart"},
      {"#1010", "bay"},
      {"tap bay_trigger", "engine_in", nullptr, "bay"},
      {"engine_in", "hose_on", nullptr, "bay"},
      {"hose_on", "started", nullptr, "bay"},
      {"started", "nose.bonnet", nullptr, "bay"},
      {"nose.bonnet", "wheel"},
      {"wheel", "tyre_a"},
      {"tap tyre_a_trigger", "out", nullptr, "tools"},
      {"wheel_brace", "out", nullptr, "tyre_a"},
      {"out", "tyre_a"},
      {"off_a", "on_a", nullptr, "tyre_a"},
      {"on_a", "tight_a", nullptr, "tyre_a"},
      {"tight_a", "out", nullptr, "tyre_b"},
      {"out", "tyre_b"},
      {"off_b", "on_b", nullptr, "tyre_b"},
      {"on_b", "tight_b", nullptr, "tyre_b"},
      {"tight_b", "out", nullptr, "tyre_c"},
      {"out", "tyre_c"},
      {"off_c", "on_c", nullptr, "tyre_c"},
      {"on_c", "tight_c", nullptr, "tyre_c"},
      {"tight_c", "out", nullptr, "tyre_d"},
      {"out", "tyre_d"},
      {"off_d", "on_d", nullptr, "tyre_d"},
      {"on_d", "tight_d", nullptr, "tyre_d"},
  };
  // The same table is walked twice, first in unbroken play and then with reopening, so a changed
  // row must hold for both walks.
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
