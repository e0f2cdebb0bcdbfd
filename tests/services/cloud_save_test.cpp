#include <gtest/gtest.h>
#include <unistd.h>

#include "app/game.h"
#include "data/base_game_manager.h"
#include "data/data_manager.h"
#include "engine/core/settings.h"
#include "host/host.h"
#include "platform/online/cloud_slots.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "services/link_token.h"
#include "services/social_requests.h"

namespace tolv::playtest {
namespace {

using data::DataManager;

// Every driver of a test is another installation of one user, on one host.
class CloudSave : public testing::Test {
 protected:
  CloudSave() {
    Settings::Override("host", host_.BaseAddress());
    Settings::Override("user_key", "a-key-that-both-installations-share");
  }
  ~CloudSave() override {
    Settings::ClearOverrides();
    std::filesystem::remove_all(folder_);
  }

  static void Finish(Driver& driver, int level) {
    driver.OpenLevel(level);
    FindByType<data::BaseGameManager>()->LoadCongratulationsPage(0, 100);
    driver.Wait(2);
  }
  static int Stars(int level) {
    const auto slot = DataManager::Get().FindLevel(level);
    return slot->chapter.LevelStars[slot->index];
  }
  static void RestoreFromCloud(Driver& driver) {
    for (const char* button : {"top_bar.settings", "settings_page.restore", "cloud.keep", "keep_cloud.yes"})
      driver.Tap(button);
  }

  std::filesystem::path folder_ = std::filesystem::temp_directory_path() / fmt::format("tolv-cloud-{}", getpid());
  host::Host host_{{.data = folder_, .packs = app::PackFolder()}};
};

TEST_F(CloudSave, ASecondInstallationGetsTheProgressOfEveryChapter) {
  {
    Driver first;
    StartAtQuietMenu(first);
    first.Wait(1);  // The first sync is over, so what follows goes up by the later rule.
    DataManager::Get().gameData.GoldCoinCount = 40;
    Finish(first, 1091);
    Finish(first, 974);
  }
  Driver second;
  DataManager::Get().gameData.GoldCoinCount = 75;
  StartAtQuietMenu(second);
  second.Wait(1);
  EXPECT_EQ(DataManager::Get().gameData.GoldCoinCount, 75);  // A first sync keeps the larger count...
  RestoreFromCloud(second);
  second.Restart();
  second.Step();
  EXPECT_EQ(DataManager::Get().gameData.GoldCoinCount, 40);  // ...and a restore does not.
  EXPECT_EQ(DataManager::Get().gameData.TotalStarCount, 6);
  EXPECT_EQ(Stars(1091), 3);
  DataManager::Get().gameData.CurrentLevelCategory = data::EnumLevelCategory::Tolv49;
  EXPECT_EQ(Stars(974), 3);
}

TEST_F(CloudSave, ADamagedCopyIsNeitherRestoredNorOverwritten) {
  Driver driver;
  StartAtQuietMenu(driver);
  driver.Wait(1);
  platform::CloudSlots& slots = platform::Platform::Get().GetSlots();
  slots.Commit(data::UtilityData::onlineSaveFileName, "{\"GoldCoinCount\":", "");
  DataManager::Get().CloudSaveRequested.Raise();
  driver.Tap("top_bar.settings");
  driver.Tap("settings_page.restore");
  const auto text = slots.Read(data::UtilityData::onlineSaveFileName);
  driver.Wait(1);
  EXPECT_TRUE(driver.Find("restore_page.failed"));
  EXPECT_EQ(text.Result().value, "{\"GoldCoinCount\":");
}

TEST(Links, OnlyASoundTokenThatNamesAPlayerCounts) {
  using namespace services;
  app::MountBuiltInContent();
  EXPECT_EQ(ToBase32String("foobar"), "MZXW6YTBOI");
  const std::string token = EncryptString(R"({"playerId":"p7"})");
  EXPECT_EQ(FriendOfLink("tolv://x?addfriends=" + token + "&from=mail"), "p7");
  for (const std::string& bad : {"referrer=" + token, "addfriends=" + ToLower(token), "addfriends=" + token.substr(3),
                                 "addfriends=" + EncryptString(R"({"playerId":""})"), std::string("addfriends=")}) {
    EXPECT_FALSE(FriendOfLink(bad)) << bad;
  }
}

TEST(Friends, AFailedRequestLeavesTheCache) {
  Driver driver;
  auto& social = *FindByType<services::SocialRequests>();
  social.PlayerFriends = social.ParseFriends("a|--|--|Ann|--|--|1|---|---|b|--|--|Bo|--|--|2|---|---|");
  social.GetFriendsListFromDB();
  driver.Wait(0.2f);
  EXPECT_EQ(social.PlayerFriends.size(), 2);
}

}  // namespace
}  // namespace tolv::playtest
