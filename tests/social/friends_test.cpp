#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/core/settings.h"
#include "engine/render/label.h"
#include "host/host.h"
#include "host/host_process.h"
#include "playtest/menu_steps.h"
#include "playtest/other_player.h"
#include "social/player_row.h"
#include "social/social_steps.h"

namespace tolv::playtest {
namespace {

using data::DataManager;
using testing::ElementsAre;

// The game of one installation, at its menu with nothing in the way.
void OpenMenu(Driver& driver) {
  DataManager::Get().gameData.StartingWelcomeBonusClaimed = true;
  DataManager::Get().gameData.DailyGiftOffer.completed = true;
  StartAtMenu(driver);
  driver.Expect("an account on the social service", [] { return !DataManager::Get().userData.PlayerID.empty(); });
  driver.Wait(1);
}

std::vector<std::string> RowNames(Driver& driver, std::string_view list) {
  std::vector<std::string> names;
  for (Object* row : driver.Find(list)->Children()) {
    if (row->IsActive()) names.push_back(row->Get<social::PlayerRow>()->PlayerUserName);
  }
  return names;
}

// Two players, each with a data folder of their own, on one stand-alone host, by taps alone.
TEST(Friends, TwoInstallationsBefriendEachOtherThroughOneHost) {
  const std::filesystem::path root = FreshFolder("friends");
  const host::HostProcess host(root / "host", "--country Norway");
  Settings::Override("host", host.Address());
  std::string anna;
  {
    Driver first({.data = root / "anna"});
    OpenMenu(first);
    anna = DataManager::Get().userData.PlayerID;
  }
  {
    Driver second({.data = root / "bob"});
    OpenMenu(second);
    ASSERT_NE(DataManager::Get().userData.PlayerID, anna);
    AskToBefriend(second, anna);
  }
  {
    Driver first({.data = root / "anna"});
    OpenMenu(first);
    first.Expect("the badge at 1", [&] {
      const Object* badge = first.Find("player_chip.friends.badge");
      return badge && badge->At("count").Get<Label>()->PlainText() == "1";
    });
    AcceptTheRequest(first);
    first.Tap("friends.close");
    first.Tap("player_chip.ranks");
    first.Tap("ranks.friends_only");
    first.Expect("the friend among the ranks", [&] { return RowNames(first, "ranks.list.rows").size() == 2; });
  }
  {
    Driver second({.data = root / "bob"});
    OpenMenu(second);
    // The push that said so opens the friends.
    second.Expect("one friend", [&] { return second.Shows("(1)"); });
    EXPECT_EQ(RowNames(second, "friends_page.list.rows").size(), 1u);
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(root);
}

TEST(Friends, AnInstallationThatLostItsRecordGetsItsAccountBackWithoutRegisteringAgain) {
  Driver driver;
  OpenMenu(driver);
  const std::string id = DataManager::Get().userData.PlayerID;
  driver.Wait(1);
  ASSERT_TRUE(DataManager::Get().userData.IsPlayerDeviceRegistered);
  ASSERT_TRUE(std::filesystem::remove(driver.DataFolder() / "UserData.json"));
  driver.Restart();
  OpenMenu(driver);
  EXPECT_EQ(DataManager::Get().userData.PlayerID, id);
  EXPECT_TRUE(DataManager::Get().userData.IsPlayerDeviceRegistered);
}

TEST(Friends, ASearchMovesTheMatchingFriendsDownAndClearingItSortsByName) {
  Driver driver;
  OpenMenu(driver);
  const std::string& own = DataManager::Get().userData.PlayerID;
  for (const auto& [letter, name] : {std::pair{'a', "Anna"}, {'b', "Bob"}, {'j', "Joan"}}) {
    OtherPlayer(letter, name, 1, 1, 1, "Norway", "Oslo", "Oslo").BefriendWith(own);
  }
  driver.Tap("player_chip.friends");
  driver.Tap("friends_page.refresh");
  driver.Expect("three friends", [&] { return driver.Shows("(3)"); });
  EXPECT_THAT(RowNames(driver, "friends_page.list.rows"), ElementsAre("Anna", "Bob", "Joan"));
  driver.Tap("friends_page.search");
  driver.Type("an");
  driver.Wait(0.2f);
  EXPECT_THAT(RowNames(driver, "friends_page.list.rows"), ElementsAre("Bob", "Joan", "Anna"));
  driver.Tap("friends_page.clear");
  driver.Wait(0.2f);
  EXPECT_THAT(RowNames(driver, "friends_page.list.rows"), ElementsAre("Joan", "Bob", "Anna"));
}

TEST(Friends, OfflineTheSocialButtonsSaySoAndChangeNothing) {
  Driver driver({.offline = true});
  DataManager::Get().gameData.StartingWelcomeBonusClaimed = true;
  DataManager::Get().gameData.DailyGiftOffer.completed = true;
  StartAtMenu(driver);
  const std::string name = DataManager::Get().userData.PlayerUserName;
  EXPECT_THAT(name, testing::MatchesRegex("Player [0-9]{6}"));
  EXPECT_FALSE(DataManager::Get().userData.IsPlayerUserCreated);
  for (const char* button : {"player_chip", "player_chip.friends", "player_chip.ranks"}) {
    driver.Tap(button);
    driver.Expect(
        "the notice", [&] { return driver.Shows("There is no connection."); }, 2);
    EXPECT_FALSE(driver.Find("social.profile") || driver.Find("social.friends") || driver.Find("social.ranks"))
        << button;
    driver.Wait(3);
  }
  EXPECT_EQ(DataManager::Get().userData.PlayerUserName, name);
}

TEST(Friends, WithTheHostAwayTheButtonsSaySoAndTheAccountComesOnceItIsBack) {
  const std::filesystem::path root = FreshFolder("host-away");
  auto away = std::make_unique<host::Host>(host::Options{.data = root / "host", .log = [](const std::string&) {}});
  const int port = away->Port();
  Settings::Override("host", away->BaseAddress());
  away.reset();
  {
    Driver driver({.data = root / "game"});
    DataManager::Get().gameData.StartingWelcomeBonusClaimed = true;
    DataManager::Get().gameData.DailyGiftOffer.completed = true;
    StartAtMenu(driver);
    driver.Tap("player_chip.friends");
    driver.Expect("the notice", [&] { return driver.Shows("There is no connection."); });
    EXPECT_FALSE(driver.Find("social.friends"));
    EXPECT_TRUE(DataManager::Get().userData.PlayerID.empty());
  }
  {
    const host::Host back(host::Options{.port = port, .data = root / "host", .log = [](const std::string&) {}});
    Driver driver({.data = root / "game"});
    OpenMenu(driver);
    driver.Tap("player_chip.friends");
    driver.Expect("the friends page", [&] { return driver.Find("social.friends") != nullptr; });
    EXPECT_TRUE(driver.Shows("No friends yet."));
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tolv::playtest
