#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/render/label.h"
#include "platform/device/notices.h"
#include "platform/online/social_service.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "playtest/other_player.h"

namespace tolv::playtest {
namespace {

using data::DataManager;
using platform::DatabaseLink;

std::string Banner(const Driver& driver) {
  const Object* banner = driver.Find("push_banner");
  return banner ? banner->At("text").Get<Label>()->PlainText() : "";
}

// Pushes that come while the game runs: a banner each, 6 s one after the other, and a notice in the tray a second
// after each; one of a kind that the game does not know has a banner of its own.
TEST(Pushes, WhatArrivesWhileTheGameRunsShowsAsBannersOneAfterTheOtherAndInTheTray) {
  Driver driver;
  StartAtSocialMenu(driver);
  driver.Expect("the address registered", [] { return DataManager::Get().userData.IsPlayerAddedToDB; });
  driver.Wait(2);
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  const std::string token =
      anna.Post(DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", DataManager::Get().userData.PlayerID}});
  ASSERT_FALSE(token.empty());
  for (const char* type : {"FriendRequest", "Donate", "Somersault"}) {
    anna.Post(DatabaseLink::URLGetPushManagerLink, {{"TokenID", token}, {"Body", type}, {"Type", type}});
  }
  const std::vector<std::string> expected = {"You have a new friend request.", "A friend has sent you a gift.",
                                             "Something new has arrived."};
  driver.Expect(
      "the first banner", [&] { return Banner(driver) == expected[0]; }, 3);
  for (size_t next = 1; next < expected.size(); ++next) {
    driver.Wait(5.5f);
    EXPECT_EQ(Banner(driver), expected[next - 1]);
    driver.Expect(
        "the next banner", [&] { return Banner(driver) == expected[next]; }, 1);
  }
  driver.Wait(6.5f);
  EXPECT_EQ(Banner(driver), "");
  const std::vector<platform::Notices::Notice>& tray = platform::Platform::Get().GetNotices().Tray();
  ASSERT_EQ(tray.size(), 3u);
  for (size_t index = 0; index < tray.size(); ++index) {
    EXPECT_EQ(tray[index].channel, "channel_id");
    EXPECT_TRUE(tray[index].shown);
    EXPECT_EQ(tray[index].text, std::vector<std::string>({"FriendRequest", "Donate", "Somersault"})[index]);
  }
  EXPECT_EQ(data::UtilityData::Get().NotificationType, "Somersault");
}

// The address is registered once for a player and an address, and again when either has changed.
TEST(Pushes, AnAddressIsRegisteredAgainWhenThePlayerOrTheAddressHasChanged) {
  Driver driver;
  StartAtSocialMenu(driver);
  data::UserData& user = DataManager::Get().userData;
  driver.Expect("the address registered", [&] { return user.IsPlayerAddedToDB; });
  const std::string registered = user.PushRegistration;
  EXPECT_FALSE(registered.empty());
  user.PushRegistration = "an address of before";
  DataManager::Get().SaveUserData();
  driver.Restart();
  StartAtSocialMenu(driver);
  driver.Expect("registered again", [&] { return DataManager::Get().userData.PushRegistration == registered; });
}

}  // namespace
}  // namespace tolv::playtest
