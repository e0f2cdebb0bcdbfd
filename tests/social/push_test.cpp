#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/render/label.h"
#include "platform/device/notices.h"
#include "platform/online/social_service.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "playtest/other_player.h"
#include "services/social_requests.h"
#include "social/chat_page.h"
#include "social/chat_store.h"
#include "social/push_manager.h"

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
  // One with others waiting behind it gives way after two seconds; the last stays its full time.
  for (size_t next = 1; next < expected.size(); ++next) {
    driver.Wait(1.5f);
    EXPECT_EQ(Banner(driver), expected[next - 1]);
    driver.Expect(
        "the next banner", [&] { return Banner(driver) == expected[next]; }, 1.5f);
  }
  driver.Wait(5);
  EXPECT_EQ(Banner(driver), expected.back());
  driver.Wait(1.5f);
  EXPECT_EQ(Banner(driver), "");
  const std::vector<platform::Notices::Notice>& tray = platform::Platform::Get().GetNotices().Tray();
  ASSERT_EQ(tray.size(), 3u);
  for (size_t index = 0; index < tray.size(); ++index) {
    EXPECT_EQ(tray[index].channel, "channel_id");
    EXPECT_TRUE(tray[index].shown);
    EXPECT_EQ(tray[index].text, std::vector<std::string>({"FriendRequest", "Donate", "Somersault"})[index]);
  }
  // None of them opened the game: none is left for the menu to open.
  EXPECT_EQ(data::RunState::Get().NotificationType, "");
}

