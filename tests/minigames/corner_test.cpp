#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "level/core/save/save_manager.h"
#include "minigames/core/bridge.h"
#include "minigames/memory_pairs/memory_pairs.h"
#include "minigames/pages/level_list.h"
#include "playtest/menu_steps.h"
#include "playtest/minigames.h"

namespace tolv::playtest {
namespace {

using data::DataManager;

TEST(MiniGames, EasyMemoryLevelOnePaysTwentyStarsAndNoGoldAndShowsItsResult) {
  Driver driver;
  PlayMiniGame(driver, "memory", false, {});
  const data::GameData& game = DataManager::Get().gameData;
  EXPECT_EQ(game.TotalStarCount, 20);
  EXPECT_EQ(game.GoldCoinCount, 0);
  EXPECT_EQ(game.LastCompletedMinigame.LevelNumber, 1);
  EXPECT_EQ(game.LastCompletedMinigame.minigameName, data::MiniGameName::CardFlipEasy);
  EXPECT_TRUE(driver.Shows("Level 1 done"));

  // The level list marks it, and the next level comes with six cards over the menu.
  driver.Tap("ways.levels");
  driver.Wait(1);
  EXPECT_TRUE(driver.Find("l1.stars.s3"));
  driver.Tap("level_list.close");
  driver.Tap("ways.next");
  driver.Expect("the next level", [] { return InMiniGame("memory") && FindByType<minigames::MemoryPairs>(); });
  driver.Wait(1);
  EXPECT_EQ(FindByType<minigames::MemoryPairs>()->Level(), 2);
  EXPECT_EQ(FindByType<minigames::MemoryPairs>()->Rules().CardCount(), 6);
}

TEST(MiniGames, AWrongPairInTheHardGameClosesEveryCard) {
  Driver driver;
  PlayMiniGame(driver, "memory-hard", true, {});
  EXPECT_EQ(FindByType<minigames::MemoryPairs>()->Rules().OpenCount(), 0);
}

// Home takes the game off the menu, which is live again: a second start must not find the loading page busy.
TEST(MiniGames, HomeLeavesTheMenuReadyForTheNextGame) {
  Driver driver;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "memory");
  driver.Tap("bar.home");
  driver.Wait(1);
  EXPECT_FALSE(InMiniGame("memory"));
  driver.Tap("mini_game_hub.close");
  driver.Wait(0.5f);
  EnterMiniGame(driver, "memory-hard");
  EXPECT_TRUE(InMiniGame("memory-hard"));
}

TEST(MiniGames, TheHubRemembersItsChoiceAcrossARestart) {
  Driver driver;
  StartAtQuietMenu(driver);
  driver.Tap("mini_games");
  driver.Wait(0.5f);
  driver.Tap("list.memory_hard");
  driver.Restart();
  StartAtQuietMenu(driver);
  driver.Tap("mini_games");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("Memory pairs: hard"));
  driver.Tap("stage.play");
  driver.Expect("the hard game", [] { return InMiniGame("memory-hard"); });
}

// Each game keeps its own record; reopening one in the same run keeps what is in memory.
TEST(MiniGames, TheBridgeKeepsOneRecordAGameAndItsStrings) {
  Driver driver;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "memory");
  auto* bridge = FindByType<minigames::EarnedCoinsPuzzleManager>();
  bridge->SaveCurrentEarnedCoinsPuzzleState(7);
  bridge->AddCustomStringToSaveData("seen");
  bridge->AddCustomStringToSaveData("seen");
  EXPECT_EQ(level::SaveManager::Get().earnedCoinsPuzzleManagerData.customSave, std::vector<std::string>{"seen"});
  driver.Tap("bar.home");
  driver.Wait(1);
  driver.Restart();
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "memory-hard");
  EXPECT_EQ(FindByType<minigames::MemoryPairs>()->Level(), 1);
  driver.Tap("bar.home");
  driver.Wait(1);
  driver.Tap("mini_game_hub.close");
  EnterMiniGame(driver, "memory");
  EXPECT_EQ(FindByType<minigames::MemoryPairs>()->Level(), 7);
  EXPECT_TRUE(FindByType<minigames::EarnedCoinsPuzzleManager>()->HasCustomString("seen"));
}

TEST(MiniGames, TheLevelListShowsTheLastResultOfALevelAndOnlyItsGame) {
  Driver driver;
  StartAtQuietMenu(driver);
  auto& results = DataManager::Get().gameData.miniGames;
  results.push_back({4, 400, 5000, 2, data::MiniGameName::CardFlipEasy});
  results.push_back({4, 700, 4000, 1, data::MiniGameName::CardFlipEasy});
  results.push_back({5, 100, 10000, 3, data::MiniGameName::CardFlipHard});
  driver.Tap("mini_games");
  driver.Wait(0.5f);
  driver.Tap("list.memory_easy");
  driver.Tap("stage.levels");
  driver.Wait(1);
  // The second star that the first record showed stays, as the list never hides one.
  EXPECT_TRUE(driver.Find("l4.stars.s2"));
  EXPECT_FALSE(driver.Find("l4.stars.s3"));
  EXPECT_FALSE(driver.Find("l5.stars"));
}

}  // namespace
}  // namespace tolv::playtest

namespace tolv::playtest {
namespace {

// An endless game pays as it goes: one star a merge, and a full board ends it until its restart.
TEST(MiniGames, TheEndlessGamesAreReachedFromTheOlderHubAndPayAStarAGain) {
  for (const char* name : {"hex", "flap"}) {
    for (const bool lose : {false, true}) {
      Driver driver;
      EXPECT_GT(PlayMiniGame(driver, name, lose, {}), 0) << name;
    }
  }
}

}  // namespace
}  // namespace tolv::playtest
