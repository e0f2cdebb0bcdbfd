/*
 * Walks through the main menu with taps, drags and waits, then compares what is on screen with
 * what the data manager holds. The fixture swaps in a short level list and rebuilds the progress
 * records from it, so the tests can count on which levels exist. A test then brings the game to
 * the menu, acts on objects by name, and reads the shared game data or the object tree. Progress
 * written directly has to be in place before the page that shows it opens.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include "app/game.h"
#include "data/data_manager.h"
#include "economy/rewards/collect_effect.h"
#include "engine/core/settings.h"
#include "engine/render/label.h"
#include "engine/temporary_content.h"
#include "host/host.h"
#include "menu/main_menu_page.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"
#include "playtest/menu_steps.h"
#include "startup/loading_page.h"

namespace tolv::playtest {
namespace {

using data::DataManager;
using data::EnumLevelCategory;
using data::RunState;
using data::UtilityData;

data::GameData& Game() { return DataManager::Get().gameData; }
data::ChapterProgress& Progress(EnumLevelCategory category) { return *DataManager::Get().levelData.Find(category); }

// The menu with a fixed list of released levels, whatever the content has by now. No test stays for a level's scene.
class MenuTest : public testing::Test {
 protected:
  // Members are built before this body runs, so `released` already supplies the short list when
  // SetNewLevelData makes the records.
  MenuTest() {
    // The record was set up by the content's own list.
    DataManager::Get().levelData = {};
    DataManager::Get().levels.SetNewLevelData();
  }
  // The choice has to be stored by the time the loading page is up. `loadId` tells two ways of
  // loading apart: 1091 is expected with the offline id, 962 and 971 with the online one.
  void ExpectLoading(int level, int loadId) {
    driver.Expect("the loading page", startup::LoadingPage::isLoading, 0.1f);
    EXPECT_EQ(Game().CurrentLevel, level);
    EXPECT_EQ(Game().currentlyPlayingLevel, level);
    EXPECT_EQ(Game().loadingPageId, loadId);
    EXPECT_EQ(Game().isPlayerInLevel, 1);
  }
  // A direction of 1 holds the finger 120 units right of the joystick's middle, -1 as far left.
  // The time held decides how far the highlight travels, and the pause lets it settle before it is
  // read.
  void PushJoystick(float direction, float seconds) {
    const Vec2 middle = driver.Find("joystick")->WorldBounds().Center();
    driver.Hold(middle + Vec2{direction * 120, 0}, seconds);
    driver.Wait(0.3f);
  }
  bool IsHighlighted(int level) { return driver.Find(fmt::format("level_{}.face", level))->scale.x > 1.1f; }

  Driver driver;
  // Chapter 56 is left with 1091 and 1092, and chapter 49 with 961, 962, 971 and 974. So 1093 is
  // just past the last level, and 974 is the end of its chapter.
  TemporaryContent released{{"levels/index.txt", "961\n962\n971\n974\n1014\n1091\n1092\n"}};
};

TEST_F(MenuTest, ContinueOpensTheFirstCaseForANewPlayer) {
  StartAtMenu(driver);
  driver.Tap(driver.Reach("welcome.collect"));
  driver.Wait(1);
  EXPECT_TRUE(driver.Shows("A Watch Stopped at Twelve"));
  EXPECT_TRUE(driver.Find("first_step"));
  driver.Tap("continue");
  ExpectLoading(1091, UtilityData::LOADLEVELOFFLINEID);
  EXPECT_EQ(Progress(EnumLevelCategory::Tolv56).LevelState[0], UtilityData::CURRENTLY_PLAYING_STATE);
}

TEST_F(MenuTest, ContinueShowsTheLevelsWhenThereIsNothingToContinue) {
  StartAtQuietMenu(driver);
  // 1093 follows directly on the last level of the list and 1111 lies well beyond it. Neither
  // exists, so the button has to fall back to the chapter's levels.
  for (const int next : {1093, 1111}) {
    Progress(EnumLevelCategory::Tolv56).CurrentLevel = next;
    driver.Tap("continue");
    driver.Reach("level_1092");
    EXPECT_FALSE(driver.Find("level_1093"));
    EXPECT_FALSE(startup::LoadingPage::isLoading());
    driver.Tap("level_page.back");
    driver.Wait(0.5f);
  }
}

TEST_F(MenuTest, WelcomeBonusIsPaidOnceEvenIfTheGameDiesWhileItIsShown) {
  StartAtMenu(driver);
  const int before = Game().GoldCoinCount;
  driver.Reach("welcome.collect");
  driver.Wait(0.4f);
  const Vec2 button = driver.Reach("welcome.collect");
  driver.Tap(button);
  driver.Tap(button);
  // No wait comes before the restart: the payment has to be stored by then, whether or not its
  // coins have finished flying.
  driver.Restart();
  StartAtMenu(driver);
  driver.Wait(6);
  EXPECT_EQ(Game().GoldCoinCount, before + 30);
  EXPECT_FALSE(driver.Find("welcome"));
}

// A new player finds the present as soon as the menu is there, before a page can be opened under it: it takes the
// consent question's place in the frame that answers it, whole at once, so a glance at the screen after that tap
// never shows the bare menu. The counter reads the coins as they reach it.
TEST_F(MenuTest, WelcomeBonusIsTheFirstThingOnTheMenuAndItsCoinsReachTheCounter) {
  Game().PrivacyPolicyAccepted = true;
  driver.Start();
  driver.ExpectScene(UtilityData::newMainMenuSceneName);
  driver.Wait(0.6f);
  ASSERT_TRUE(driver.Find("consent"));
  driver.Tap("consent.decline");
  // Nothing is waited for after the tap, so the panel has to be there at once. An alpha of at
  // least 0.85 allows a slight fade but not one that begins transparent.
  const Object* welcome = driver.Find("welcome");
  ASSERT_TRUE(welcome && welcome->IsActive());
  EXPECT_GE(welcome->alpha, 0.85f);
  driver.Wait(0.3f);
  EXPECT_TRUE(driver.PointOn("welcome.collect"));
  EXPECT_FALSE(driver.PointOn("chapter_56"));
  driver.Tap("welcome.collect");
  driver.Wait(2.6f);
  EXPECT_EQ(driver.Find("top_bar.gold.amount")->Get<Label>()->text, "30");
}

// Coins on their way to the counter of a page that is left do not land on whatever the next page has in that place,
// and their run still ends.
TEST_F(MenuTest, CoinsInFlightVanishWithThePageTheyWereBoundFor) {
  StartAtQuietMenu(driver);
  bool done = false;
  // The callback hangs on the data manager, which outlives the scene. Tied to an object of the
  // page, it could go with the page and the run's end would not be seen.
  economy::CollectEffect::Get().ScaleAndMove(economy::Currency::kGold).Then(&DataManager::Get(), [&](Done) {
    done = true;
  });
  driver.Wait(0.6f);
  const auto flying = [] {
    const auto children = economy::CollectEffect::Get().Self().Children();
    return std::ranges::count_if(children,
                                 [](const Object* icon) { return icon->name == "flying" && icon->IsActive(); });
  };
  EXPECT_GT(flying(), 0);
  bool loaded = false;
  World::Get().LoadScene(UtilityData::newMainMenuSceneName).Then(&DataManager::Get(), [&](bool) { loaded = true; });
  driver.Expect("the page again", [&] { return loaded; });
  EXPECT_EQ(flying(), 0);
  // Waiting here also keeps the local `done` alive until the callback has written to it.
  driver.Expect("the run's end", [&] { return done; });
}

TEST_F(MenuTest, AchievementsAndTheLeaderBoardNeedASignIn) {
  platform::Platform::Get().GetWeb().SetOffline(true);
  StartAtQuietMenu(driver);
  for (const char* button : {"right_rail.achievements", "solved"}) {
    driver.Tap(button);
    driver.Tap("sign_in.ok");
  }
  EXPECT_FALSE(driver.Find("achievements_page") || driver.Find("leader_board"));
}

TEST(LeaderBoard, RanksThePlayersOfOneHostByLevelsSolved) {
  const auto folder = std::filesystem::temp_directory_path() / fmt::format("tolv-leader-board-{}", getpid());
  const host::Host host({.data = folder, .packs = app::PackFolder()});
  Settings::Override("host", host.BaseAddress());
  std::string texts;
  // Each round is another player reporting to the one host. `texts` is overwritten each time, so
  // only the last player's view is checked, and it has to contain the two before.
  for (const auto& [name, solved] : {std::pair("Ann", 1), {"Bo", 2}, {"Cy", 0}}) {
    Settings::Override("user_name", name);
    Driver driver;
    StartAtQuietMenu(driver);
    std::fill_n(Progress(EnumLevelCategory::Tolv56).LevelCompleted.begin(), solved, UtilityData::COMPLETED_STATE);
    driver.Tap("solved");
    driver.Wait(1);
    texts = Join(driver.Texts(), " ");
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(folder);
  EXPECT_THAT(texts, testing::HasSubstr("1. Bo 2 2. Ann 1 3. Cy 0"));
}

TEST_F(MenuTest, ALockedStopIsOfferedAndOpensOnceUnlocked) {
  StartAtQuietMenu(driver);
  OpenChapter(driver, 49);
  int offers = 0;
  auto* page = FindByType<menu::MainMenuPage>();
  page->onUnlockOffered.Add(page, [&] { ++offers; });
  driver.Tap("level_971");
  EXPECT_EQ(offers, 1);
  // EnableLevel is given no level, so the one to open has to come from stored state. The offer
  // must therefore have recorded 971 before the unlock.
  EXPECT_EQ(Game().currentLevelForPurchase, 971);
  EXPECT_FALSE(startup::LoadingPage::isLoading());
  DataManager::Get().levels.EnableLevel();
  ExpectLoading(971, UtilityData::LOADLEVELONLINEID);
}

TEST_F(MenuTest, JoystickStartsInTheShownChapterAndStopsAtItsEnds) {
  StartAtQuietMenu(driver);
  Progress(EnumLevelCategory::Tolv49).LevelState[1] = UtilityData::UNLOCK_STATE;
  OpenChapter(driver, 49);
  EXPECT_TRUE(IsHighlighted(961));
  PushJoystick(-1, 0.1f);
  EXPECT_TRUE(IsHighlighted(961));
  EXPECT_FALSE(driver.Find("tutorial"));
  // This push carries the highlight two stops, from 961 past 962 to 971. The longer one after it
  // would run beyond 974 if the chapter's end did not hold it.
  PushJoystick(1, 0.4f);
  EXPECT_TRUE(IsHighlighted(971));
  PushJoystick(1, 2);
  EXPECT_TRUE(IsHighlighted(974));
  EXPECT_TRUE(driver.Find("level_974.glow_locked"));

  // Another slot than the highlighted one still takes a tap.
  driver.Tap("level_962");
  ExpectLoading(962, UtilityData::LOADLEVELONLINEID);
}

TEST_F(MenuTest, ARatingStandsUntilEditedAndLandsInItsChaptersText) {
  StartAtQuietMenu(driver);
  OpenChapter(driver, 56);
  driver.Tap("rate_3");
  driver.Tap("rate_5");
  // The text has one digit a chapter, starting at 51: chapter 56 is at index 56 - 51 = 5. The
  // digit after it shows that the neighbour is untouched.
  EXPECT_EQ(Game().ratingValues.rating_51_100.substr(0, 7), "0000030");
  driver.Tap("rating.edit");
  driver.Tap("rate_5");
  driver.Restart();
  ASSERT_EQ(Game().ratingsData.size(), 1u);
  EXPECT_EQ(Game().ratingsData[0].Chapter, 55);
  EXPECT_EQ(Game().ratingsData[0].StarCount, 5);
  EXPECT_EQ(Game().ratingValues.rating_51_100.substr(0, 7), "0000050");
}

// Each star takes every tap within 50 units of its middle, as far as its neighbours' and the edit button's.
TEST_F(MenuTest, EachRatingStarTakesTheTapsOfAHundredUnitsAroundIt) {
  StartAtQuietMenu(driver);
  OpenChapter(driver, 56);
  for (int star = 1; star <= 5; ++star) {
    const Vec2 middle = driver.Find(fmt::format("rate_{}", star))->WorldBounds().Center();
    // 49 stays just inside the limit of 50. The last offset is about 69 units from the middle, so
    // the area has to be a square, not a circle.
    for (const Vec2 offset : {Vec2{-49, 0}, Vec2{49, 0}, Vec2{0, 49}, Vec2{0, -49}, Vec2{49, 49}}) {
      driver.Tap(middle + offset);
      ASSERT_EQ(Game().ratingsData.size(), 1u) << star;
      EXPECT_EQ(Game().ratingsData[0].StarCount, star) << star << " at " << offset.x << ", " << offset.y;
      driver.Tap("rating.edit");
    }
  }
}

TEST_F(MenuTest, SortingReordersTheShelfAndADraggedShelfComesBack) {
  StartAtQuietMenu(driver);
  const Vec2 first = driver.Find("chapter_56")->WorldPosition();
  driver.Tap("sort");
  driver.Tap("option_3");
  driver.Wait(1);
  EXPECT_EQ(Game().sortState, 3);
  // The drag starts on a chapter, yet it must not count as a tap and open the story. Chapter 49 is
  // then expected where chapter 56 stood before the sorting.
  driver.Drag(first, first - Vec2{250, 0});
  driver.Wait(2);
  EXPECT_NEAR(driver.Find("chapter_49")->WorldPosition().x, first.x, 1);
  EXPECT_FALSE(driver.Find("story"));
}

// The level's settings page leaves for the chapter's levels or for the menu's first page.
TEST_F(MenuTest, TheLevelsSettingsLeaveForTheLevelsOrForHome) {
  for (const bool levels : {true, false}) {
    driver.OpenLevel(1092);
    driver.Wait(8);
    if (driver.Find("cutscene_skip")) driver.Tap("cutscene_skip");
    driver.Tap("settings_button");
    driver.Tap(levels ? "settings_page.levels" : "settings_page.home");
    driver.ExpectScene(UtilityData::newMainMenuSceneName);
    AnswerConsent(driver);
    driver.Wait(2);
    EXPECT_EQ(driver.Find("level_1092") != nullptr, levels);
    EXPECT_EQ(Game().isPlayerInLevel, 0);
  }
}

TEST_F(MenuTest, LeavingALevelForItsChapterShowsTheLevelsWithTheirStars) {
  // Index 1 is 1092. The record and mainMenuId are set before the menu starts, because it has to
  // come up on the chapter's levels without a tap.
  Progress(EnumLevelCategory::Tolv56).LevelCompleted[1] = UtilityData::COMPLETED_STATE;
  Progress(EnumLevelCategory::Tolv56).LevelStars[1] = 2;
  RunState::Get().mainMenuId = 1;
  StartAtQuietMenu(driver);
  driver.Reach("level_1092");
  EXPECT_EQ(driver.FindAll("level_1092.won").size(), 2u);
  EXPECT_FALSE(driver.Find("level_1092.price"));
  EXPECT_TRUE(driver.Shows("1/2"));
}

}  // namespace
}  // namespace tolv::playtest
