#include <gtest/gtest.h>

#include <set>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/prop.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/hiddenobject/base_hidden_game_hint_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/inventory/inventory_objects.h"
#include "level/interaction/inventory/inventory_slot.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"
#include "puzzles/duel.h"

namespace tolv::playtest {
namespace {

using puzzles::DuelRules;

constexpr int kLevel = 1014;

TEST(Level1014, EachMoveOfTheDuelBeatsOneOther) {
  using enum DuelRules::Moves;
  for (const auto& [winner, loser] :
       {std::pair{LightAttack, Block}, {HeavyAttack, LightAttack}, {Block, HeavyAttack}}) {
    EXPECT_EQ(DuelRules::DetermineWinner(winner, loser), true);
    EXPECT_EQ(DuelRules::DetermineWinner(loser, winner), false);
    EXPECT_EQ(DuelRules::DetermineWinner(winner, winner), std::nullopt);
  }
}

TEST(Level1014, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level1014, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce}).Solve();
}

TEST(Level1014, ThePathLeadsToTheRuinOnceTheCarpHasSpoken) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Run("[{wait: 10}, by_the_path_trigger]");
  EXPECT_TRUE(driver.Shows("ask the old carp"));
  EXPECT_EQ(solver.Hub().CurrentBGIndex, 0);

  solver.PlayUntilFlag("FishZSopened");
  solver.Run("[{wait: 1}, zoom_close, {wait: 1}, by_the_path_trigger, {wait: 3}]");
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("BG2firstDialoguePlayed"));
}

TEST(Level1014, OneOfAPairDoesNothingAfterReopening) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Fire_1_dragged");
  solver.Reopen();
  driver.Wait(5);
  EXPECT_FALSE(solver.Hub().HasFlag("Hiddendooropened"));
  solver.PlayUntilFlag("Hiddendooropened");
  EXPECT_TRUE(solver.Hub().HasFlag("Fire_2_dragged"));
}

TEST(Level1014, TheSearchTakesOneFindAtATimeAndKeepsItsCount) {
  Driver driver;
  Solver solver(driver, kLevel);
  const auto left = [&] { return driver.Find("apples_left")->Get<Label>()->Text(); };
  solver.PlayUntilFlag("Hiddendooropened");
  // The second apple, tapped while the first still spins away, waits its turn and is not lost; the onion tapped
  // while it spins only shakes.
  solver.Run("[store_spot, {wait: 1}, {tap: apple1, pause: 0.1}, {tap: apple0, pause: 0.1}]");
  EXPECT_TRUE(solver.Hub().HasFlag("HiddenGame_1"));
  EXPECT_FALSE(solver.Hub().HasFlag("HiddenGame_0"));
  solver.Run("[{wait: 1}, {tap: onion0, pause: 2}]");
  EXPECT_EQ(left(), "6");
  EXPECT_TRUE(solver.Hub().HasFlag("HiddenGame_0"));
  auto* search = driver.Find("apple2")->FindAbove<level::BaseHiddenGameHintManager>();
  EXPECT_EQ(search->GetCurrentHintInOrder()->button->name, "apple2");

  solver.Reopen();
  solver.Run("[{wait: 2}, store_spot, {wait: 1}]");
  EXPECT_EQ(left(), "6");
}

TEST(Level1014, LeavingAtTheLastFindStillCompletesTheSearch) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Hiddendooropened");
  solver.Run("[store_spot, {wait: 1}]");
  for (int find = 0; find < 8; ++find) {
    driver.Wait(1);
    driver.Tap(fmt::format("apple{}", find));
  }
  ASSERT_TRUE(solver.Hub().HasFlag("HiddenGame_7"));
  ASSERT_FALSE(solver.Hub().HasFlag("BG2_hiddengame_completed"));
  solver.Reopen();
  driver.Wait(1);
  EXPECT_TRUE(solver.Hub().HasFlag("BG2_hiddengame_completed"));
  solver.Solve();
}

// The haft on the hammer head draws a whole hammer, so the fitting says at once that the head still wants lashing.
TEST(Level1014, TheHaftFittedSaysTheHeadStillWantsLashing) {
  Driver driver;
  Solver solver(driver, kLevel);
  const level::HintClueObjects* hafted = solver.Hub().baseHintManager->GetHintClueObject(41);
  ASSERT_TRUE(hafted);
  solver.PlayUntil("the haft on the head", [&] { return hafted->IsCompleted; });
  driver.Expect(
      "the lashing line", [&] { return driver.Shows("The head would fly off. It has to be lashed on."); }, 2);
  solver.Solve();
}

// Lashed, the hammer lies whole in the head's close-up, still to be picked up there: the lashing says so, since the
// head left in the bar is not yet the hammer the statue wants.
TEST(Level1014, TheLashedHammerSaysItIsStillToBePickedUp) {
  Driver driver;
  Solver solver(driver, kLevel);
  const level::HintClueObjects* lashed = solver.Hub().baseHintManager->GetHintClueObject(42);
  ASSERT_TRUE(lashed);
  solver.PlayUntil("the rope on the head", [&] { return lashed->IsCompleted; });
  driver.Expect(
      "the line to pick it up", [&] { return driver.Shows("Now to pick it up."); }, 2);
  solver.Solve();
}

