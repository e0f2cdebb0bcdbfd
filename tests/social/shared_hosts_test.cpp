#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/core/settings.h"
#include "engine/render/label.h"
#include "host/host_process.h"
#include "host/postgresql_server.h"
#include "playtest/menu_steps.h"
#include "social/chat_store.h"
#include "social/social_steps.h"

namespace tolv::playtest {
namespace {

using data::DataManager;

const data::UserData& User() { return DataManager::Get().userData; }

// The game at its menu, with whatever a friendship or a request opens at the start left open.
void OpenMenu(Driver& driver) {
  DataManager::Get().gameData.StartingWelcomeBonusClaimed = true;
  DataManager::Get().gameData.DailyGiftOffer.completed = true;
  StartAtMenu(driver);
  driver.Expect("an account on the social service", [] { return !User().PlayerID.empty(); });
  driver.Wait(2);
}

void OpenChat(Driver& driver, const std::string& partner) {
  if (driver.Find("friends.close")) driver.Tap("friends.close");
  driver.Expect("the friend", [] { return !social::ChatManager::Get().otherUserIds.empty(); });
  if (!driver.Find("chat.conversation.input")) driver.Tap("player_chip.chat");
  driver.Expect("the chat page", [&] { return driver.Find("chat.conversation.input") != nullptr; });
  driver.Tap("rows.Partner " + partner);
}

void Say(Driver& driver, const std::string& text) {
  driver.Tap("chat.conversation.input");
  driver.Type(text);
  driver.Tap("chat.conversation.send");
  driver.Expect("the message in the conversation", [&] { return driver.Shows(text); });
}

// Anna plays through one host and Bob through another, both on one PostgreSQL database, as behind a load balancer:
// by taps alone Bob asks Anna to be friends, she accepts, and they chat both ways.
TEST(SharedHosts, TwoInstallationsOnTwoHostsOfOneDatabaseBefriendEachOtherAndChat) {
  std::string why_not;
  host::PostgresqlServer* server = host::PostgresqlServer::Shared(&why_not);
  if (!server) GTEST_SKIP() << why_not;
  const std::string database = fmt::format("--database '{}'", server->NewDatabase());
  const std::filesystem::path root = FreshFolder("shared-hosts");
  const host::HostProcess annas(root / "first", "--country Norway " + database);
  const host::HostProcess bobs(root / "second", "--country Norway " + database);
  std::string anna, annaName, bobName;
  Settings::Override("host", annas.Address());
  {
    Driver first({.data = root / "anna"});
    OpenMenu(first);
    anna = User().PlayerID;
    annaName = User().PlayerUserName;
  }
  Settings::Override("host", bobs.Address());
  {
    Driver second({.data = root / "bob"});
    OpenMenu(second);
    bobName = User().PlayerUserName;
    AskToBefriend(second, anna);
  }
  Settings::Override("host", annas.Address());
  {
    Driver first({.data = root / "anna"});
    OpenMenu(first);
    AcceptTheRequest(first);
    OpenChat(first, bobName);
    Say(first, "Hello Bob");
    first.Wait(2);
  }
  Settings::Override("host", bobs.Address());
  {
    Driver second({.data = root / "bob"});
    OpenMenu(second);
    OpenChat(second, annaName);
    second.Expect("Anna's message", [&] { return second.Shows("Hello Bob"); });
    Say(second, "Hi Anna");
    second.Wait(2);
  }
  Settings::Override("host", annas.Address());
  {
    Driver first({.data = root / "anna"});
    OpenMenu(first);
    OpenChat(first, bobName);
    first.Expect("Bob's answer", [&] { return first.Shows("Hi Anna"); });
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(root);
}

// A save brought from another host names a player this host never had, so nobody could be found or asked and the
// rank read "#-1". The player joins this host under the same name, keeps the save's progress, and can ask a friend
// by id at once.
TEST(SharedHosts, APlayerWhoseSaveCameFromAnotherHostJoinsThisOne) {
  const std::filesystem::path root = FreshFolder("moved-host");
  const host::HostProcess before(root / "before", "--country Norway");
  const host::HostProcess after(root / "after", "--country Norway");
  std::string oldId, name, bob;
  Settings::Override("host", before.Address());
  {
    Driver first({.data = root / "anna"});
    OpenMenu(first);
    oldId = User().PlayerID;
    name = User().PlayerUserName;
    DataManager::Get().gameData.TotalStarCount = 33;
    DataManager::Get().SaveGameData();
  }
  Settings::Override("host", after.Address());
  {
    Driver other({.data = root / "bob"});
    OpenMenu(other);
    bob = User().PlayerID;
  }
  {
    Driver first({.data = root / "anna"});
    OpenMenu(first);
    first.Expect("an account on this host", [&] { return !User().PlayerID.empty() && User().PlayerID != oldId; });
    EXPECT_EQ(User().PlayerUserName, name);
    EXPECT_EQ(DataManager::Get().gameData.TotalStarCount, 33);
    first.Wait(2);
    EXPECT_FALSE(first.Shows("#-1"));
    AskToBefriend(first, bob);
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tolv::playtest
