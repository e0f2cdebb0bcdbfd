#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/core/settings.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "host/host_process.h"
#include "platform/online/documents.h"
#include "platform/online/social_service.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "playtest/other_player.h"
#include "social/push_manager.h"
#include "social/sharing_manager.h"
#include "social/social_steps.h"

namespace tolv::playtest {
namespace {

using data::DataManager;

data::GameData& Game() { return DataManager::Get().gameData; }
const std::string& OwnId() { return DataManager::Get().userData.PlayerID; }

// Closes whatever the menu opens by itself at start, gifts and requests that wait.
void CloseWhatOpens(Driver& driver) {
  driver.Wait(2);
  for (int page = 0; page < 3; ++page) {
    if (driver.Find("gifts_page.close")) driver.Tap("gifts_page.close");
    if (driver.Find("friends.close")) driver.Tap("friends.close");
    driver.Wait(1);
  }
}

bool BannerSays(const Driver& driver, std::string_view text) {
  const Object* banner = driver.Find("push_banner");
  return banner && banner->At("text").Get<Label>()->PlainText() == text;
}

void Give(Driver& driver, const char* action, const char* currency, const std::string& amount) {
  driver.Tap(std::string("friends_page.rows.friend_row.") + action);
  driver.Tap(std::string("value_panel.") + currency + ".button");
  driver.Tap("value_panel.amount");
  driver.Type(amount);
  driver.Tap(std::string("value_panel.") + (std::string(action) == "give" ? "give" : "ask"));
  driver.Expect("it sent", [&] { return driver.Shows("Sent!"); });
  // Done, the panel goes by itself: a second tap cannot send again by mistake.
  driver.Expect("the panel gone", [&] { return !driver.Find("value_panel.give") && !driver.Find("value_panel.ask"); });
  driver.Wait(1);  // its push on its way, before the next one's
}

// Two players, each with a data folder of their own, on one stand-alone host: they make friends, give and ask for
// coins and keys, claim and answer, and see each other's pushes as banners, by taps alone.
class Gifts : public testing::Test {
 protected:
  void TearDown() override { Settings::ClearOverrides(); }
};

TEST_F(Gifts, TwoInstallationsGiveAndAskForCoinsAndKeysAndClaimThemOnceEach) {
  const std::filesystem::path root = TemporaryPath("gifts");
  const host::HostProcess host(root / "host", "--country Norway");
  Settings::Override("host", host.Address());
  std::string anna;
  {
    Driver first({.data = root / "anna"});
    StartAtSocialMenu(first);
    anna = OwnId();
    Game().GoldCoinCount = 100;
    Game().KeyCount = 5;
    DataManager::Get().SaveGameData();
  }
  {
    Driver second({.data = root / "bob"});
    StartAtSocialMenu(second);
    Game().GoldCoinCount = 10;
    Game().KeyCount = 3;
    DataManager::Get().SaveGameData();
    AskToBefriend(second, anna);
  }
  {
    Driver first({.data = root / "anna"});
    StartAtSocialMenu(first);
    CloseWhatOpens(first);
    first.Tap("player_chip.friends");
    first.Tap("friends.tabs.requests_tab");
    first.Tap("requests_page.rows.request.accept");
    first.Expect("the request answered", [&] { return first.Shows("No friend requests."); });
    first.Tap("friends.close");
    first.Tap("player_chip.gifts");
    first.Tap("gifts_page.tabs.friends_tab");
    Give(first, "give", "gold", "30");
    EXPECT_EQ(Game().GoldCoinCount, 70);
    Give(first, "ask", "key", "2");
    EXPECT_EQ(Game().KeyCount, 5);  // asking costs nothing
  }
  {
    Driver second({.data = root / "bob"});
    StartAtSocialMenu(second);
    // The gift and the ask came as pushes while the game was away: the page of the last one opens, and then the
    // gifts that wait, one page after the other.
    second.Expect("the ask's banner, the last to come",
                  [&] { return BannerSays(second, "An ask for you. Tap to give or say no."); });
    second.Expect("the ask", [&] { return second.Find("asks_page.rows.ask_row.give") != nullptr; });
    second.Tap("asks_page.rows.ask_row.give");
    // The amount is the ask's, + and - are locked: the line says what there is, not what they would do.
    EXPECT_TRUE(second.Shows("Keys you have: 3."));
    EXPECT_FALSE(second.Shows("change it by"));
    second.Tap("value_panel.give");
    second.Expect("it sent", [&] { return second.Shows("Sent!"); });
    EXPECT_EQ(Game().KeyCount, 1);
    second.Expect("the panel gone", [&] { return !second.Find("value_panel.give"); });
    second.Expect("no more asks", [&] { return second.Shows("Nobody is asking you for anything."); });
    second.Tap("gifts_page.close");
    second.Expect("the gifts next", [&] { return second.Find("claim_page.rows.gift_row.claim") != nullptr; });
    // Taking a gift is "Collect", as taking any other reward is.
    EXPECT_EQ(second.Find("claim_page.rows.gift_row.claim")->FindAllBelow<Label>().front()->PlainText(), "Collect");
    second.Tap("claim_page.rows.gift_row.claim");
    second.Expect("the gold", [&] { return Game().GoldCoinCount == 40; });
    // The counter reads it at once, not once the coins have flown, and the list says that it is empty now.
    second.Wait(0.1f);
    EXPECT_EQ(second.Find("top_bar.gold.amount")->Get<Label>()->PlainText(), "40");
    EXPECT_TRUE(second.Shows("No gifts are waiting."));
    second.Tap("gifts_page.close");
  }
  {
    Driver first({.data = root / "anna"});
    StartAtSocialMenu(first);
    first.Expect(
        "the claim's banner", [&] { return BannerSays(first, "A friend has claimed your gift."); }, 20);
    first.Expect("the keys", [&] { return first.Find("claim_page.rows.gift_row.claim") != nullptr; });
    first.Tap("claim_page.rows.gift_row.claim");
    first.Expect("the keys", [&] { return Game().KeyCount == 7; });
  }
  {
    Driver second({.data = root / "bob"});
    StartAtSocialMenu(second);
    second.Tap("player_chip.gifts");
    second.Expect("nothing left", [&] { return second.Shows("No gifts are waiting."); });
    EXPECT_EQ(Game().GoldCoinCount, 40);
  }
  std::filesystem::remove_all(root);
}

bool Marked(Driver& driver, const char* currency) {
  return driver.Find(fmt::format("value_panel.{}.ring", currency)) &&
         driver.Find(fmt::format("value_panel.{}.tick", currency));
}

// The panel shows which currency is chosen, and its ask button shows it too; + stops at what the player has to give;
// an ask turned down is told to the friend who asked, by name and amount.
TEST_F(Gifts, ThePanelShowsItsChoiceAndADeclinedAskIsToldToTheAsker) {
  const std::filesystem::path root = TemporaryPath("gifts-declined");
  const host::HostProcess host(root / "host", "--country Norway");
  Settings::Override("host", host.Address());
  std::string anna;
  {
    Driver first({.data = root / "anna"});
    StartAtSocialMenu(first);
    anna = OwnId();
    DataManager::Get().userData.PlayerUserName = "Anna";
    Game().GoldCoinCount = 25;
    DataManager::Get().SaveGameData();
    DataManager::Get().SaveUserData();
  }
  {
    Driver second({.data = root / "bob"});
    StartAtSocialMenu(second);
    AskToBefriend(second, anna);
  }
  {
    Driver first({.data = root / "anna"});
    StartAtSocialMenu(first);
    CloseWhatOpens(first);
    first.Tap("player_chip.friends");
    first.Tap("friends.tabs.requests_tab");
    first.Tap("requests_page.rows.request.accept");
    first.Expect("the request answered", [&] { return first.Shows("No friend requests."); });
    first.Tap("friends.close");
    first.Tap("player_chip.gifts");
    first.Tap("gifts_page.tabs.friends_tab");
    first.Tap("friends_page.rows.friend_row.give");
    EXPECT_TRUE(Marked(first, "gold"));
    EXPECT_FALSE(Marked(first, "key"));
    // It opens at one step, and says what a step is and what there is to give.
    const auto amount = [&] { return first.Find("value_panel.amount")->Get<InputField>()->Text(); };
    EXPECT_EQ(amount(), "10");
    EXPECT_TRUE(first.Shows("+ and − change it by 10. Gold coins you have: 25."));
    for (int tap = 0; tap < 5; ++tap) first.Tap("value_panel.more");
    EXPECT_EQ(amount(), "25");
    // Nothing to give says so.
    for (int tap = 0; tap < 3; ++tap) first.Tap("value_panel.less");
    first.Tap("value_panel.give");
    first.Expect("why nothing went", [&] { return first.Shows("Choose an amount above 0 first"); });
    // With no keys to give, Give is grey, and a tap on it says why.
    const auto giveLit = [&] { return first.Find("value_panel.give")->Get<engine::Button>()->clickable; };
    EXPECT_TRUE(giveLit());
    first.Tap("value_panel.key.button");
    EXPECT_FALSE(giveLit());
    first.Tap("value_panel.give");
    first.Expect("why nothing can go", [&] { return first.Shows("You do not have that many keys."); });
    // The note says where keys come from, and the store's button leads there; what is bought there lights Give.
    EXPECT_TRUE(first.Shows("Keys you have: 0, too few to give this. Keys come from the Store."));
    first.Tap("value_panel.store");
    first.Expect("the store's keys", [&] { return first.PointOn("key_shelf.gold_20_for_key.buy").has_value(); });
    first.Tap("key_shelf.gold_20_for_key.buy");
    first.Expect("two keys bought", [&] { return Game().KeyCount == 2; });
    first.Tap("store_page.close");
    EXPECT_TRUE(giveLit());
    EXPECT_TRUE(first.Shows("+ and − change it by 1. Keys you have: 2."));
    EXPECT_FALSE(first.PointOn("value_panel.store"));
    first.Tap("value_panel.gold.button");
    EXPECT_TRUE(giveLit());
    EXPECT_TRUE(first.Shows("+ and − change it by 10. Gold coins you have: 5."));
    first.Tap("value_panel.close");
    first.Tap("friends_page.rows.friend_row.ask");
    first.Tap("value_panel.key.button");
    EXPECT_TRUE(Marked(first, "key"));
    EXPECT_FALSE(Marked(first, "gold"));
    EXPECT_EQ(first.Find("value_panel.ask.icon")->Get<Image>()->picture, PictureName("kit/ui/icons/key"));
    // The switch to keys starts at a step of keys, and the note says so; asking, it leaves out what the player has.
    EXPECT_EQ(amount(), "1");
    EXPECT_TRUE(first.Shows("+ and − change it by 1."));
    EXPECT_FALSE(first.Shows("Keys you have"));
    first.Tap("value_panel.amount");
    first.Type("2");
    first.Tap("value_panel.ask");
    first.Expect("it sent", [&] { return first.Shows("Sent!"); });
    first.Expect("the panel gone", [&] { return !first.Find("value_panel.ask"); });
  }
  {
    Driver second({.data = root / "bob"});
    StartAtSocialMenu(second);
    CloseWhatOpens(second);
    // The friend requests say where the ask is, and lead there.
    second.Tap("player_chip.friends");
    second.Tap("friends.tabs.requests_tab");
    second.Expect("the ask's note", [&] {
      return second.Shows("Asks for gold or keys are not friend requests: they wait under Gifts.") &&
             second.Find("asks.open.badge.count")->Get<Label>()->PlainText() == "1";
    });
    second.Tap("asks.open");
    second.Expect("the ask", [&] { return second.PointOn("asks_page.rows.ask_row.decline").has_value(); });
    second.Tap("asks_page.rows.ask_row.decline");
    second.Expect("no more asks", [&] { return second.Shows("Nobody is asking you for anything."); });
    second.Wait(2);
  }
  {
    Driver first({.data = root / "anna"});
    StartAtSocialMenu(first);
    first.Expect(
        "the answer's banner", [&] { return BannerSays(first, "A friend has turned down your ask."); }, 20);
    EXPECT_THAT(first.Find("push_banner.headline")->Get<Label>()->PlainText(), testing::EndsWith("2 Keys"));
  }
  std::filesystem::remove_all(root);
}

// The game is dropped unannounced at each frame of a claim, and started again: the gift pays once or not at all,
// never twice.
// The friend picker's search puts the friends whose names hold the typed text at the top, those that start with it
// first; clearing it puts every friend back in name order.
TEST_F(Gifts, TheFriendPickersSearchPutsTheMatchesOnTop) {
  Driver driver;
  StartAtSocialMenu(driver);
  for (const auto& [letter, name] : {std::pair{'a', "Anna"}, {'b', "Bob Marten"}, {'m', "Mara"}}) {
    const OtherPlayer player(letter, name, 1, 1, 1, "Norway", "Oslo", "Oslo");
    player.BefriendWith(OwnId());
  }
  CloseWhatOpens(driver);
  driver.Tap("player_chip.gifts");
  driver.Tap("gifts_page.tabs.friends_tab");
  driver.Expect("three friends", [&] { return driver.FindAll("friends_page.rows.friend_row").size() == 3u; });
  const auto order = [&] {
    std::vector<std::string> names;
    for (const Object* row : driver.Find("friends_page.list.rows")->Children())
      names.push_back(row->At("name").Get<Label>()->PlainText());
    return names;
  };
  driver.Tap("friends_page.search");
  driver.Type("ma");
  driver.Wait(0.5f);
  EXPECT_EQ(order(), (std::vector<std::string>{"Mara", "Bob Marten", "Anna"}));
  EXPECT_TRUE(driver.PointOn("friends_page.clear"));
  driver.Tap("friends_page.clear");
  driver.Wait(0.5f);
  EXPECT_EQ(order(), (std::vector<std::string>{"Anna", "Bob Marten", "Mara"}));
  EXPECT_FALSE(driver.PointOn("friends_page.clear"));
}

// The gift that answers an ask of this game's comes as that answer, though its push is an ordinary gift's (which
// older installations read); the ask is remembered over a restart, and answered once; another gift stays a gift.
// The gifts open where something waits: on the asks when only a friend's ask does, else on the gifts to collect.
TEST_F(Gifts, TheGiftsOpenOnTheTabWhereSomethingWaits) {
  Driver driver;
  StartAtSocialMenu(driver);
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  anna.BefriendWith(OwnId());
  CloseWhatOpens(driver);
  anna.AskFor(OwnId(), 10, "Gold Coin");
  driver.Wait(2);
  driver.Tap("player_chip.gifts");
  driver.Expect("the ask, in view", [&] { return driver.PointOn("asks_page.rows.ask_row.give").has_value(); });
  driver.Tap("gifts_page.close");
  anna.Give(OwnId(), 5, "Gold Coin");
  driver.Wait(2);
  driver.Tap("player_chip.gifts");
  driver.Expect("the gift, in view",
                [&] { return driver.Find("claim_page") && driver.Find("claim_page")->IsVisible(); });
  EXPECT_FALSE(driver.PointOn("asks_page.rows.ask_row.give"));
}

// An ask's banner that comes while the ask stands open goes as soon as the ask is answered there, not seconds after
// the list has said that nobody asks for anything.
TEST_F(Gifts, AnAsksBannerGoesOnceTheAskIsAnswered) {
  Driver driver;
  StartAtSocialMenu(driver);
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  anna.BefriendWith(OwnId());
  driver.Expect("the address registered", [] { return DataManager::Get().userData.IsPlayerAddedToDB; });
  CloseWhatOpens(driver);
  Game().GoldCoinCount = 30;
  anna.AskFor(OwnId(), 10, "Gold Coin");
  driver.Wait(2);
  driver.Tap("player_chip.gifts");
  driver.Expect("the ask, in view", [&] { return driver.PointOn("asks_page.rows.ask_row.give").has_value(); });
  // Its push comes later than the ask itself.
  const std::string token = anna.Post(platform::DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", OwnId()}});
  const std::string body = social::TolvPushManager::BodyOf({.SenderPlayerName = "Anna",
                                                            .RequestType = social::NotificationRequestType::Borrow,
                                                            .RequestCoinKey = "Gold Coin",
                                                            .Amount = 10});
  anna.Post(platform::DatabaseLink::URLGetPushManagerLink, {{"TokenID", token}, {"Body", body}, {"Type", "Borrow"}});
  driver.Expect(
      "the banner", [&] { return BannerSays(driver, "An ask for you. Tap to give or say no."); }, 4);
  driver.Tap("asks_page.rows.ask_row.give");
  driver.Tap("value_panel.give");
  driver.Expect("no more asks", [&] { return driver.Shows("Nobody is asking you for anything."); });
  driver.Expect(
      "the banner gone", [&] { return !driver.PointOn("push_banner"); }, 1);
}

TEST_F(Gifts, AGiftThatAnswersOurAskSaysSo) {
  Driver driver;
  StartAtSocialMenu(driver);
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  anna.BefriendWith(OwnId());
  CloseWhatOpens(driver);
  driver.Tap("player_chip.gifts");
  driver.Tap("gifts_page.tabs.friends_tab");
  driver.Expect("Anna", [&] { return driver.Find("friends_page.rows.friend_row.ask") != nullptr; });
  Give(driver, "ask", "key", "1");
  driver.Restart();
  StartAtSocialMenu(driver);
  driver.Expect("the address registered", [] { return DataManager::Get().userData.IsPlayerAddedToDB; });
  driver.Wait(2);
  const std::string token = anna.Post(platform::DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", OwnId()}});
  const std::string body = social::TolvPushManager::BodyOf({.SenderPlayerName = "Anna",
                                                            .RequestType = social::NotificationRequestType::Donate,
                                                            .RequestCoinKey = "Key",
                                                            .Amount = 1});
  for (const char* banner :
       {"Your ask is answered: a gift for you. Tap to collect it.", "A gift for you. Tap to collect it."}) {
    anna.Post(platform::DatabaseLink::URLGetPushManagerLink, {{"TokenID", token}, {"Body", body}, {"Type", "Donate"}});
    driver.Expect(
        "the banner", [&] { return BannerSays(driver, banner); }, 4);
    driver.Wait(7);
  }
}

TEST_F(Gifts, AClaimCutOffAtAnyMomentPaysOnceOrNotAtAll) {
  Driver driver;
  StartAtSocialMenu(driver);
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  anna.BefriendWith(OwnId());
  int paid = 0;
  for (int frames = 0; frames < 6; ++frames) {
    anna.Give(OwnId(), 10, social::kGoldCoin);
    const int before = Game().GoldCoinCount;
    driver.Tap("player_chip.gifts");
    driver.Tap("claim_page.rows.gift_row.claim");
    for (int frame = 0; frame < frames; ++frame) driver.Step();
    driver.Restart();
    StartAtSocialMenu(driver);
    CloseWhatOpens(driver);
    const int after = Game().GoldCoinCount;
    EXPECT_THAT(after - before, testing::AnyOf(0, 10)) << frames;
    driver.Tap("player_chip.gifts");
    driver.Wait(1);
    // If the gift is still there, it has not paid, and claiming it now pays once.
    if (driver.Find("claim_page.rows.gift_row.claim")) {
      EXPECT_EQ(after, before) << frames;
      driver.Tap("claim_page.rows.gift_row.claim");
      driver.Expect("the gold", [&] { return Game().GoldCoinCount == before + 10; });
    }
    paid += Game().GoldCoinCount - before;
    EXPECT_TRUE(driver.Shows("No gifts are waiting.")) << frames;
    driver.Tap("gifts_page.close");
  }
  EXPECT_LE(paid, 60);
}

// A gift of nothing or of no currency never comes, since the host refuses it; one whose document another claim took
// first pays nothing, and goes.
TEST_F(Gifts, AGiftThatIsGoneOrOfNothingPaysNothing) {
  Driver driver;
  StartAtSocialMenu(driver);
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  anna.BefriendWith(OwnId());
  anna.Give(OwnId(), 0, social::kGoldCoin);
  anna.Give(OwnId(), -5, social::kKey);
  anna.Give(OwnId(), 10, "Diamond");
  const int gold = Game().GoldCoinCount, keys = Game().KeyCount;
  anna.Give(OwnId(), 10, social::kGoldCoin);
  driver.Tap("player_chip.gifts");
  driver.Expect("the gift", [&] { return driver.Find("claim_page.rows.gift_row.claim") != nullptr; });
  driver.Wait(1);
  EXPECT_EQ(driver.FindAll("claim_page.rows.gift_row.claim").size(), 1u) << "the others never came";
  // Claimed elsewhere while this list showed it.
  for (const platform::Document& document : [&] {
         platform::Snapshot found;
         platform::Platform::Get()
             .GetDocuments()
             .Read(social::SharingManager::SharesPath(OwnId()))
             .Then(&DataManager::Get(), [&](const platform::Result<platform::Snapshot>& read) { found = read.value; });
         driver.Wait(0.5f);
         return found;
       }()) {
    platform::Platform::Get().GetDocuments().Delete(social::SharingManager::SharesPath(OwnId()), document.id);
  }
  driver.Wait(0.5f);
  driver.Tap("claim_page.rows.gift_row.claim");
  driver.Wait(1);
  EXPECT_EQ(Game().GoldCoinCount, gold);
  EXPECT_EQ(Game().KeyCount, keys);
}

}  // namespace
}  // namespace tolv::playtest
