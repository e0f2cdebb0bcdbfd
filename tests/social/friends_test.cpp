#include <gmock/gmock.h>

#include <set>

#include "data/data_manager.h"
#include "engine/core/settings.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "host/host.h"
#include "host/host_process.h"
#include "platform/online/social_service.h"
#include "playtest/menu_steps.h"
#include "playtest/other_player.h"
#include "playtest/solver.h"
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

// Anna and this player become friends, and the friends page, refreshed, lists her.
void OpenFriendsPageWithFriend(Driver& driver, const OtherPlayer& anna, const std::string& own) {
  anna.BefriendWith(own);
  driver.Tap("player_chip.friends");
  driver.Tap("friends_page.refresh");
  driver.Expect("the friend", [&] { return driver.Shows("(1)"); });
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
    // Home's Friends button and the tab where the request is answered both count it.
    const auto counted = [&](const char* where, const char* count) {
      const Object* badge = first.Find(where);
      return badge && badge->IsActive() && badge->At("count").Get<Label>()->PlainText() == count;
    };
    first.Expect("the badge at 1", [&] { return counted("player_chip.friends.badge", "1"); });
    EXPECT_TRUE(counted("friends.tabs.requests_tab.badge", "1"));
    AcceptTheRequest(first);
    first.Expect("no badge on the tab", [&] {
      const Object* badge = first.Find("friends.tabs.requests_tab.badge");
      return !badge || !badge->IsActive();
    });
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

// A friend's row and profile lead to a gift, the chat and a challenge; removing asks first, by name, and the open
// profile then says that the two are friends no more.
TEST(Friends, AFriendsRowOffersTheWaysToThemAndRemovingAsksFirst) {
  Driver driver;
  OpenMenu(driver);
  const std::string& own = DataManager::Get().userData.PlayerID;
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  OpenFriendsPageWithFriend(driver, anna, own);
  driver.Tap("friends_page.rows.friend.gift");
  driver.Expect("the gift for her", [&] { return driver.Shows("Anna") && driver.Find("value_panel.give"); });
  driver.Tap("value_panel.close");
  for (const char* way : {"chat", "challenge"})
    EXPECT_TRUE(driver.PointOn(fmt::format("friends_page.rows.friend.{}", way)));
  // With no story level finished the row's Challenge is grey, and a tap on it says why, on the spot.
  EXPECT_FALSE(driver.Find("friends_page.rows.friend.challenge")->Get<engine::Button>()->clickable);
  driver.Tap("friends_page.rows.friend.challenge");
  driver.Expect("why not", [&] { return driver.Shows("Finish a story level first: a challenge is a race"); });

  driver.Tap("friends_page.rows.friend");
  driver.Expect("her profile", [&] { return driver.Find("other.remove") != nullptr; });
  for (const char* way : {"gift", "chat", "challenge"}) EXPECT_TRUE(driver.Find(fmt::format("other.ways.{}", way)));
  driver.Expect("her one friend", [&] {
    return driver.Find("other.friend_count.value") &&
           driver.Find("other.friend_count.value")->Get<Label>()->PlainText() == "1";
  });
  driver.Tap("other.remove");
  driver.Expect("the question", [&] { return driver.Shows("Remove Anna from your friends?"); });
  driver.Tap("remove_question.keep");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Find("other.remove"));
  driver.Tap("other.remove");
  driver.Tap("remove_question.yes");
  driver.Expect("no longer friends", [&] { return driver.Find("other.add") && !driver.Find("other.remove"); });
  EXPECT_FALSE(driver.Find("other.ways"));
  driver.Expect("her friends counted again",
                [&] { return driver.Find("other.friend_count.value")->Get<Label>()->PlainText() == "0"; });
}

