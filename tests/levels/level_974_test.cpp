#include <gmock/gmock.h>

#include <map>

#include "bulb_rows.h"
#include "data/data_manager.h"
#include "economy/rewards/collect_effect.h"
#include "economy/rewards/currency.h"
#include "engine/audio/audio.h"
#include "engine/render/prop.h"
#include "level/core/base_level_manager.h"
#include "level/core/features/spot_difference_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/core/save/save_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/inventory/inventory_manager.h"
#include "level/interaction/inventory/inventory_slot.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 974;

// Frames at the driver's rate, with one to spare either way.
MATCHER_P(LastsAbout, seconds, "") {
  return std::abs(arg * Driver::kFrameSeconds - seconds) <= 1.5f * Driver::kFrameSeconds;
}

TEST(Level974, IsSolvedByItsHints) {
  Driver driver;
  Solve(driver, kLevel);
}

TEST(Level974, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level974, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/false, /*resume=*/true);
}

TEST(Level974, IsNotSolvedWithADropTargetTakenOut) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Hub().Self().At("grille.vent_cover_spot").Hide();
  EXPECT_THROW(solver.Solve(), Failure);
  EXPECT_GT(solver.Hub().Record().currentObjectCount, 5) << "it failed before it came to the vent";
}

// The toys' numbers are drawn large enough to read from across the workshop: with the diary read, the safe takes the
// code without its drawings looked at up close, and the bar still comes to its end.
TEST(Level974, TheSafeTakesTheCodeReadFromAcrossTheWorkshop) {
  constexpr int kWorkshop = 1;
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the workshop", [&] { return solver.Hub().CurrentBGIndex == kWorkshop; });
  solver.Settle();
  EXPECT_FALSE(solver.Hub().HasFlag("see drawings 0")) << "the drawings were looked at up close";
  const auto* lock = FindByType<level::BaseNumberSolving>();
  ASSERT_TRUE(lock);
  EXPECT_TRUE(lock->IsAllCluesViewed) << "the safe waits for the drawings' close-up";
  solver.Solve();
}

TEST(Level974, OffersASilverCoinAndSpotTheDifference) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Run("[cushions_trigger, sofa_cushion_spot, zoom_close, {wait: 6}]");
  // The level's bar counts only gold: the coin's icons rise where they appear, and none flies off to the gold
  // counter, which would not change.
  std::map<const Object*, Vec2> start;
  float farthest = 0;
  Lifetime watching;
  driver.stepped.Add(&watching, [&] {
    for (const Object* icon : economy::CollectEffect::Get().Self().Children()) {
      if (icon->name != "flying" || !icon->IsActive()) continue;
      const Vec2 at = icon->WorldPosition();
      farthest = std::max(farthest, Distance(at, start.try_emplace(icon, at).first->second));
    }
  });
  solver.Run("[coin1, {wait: 0.5}]");
  // Said as it is picked up: no lock wants it.
  EXPECT_TRUE(driver.Shows("A silver coin! It goes to my purse."));
  driver.Wait(2.5f);
  EXPECT_EQ(level::SaveManager::Get().levelSilverManagerData.JSONCoins.size(), 1u);
  EXPECT_FALSE(start.empty()) << "the coin was shown collected";
  EXPECT_LT(farthest, 250) << "a silver icon flew off to a counter that is not its own";

  solver.Run("[phone_button, {wait: 1}, spot_tab]");
  driver.Tap("spot_play");
  for (const char* spot : {"chest_spot", "boat_spot", "top_spot", "clock_spot", "cobweb_spot"}) driver.Tap(spot);
  EXPECT_TRUE(FindByType<level::SpotDifferenceManager>()->IsCompleted());
}

// What the level shows agrees with what it gives: the safe draws the three number wheels that its lock has, reading
// the code once it is open; the search's reward is said to go into a backpack of its own; and the gears fitted to the
// brake are drawn as the gear in the bag.
TEST(Level974, TheSafeTheBackpackAndTheBrakesGearsAreDrawnAndSaidAsTheyAre) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("see drawings 0");
  solver.Settle();
  const Object* digits = driver.Find("safe_digits");
  ASSERT_NE(digits, nullptr);
  EXPECT_FALSE(driver.Find("safe.door.dial"));
  solver.PlayUntilFlag("solve toys 0");
  driver.Expect(
      "the backpack's line", [&] { return driver.Shows("The oil can goes into my backpack"); }, 3);
  const level::HintClueObjects* firstGear = solver.Hub().baseHintManager->GetHintClueObject(1049);
  ASSERT_TRUE(firstGear);
  solver.PlayUntil("the first gear in the brake", [&] { return firstGear->IsCompleted; });
  solver.Settle();
  const Object* fitted = driver.Find("brake_gear2");
  ASSERT_NE(fitted, nullptr);
  EXPECT_EQ(fitted->Get<engine::Prop>()->GetPictureName(), "kit/items/gear");
  EXPECT_FALSE(driver.Find("brake.gear2"));
  solver.Solve();
}

