#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "engine/render/label.h"
#include "engine/ui/input_field.h"
#include "host/host_process.h"
#include "platform/online/documents.h"
#include "platform/online/social_service.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "playtest/other_player.h"
#include "services/social_requests.h"
#include "social/chat_store.h"
#include "social/push_manager.h"
#include "social/social_steps.h"

namespace tolv::playtest {
namespace {

using data::DataManager;
using social::ChatManager;

const data::UserData& User() { return DataManager::Get().userData; }

void OpenMenu(Driver& driver) {
  OpenSocialMenu(driver);
  driver.Expect("the friends", [] { return !ChatManager::Get().otherUserIds.empty(); });
}

// A chat's push that came while the game was away has opened the page already.
void OpenChat(Driver& driver) {
  if (!driver.Find("chat.conversation.input")) driver.Tap("player_chip.chat");
  driver.Expect("the chat page", [&] { return driver.Find("chat.conversation.input") != nullptr; });
}

// Waits for the player's account, makes them friends with `other`, and waits until the chat knows the friend.
void BefriendOnceSignedIn(Driver& driver, const OtherPlayer& other) {
  driver.Expect("an account", [] { return !User().PlayerID.empty(); });
  other.BefriendWith(User().PlayerID);
  services::SocialRequests::Get().GetFriendsListFromDB();
  driver.Expect("the friend", [] { return !ChatManager::Get().otherUserIds.empty(); });
}

std::string ChatBadge(Driver& driver) {
  const Object* badge = driver.Find("player_chip.chat.badge");
  return badge ? badge->At("count").Get<Label>()->PlainText() : "";
}

void Say(Driver& driver, const std::string& text) {
  driver.Tap("chat.conversation.input");
  driver.Type(text);
  driver.Tap("chat.conversation.send");
  driver.Expect("the message in the conversation", [&] { return driver.Shows(text); });
}

std::string ArchiveOf(const std::filesystem::path& game, const std::string& a, const std::string& b) {
  return engine::ReadFile(game / ("chatMessages" + ChatManager::GetChatId(a, b) + ".json")).value_or("");
}

TEST(Chat, BothPlayersComputeOneChatIdAndEveryDeviceWritesTimesAlike) {
  EXPECT_EQ(ChatManager::GetChatId("A3", "B7"), "A3_B7");
  EXPECT_EQ(ChatManager::GetChatId("B7", "A3"), "A3_B7");
  // Byte order, whatever the language: digits before letters, and no case folding.
  EXPECT_EQ(ChatManager::GetChatId("Z1", "1Z"), "1Z_Z1");
  const data::DateTime afternoon = data::FromCivil({2026, 12, 29, 14, 5, 0}).value();
  const data::DateTime night = data::FromCivil({2026, 12, 29, 0, 30, 0}).value();
  // Each language's own clock: a 12-hour one without a leading zero, or a 24-hour one.
  for (const auto& [language, afternoonText, nightText] : {std::tuple{"en", "2:05 PM", "12:30 AM"},
                                                           {"de", "14:05", "00:30"},
                                                           {"ja", "14:05", "00:30"},
                                                           {"ko", "오후 2:05", "오전 12:30"}}) {
    Driver driver({.language = language});
    driver.Start();
    EXPECT_EQ(ChatManager::TimeText(afternoon), afternoonText) << language;
    EXPECT_EQ(ChatManager::TimeText(night), nightText) << language;
  }
  const social::Message message("m1", "A3", "hi", afternoon);
  EXPECT_EQ(message.SendTime, "2026-12-29T14:05:00");
  EXPECT_THAT(message.Timestamp, testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z"));
}

// Two players, each with a data folder of their own, on one stand-alone host, chat both ways by taps; what they said
// outlives a kill of either game and of the host, in each archive, and an archive that cannot be read is set aside.
TEST(Chat, TwoInstallationsChatBothWaysWithBadgesAndKeepTheirArchives) {
  const std::filesystem::path root = FreshFolder("chat");
  auto host = std::make_unique<host::HostProcess>(root / "host");
  Settings::Override("host", host->Address());
  std::string anna, annaName, annaCode, bob, bobName;
  {
    Driver first({.data = root / "anna"});
    StartAtQuietMenu(first);
    first.Expect("an account", [] { return !User().PlayerID.empty(); });
    anna = User().PlayerID;
    annaName = User().PlayerUserName;
    annaCode = FriendLinkCode(first);
  }
  {
    Driver second({.data = root / "bob"});
    StartAtQuietMenu(second);
    second.Expect("an account", [] { return !User().PlayerID.empty(); });
    bob = User().PlayerID;
    bobName = User().PlayerUserName;
    services::SocialRequests::Get().AddFriendInDB(anna, annaCode);
    second.Wait(1);
  }
  {
    Driver first({.data = root / "anna"});
    OpenMenu(first);
    OpenChat(first);
    Say(first, "Hello Bob");
    first.Wait(2);
  }  // killed
  host = std::make_unique<host::HostProcess>(root / "host");
  Settings::Override("host", host->Address());
  {
    Driver second({.data = root / "bob"});
    const OtherPlayer cleo('c', "Cleo", 3, 1, 1, "Italy", "Lazio", "Rome");
    cleo.BefriendWith(bob);
    OpenMenu(second);
    second.Expect("the badge at 1, or the chat",
                  [&] { return ChatBadge(second) == "1" || second.Find("chat.conversation.input") != nullptr; });
    OpenChat(second);
    // The recent tab lists Anna, who wrote; the page opens on the first friend.
    second.Tap("rows.Partner " + annaName);
    second.Expect("Anna's message", [&] { return second.Shows("Hello Bob"); });
    ASSERT_EQ(ChatManager::Get().selectedUserId, anna);
    // A message from a friend who is not chosen counts on that friend's row, which comes to the top.
    cleo.Say(bob, "Are you there?");
    second.Expect("Cleo's count", [&] {
      const Object* rows = second.Find("chat.partners.list.rows");
      const Object* top = rows ? rows->Children().front() : nullptr;
      return top && top->name == "Partner Cleo" && top->At("badge").IsActive();
    });
    EXPECT_TRUE(second.Find("Partner Cleo.badge")) << "on the recent tab too";
    Say(second, "Hi Anna");
    second.Wait(2);
  }  // killed
  EXPECT_THAT(ArchiveOf(root / "bob", anna, bob), testing::HasSubstr("Hello Bob"));
  EXPECT_THAT(ArchiveOf(root / "bob", anna, bob), testing::HasSubstr("Hi Anna"));
  EXPECT_THAT(ArchiveOf(root / "anna", anna, bob), testing::HasSubstr("Hello Bob"));
  // Anna's archive is damaged while her game is away: it is set aside, and what is still on the host comes back.
  const std::filesystem::path annas = root / "anna" / ("chatMessages" + ChatManager::GetChatId(anna, bob) + ".json");
  ASSERT_TRUE(engine::ReplaceFile(annas, "{\"messages\": [{\"MessageId\": "));
  {
    Driver first({.data = root / "anna"});
    OpenMenu(first);
    // Bob's push, which came while the game was away, opens the chat; else the badge counts him.
    first.Expect("the badge at 1, or the chat",
                 [&] { return ChatBadge(first) == "1" || first.Find("chat.conversation.input") != nullptr; });
    OpenChat(first);
    first.Tap("rows.Partner " + bobName);
    first.Expect("Bob's answer", [&] { return first.Shows("Hi Anna"); });
    first.Wait(2);
  }
  EXPECT_EQ(engine::ReadFile(root / "anna" / (annas.filename().string() + ".damaged")).value_or(""),
            "{\"messages\": [{\"MessageId\": ");
  EXPECT_THAT(ArchiveOf(root / "anna", anna, bob), testing::HasSubstr("Hi Anna"));
  {
    // Both have seen both messages, so the host keeps neither; the archives keep them.
    Driver second({.data = root / "bob"});
    OpenMenu(second);
    second.Wait(2);
    EXPECT_EQ(ChatBadge(second), "1") << "only Cleo's message waits";
    OpenChat(second);
    second.Tap("rows.Partner " + annaName);
    second.Expect("the conversation from the archive",
                  [&] { return second.Shows("Hello Bob") && second.Shows("Hi Anna"); });
    std::optional<size_t> onHost;
    const engine::Lifetime owner;
    platform::Platform::Get()
        .GetDocuments()
        .Read("TolvChat/" + ChatManager::GetChatId(anna, bob) + "/messages")
        .Then(&owner, [&](const platform::Result<platform::Snapshot>& read) { onHost = read.value.size(); });
    second.Expect("the host's answer", [&] { return onHost.has_value(); });
    EXPECT_EQ(*onHost, 0u);
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(root);
}

// A message that cannot reach the host comes back into the input, to be sent again.
// A long chat opens at its newest ten and shows the ten before on each tap of the arrow; delete mode slides the
// messages aside, and a message's bin takes it off the list and out of the device's archive.
// With the chat open its field is at the foot of the screen: a banner comes in clear of it and of the chat's title,
// and a tap on the banner of an ask shows the asks, not a page hidden under the chat.
TEST(Chat, ABannerStandsClearOfTheChatsFieldAndItsPageOpensInViewOfTheChat) {
  Driver driver;
  StartAtQuietMenu(driver);
  const OtherPlayer cleo('c', "Cleo", 3, 1, 1, "Italy", "Lazio", "Rome");
  BefriendOnceSignedIn(driver, cleo);
  driver.Expect("the address registered", [] { return User().IsPlayerAddedToDB; });
  OpenChat(driver);
  driver.Wait(1);
  const std::string token = cleo.Post(platform::DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", User().PlayerID}});
  const std::string body = social::TolvPushManager::BodyOf({.SenderPlayerName = "Cleo",
                                                            .RequestType = social::NotificationRequestType::Borrow,
                                                            .RequestCoinKey = "Gold Coin",
                                                            .Amount = 10});
  cleo.Post(platform::DatabaseLink::URLGetPushManagerLink, {{"TokenID", token}, {"Body", body}, {"Type", "Borrow"}});
  driver.Expect(
      "the banner", [&] { return driver.PointOn("push_banner").has_value(); }, 3);
  driver.Wait(0.5f);  // as it stands, once it has slid in
  for (const char* kept : {"chat.conversation.input", "chat.panel.ribbon"}) {
    EXPECT_FALSE(driver.Find("push_banner")->WorldBounds().Overlaps(driver.Find(kept)->WorldBounds())) << kept;
  }
  driver.Tap("push_banner");
  driver.Expect("the asks in view", [&] {
    return !driver.Find("chat.conversation.input") && driver.PointOn("gifts_page.close") &&
           driver.Shows("Nobody is asking you for anything.");
  });

  // A chat's push has no text; its banner says who wrote and what, from the chat itself.
  driver.Wait(7);
  cleo.Say(User().PlayerID, "Are you there? The ferry leaves at nine.");
  cleo.Post(platform::DatabaseLink::URLGetPushManagerLink, {{"TokenID", token}, {"Type", "Chat"}});
  driver.Expect(
      "the message's banner",
      [&] {
        const Object* banner = driver.Find("push_banner");
        return banner && banner->At("text").Get<Label>()->PlainText() == "Are you there? The ferry leaves at nine." &&
               banner->At("headline").Get<Label>()->PlainText() == "Cleo";
      },
      5);
}

// A banner that came over the menu moves clear of the chat's field when the chat opens under it, as it would have
// come in clear of it with the chat open.
TEST(Chat, ABannerAlreadyShownMovesClearOfAChatOpenedUnderIt) {
  Driver driver;
  StartAtQuietMenu(driver);
  const OtherPlayer cleo('c', "Cleo", 3, 1, 1, "Italy", "Lazio", "Rome");
  BefriendOnceSignedIn(driver, cleo);
  driver.Expect("the address registered", [] { return User().IsPlayerAddedToDB; });
  const std::string token = cleo.Post(platform::DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", User().PlayerID}});
  cleo.Post(platform::DatabaseLink::URLGetPushManagerLink,
            {{"TokenID", token}, {"Body", "Your friend Cleo has claimed your gift."}, {"Type", "Claim"}});
  driver.Expect(
      "the banner", [&] { return driver.PointOn("push_banner").has_value(); }, 3);
  OpenChat(driver);
  driver.Wait(0.5f);
  ASSERT_TRUE(driver.Find("push_banner")) << "the banner is still up";
  EXPECT_FALSE(
      driver.Find("push_banner")->WorldBounds().Overlaps(driver.Find("chat.conversation.input")->WorldBounds()));
}

// A friend's answer shows in the conversation that is open with them, as it comes, with no banner over it.
TEST(Chat, AnAnswerShowsInTheOpenConversationAsItComes) {
  Driver driver;
  StartAtQuietMenu(driver);
  const OtherPlayer cleo('c', "Cleo", 3, 1, 1, "Italy", "Lazio", "Rome");
  BefriendOnceSignedIn(driver, cleo);
  OpenChat(driver);
  driver.Tap("rows.Partner Cleo");
  Say(driver, "Hello Cleo");
  driver.Expect("the address registered", [] { return User().IsPlayerAddedToDB; });
  const std::string token = cleo.Post(platform::DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", User().PlayerID}});
  cleo.Say(User().PlayerID, "Hello, I am on the ferry.");
  cleo.Post(platform::DatabaseLink::URLGetPushManagerLink, {{"TokenID", token}, {"Type", "Chat"}});
  driver.Expect(
      "the answer in the open conversation", [&] { return driver.Shows("Hello, I am on the ferry."); }, 5);
  for (int frame = 0; frame < 240; ++frame) {
    driver.Step();
    ASSERT_FALSE(driver.Find("push_banner")) << "a banner over the conversation that shows the message";
  }
}

TEST(Chat, ALongChatLoadsInBatchesAndDeleteModeTakesAMessageOut) {
  Driver driver;
  StartAtQuietMenu(driver);
  const OtherPlayer cleo('c', "Cleo", 3, 1, 1, "Italy", "Lazio", "Rome");
  BefriendOnceSignedIn(driver, cleo);
  for (int line = 1; line <= 25; ++line) cleo.Say(User().PlayerID, fmt::format("Line {:02}", line));
  const std::string archive = "chatMessages" + ChatManager::GetChatId(User().PlayerID, cleo.id) + ".json";
  driver.Expect("all in the archive", [&] {
    return engine::ReadFile(driver.DataFolder() / archive).value_or("").find("Line 25") != std::string::npos;
  });
  OpenChat(driver);
  // The presenters on the list; the pools keep hidden ones.
  const auto shown = [&] {
    std::vector<Object*> rows = driver.FindAll("rows.theirs");
    std::erase_if(rows, [](Object* row) { return !row->IsActive(); });
    return rows.size();
  };
  driver.Expect("the newest ten", [&] { return driver.Shows("Line 25") && shown() == 10u; });
  driver.Tap("header.earlier");
  driver.Expect("twenty", [&] { return shown() == 20u; });
  driver.Tap("header.earlier");
  driver.Expect("all", [&] { return shown() == 25u; });
  EXPECT_FALSE(driver.PointOn("header.earlier"));

  // Out of delete mode no bin shows, not even its edge beside a message.
  EXPECT_FALSE(driver.Find("rows.theirs.delete"));
  const Object* message = driver.Find("rows.theirs");
  const Vec2 before = message->WorldPosition();
  driver.Tap("header.delete_mode");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("Tap the bin beside a message"));
  EXPECT_FALSE(driver.PointOn("send_area.input"));
  EXPECT_LT(message->WorldPosition().x, before.x) << "the messages slid aside";
  // The newest message's bin, at the foot of the list.
  std::vector<Object*> bins = driver.FindAll("rows.theirs.delete");
  std::erase_if(bins, [](Object* each) { return !each->Parent() || !each->Parent()->IsActive(); });
  Object* lowest = *std::ranges::min_element(bins, {}, [](Object* each) { return each->WorldPosition().y; });
  driver.Tap(lowest->WorldPosition());
  driver.Expect("the newest gone", [&] { return !driver.Shows("Line 25"); });
  EXPECT_EQ(engine::ReadFile(driver.DataFolder() / archive).value_or("").find("Line 25"), std::string::npos);
  driver.Tap("delete_area.done");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.PointOn("send_area.input"));
  EXPECT_FALSE(driver.Find("rows.theirs.delete"));
}

TEST(Chat, AMessageThatCannotBeWrittenComesBack) {
  const std::filesystem::path root = FreshFolder("chat-lost");
  auto host = std::make_unique<host::HostProcess>(root / "host");
  Settings::Override("host", host->Address());
  {
    Driver driver({.data = root / "game"});
    StartAtQuietMenu(driver);
    const OtherPlayer cleo('c', "Cleo", 3, 1, 1, "Italy", "Lazio", "Rome");
    BefriendOnceSignedIn(driver, cleo);
    OpenChat(driver);
    host.reset();
    driver.Tap("chat.conversation.input");
    driver.Type("Still there?");
    driver.Tap("chat.conversation.send");
    const auto input = [&] { return driver.Find("chat.conversation.input")->Get<engine::InputField>()->Text(); };
    driver.Expect(
        "the text back in the input", [&] { return input() == "Still there?"; }, 30);
    EXPECT_TRUE(driver.FindAll("rows.own").empty()) << "nothing was sent";
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tolv::playtest
