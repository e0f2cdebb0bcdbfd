/*
 * Shows the menu as a new player meets it, and then as a player in the middle of a chapter does.
 * The second leg writes its progress into the live data after the menu is up, asks the menu to
 * update, and then visits the sorting, the leader board, three chapters and the credits.
 */
#include "data/data_manager.h"
#include "playtest/menu_steps.h"
#include "playtest/tour/tour.h"

namespace tolv::playtest {

TOLV_TOUR_LEG(MenuWelcome) {
  StartAtMenu(driver);
  data::DataManager::Get().gameData.DailyGiftOffer.completed = true;
  tour.Stop("menu_new_player");
  driver.Reach("welcome.collect");
  tour.Stop("welcome_bonus");
  driver.Tap("welcome.collect");
  tour.Stop("welcome_bonus_collected");
  // Follows the stop above without a tap: 0.8 seconds and then 1.3 more, so this picture is taken
  // about 2.1 seconds after collecting.
  tour.Stop("welcome_bonus_paid", 1.3f);
}

TOLV_TOUR_LEG(MenuChapters) {
  StartAtQuietMenu(driver);
  data::DataManager& store = data::DataManager::Get();
  data::ChapterProgress& progress = *store.levelData.Find(data::EnumLevelCategory::Tolv49);
  progress.LevelCompleted[0] = data::UtilityData::COMPLETED_STATE;
  progress.LevelStars[0] = 2;
  progress.LevelState[1] = data::UtilityData::CURRENTLY_PLAYING_STATE;
  // The chapter's level and the game's level are set as one, so that both point to the same place.
  progress.CurrentLevel = store.gameData.currentlyPlayingLevel = 962;
  store.gameData.KeyCount = store.gameData.SilverKeyCount = 12;
  store.gameData.SilverCoinCount = 1200;
  store.gameData.IsFreeForNow = true;
  store.gameData.PackTimer = data::UtilityData::Pack1;
  // The fields above are written directly, so the update comes after the last of them.
  store.InvokeUIUpdate();
  tour.Stop("menu", 5);
  driver.Tap("sort");
  tour.Stop("menu_sort");
  driver.Tap("option_0");
  driver.Tap("solved");
  tour.Stop("leader_board");
  driver.Tap("leader_board.close");

  for (const int number : {56, 51, 49}) {
    driver.Tap(fmt::format("chapter_{}", number));
    tour.Stop(fmt::format("story_{}", number));
    driver.Tap("story.play");
    tour.Stop(fmt::format("levels_{}", number));
    driver.Tap("rate_4");
    if (number == 49) tour.Stop("chapter_rated");
    driver.Tap("level_page.back");
    driver.Wait(0.5f);
  }
  driver.Tap("credits");
  driver.Reach("credits_page.close");
  tour.Stop("credits");
  tour.Stop("credits_end", 16);
}

}  // namespace tolv::playtest