// Once its haft is on, the hammer head in the bar is named and drawn as the hammer it is becoming, on its haft and not
// yet lashed (no rope is seen before the rope is found), also after a reopening.
TEST(Level1014, TheHeadOnItsHaftIsNamedAndDrawnSoInTheBar) {
  Driver driver;
  Solver solver(driver, kLevel);
  const level::HintClueObjects* hafted = solver.Hub().baseHintManager->GetHintClueObject(41);
  ASSERT_TRUE(hafted);
  solver.PlayUntil("the haft on the head", [&] { return hafted->IsCompleted; });
  for (bool reopened : {false, true}) {
    if (reopened) solver.Reopen();
    solver.Settle();
    SCOPED_TRACE(reopened ? "reopened" : "fresh");
    const level::InventoryObjects* head = solver.Hub().inventoryObjectManager->FindInventoryObject(12);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->LocalizationText, "Tolv_L1014_item_hafted_head");
    const Object* slot = driver.Find("slot_mallet_head");
    ASSERT_NE(slot, nullptr);
    const auto* picture = slot->Get<level::InventorySlot>()->InventoryObjectImage->Get<engine::Image>();
    EXPECT_EQ(picture->picture, "levels/1014/art/mallet_hafted");
  }
  solver.Solve();
}

TEST(Level1014, TheHintsLeadOnWhenTheStatueIsSeenBeforeTheLock) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("DialogueID26");
  solver.Run("[{wait: 1}, shrine_trigger, {wait: 1}, zoom_close, {wait: 1}]");
  solver.PlayUntilFlag("BG3_numsol_completed");
}

TEST(Level1014, IsSolvedAfterALostDuel) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Middlecutscene_played");
  driver.Wait(3);
  const auto rules = [&] { return driver.Find("light_attack")->FindAbove<puzzles::Duel>()->Rules(); };
  for (int turn = 0; rules().playerHealth > 0; ++turn) {
    ASSERT_LT(turn, 2000);
    // The enemy moves at random, so a duel that is nearly won is begun again.
    driver.Tap(rules().enemyHealth == DuelRules::kDamage ? "duel.view.tools.reset" : "parry");
    driver.Wait(2.8f);
  }
  // The fall is said, and the words go as the duel starts again.
  const Ref<Object> notice = driver.Find("light_attack")->FindAbove<puzzles::Duel>()->lostNotice;
  EXPECT_TRUE(notice->IsActive());
  driver.Wait(3);
  EXPECT_FALSE(notice->IsActive());
  EXPECT_EQ(rules().playerHealth, DuelRules::kFullHealth);
  EXPECT_EQ(rules().enemyHealth, DuelRules::kFullHealth);
  EXPECT_FALSE(solver.Hub().HasFlag("BG3_Minigame_completed"));
  solver.Solve();
}

// Each turn says what it came to as the two moves meet, and the bar of whoever was hit drops then, not a turn later;
// the words, and the two moves played, stay until the next move. While a turn runs the move buttons are faded and a
// second move is not taken.
TEST(Level1014, EachTurnOfTheDuelIsToldAndCountedAsTheMovesMeet) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Middlecutscene_played");
  driver.Wait(3);
  const puzzles::Duel& duel = *driver.Find("light_attack")->FindAbove<puzzles::Duel>();
  const auto told = [&] {
    std::string words;
    for (const Ref<Object>& notice : {duel.hitNotice, duel.hurtNotice, duel.tieNotice}) {
      if (notice->IsActive()) words += notice->name;
    }
    return words;
  };
  const auto fill = [](const puzzles::Fighter& side) { return side.healthBar->fillAmount; };
  std::set<std::string> seen;
  for (int turn = 0; seen.size() < 3; ++turn) {
    ASSERT_LT(turn, 200);
    // The King moves at random: a duel about to end, either way, is begun again.
    if (duel.Rules().enemyHealth == DuelRules::kDamage || duel.Rules().playerHealth == DuelRules::kDamage) {
      driver.Tap("duel.view.tools.reset");
      driver.Wait(1);
    }
    const DuelRules before = duel.Rules();
    driver.Tap("parry");
    driver.Wait(0.3f);
    EXPECT_EQ(told(), "") << "the last turn's words outlived the next move";
    EXPECT_FALSE(duel.enemy.lastMove->IsActive());
    EXPECT_LT(duel.moveButtons.at(0)->alpha, 1.f);
    driver.Tap("light_attack");
    driver.Wait(0.4f);
    const int kingLost = before.enemyHealth - duel.Rules().enemyHealth;
    const int livLost = before.playerHealth - duel.Rules().playerHealth;
    const std::string words = kingLost ? "hit_notice" : livLost ? "hurt_notice" : "tie_notice";
    EXPECT_EQ(kingLost + livLost, kingLost || livLost ? DuelRules::kDamage : 0);
    EXPECT_EQ(told(), words);
    EXPECT_FLOAT_EQ(fill(duel.enemy), duel.Rules().enemyHealth / float(DuelRules::kFullHealth));
    EXPECT_FLOAT_EQ(fill(duel.player), duel.Rules().playerHealth / float(DuelRules::kFullHealth));
    seen.insert(words);

    driver.Wait(1.5f);
    EXPECT_EQ(duel.Rules().enemyHealth, before.enemyHealth - kingLost) << "the move tapped during the turn was taken";
    EXPECT_EQ(duel.Rules().playerHealth, before.playerHealth - livLost);
    EXPECT_EQ(told(), words);
    EXPECT_EQ(duel.moveButtons.at(0)->alpha, 1.f);
    // The moves played stay drawn between the bars: the shield, and what the King answered it with.
    const char* kings = kingLost ? "kit/items/axe" : livLost ? "kit/items/sword" : "kit/items/shield";
    ASSERT_TRUE(duel.player.lastMove->IsActive() && duel.enemy.lastMove->IsActive());
    EXPECT_EQ(duel.player.lastMove->Get<Image>()->picture, "kit/items/shield");
    EXPECT_EQ(duel.enemy.lastMove->Get<Image>()->picture, kings);
  }
}

