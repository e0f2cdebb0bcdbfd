#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "level/core/base_level_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 975;

TEST(Level975, IsSolvedByItsHints) {
  Driver driver;
  Solve(driver, kLevel);
}

TEST(Level975, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level975, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce}).Solve();
}

TEST(Level975, IsSolvedThoughTheGameIsDroppedOnceAllHasSettled) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kSettled}).Solve();
}

// The engine's close-up opens again after a quit with the bonnet up.
TEST(Level975, TheEngineCanBeReachedAfterAQuitWithTheBonnetUp) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BonnetOpened");
  solver.Reopen();
  solver.Settle();
  solver.Solve();
}

// With the bonnet up, the hint button sends the player to power the charging bay first, and only then into the engine.
TEST(Level975, TheBonnetWaitsForALiveChargerBeforeTheEngine) {
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  solver.PlayUntilFlag("BonnetOpened");
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}, hint_button, {wait: 1}]");
  EXPECT_EQ(hints.HintIndex, 31) << "the lead into the post's socket, through the charging bay's door";

  solver.PlayUntilFlag("ChargerLive");
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}, charge_bay_to_depot_trigger, {wait: 2}, hint_button, {wait: 1}]");
  EXPECT_EQ(hints.HintIndex, 23) << "the lead into the engine, under the open bonnet";
  solver.Solve();
}

// The car's tile lock is seen solved, tiles home and the puzzle's word for it, before its close-up shuts on the boot.
TEST(Level975, TheTileLockShowsItsTilesHomeBeforeItCloses) {
  Driver driver;
  Solver solver(driver, kLevel);
  int frame = 0;
  int solved = -1;
  int closed = -1;
  Lifetime watching;
  driver.stepped.Add(&watching, [&] {
    ++frame;
    if (solved < 0 && driver.Find("flap_lock") && driver.Shows("Solved!")) solved = frame;
    if (solved >= 0 && closed < 0 && !solver.Hub().GetIsInZoomShot()) closed = frame;
  });
  solver.PlayUntilFlag("BonnetOpened");
  ASSERT_GE(solved, 0) << "the lock never said it was solved";
  ASSERT_GE(closed, 0);
  EXPECT_GE((closed - solved) * Driver::kFrameSeconds, 2.f) << "the lock shut before its tiles were seen home";
  solver.Solve();
}

// Every place that a tile must reach shows its tile's picture from the start, drawn over whatever tile stands there.
TEST(Level975, TheTileLockShowsEveryTargetOverItsTiles) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the tile lock open", [&] { return driver.PointOn("flap_lock.board.car_key").has_value(); });
  solver.Settle();
  const auto rank = [](const Object* object) {
    const std::vector<DrawContext>& order = World::Get().DrawOrder();
    const auto found = std::ranges::find(order, object, &DrawContext::object);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
  };
  int frontTile = -1;
  for (const char* tile : {"bolt", "plug", "cell", "car_key"}) {
    frontTile = std::max(frontTile, rank(driver.Find(std::string("flap_lock.board.") + tile)));
  }
  ASSERT_GE(frontTile, 0);
  for (int place = 0; place < 4; ++place) {
    const Object* badge = driver.Find(fmt::format("flap_lock.board.badge{}.icon", place));
    ASSERT_NE(badge, nullptr) << "place " << place << " shows no target";
    EXPECT_GT(rank(badge), frontTile) << "place " << place << "'s target is drawn under a tile";
  }
  solver.Solve();
}

// The lead let go on the post's face, beside its socket, is told where the socket and the card slot are.
TEST(Level975, ThePostsFaceSaysWhereItsSocketIs) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the lead in hand in the charging bay",
                   [&] { return driver.Find("slot_lead") && driver.PointOn("socket_view_trigger").has_value(); });
  solver.Run("[socket_view_trigger, {wait: 1}]");
  driver.Drag("slot_lead", "charger");
  driver.Expect(
      "the post's words", [&] { return driver.Shows("Its socket is where its own plug hangs"); }, 3);
  solver.Solve();
}

// The bulb at every step of the solution, where the player then stands, fresh and in a level opened again there: the
// lane's switch box, the toolbox's fuse and the switch, the reader seen before the bin's card, the depot's strongbox
// and its two fuses, the charging bay's socket seen, the car's flap lock, the lead and the bonnet, the lead in its
// socket and the card, the breakers' door, fuses and switch, and Pip plugged in.
TEST(Level975, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"", "switch_view"},
      {"tap switch_view_trigger", "switch_box.door", nullptr, "fuse"},
      {"switch_box.door", "fuse", nullptr, "switch_box.socket"},
      {"fuse", "switch_box.socket"},
      {"switch_box.socket", "box_on"},
      {"box_on", "out", nullptr, "reader_view"},
      {"out", "reader_view"},
      {"tap reader_view_trigger", "out", nullptr, "key_card"},  // the reader seen, its card is in the bin
      {"out", "key_card"},
      {"key_card", "card_in"},
      {"card_in", "depot"},
      {"depot", "grid"},
      {"grid", "fuses"},
      {"tap fuses_spot", "fuses"},
      {"tap fuses2_spot", "out", nullptr, "charge_bay"},
      {"out", "charge_bay"},
      {"charge_bay", "socket_view"},
      {"tap socket_view_trigger", "out", nullptr, "charge_bay_to_depot"},
      {"out", "charge_bay_to_depot"},
      {"tap charge_bay_to_depot_trigger", "flap_lock"},
      {"flap_lock", "lead"},
      {"lead", "car.bonnet"},
      {"car.bonnet", "lead_in"},
      // Then the charging bay's socket, the card, the breakers and their fuses, and Pip plugged in.
      {"tap charge_bay_trigger", "socket_view"},
      {"tap socket_view_trigger", "lead_in", nullptr, "socket_view"},
      {"lead_in", "card_ok"},
      {"card_ok", "out", nullptr, "breaker_b.socket"},
      {"out", "breaker_b.socket"},
      {"tap breakers_view_trigger", "breaker_a.door", nullptr, "breaker_b.socket"},
      {"breaker_a.door", "breaker_a.socket", nullptr, "breaker_b.socket"},
      {"breaker_a.socket", "breaker_b.socket"},
      {"breaker_b.socket", "breaker_a.switch"},
      {"breaker_a.switch", "charger_live"},
      {"charger_live", "out", nullptr, "plugged"},
      {"out", "plugged"},
      {"tap charge_bay_to_depot_trigger", "plugged"},
      {"tap engine_view_trigger", "plugged"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