// The chat opened from a friend's row or profile closes back to where it was opened, not to the menu.
TEST(Friends, AChatOpenedFromAFriendClosesBackToTheFriends) {
  Driver driver;
  OpenMenu(driver);
  const std::string& own = DataManager::Get().userData.PlayerID;
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  OpenFriendsPageWithFriend(driver, anna, own);
  driver.Tap("friends_page.rows.friend.chat");
  driver.Expect("the chat", [&] { return driver.PointOn("chat.conversation.input").has_value(); });
  driver.Tap("chat.close");
  driver.Expect("the friends again", [&] {
    return !driver.Find("chat.conversation.input") && driver.PointOn("friends_page.rows.friend").has_value();
  });
  driver.Tap("friends_page.rows.friend");
  driver.Expect("her profile", [&] { return driver.PointOn("other.ways.chat").has_value(); });
  driver.Tap("other.ways.chat");
  driver.Expect("the chat", [&] { return driver.PointOn("chat.conversation.input").has_value(); });
  driver.Tap("chat.close");
  driver.Expect("her profile again", [&] {
    return !driver.Find("chat.conversation.input") && driver.PointOn("other.ways.chat").has_value();
  });
}

// A challenge's banner tapped over a friend's chat, opened from the friends and the friend's profile, shows the
// challenge on top of them, not under the pages that the chat was opened from.
TEST(Friends, ABannerTappedOverAFriendsChatOpensItsPageOnTopOfTheFriends) {
  Driver driver;
  OpenMenu(driver);
  const std::string& own = DataManager::Get().userData.PlayerID;
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  OpenFriendsPageWithFriend(driver, anna, own);
  driver.Expect("the address registered", [] { return DataManager::Get().userData.IsPlayerAddedToDB; });
  driver.Tap("friends_page.rows.friend");
  driver.Tap(driver.Reach("other.ways.chat"));
  driver.Expect("the chat", [&] { return driver.PointOn("chat.conversation.input").has_value(); });
  anna.Challenge(own, "Anna", 1091, 300);
  const std::string token = anna.Post(platform::DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", own}});
  anna.Post(platform::DatabaseLink::URLGetPushManagerLink,
            {{"TokenID", token},
             {"Body", "Your friend Anna (The Case Book of Edda Voss Level 1) sent a challenge. Lets beat them!."},
             {"Type", "ChallengeFriends"}});
  driver.Expect(
      "the banner", [&] { return driver.PointOn("push_banner").has_value(); }, 3);
  driver.Tap("push_banner");
  driver.Expect(
      "the challenge on top", [&] { return driver.PointOn("rows.Challenge Anna.accept").has_value(); }, 5);
}

// A host that knows no one's country still finds every player in the world.
TEST(Friends, FindPlayersListsTheWorldThoughNoCountryIsKnown) {
  Driver driver;
  OpenMenu(driver);
  const OtherPlayer dag('d', "Dag", 3, 1, 1, "", "", "");
  driver.Tap("player_chip.friends");
  driver.Tap("friends.tabs.find_tab");
  driver.Expect("Dag among the players", [&] { return driver.Find("find_page.rows.found.send") != nullptr; });
  EXPECT_FALSE(driver.Shows("No one new to add here"));
}

// A player asked from the find-players tab who accepts while the tab is open leaves it at once, by their push: no row
// goes on saying "Friend request sent." beside the banner of the new friend, and the list left empty says why.
TEST(Friends, AnAcceptedRequestLeavesTheFindPlayersListAtOnce) {
  Driver driver;
  OpenMenu(driver);
  const std::string& own = DataManager::Get().userData.PlayerID;
  const OtherPlayer dag('d', "Dag", 3, 1, 1, "Norway", "Oslo", "Oslo");
  driver.Tap("player_chip.friends");
  driver.Tap("friends.tabs.find_tab");
  driver.Expect("Dag among the players", [&] { return driver.Find("find_page.rows.found.send") != nullptr; });
  driver.Tap("find_page.rows.found.send");
  driver.Expect("the request sent", [&] { return driver.Shows("Friend request sent."); });
  driver.Wait(1);
  // Dag accepts, as his game does: the friendship, then the push.
  dag.Post(platform::DatabaseLink::URLAddFriendsInDBLink, {{"PlayerID", dag.id}, {"FriendPlayerID", own}});
  const std::string token = dag.Post(platform::DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", own}});
  ASSERT_FALSE(token.empty());
  dag.Post(platform::DatabaseLink::URLGetPushManagerLink,
           {{"TokenID", token}, {"Body", "Dag has accepted your friend request."}, {"Type", "FriendAdded"}});
  driver.Expect(
      "the row gone", [&] { return !driver.Shows("Friend request sent."); }, 5);
  EXPECT_FALSE(driver.Find("find_page.rows.found"));
  // The list, empty now, says why.
  driver.Expect("the note", [&] { return driver.Shows("No one new to add here"); });
}

// The one who accepts has the new friend at once, with no refresh: on the friends page beside the friends known
// before, and in the chat, whose messages from the new friend are counted and open as they come.
TEST(Friends, AnAcceptedRequestMakesTheFriendAtOnceOnTheAcceptersSide) {
  Driver driver;
  OpenMenu(driver);
  const std::string own = DataManager::Get().userData.PlayerID;
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  const OtherPlayer bob('b', "Bob", 2, 1, 1, "Norway", "Oslo", "Oslo");
  OpenFriendsPageWithFriend(driver, anna, own);
  bob.AskFriendship(own);
  driver.Tap("friends.tabs.requests_tab");
  driver.Expect("Bob's request", [&] { return driver.Find("requests_page.rows.request.accept") != nullptr; });
  driver.Tap("requests_page.rows.request.accept");
  driver.Expect("the request answered", [&] { return driver.Shows("No friend requests."); });
  // What came of it is said, not only the row gone.
  driver.Expect(
      "a word of the new friend", [&] { return driver.Shows("You have a new friend."); }, 1);
  driver.Wait(1);
  driver.Tap("friends.tabs.friends_tab");
  driver.Expect(
      "both friends", [&] { return driver.Shows("(2)"); }, 3);
  EXPECT_THAT(RowNames(driver, "friends_page.list.rows"), testing::UnorderedElementsAre("Anna", "Bob"));
  driver.Tap("friends.close");
  bob.Say(own, "Hello from Bob");
  driver.Expect(
      "the chat's badge",
      [&] {
        const Object* badge = driver.Find("player_chip.chat.badge");
        return badge && badge->IsActive();
      },
      5);
}

// A friend's row gives or asks in one panel and removes, asking first; a friend who removes this player is gone from
// the open list at once, by their push, with no refresh and no banner about it.
TEST(Friends, AFriendsRowGivesOrAsksAndRemovesAndARemovalReachesTheOtherAtOnce) {
  Driver driver;
  OpenMenu(driver);
  const std::string& own = DataManager::Get().userData.PlayerID;
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  const OtherPlayer bob('b', "Bob", 2, 1, 1, "Norway", "Oslo", "Oslo");
  OpenFriendsPageWithFriend(driver, anna, own);

  driver.Tap("friends_page.rows.friend.gift");
  driver.Expect("give or ask", [&] { return driver.Shows("Give to Anna, or ask"); });
  const Vec2 give = driver.Reach("value_panel.give"), ask = driver.Reach("value_panel.ask");
  EXPECT_LT(give.x, ask.x) << "side by side";
  driver.Tap("value_panel.close");

  driver.Tap("friends_page.rows.friend.remove");
  driver.Expect("the question", [&] { return driver.Shows("Remove Anna from your friends?"); });
  EXPECT_TRUE(driver.Shows("Keep friend"));
  driver.Tap("remove_question.keep");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("(1)"));
  driver.Tap("friends_page.rows.friend.remove");
  driver.Tap("remove_question.yes");
  driver.Expect("no friend left", [&] { return driver.Shows("(0)") && !driver.Find("friends_page.rows.friend"); });

  bob.BefriendWith(own);
  driver.Tap("friends_page.refresh");
  driver.Expect("the other friend", [&] { return driver.Shows("(1)"); });
  bob.Unfriend(own);
  driver.Expect("bob gone with no refresh", [&] { return driver.Shows("(0)"); });
  // Quietly: no banner names the one who removed.
  driver.Wait(1);
  EXPECT_FALSE(driver.Shows("A friend has removed you from their friends."));
  EXPECT_FALSE(driver.Find("push_banner"));
}

// A friend who removes this player while their profile is open turns it into a stranger's at once: no gift, chat or
// challenge is offered to one who is no friend any more, and the profile asks for friendship instead.
TEST(Friends, AnOpenProfileFollowsTheFriendsRemoval) {
  Driver driver;
  OpenMenu(driver);
  const std::string& own = DataManager::Get().userData.PlayerID;
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  OpenFriendsPageWithFriend(driver, anna, own);
  driver.Tap("friends_page.rows.friend");
  driver.Expect("her profile", [&] { return driver.Find("other.remove") && driver.Find("other.ways"); });
  anna.Unfriend(own);
  driver.Expect(
      "a stranger's profile", [&] { return driver.Find("other.add") && !driver.Find("other.ways"); }, 5);
  EXPECT_FALSE(driver.Find("other.remove"));
}

// A finished level reaches the friends at once: the level-end page tells the service the new counts, before the
// player is back at the menu.
TEST(Friends, AFinishedLevelsCountsReachTheServiceFromTheLevelEnd) {
  Driver driver;
  OpenMenu(driver);
  const std::string own = DataManager::Get().userData.PlayerID;
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  Solver(driver, 974, {.skip = true}).Solve();
  const auto levels = [&] {
    const std::vector<std::vector<std::string>> records = platform::SocialService::ReadRecords(
        anna.Post(platform::DatabaseLink::URLGetPlayerFromDBLink, {{"PlayerID", own}}));
    return records.empty() || records[0].size() < 6 ? -1 : engine::ParseInt(records[0][5]).value_or(-1);
  };
  driver.Expect("the level counted on the service", [&] { return levels() >= 1; });
  EXPECT_TRUE(driver.Find("result.ways.home")) << "still on the level-end page";
}

// New players get faces of their own, so that two of them do not look alike on a page that shows both.
TEST(Friends, NewPlayersDoNotAllGetTheSameFace) {
  std::set<int> faces;
  for (int player = 0; player < 5; ++player) {
    Driver driver;
    OpenMenu(driver);
    faces.insert(DataManager::Get().userData.PlayerUserImage);
  }
  EXPECT_GT(faces.size(), 1u);
}

// The ranks' own row says the name that the game gave the player as the profile says it, in the reader's language.
TEST(Friends, TheOwnRanksRowSaysTheGivenNameInTheReadersLanguage) {
  Driver driver({.language = "de"});
  OpenMenu(driver);
  const std::string name = DataManager::Get().userData.PlayerUserName;
  ASSERT_THAT(name, testing::MatchesRegex("Player [0-9]+"));
  driver.Tap("player_chip.ranks");
  driver.Expect("the own row", [&] { return driver.Find("ranks.own.name") != nullptr; });
  EXPECT_EQ(driver.Find("ranks.own.name")->Get<Label>()->PlainText(), "Spieler " + name.substr(7) + " (Du)");
}

// The country that the host's location service names in English is on the profile in the reader's language.
TEST(Friends, TheProfileNamesTheCountryInTheReadersLanguage) {
  const std::filesystem::path root = FreshFolder("country");
  const host::HostProcess host(root / "host", "--country Norway");
  Settings::Override("host", host.Address());
  {
    Driver driver({.data = root / "game", .language = "de"});
    OpenMenu(driver);
    driver.Tap("player_chip");
    driver.Expect("the profile's country", [&] {
      const Object* country = driver.Find("profile.country.value");
      return country && country->Get<Label>()->PlainText() == "Norwegen";
    });
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(root);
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