// What is taken is no longer drawn where it was: the resin on the pine, the last apple on the larder's shelf; and the
// thorn in the plinth is clean until it pricks Liv.
TEST(Level1014, WhatIsTakenIsNoLongerDrawnWhereItWas) {
  Driver driver;
  Solver solver(driver, kLevel);
  const auto drawn = [&](const char* name) { return driver.Find(name) != nullptr; };
  const level::HintClueObjects* tapped = solver.Hub().baseHintManager->GetHintClueObject(19);
  ASSERT_TRUE(tapped);
  solver.PlayUntil("the cup on the pine", [&] { return tapped->IsCompleted; });
  solver.Settle();
  ASSERT_TRUE(drawn("pine"));
  EXPECT_FALSE(drawn("pine.resin"));

  solver.PlayUntilFlag("Hiddendooropened");
  solver.Settle();
  EXPECT_TRUE(drawn("larder.apple"));
  solver.PlayUntilFlag("BG2_hiddengame_completed");
  solver.Settle();
  ASSERT_TRUE(drawn("larder"));
  EXPECT_FALSE(drawn("larder.apple"));

  solver.PlayUntilFlag("pendantFixed");
  solver.Settle();
  const Object* thorn = driver.Find("bare_thorn");
  ASSERT_NE(thorn, nullptr);
  EXPECT_EQ(thorn->Get<engine::Prop>()->GetPictureName(), "levels/1014/art/thorn_bare");
  solver.Solve();
}

// The bulb at every step of the solution, by the level's room and close-up tables: from the sisters' weather on, the
// carp, the ruin's lamps and store, the key, the eagle and the magpie, the bearers' heads, the hammer, the stair and
// the temple's tablet, coffer, mother and altar.
TEST(Level1014, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"#7", "out", nullptr, "shallows"},
      {"out", "shallows"},
      {"tap shallows_trigger", "uphill"},
      {"#24", "shock"},
      {"#26", "ruin_to_glade"},
      {"#16", "out", nullptr, "tapped"},
      {"out", "tapped"},
      {"#19", "embers"},
      {"#17", "fire_sticks", nullptr, "embers"},
      {"#18", "out", nullptr, "left_lamp"},
      {"out", "left_lamp"},
      {"#28", "out", nullptr, "second_lamp"},
      {"out", "second_lamp"},
      {"#30", "storeroom"},
      {"#31", "ruin_to_glade"},
      {"#13", "key", nullptr, "shallows"},
      {"#14", "out", nullptr, "strongbox"},
      {"out", "strongbox"},
      {"#21", "gem", nullptr, "strongbox"},
      {"#22", "out", nullptr, "eyrie"},
      {"out", "eyrie"},
      {"#8", "out", nullptr, "arrival"},
      {"out", "arrival"},
      {"#34", "nest"},
      {"#33", "feather"},
      {"#35", "ruin_to_glade"},
      {"#9", "purple_head", nullptr, "eyrie"},
      {"#10", "orange_head", nullptr, "sisters"},
      {"#11", "out", nullptr, "sisters"},
      {"out", "sisters"},
      {"#1", "orange", nullptr, "sisters"},
      {"#2", "green_statue", nullptr, "mallet_head"},
      {"#38", "haft"},
      {"#39", "mending"},
      {"#41", "out", nullptr, "belfry"},
      {"out", "belfry"},
      {"#23", "bell_arch.rope"},
      {"#45", "mending"},
      {"#42", "hammer", nullptr, "mending"},
      {"#43", "green_statue"},
      {"#37", "jewel"},
      {"#3", "last_head", nullptr, "sisters"},
      {"#4", "stair"},
      {"#25", "overgrowth"},
      {"#59", "out", nullptr, "treasury"},
      {"out", "treasury"},
      {"#56", "pendant", nullptr, "treasury"},
      {"#57", "out", nullptr, "shrine"},
      {"out", "shrine"},
      {"#52", "blood", nullptr, "shrine"},
      {"#53", "out", nullptr, "basin"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