TEST(Level974, ExplainsTheFirstDoorToAPlayerWhoCanPayAndZoomsInTheLoft) {
  Driver driver;
  Solver solver(driver, kLevel);
  data::DataManager::Get().wallet.AddGoldCoinCount(100, 0);
  bool explained = false;
  Lifetime watching;
  driver.stepped.Add(&watching, [&] { explained = explained || driver.Shows("lost their handles"); });
  solver.PlayUntil("the loft", [&] { return solver.Hub().CurrentBGIndex == 2; });
  EXPECT_TRUE(explained);

  const float width = driver.Find("loft.great_clock")->WorldBounds().Size().x;
  driver.Wheel({300, 0}, 5);
  driver.Wait(1);
  EXPECT_GT(driver.Find("loft.great_clock")->WorldBounds().Size().x, width * 1.2f);
  solver.Solve();
}

TEST(Level974, PutsTheCluePhoneAwayWhenTheNextCloseUpOpens) {
  Driver driver;
  Solver solver(driver, kLevel);
  const level::BaseLevelManager& hub = solver.Hub();
  solver.PlayUntil("the clue held up outside the drawings",
                   [&] { return driver.Find("clue_phone") && !hub.GetIsInZoomShot(); });
  solver.PlayUntil("the safe's close-up", [&] { return hub.GetIsInZoomShot(); });
  driver.Wait(2.1f);
  EXPECT_EQ(driver.Find("clue_phone"), nullptr);
}

// The little key let go on the table's drawer, in the room or in the table's close-up, is the drawer's to refuse: it
// does not go on to the music box that stands on the same table. On the box it plays it.
TEST(Level974, TheDrawerRefusesTheMusicBoxKeyInItsOwnWords) {
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseLevelManager& hub = solver.Hub();
  solver.PlayUntil("the winder in hand", [&] { return !hub.inventoryManager->SlotsInBar().empty(); });
  solver.Run("[zoom_close, {wait: 1}]");
  const auto dropOn = [&](Vec2 point) {
    driver.Drag(hub.inventoryManager->SlotsInBar().front()->Self().WorldPosition(), point);
    driver.Wait(1);
  };
  for (const bool inCloseUp : {false, true}) {
    SCOPED_TRACE(inCloseUp ? "in the close-up" : "in the room");
    if (inCloseUp) solver.Run("[table_top_trigger, {wait: 1}]");
    dropOn(inCloseUp ? driver.Reach("table_drawer_spot")
                     : driver.Find("parlour.stage.table.drawer")->WorldBounds().Center());
    EXPECT_TRUE(driver.Shows("The drawer wants its own key."));
    EXPECT_EQ(hub.GetIsInZoomShot(), inCloseUp) << "a close-up opened for the drawer's refusal";
    EXPECT_EQ(hub.inventoryManager->SlotsInBar().size(), 1u);
  }
  dropOn(driver.Reach("music_trigger"));
  driver.Expect("the music box played", [&] { return driver.Shows("He used to play that"); });
  solver.Solve();
}

// The built-in level and a downloaded one each come back as they were, from where they came.
TEST(Levels, AReloadOpensTheSameLevelWithWhatItHasReached) {
  for (const int level : {1091, kLevel}) {
    Driver driver;
    Solver solver(driver, level);
    solver.Play(6);
    const std::string scene = World::Get().SceneName();
    const size_t reached = CountSteps(solver.Hub().Record());
    ASSERT_GT(reached, 0u) << level;
    solver.Hub().mainContainerLevelManager->ReloadCurrentLevel();
    driver.Wait(2);
    EXPECT_EQ(World::Get().SceneName(), scene);
    EXPECT_EQ(CountSteps(solver.Hub().Record()), reached) << level;
    solver.Solve();
  }
}