// A banner goes once the player opens, by their own taps, the page that it announces, where it would stand over
// that page's rows and notes.
TEST(Pushes, ABannerGoesOnceThePlayerOpensThePageItAnnounces) {
  struct Case {
    const char* kind;
    const char* banner;
    std::vector<const char*> taps;
  };
  const std::vector<Case> cases = {
      {"FriendRequest", "You have a new friend request.", {"player_chip.friends", "friends.tabs.requests_tab"}},
      {"Donate", "A friend has sent you a gift.", {"player_chip.gifts"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.kind);
    Driver driver;
    StartAtSocialMenu(driver);
    driver.Expect("the address registered", [] { return DataManager::Get().userData.IsPlayerAddedToDB; });
    driver.Wait(2);
    const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
    const std::string token =
        anna.Post(DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", DataManager::Get().userData.PlayerID}});
    anna.Post(DatabaseLink::URLGetPushManagerLink, {{"TokenID", token}, {"Body", each.kind}, {"Type", each.kind}});
    driver.Expect(
        "the banner", [&] { return Banner(driver) == each.banner; }, 3);
    for (const char* tap : each.taps) driver.Tap(tap);
    driver.Wait(0.5f);
    EXPECT_EQ(Banner(driver), "");
  }
}

// A friend writes while the player is in a story level: the banner comes and goes there, and the level list that
// the level's settings open is the level list, with no chat over it.
TEST(Pushes, AChatThatCameInALevelDoesNotOpenOverTheLevelsWhenThePlayerLeaves) {
  Driver driver;
  StartAtQuietMenu(driver);
  const OtherPlayer cleo('c', "Cleo", 3, 1, 1, "Italy", "Lazio", "Rome");
  driver.Expect("an account", [] { return !DataManager::Get().userData.PlayerID.empty(); });
  cleo.BefriendWith(DataManager::Get().userData.PlayerID);
  services::SocialRequests::Get().GetFriendsListFromDB();
  driver.Expect("the friend", [] { return !social::ChatManager::Get().otherUserIds.empty(); });
  driver.Expect("the address registered", [] { return DataManager::Get().userData.IsPlayerAddedToDB; });
  driver.Tap("way_on.continue");
  driver.ExpectScene("Tolv_1091");
  driver.Wait(1);
  for (int taps = 0; taps < 3 && driver.PointOn("cutscene_skip"); ++taps) {
    driver.Tap("cutscene_skip");
    driver.Wait(1.5f);
  }
  // The inspector's first lines, read to their end.
  for (int taps = 0; taps < 8 && !driver.PointOn("settings_button"); ++taps) {
    for (const char* button : {"dialogue_next", "dialogue_close", "dialogue_advance"}) {
      if (driver.PointOn(button)) driver.Tap(button);
    }
    driver.Wait(1);
  }
  const std::string token =
      cleo.Post(DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", DataManager::Get().userData.PlayerID}});
  cleo.Say(DataManager::Get().userData.PlayerID, "Want a race on a level?");
  cleo.Post(DatabaseLink::URLGetPushManagerLink, {{"TokenID", token}, {"Type", "Chat"}});
  driver.Expect(
      "the message's banner", [&] { return !Banner(driver).empty(); }, 5);
  driver.Wait(7);
  ASSERT_EQ(Banner(driver), "");
  driver.Tap("settings_button");
  driver.Wait(0.3f);
  driver.Tap("settings_page.ways.levels");
  driver.Expect(
      "the levels", [&] { return driver.PointOn("level_1091").has_value(); }, 30);
  driver.Wait(3);
  EXPECT_FALSE(World::Get().IsSceneLoaded(social::CloudChatManager::kChatScene));
  EXPECT_FALSE(driver.Find("chat.conversation.input"));
}

// Every kind's body gives back who sent it, and for gifts and asks how much of what, even for a name with the body's
// own words in it; a body of another form gives nothing.
TEST(Pushes, ABodyTellsWhoSentItAndHowMuch) {
  using social::NotificationRequestType;
  using social::TolvPushManager;
  for (int kind = 0; kind <= static_cast<int>(NotificationRequestType::Chat); ++kind) {
    const auto type = static_cast<NotificationRequestType>(kind);
    const std::string name = "Ann sent (00:01:02)";
    const std::string body =
        TolvPushManager::BodyOf({.SenderPlayerName = name, .RequestType = type, .RequestCoinKey = "Key", .Amount = 12});
    const auto sender = TolvPushManager::SenderOf(social::NameOf(type), body);
    ASSERT_TRUE(sender) << body;
    EXPECT_EQ(sender->name, name);
    if (kind <= static_cast<int>(NotificationRequestType::Claim)) {
      EXPECT_EQ(sender->amount, 12) << body;
      EXPECT_EQ(sender->currency, "Key");
    }
  }
  EXPECT_FALSE(TolvPushManager::SenderOf("Donate", "Donate"));
  EXPECT_FALSE(TolvPushManager::SenderOf("Somersault", "Your friend Ann sent 1 Key. Please claim it now!."));
}

// A banner names the friend and the gift, stands at the foot of the screen, clear of the titles and counters at the
// top, and a tap on it opens the page of what came.
TEST(Pushes, ABannerNamesTheFriendAndTheGiftAndATapOpensItsPage) {
  Driver driver;
  StartAtSocialMenu(driver);
  driver.Expect("the address registered", [] { return DataManager::Get().userData.IsPlayerAddedToDB; });
  driver.Wait(2);
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  const std::string token =
      anna.Post(DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", DataManager::Get().userData.PlayerID}});
  const std::string body = social::TolvPushManager::BodyOf({.SenderPlayerName = "Anna",
                                                            .RequestType = social::NotificationRequestType::Donate,
                                                            .RequestCoinKey = "Gold Coin",
                                                            .Amount = 10});
  anna.Post(DatabaseLink::URLGetPushManagerLink, {{"TokenID", token}, {"Body", body}, {"Type", "Donate"}});
  driver.Expect(
      "the banner", [&] { return Banner(driver) == "A gift for you. Tap to collect it."; }, 3);
  EXPECT_EQ(driver.Find("push_banner.headline")->Get<Label>()->PlainText(), "Anna \u00b7 10 Gold coins");
  EXPECT_LT(driver.Find("push_banner")->WorldBounds().max.y, -300);
  EXPECT_TRUE(driver.Find("push_banner.open")) << "the arrow of a page to open";
  driver.Tap("push_banner");
  driver.Expect("the gifts that came", [&] { return driver.Find("gifts_page.close") != nullptr; });
  EXPECT_EQ(Banner(driver), "");
  // In a level no page opens: the banner promises none.
  driver.OpenLevel(974);
  anna.Post(DatabaseLink::URLGetPushManagerLink, {{"TokenID", token}, {"Body", body}, {"Type", "Donate"}});
  driver.Expect(
      "the banner in the level", [&] { return Banner(driver) == "A gift for you. Tap to collect it."; }, 3);
  EXPECT_FALSE(driver.Find("push_banner.open"));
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
