/*
 * Walks through the store, the gifts, the settings, the pop-up panels and the pages after a level.
 * Where play would take long to bring up a page, a leg writes the game data itself, shows the
 * object directly or loads the scene. Some of these writes come before StartAtQuietMenu and some
 * after it, so keep each in its place. Tour::Walk gives each leg a driver of its own, so no leg
 * can build on the screen another one left.
 */
#include "data/data_manager.h"
#include "economy/hub/panels.h"
#include "economy/store/store_page.h"
#include "engine/core/settings.h"
#include "playtest/menu_steps.h"
#include "playtest/solver.h"
#include "playtest/tour/tour.h"

namespace tolv::playtest {

TOLV_TOUR_LEG(Store) {
  data::DataManager::Get().gameData.SilverCoinCount = 250;
  data::DataManager::Get().gameData.TotalStarCount = 20;
  data::DataManager::Get().gameData.SpinCount = 1;
  StartAtQuietMenu(driver);
  driver.Tap("left_rail.store");
  tour.Stop("store_free");
  driver.Tap("free_gold.watch");
  driver.Reach("ad.close");
  tour.Stop("ad");
  // The close button can already be found here; the ad is still given five more seconds before the
  // tap.
  driver.Wait(5);
  driver.Tap("ad.close");
  tour.Stop("ad_reward");
  driver.Tap("ad_reward.collect");
  driver.Wait(3);
  driver.Tap("gold_tab");
  tour.Stop("store_gold");
  driver.Tap("silver_200_for_gold.buy");
  tour.Stop("reward_amount", 0.5f);
  driver.Wait(3);
  driver.Tap("key_tab");
  tour.Stop("store_keys");
  driver.Tap("piggy_tab");
  tour.Stop("piggy_bank");
  driver.Tap("spin_wheel_button");
  tour.Stop("spin_wheel");
  // No tap leads to the slot machine. It is looked up by name under the store page's parent and
  // shown directly, over whatever the steps before have left open.
  FindByType<economy::StorePage>()->Self().Parent()->At("slot_machine").Show();
  tour.Stop("spin_wheel_slot_machine");
}

// What only a setting or an older save brings up.
TOLV_TOUR_LEG(Extras) {
  // These overrides and the saved values below are in place before the menu starts. The loop at
  // the end of the leg sets the same seven names again, this one and the six links, so a name
  // added here belongs there too.
  Settings::Override("mystery_box", "on");
  for (const char* name :
       {"support_mail", "link_chat", "link_channel", "link_instagram", "link_facebook", "link_twitter"})
    Settings::Override(name, "https://example.org");
  data::GameData& game = data::DataManager::Get().gameData;
  game.rewardedAdsData.TaskNotNowHasClicked[4] = game.rewardedAdsData.PuzzleNotNowHasClicked[1] = true;
  game.rewardedAdsData.TaskRewardClaimedOrNot[0] = true;
  data::DataManager::Get().wallet.PurchaseOffer5Free();
  StartAtQuietMenu(driver);
  driver.Tap("left_rail.rewards");
  tour.Stop("reward_list");
  driver.Tap("reward_list.close");
  driver.Tap("left_rail.store");
  tour.Stop("store_free_pack");
  driver.Tap("mystery_box_button");
  tour.Stop("mystery_box");
  driver.Tap("mystery_box.close");
  driver.Tap("store_page.close");
  driver.Tap("top_bar.settings");
  driver.Tap("links.support");
  tour.Stop("community");
  for (const char* name :
       {"mystery_box", "support_mail", "link_chat", "link_channel", "link_instagram", "link_facebook", "link_twitter"})
    Settings::Override(name, "");
}

TOLV_TOUR_LEG(Gifts) {
  StartAtQuietMenu(driver);
  // 86'400 is 24 * 60 * 60, the seconds of one day, after which the daily gift comes up.
  ComeBackAfter(driver, 86'400);
  driver.Reach("gold_track.free.claim");
  data::GameData& game = data::DataManager::Get().gameData;
  // Written once the gift page is up, and before the wheel is opened. The single free spin is what
  // the tap on free_wheel.spin uses up, which gives the picture of the spent wheel.
  game.FreeSpinCount = 1;
  game.achievementData.FreeSpinWheelCount = 9;
  tour.Stop("daily_gift");
  driver.Tap("daily_gift.done");
  tour.Stop("daily_gift_give_up");
  driver.Tap("give_up.yes");
  driver.Tap("left_rail.wheel");
  tour.Stop("free_wheel");
  driver.Tap("free_wheel.spin");
  // The long settle time lets the wheel finish turning before the picture.
  tour.Stop("free_wheel_spent", 5.5f);
  driver.Tap("free_wheel.close");
  driver.Tap("right_rail.achievements");
  tour.Stop("achievements");
  driver.Tap("achievements_page.close");
  driver.Tap("right_rail.boards");
  tour.Stop("score_board_empty");
  driver.Tap("board_page.close");
  driver.Tap("right_rail.credits");
  tour.Stop("credits", 3);
}

TOLV_TOUR_LEG(Settings) {
  StartAtQuietMenu(driver);
  driver.Tap("top_bar.settings");
  tour.Stop("settings");
  driver.Tap("settings_page.restore");
  tour.Stop("restore");
  driver.Tap("restore_page.close");
  driver.Tap("settings_page.ad_consent");
  tour.Stop("ad_consent");
  driver.Tap("consent.accept");
  driver.Tap("settings_page.language");
  tour.Stop("settings_language");
}

// Most of these belong to a puzzle that has run out of something, so they are asked for directly.
TOLV_TOUR_LEG(Hub) {
  StartAtQuietMenu(driver);
  std::string_view shown;
  for (const economy::Panel& panel : economy::Panels()) {
    // Shows only the first of neighbouring panels with the same name. std::exchange stores the new
    // name and returns the previous one: for gold, gold, keys it returns nothing, gold, gold, so
    // the first and third are shown and the second is skipped. Only neighbours are compared; a
    // name that came back later would be shown again and would write to the same picture file.
    if (std::exchange(shown, panel.name) == panel.name) continue;
    economy::PopUpPage::Get().Show(panel);
    tour.Stop(fmt::format("hub_{}", panel.name), 0.3f);
  }
}

TOLV_TOUR_LEG(LevelEnd) {
  Solver solver(driver, 974, {.skip = true});
  solver.Settle();
  tour.Stop("level");
  driver.Tap("settings_button");
  tour.Stop("level_settings");
  driver.Tap("settings_page.close");
  // Escape asks whether to quit the level. The answer has to be no, since the solver goes on in
  // this same level.
  driver.Key("Escape");
  tour.Stop("level_quit");
  driver.Tap("quit_level.no");
  solver.Solve();
  tour.Stop("level_end", 3.5f);
  driver.Tap("result.times");
  tour.Stop("score_board");
  // The level just solved is opened a second time, because the top three are shown on coming back
  // to it, after the cutscene.
  driver.OpenLevel(974);
  driver.Wait(8);
  driver.Tap("cutscene_skip");
  driver.Reach("top_three.close");
  tour.Stop("top_three");
}

// The first chapters have boards of another service, and achievements. Only a save can bring those up.
TOLV_TOUR_LEG(EarlyChapter) {
  StartAtQuietMenu(driver);
  data::GameData& game = data::DataManager::Get().gameData;
  game.CurrentLevelCategory = data::EnumLevelCategory::Tolv1;
  game.CurrentLevel = 5;
  game.lastLevelCompletedTime = 300;
  // Level 5 goes with index 4, as the list counts from zero. The 300 repeats
  // lastLevelCompletedTime, so that the time just made and the best time agree; change them
  // together.
  game.bestTimeCompletions[4] = {true, 300, 300};
  // Goes straight to the page after a level without playing one, so the fields above must be
  // filled in by now.
  World::Get().LoadScene(data::UtilityData::congratulationPage);
  tour.Stop("early_achievement", 1.2f);
  driver.Tap("result.times");
  driver.Expect("the time on the board", [&] { return driver.Find("board_page.player") != nullptr; });
  tour.Stop("early_score_board");
}

}  // namespace tolv::playtest