TEST(Level974, KeepsThePaceOfItsRoomsCloseUpsAndDrops) {
  using testing::Each;
  using testing::SizeIs;
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseLevelManager& hub = solver.Hub();
  const AudioSource& music = *Ref(driver.Find("level_music")->Get<AudioSource>());
  const float fullVolume = music.volume;

  int frame = 0;
  int roomLeft = -1;
  int closeUpBegun = -1;
  std::vector<int> roomChanges;
  std::vector<int> openings;
  std::vector<float> musicInCloseUps;
  Lifetime watching;
  driver.stepped.Add(&watching, [&] { ++frame; });
  hub.onRoomLeaving.Add(&watching, [&] { roomLeft = frame; });
  hub.onRoomShown.Add(&watching, [&](int) {
    if (roomLeft >= 0) roomChanges.push_back(frame - std::exchange(roomLeft, -1));
  });
  hub.zoomShotManager->OnZoomShotOpening.Add(&watching, [&] { closeUpBegun = frame; });
  hub.OnZoomShotFullyOpened.Add(&watching, [&] {
    if (closeUpBegun < 0) return;
    openings.push_back(frame - std::exchange(closeUpBegun, -1));
    musicInCloseUps.push_back(music.volume / fullVolume);
  });

  // A wrong item goes back to its slot.
  solver.PlayUntil("the winder in hand", [&] { return !hub.inventoryManager->SlotsInBar().empty(); });
  solver.Run("[zoom_close, {wait: 1}]");
  const Vec2 slot = hub.inventoryManager->SlotsInBar().front()->Self().WorldPosition();
  driver.Drag(slot, driver.Reach("parlour_door_spot"));
  const int dropped = frame;
  driver.Expect("the winder back in its slot", [&] { return !hub.inventoryManager->IsDragging; });
  EXPECT_THAT(frame - dropped, LastsAbout(0.25f));

  solver.Solve();
  EXPECT_THAT(roomChanges, SizeIs(testing::Ge(2)));
  EXPECT_THAT(roomChanges, Each(LastsAbout(0.5f)));
  EXPECT_THAT(openings, SizeIs(testing::Ge(10)));
  EXPECT_THAT(openings, Each(LastsAbout(0.4f)));
  EXPECT_THAT(musicInCloseUps, Each(0.5f));
}

// The bulb along the whole level, fresh and in a level opened again after each row: the parlour's cushion, winder,
// music box and clock key, the diary and its page, the painting's screwdriver, the vent and the door handle; the
// workshop's drawings and safe, its handle and gear, the crowbar, the battery and the tin man, the toy chest and the
// hinges' oil; the loft's crate, second gear and works; the table's drawer and the brake handle, and the lever.
TEST(Level974, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"", "sofa.cushion"},
      {"tap cushions_trigger", "sofa.cushion"},
      {"sofa.cushion", "winder"},
      {"winder", "out", nullptr, "music_box"},
      {"out", "music_box"},
      {"tap table_top_trigger", "music_box"},
      {"tap music_trigger", "music_box"},
      {"#1016", "clock_key"},
      {"clock_key", "out", nullptr, "clock.door"},
      {"out", "out", nullptr, "clock.door"},
      {"out", "clock.door"},
      {"tap clock_case_trigger", "clock.door"},
      {"clock.door", "diary"},
      {"diary", "out", nullptr, "diary_page"},
      {"out", "diary_page"},
      {"#1021", "out", nullptr, "painting.picture"},
      {"out", "painting.picture"},
      {"tap niche_trigger", "painting.picture"},
      {"painting.picture", "screwdriver"},
      {"screwdriver", "out", nullptr, "vent.cover"},
      {"out", "vent.cover"},
      {"tap grille_trigger", "vent.cover"},
      {"#1024", "vent.cover"},
      {"#1025", "door_handle"},
      // (The handle for the parlour door: the bulb explains it once, in words, which the hints' coins pay for.)
      {"#1027", "parlour_door"},
      {"#1028", "workshop"},
      {"workshop", "drawings"},
      {"#1030", "out", nullptr, "code"},
      {"out", "code"},
      {"tap safe_door_trigger", "code"},
      {"tap wheels_trigger", "code"},
      {"code", "second_handle"},
      {"second_handle", "gear"},
      {"gear", "out", nullptr, "crowbar"},
      {"out", "crowbar"},
      {"tap tools_trigger", "crowbar"},
      {"crowbar", "out", nullptr, "bench.drawer2"},
      {"out", "bench.drawer2"},
      {"tap drawers_trigger", "bench.drawer2"},
      {"bench.drawer2", "battery"},
      {"battery", "out", nullptr, "robot.door"},
      {"out", "robot.door"},
      {"tap tin_man_trigger", "robot.door"},
      {"robot.door", "robot.inside"},
      {"robot.inside", "out", nullptr, "toy_chest"},
      {"out", "toy_chest"},
      {"toy_chest", "toys"},
      {"toys", "oil"},
      {"oil", "loft_door"},
      {"#1044", "loft_door"},
      {"#1045", "loft"},
      {"loft", "crate"},
      {"crate", "second_gear"},
      {"second_gear", "gears"},
      {"tap works_trigger", "gears"},
      {"#1049", "gears"},
      {"#1050", "table.drawer"},
      {"tap loft_to_workshop_trigger", "table.drawer"},
      {"tap workshop_to_parlour_trigger", "table.drawer"},
      {"tap table_top_trigger", "table.drawer"},
      {"table.drawer", "brake_handle"},
      {"brake_handle", "out", nullptr, "lever"},
      {"out", "lever"},
      {"tap workshop_trigger", "lever"},
      {"tap loft_trigger", "lever"},
      {"#1054", "lever"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
