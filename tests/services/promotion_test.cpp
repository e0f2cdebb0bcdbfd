/*
 * Follows the promotion of other games from the lists a host serves to the cards, panels and pages
 * that show them and the links a tap opens. The first test reads lists as plain text; the others
 * drive the whole game, with a listener on the device that catches each address instead of looking
 * for a browser. PromotionSlots runs its own host, so its tests can change the lists or go
 * offline. Which game a slot shows depends on a rotation kept in the game data, so the order in
 * which pages are opened matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/game.h"
#include "data/data_manager.h"
#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "host/host.h"
#include "platform/device/analytics.h"
#include "platform/device/device.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "services/promotion.h"

namespace tolv::playtest {
namespace {

namespace fs = std::filesystem;
using data::DataManager;
using data::FullPromotionType;
using platform::Platform;
using services::AllPromotionManager;

TEST(Promotion, ReadsOnlyAListOfGamesAndTakesTheFirstNewerId) {
  // The unknown element Other is passed over, and the second game counts although it has no link.
  const auto lists = services::ParseGameLists(
      "<GameLists><Other/><LatestGames><Game><Link>https://a</Link><Name>a</Name></Game><Game><Name>b</Name></Game>"
      "</LatestGames></GameLists>");
  ASSERT_TRUE(lists);
  ASSERT_EQ(lists->LatestGames.size(), 2u);
  EXPECT_EQ(lists->LatestGames[0].Name, "a");
  EXPECT_EQ(lists->LatestGames[0].Link, "https://a");
  EXPECT_TRUE(lists->NewReleaseGames.empty() && lists->RecommendedGames.empty() && lists->TrendingGames.empty());
  // <apps/> is sound XML but has the wrong root, so it is refused like the broken texts.
  for (const char* broken : {"", "<GameLists><LatestGames>", "<apps/>", "not xml at all"}) {
    EXPECT_FALSE(services::ParseGameLists(broken)) << broken;
  }

  struct Case {
    const char* ids;
    int stored;
    std::optional<int> newer;
  };
  // With 4 stored, 5 and 7 are both newer and the first in the list wins, not the highest. An id
  // equal to the stored one is not newer, and entries with no number are skipped on the way to 9.
  for (const Case& c :
       {Case{"<app><promotiongameid>5</promotiongameid></app><app><promotiongameid>7</promotiongameid></app>", 4, 5},
        Case{"<app><promotiongameid>4</promotiongameid></app>", 4, std::nullopt},
        Case{"<app><promotiongameid>x</promotiongameid></app><app/><app><promotiongameid>9</promotiongameid></app>", 4,
             9},
        Case{"", 0, std::nullopt}}) {
    EXPECT_EQ(services::NewerPromotionId(fmt::format("<apps>{}</apps>", c.ids), c.stored), c.newer) << c.ids;
  }
  EXPECT_EQ(services::NewerPromotionId("<GameLists/>", 0), std::nullopt);
}

// The game talks to a stand-alone host, whose packs folder may hold other promotion files than the content build's.
class PromotionSlots : public testing::Test {
 protected:
  // host_ has its value from its declaration below, so the address is known here.
  PromotionSlots() { Settings::Override("host", host_->BaseAddress()); }
  ~PromotionSlots() override {
    Settings::ClearOverrides();
    // The host goes before its folder is deleted, as its data lies in it.
    host_.reset();
    fs::remove_all(folder_);
  }

  // The content build's packs, with `lists` in place of its list of games.
  void ServeLists(const std::string& lists) {
    // Call it before the Driver is made, so that the game's start already meets the new host.
    const fs::path packs = folder_ / "packs";
    fs::create_directories(packs / "newpromo");
    for (const fs::directory_entry& entry : fs::directory_iterator(app::PackFolder())) {
      // Links are enough for the packs that stay as they are. newpromo becomes a real folder,
      // because a file put into a linked one would land in the content build.
      if (entry.path().filename() != "newpromo") fs::create_symlink(entry.path(), packs / entry.path().filename());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(app::PackFolder() / "newpromo")) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), packs / "newpromo" / entry.path().filename());
    }
    // A failure here ends only this helper, not the test that called it.
    ASSERT_TRUE(engine::ReplaceFile(packs / "newpromo" / "game_lists.xml", lists));
    // Both hosts use the same data folder. Without this line the new one would be built while the
    // old one still ran, since an assignment builds its right side first.
    host_.reset();
    host_ = std::make_unique<host::Host>(host::Options{.data = folder_ / "host", .packs = packs});
    // The new host has an address of its own; the override still names the old one.
    Settings::Override("host", host_->BaseAddress());
  }

  static void OpenLevelEnd(Driver& driver) {
    StartAtQuietMenu(driver);
    driver.Wait(4);  // The promotion looks for a new list three seconds after the game starts.
    // Sets what the page needs to know of a finished level and loads it directly, with no level
    // played.
    data::GameData& game = DataManager::Get().gameData;
    game.CurrentLevelCategory = data::EnumLevelCategory::Tolv56;
    game.CurrentLevel = 1092;
    game.lastLevelCompletedTime = 300;
    World::Get().LoadScene(data::UtilityData::congratulationPage);
    // The reward has to be closed before the cards are used.
    driver.Tap("reward.close");
    driver.Wait(2);
  }

  fs::path folder_ = fs::temp_directory_path() / fmt::format("tolv-promotion-{}", getpid());
  std::unique_ptr<host::Host> host_ =
      std::make_unique<host::Host>(host::Options{.data = folder_ / "host", .packs = app::PackFolder()});
};

TEST_F(PromotionSlots, TheLevelEndShowsTheLatestGameAndATapOpensItsPage) {
  Driver driver;
  OpenLevelEnd(driver);
  ASSERT_TRUE(driver.Find("promo_card"));
  EXPECT_TRUE(driver.Find("promo_picture")->Get<engine::Image>()->GetPicture());
  EXPECT_TRUE(driver.Shows("Latest game"));
  // The rotation goes on to the next category, and once the page has been left this game is not shown.
  EXPECT_EQ(DataManager::Get().gameData.newAdvancedGamePromotion.currentType, FullPromotionType::NewReleaseGame);
  // Keeps only the last address, so each check must follow its own tap.
  std::string opened;
  Platform::Get().GetDevice().onAddressOpened.Add(&World::Get().Root(), [&](const std::string& to) { opened = to; });
  driver.Tap("promo_card");
  EXPECT_EQ(opened, "https://games.tolv.example/lantern_keep");
  EXPECT_TRUE(fs::exists(AllPromotionManager::Instance()->Folder() / "fullpromotionImages"));
  // Beside it, the other games run latest, recommended and trending, and the newest release has a slot of its own.
  // The other games' slot passes over the game beside it and this game itself, to the next latest game.
  driver.Tap("other_card");
  EXPECT_EQ(opened, "https://games.tolv.example/copper_orchard");
  EXPECT_TRUE(driver.Shows("Copper Orchard"));
  driver.Tap("new_card");
  EXPECT_EQ(opened, "https://games.tolv.example/night_ferry");
  // The gift's slots have a rotation of their own: after the latest game comes the recommended
  // one, whatever the page's large card does.
  EXPECT_EQ(DataManager::Get().gameData.newAdvancedGamePromotionDailyGift.currentType,
            FullPromotionType::RecommendedGame);

  // The second visit shows the category that the first one moved on to, the new release.
  World::Get().LoadScene(data::UtilityData::congratulationPage);
  driver.Wait(2);
  EXPECT_TRUE(driver.Shows("New release"));
  driver.Tap("promo_card");
  EXPECT_EQ(opened, "https://games.tolv.example/night_ferry");
}

// The games' pictures carry no words; each slot draws the game's title as it calls itself and the line under it in
// the reader's language.
TEST_F(PromotionSlots, TheSlotsDrawTheTitleAndItsLineAsTextOverPicturesWithoutWords) {
  // The titles stay as they are in German too; only the lines under them are translated.
  Driver driver({.language = "de"});
  OpenLevelEnd(driver);
  for (const char* words : {"Lantern Keep", "Halte das Licht durch den Sturm am Brennen", "Night Ferry",
                            "Zwölf Fahrgäste. Einer von ihnen lügt."}) {
    EXPECT_TRUE(driver.Shows(words)) << words;
  }
  // The English line of the first game must not remain beside its translation.
  EXPECT_FALSE(driver.Shows("Keep the light burning through the storm"));
}

TEST_F(PromotionSlots, TheQuitPanelShowsAGameThatATapOpens) {
  Driver driver;
  StartAtQuietMenu(driver);
  // Past the three seconds after which the game looks for a new list, as in OpenLevelEnd.
  driver.Wait(4);
  std::string opened;
  Platform::Get().GetDevice().onAddressOpened.Add(&World::Get().Root(), [&](const std::string& to) { opened = to; });
  driver.Key("Escape");
  driver.Tap("quit_game.promo_card");
  EXPECT_EQ(opened, "https://games.tolv.example/lantern_keep");
  // The panel is still open after the tap, so the player can answer its question.
  EXPECT_TRUE(driver.Find("quit_game.no"));
}

TEST_F(PromotionSlots, OfflineThePageShowsGamesOfItsOwnAndWorksAsEver) {
  // Set before the Driver starts, so the game is offline from its first moment.
  Settings::Override("offline", "true");
  Driver driver;
  OpenLevelEnd(driver);
  std::string opened;
  Platform::Get().GetDevice().onAddressOpened.Add(&World::Get().Root(), [&](const std::string& to) { opened = to; });
  // Three different links, so a tap that opened nothing would leave the previous address behind
  // and fail.
  const std::pair<const char*, const char*> cards[] = {{"promo_card", "https://games.tolv.example/lantern_keep"},
                                                       {"other_card", "https://games.tolv.example/ember_street"},
                                                       {"new_card", "https://games.tolv.example/night_ferry"}};
  for (const auto& [card, link] : cards) {
    driver.Tap(card);
    EXPECT_EQ(opened, link) << card;
  }
  // Both gift slots then name the newest release.
  EXPECT_EQ(driver.Find("other_label")->Get<engine::Label>()->PlainText(), "New release");
  EXPECT_EQ(driver.Find("new_label")->Get<engine::Label>()->PlainText(), "New release");
  EXPECT_TRUE(driver.Find("result.next"));
  // Offline the rotation stands still; online the same page would have moved it to the new
  // release.
  EXPECT_EQ(DataManager::Get().gameData.newAdvancedGamePromotion.currentType, FullPromotionType::LatestGame);
}

TEST_F(PromotionSlots, TheDailyGiftShowsTheOtherGamesAndTheNewestReleaseOnlineOrOff) {
  struct Case {
    bool offline;
    const char* label;
    const char* otherLink;
  };
  // The newest release is the same in both passes. The other slot shows the latest game online,
  // and offline a game of the built-in choice under the new release's label.
  for (const Case& c : {Case{false, "Latest game", "https://games.tolv.example/lantern_keep"},
                        Case{true, "New release", "https://games.tolv.example/clockmakers_yard"}}) {
    // Written in both passes, because an override stays until it is changed or cleared.
    Settings::Override("offline", c.offline ? "true" : "false");
    Driver driver;
    StartAtQuietMenu(driver);
    driver.Wait(4);
    std::string opened;
    Platform::Get().GetDevice().onAddressOpened.Add(&World::Get().Root(), [&](const std::string& to) { opened = to; });
    // Shows the gift directly, whether or not one is due.
    driver.Find("home")->Parent()->At("daily_gift").Show();
    driver.Wait(1);
    EXPECT_EQ(driver.Find("daily_gift.other_label")->Get<engine::Label>()->PlainText(), c.label) << c.offline;
    // The two cards lead to different games, so the second check cannot pass on the first tap's
    // address.
    driver.Tap("daily_gift.new_card");
    EXPECT_EQ(opened, "https://games.tolv.example/night_ferry") << c.offline;
    driver.Tap("daily_gift.other_card");
    EXPECT_EQ(opened, c.otherLink) << c.offline;
  }
}

TEST(NewsPage, OpensOnTheNewReleaseAndEachTabsGamesOpenTheirPages) {
  Driver driver;
  StartAtQuietMenu(driver);
  std::string opened;
  Platform::Get().GetDevice().onAddressOpened.Add(&World::Get().Root(), [&](const std::string& to) { opened = to; });
  driver.Tap("right_rail.news");
  // Only the open tab's games can be found; this one belongs to a tab not yet opened.
  EXPECT_FALSE(driver.Find("recommended.games_1"));
  driver.Tap("newReleaseImg");
  EXPECT_EQ(opened, "https://games.tolv.example/night_ferry");
  driver.Tap("tab_row.trending_tab");
  // Changing the tab takes the new release away and does not merely cover it.
  EXPECT_FALSE(driver.Find("newReleaseImg"));
  driver.Tap("trending.games_5");
  EXPECT_EQ(opened, "https://games.tolv.example/ember_street");
  driver.Tap("tab_row.recommended_tab");
  driver.Tap("recommended.games_1");
  EXPECT_EQ(opened, "https://games.tolv.example/the_quiet_mine");
}

// Once the player has asked for it, the menu's offer of the newest game is over.
TEST(NewsPage, InstallingTheNewReleaseEndsItsOffer) {
  Driver driver;
  StartAtQuietMenu(driver);
  std::string opened;
  Platform::Get().GetDevice().onAddressOpened.Add(&World::Get().Root(), [&](const std::string& to) { opened = to; });
  // Brings up the offer itself, without waiting for the menu to make it.
  driver.Find("home")->Parent()->At("new_release").Show();
  EXPECT_TRUE(driver.Find("beta_heading"));
  EXPECT_FALSE(driver.Find("release_heading"));
  driver.Tap("new_release.install");
  EXPECT_EQ(opened, "https://games.tolv.example/night_ferry");
  // The stored index catches up with the newest promotion, which is how the end of the offer is
  // remembered.
  EXPECT_EQ(DataManager::Get().gameData.newPromotionIndex, data::UtilityData::lastPromotionIndex);
  EXPECT_FALSE(driver.Find("new_release.install"));
}

// Kept, it would fail at every later start.
TEST_F(PromotionSlots, AListThatCannotBeReadIsNotKept) {
  // The text breaks off inside a game, so nothing in it can be used, not even a part.
  ServeLists("<GameLists><LatestGames><Game>");
  Driver driver;
  OpenLevelEnd(driver);
  // The card falls back on a picture that comes with the game, and the page can still be left by
  // its next button.
  EXPECT_EQ(driver.Find("promo_picture")->Get<engine::Image>()->picture, "kit/ui/promotion/woods");
  EXPECT_FALSE(fs::exists(AllPromotionManager::Instance()->Folder() / "game_lists.xml"));
  EXPECT_TRUE(driver.Find("result.next"));
}

TEST(Promotion, OpensOnlyWebPages) {
  Driver driver;
  std::vector<std::string> opened;
  Platform::Get().GetDevice().onAddressOpened.Add(&World::Get().Root(),
                                                  [&](const std::string& to) { opened.push_back(to); });
  // Local files, mail, script, an empty link and even the game's own scheme are refused.
  for (const char* link : {"file:///etc/passwd", "mailto:a@b.example", "javascript:alert(1)", "", "tolv://x"}) {
    EXPECT_FALSE(services::OpenPromotionLink(link)) << link;
  }
  EXPECT_TRUE(services::OpenPromotionLink("https://games.tolv.example/a"));
  // The scheme may be in capitals.
  EXPECT_TRUE(services::OpenPromotionLink("HTTP://games.tolv.example/b"));
  // Counts every address the device was given: the two web pages, and none of the refused links.
  EXPECT_EQ(opened.size(), 2u);
}

// The host publishes the newest version; only a newer one than the game's own is an update.
TEST(UpdateCheck, AVersionOneHigherOnTheHostIsAnUpdateAndAnEqualOneIsNot) {
  for (const int ahead : {1, 0}) {
    // Each pass has its own folder, so the second host finds nothing that the first one stored.
    const fs::path folder = fs::temp_directory_path() / fmt::format("tolv-update-{}-{}", getpid(), ahead);
    {
      // Driver and host both end with this block, before the folder is deleted.
      host::Host host(
          {.data = folder, .packs = app::PackFolder(), .versionCode = platform::Device::VersionCode() + ahead});
      Settings::Override("host", host.BaseAddress());
      Driver driver;
      StartAtQuietMenu(driver);
      // Leaves time for the host's answer; with the equal version this shows that no update turns
      // up late.
      driver.Wait(2);
      EXPECT_EQ(DataManager::Get().gameData.ischeckUpdate, ahead == 1) << ahead;
    }
    Settings::ClearOverrides();
    fs::remove_all(folder);
  }
}

// The store's own canvases over the pause and the level's end, as a scene would give them to it.
TEST(Promotion, TheStoresCanvasPictureOpensThePromotedGameAndLetsTheGameGoOn) {
  Driver driver;
  StartAtQuietMenu(driver);
  std::vector<std::string> opened;
  Platform::Get().GetDevice().onAddressOpened.Add(&World::Get().Root(),
                                                  [&](const std::string& to) { opened.push_back(to); });
  engine::Problems problems;
  // Builds a canvas with a picture button and a close button under the given names. Doubled braces
  // stand for single ones in the format string. x keeps the two canvases apart: pictures 300 wide
  // at -400 and 400 leave a gap between them, so a tap meets only one.
  const auto canvas = [&](std::string_view picture, std::string_view close, float x) -> Object& {
    const std::string yaml = fmt::format(
        "anchor: fill\nchildren:\n  {}: {{at: [{}, 0], size: [300, 300], Image: kit/ui/panel, Button:}}\n"
        "  {}: {{at: [{}, 300], size: [100, 100], Image: kit/ui/icons/close, Button:}}\n",
        picture, x, close, x);
    return InstantiateFrom(engine::Value::ParseYaml(yaml, "canvas.yaml", problems), World::Get().Root(),
                           std::string(picture) + "_canvas");
  };
  DataManager& store = DataManager::Get();
  store.canvasObj = &canvas("redirectLink", "CloseBtn", -400);
  store.canvasObjCongartulation = &canvas("redirectLinkCongratulations", "CloseBtnCongratulations", 400);
  // A mistake in the YAML shows here and not as a button that cannot be found later.
  ASSERT_TRUE(problems.IsEmpty());
  // Comes after both canvases are set, as it connects their buttons.
  store.WirePromotionCanvases();

  // A pause brings up the first canvas and stops time; the tap on its picture has to undo both.
  store.scenes.CallIfGamePaused();
  EXPECT_EQ(Time::Scale(), 0);
  driver.Tap("redirectLink");
  // Compares the whole list, so a link opened twice would fail as well.
  EXPECT_EQ(opened, std::vector<std::string>{engine::Settings::Get("full_promotion_link")});
  EXPECT_FALSE(store.canvasObj->IsActive());
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_TRUE(fs::exists(Platform::Get().GetAnalytics().File()));
  // The tap is also written to the analytics file, under the promoted game's name.
  EXPECT_NE(engine::ReadFile(Platform::Get().GetAnalytics().File())->find(R"("event":"Promotion_night_ferry")"),
            std::string::npos);

  // The level end's canvas opens its own link; its close button lets the game go on without opening anything.
  store.canvasObjCongartulation->Show();
  store.PauseGame();
  driver.Tap("redirectLinkCongratulations");
  EXPECT_EQ(opened.back(), engine::Settings::Get("full_promotion_link_level_end"));
  EXPECT_FALSE(store.canvasObjCongartulation->IsActive());
  store.canvasObj->Show();
  store.PauseGame();
  driver.Tap("CloseBtn");
  // Still the two addresses from the two pictures; closing added none.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_FALSE(store.canvasObj->IsActive());
  EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
}  // namespace tolv::playtest
