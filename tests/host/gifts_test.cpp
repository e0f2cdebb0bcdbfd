// Gifts and asks between friends, pushes and referral credit: each refuses a caller who is not the player it names.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "host/host_fixture.h"

namespace tolv::host {
namespace {

using nlohmann::json;

// Requests carry the visitor's secret, while the ids in them come from the caller, so a test can
// let one player name another.
struct Player {
  Visitor visitor;
  std::string id;

  Answer Post(const std::string& name, const std::string& form) const {
    return visitor.Post("/sembrin/new/" + name + ".php", form);
  }
  Answer Documents(const std::string& what, const json& body) const {
    httplib::Client client("127.0.0.1", visitor.port);
    const httplib::Headers headers = {{"Authorization", "Bearer " + visitor.secret}};
    const httplib::Result result = client.Post("/documents/" + what, headers, body.dump(), "application/json");
    // Without a reply the result is empty and must not be dereferenced; the default Answer then
    // fails the caller's expectation instead.
    return result ? Answer{result->status, result->body} : Answer{};
  }
  // The path names who receives and the sender argument who is said to give. The sender is kept
  // apart from the calling visitor so that the two can disagree.
  Answer Give(const std::string& path, const std::string& id, const std::string& sender, int value = 10) const {
    return Documents("write", {{"path", path},
                               {"id", id},
                               {"mode", "add"},
                               {"fields",
                                {{"value", value},
                                 {"type", "Gold Coin"},
                                 {"senderId", sender},
                                 {"senderName", "Anna"},
                                 {"SharingId", nullptr},
                                 {"timestamp", 0}}}});
  }
};

class GiftsTest : public HostTest {
 protected:
  // The body of the answer is the new player's id. The same letter stands for the same
  // installation throughout a test, so a later Installation(letter) acts for this player.
  Player Join(char letter, const std::string& name) const {
    const Visitor visitor = Installation(letter);
    return {visitor, visitor.Post("/sembrin/new/addplayer.php", "PlayerUserID=&PlayerUserName=" + name).body};
  }
  // An installation whose player has finished a level.
  Visitor Played(char letter) const {
    // One level and three stars are reported under the new id, which is the progress that a
    // referral credit asks for. Only the visitor is returned, because referral calls go by
    // installation.
    const Player player = Join(letter, "New");
    player.Post("updateplayer", fmt::format("PlayerID={}&PlayerUserID=&PlayerUserName=New&PlayerAvatar=0&"
                                            "PlayerStarCount=3&PlayerLevelCount=1",
                                            player.id));
    return player.visitor;
  }
  static void Befriend(const Player& one, const Player& other) {
    // The qualification is needed: this member hides the free function of the same name.
    host::Befriend(one.visitor, one.id, other.visitor, other.id);
  }
};

TEST_F(GiftsTest, OnlyAFriendGivesOrAsksInItsOwnNameAndOnlyTheOwnerSeesAndTakes) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const Player cleo = Join('c', "Cleo");
  Befriend(anna, bob);
  // A gift is paid from what its sender has reported, so without this the accepted one in Sharing
  // would be refused.
  anna.Post("updateplayergoldcoincount", fmt::format("PlayerID={}&PlayerGoldCoinCount=100", anna.id));
  for (const char* leaf : {"Sharing", "Requests"}) {
    const std::string path = fmt::format("TolvPlayers/{}/{}", bob.id, leaf);
    EXPECT_EQ(cleo.Give(path, "g1", cleo.id).status, 403) << leaf;  // not a friend
    EXPECT_EQ(anna.Give(path, "g1", bob.id).status, 403) << leaf;   // in somebody else's name
    EXPECT_EQ(cleo.Give(path, "g1", anna.id).status, 403) << leaf;  // in a friend's name
    EXPECT_EQ(anna.Give(path, "g1", anna.id).status, 200) << leaf;
    // Anna is a friend and wrote the document, yet she may no more read, delete or change it than
    // Cleo may.
    for (const Player* other : {&anna, &cleo}) {
      EXPECT_EQ(other->Documents("read", {{"path", path}}).status, 403) << leaf;
      EXPECT_EQ(other->Documents("delete", {{"path", path}, {"id", "g1"}}).status, 403) << leaf;
      EXPECT_EQ(other
                    ->Documents("write",
                                {{"path", path}, {"id", "g1"}, {"mode", "update"}, {"field", "value"}, {"value", 9999}})
                    .status,
                403)
          << leaf;
    }
    // Exactly one: the three refused writes left nothing behind, and the refused deletes did not
    // remove Anna's.
    EXPECT_EQ(bob.Documents("read", {{"path", path}}).Json()["documents"].size(), 1u) << leaf;
    // A claim pays only if its delete removed the document, so a second one must say that it did not.
    EXPECT_EQ(bob.Documents("delete", {{"path", path}, {"id", "g1"}}).Json()["existed"], true) << leaf;
    EXPECT_EQ(bob.Documents("delete", {{"path", path}, {"id", "g1"}}).Json()["existed"], false) << leaf;
  }
}

// A gift is gold or keys, a whole amount that a player could hold, paid from what the sender has, so often a day.
TEST_F(GiftsTest, AGiftIsAWholeAmountOfGoldOrKeysPaidFromWhatItsSenderHas) {
  // The limits are set low enough to be reached here: four gifts a day, and 50,000 as the largest
  // amount.
  Restart({.giftsPerDay = 4, .largestGift = 50'000});
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  Befriend(anna, bob);
  EXPECT_EQ(anna.Post("updateplayergoldcoincount",
                      fmt::format("PlayerID={}&PlayerGoldCoinCount=100&PlayerKeyCount=3", anna.id))
                .body,
            "Successful");
  // Value and type are JSON rather than int and text, so that the table below can send wrong types
  // too, which Player::Give cannot.
  const auto give = [&](const char* leaf, const std::string& id, const json& value, const json& type) {
    return anna
        .Documents("write", {{"path", fmt::format("TolvPlayers/{}/{}", bob.id, leaf)},
                             {"id", id},
                             {"mode", "add"},
                             {"fields",
                              {{"value", value},
                               {"type", type},
                               {"senderId", anna.id},
                               {"senderName", "Anna"},
                               {"SharingId", nullptr},
                               {"timestamp", 0}}}})
        .status;
  };
  // Amounts that are too large, negative, zero, fractional or not numbers at all, then types other
  // than the two allowed. The last is one past the largest gift.
  const std::pair<json, json> refused[] = {
      {2147483647, "Gold Coin"},
      {json(1'000'000'000'000'000'000LL), "Gold Coin"},
      {-5, "Gold Coin"},
      {0, "Key"},
      {1.5, "Gold Coin"},
      {"999", "Gold Coin"},
      {nullptr, "Gold Coin"},
      {json::array({5}), "Gold Coin"},
      {5, "Diamond"},
      {5, "Silver Coin"},
      {5, nullptr},
      {50'001, "Gold Coin"},
  };
  for (const char* leaf : {"Sharing", "Requests"}) {
    // Asks are held to the same form as gifts. The answer is 400, not 409 or 429, and these twelve
    // tries in Sharing use up none of the day's four gifts, or g1 below would fail.
    for (const auto& [value, type] : refused) EXPECT_EQ(give(leaf, "bad", value, type), 400) << leaf << value << type;
  }
  EXPECT_EQ(give("Requests", "ask", 20'000, "Gold Coin"), 200);  // an ask costs nothing

  // Gold goes 100, 40, 0. The refused g2 takes nothing, so g3 can still spend the 40 that are
  // left, and then even 1 is too much.
  EXPECT_EQ(give("Sharing", "g1", 60, "Gold Coin"), 200);
  EXPECT_EQ(give("Sharing", "g2", 60, "Gold Coin"), 409);  // 40 left
  EXPECT_EQ(give("Sharing", "g3", 40, "Gold Coin"), 200);
  EXPECT_EQ(give("Sharing", "g4", 1, "Gold Coin"), 409);
  // Keys are a balance of their own: all 3 can be given although the gold is gone.
  EXPECT_EQ(give("Sharing", "k1", 3, "Key"), 200);
  // The game reports what it has again; the fourth gift of the day is the last.
  anna.Post("updateplayergoldcoincount", fmt::format("PlayerID={}&PlayerGoldCoinCount=500", anna.id));
  // The fourth after g1, g3 and k1: neither the ask nor a refused gift counts. There is gold
  // enough for g6, so its 429 comes from the daily limit alone.
  EXPECT_EQ(give("Sharing", "g5", 10, "Gold Coin"), 200);
  EXPECT_EQ(give("Sharing", "g6", 10, "Gold Coin"), 429);
  now_ += 24 * 3600;
  // The same id works a day later, since the refused try stored no document.
  EXPECT_EQ(give("Sharing", "g6", 10, "Gold Coin"), 200);
  // These are g1, g3, k1, g5 and g6; the ask lies under Requests.
  EXPECT_EQ(bob.Documents("read", {{"path", "TolvPlayers/" + bob.id + "/Sharing"}}).Json()["documents"].size(), 5u);
}

// The token is the address for pushes. Anna has to register hers for her player before Bob can
// look it up, and a push sent to it waits until her installation polls.
TEST_F(GiftsTest, APushGoesToTheAddressThatThePlayersInstallationRegisteredAndOnlyItTakesIt) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const std::string annaToken = anna.visitor.Post("/push/token").Json()["token"];
  const std::string bobToken = bob.visitor.Post("/push/token").Json()["token"];
  EXPECT_EQ(anna.visitor.Post("/push/token").Json()["token"], annaToken);  // one for each installation
  EXPECT_NE(annaToken, bobToken);

  // Nobody registers another's address, or for another's player.
  EXPECT_EQ(anna.Post("adduser", fmt::format("PlayerID={}&TokenID={}", anna.id, bobToken)).status, 403);
  EXPECT_EQ(anna.Post("adduser", fmt::format("PlayerID={}&TokenID={}", bob.id, annaToken)).status, 403);
  // A caller without an identity gets 401; one that is known but not entitled gets 403, as above.
  EXPECT_EQ(Stranger().Post("/sembrin/new/adduser.php", "PlayerID=" + anna.id + "&TokenID=" + annaToken).status, 401);
  EXPECT_EQ(anna.Post("adduser", fmt::format("PlayerID={}&TokenID={}", anna.id, annaToken)).body, "Successful");

  EXPECT_EQ(bob.Post("getplayertokenid", "PlayerID=" + anna.id).body, annaToken);
  EXPECT_EQ(anna.Post("getplayertokenid", "PlayerID=" + bob.id).body, "");  // not registered
  // Looking up an address takes a player of one's own: Bob has one, while this installation has
  // not joined.
  EXPECT_EQ(Installation('c').Post("/sembrin/new/getplayertokenid.php", "PlayerID=" + anna.id).status, 403);

  const std::string push = "TokenID=" + annaToken + "&Body=Bob sent 10 Gold Coin&Type=Donate";
  EXPECT_EQ(Installation('c').Post("/sembrin/relay.php", push).status, 403);  // no player
  EXPECT_EQ(bob.visitor.Post("/sembrin/relay.php", push).status, 200);
  EXPECT_EQ(bob.visitor.Post("/push/poll").Json()["messages"].size(), 0u);  // the address alone takes nothing
  const json taken = anna.visitor.Post("/push/poll").Json()["messages"];
  // An assertion that ends the test, because indexing an empty constant array below would be
  // undefined.
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0]["body"], "Bob sent 10 Gold Coin");
  EXPECT_EQ(taken[0]["data"]["Type"], "Donate");
  // The push names no title, so the host has to supply one.
  EXPECT_FALSE(taken[0]["title"].get<std::string>().empty());
  EXPECT_EQ(anna.visitor.Post("/push/poll").Json()["messages"].size(), 0u);  // delivered once
}

// Three pushes a minute are let through but only two wait. Bodies 0, 1 and 2 are accepted and 0 is
// dropped for 2, so the first one taken is 1. Body 3 is refused and never enters the queue.
TEST_F(GiftsTest, PushesFromOneInstallationAreLimitedAndOnlyTheNewestWait) {
  Restart({.pushesPerMinute = 3, .pushesQueued = 2});
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const std::string token = anna.visitor.Post("/push/token").Json()["token"];
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(bob.visitor.Post("/sembrin/relay.php", fmt::format("TokenID={}&Body={}&Type=Donate", token, n)).status,
              200);
  }
  EXPECT_EQ(bob.visitor.Post("/sembrin/relay.php", "TokenID=" + token + "&Body=3&Type=Donate").status, 429);
  const json taken = anna.visitor.Post("/push/poll").Json()["messages"];
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0]["body"], "1");
  // Just past the minute, so the earlier pushes no longer count against Bob.
  now_ += 61;
  EXPECT_EQ(bob.visitor.Post("/sembrin/relay.php", "TokenID=" + token + "&Body=4&Type=Donate").status, 200);
}

// The first call to own claims the node, and later ones by the same installation report its coins.
// Each credit is worth 10.
TEST_F(GiftsTest, AReferralNodeBelongsToTheFirstInstallationThatClaimsItAndEachNewOneCreditsOnce) {
  const Visitor owner = Installation('a');
  EXPECT_EQ(owner.Post("/referrals/own", "device=phone-a").Json()["coins"], 0);
  EXPECT_EQ(Installation('x').Post("/referrals/own", "device=phone-a").status, 403);
  EXPECT_EQ(Installation('x').Post("/referrals/take", "device=phone-a&amount=10&id=t0").status, 403);
  EXPECT_EQ(Stranger().Post("/referrals/credit", "referrer=phone-a").status, 401);
  EXPECT_EQ(owner.Post("/referrals/credit", "referrer=phone-a").status, 403);  // not itself
  for (const char* bad : {"phone/a", "", "../x"}) {
    // A name with a slash or dots, or none, is a malformed request and gets 400, unlike the 403
    // for a well-formed name that the caller may not use.
    EXPECT_EQ(Installation('b').Post("/referrals/credit", std::string("referrer=") + bad).status, 400) << bad;
  }
  for (const char letter : {'b', 'c', 'd'}) {
    EXPECT_EQ(Played(letter).Post("/referrals/credit", "referrer=phone-a").Json()["credited"], true);
    // The same installation again: the request is answered, but nothing is added, so three letters
    // make 30 and not 60.
    EXPECT_EQ(Installation(letter).Post("/referrals/credit", "referrer=phone-a").Json()["credited"], false);
  }
  EXPECT_EQ(owner.Post("/referrals/own", "device=phone-a").Json()["coins"], 30);
  // A take that is sent again, because its answer was lost, counts once.
  EXPECT_EQ(owner.Post("/referrals/take", "device=phone-a&amount=30&id=t1").Json()["coins"], 0);
  Played('e').Post("/referrals/credit", "referrer=phone-a");
  // The id t1 was already used, so the repeated take leaves alone the 10 that 'e' has brought
  // since and merely reports them.
  EXPECT_EQ(owner.Post("/referrals/take", "device=phone-a&amount=30&id=t1").Json()["coins"], 10);
}

// Only an installation that has played brings its referrer gold, and a referrer gets so much a day and in all.
TEST_F(GiftsTest, AReferralCountsOnceTheNewPlayerHasPlayedAndSoOftenForOneReferrer) {
  // Two credits a day and three in all, so that the daily limit is met first and the total one on
  // the next day.
  Restart({.referralsPerDay = 2, .referralsInAll = 3});
  const Visitor owner = Installation('a');
  owner.Post("/referrals/own", "device=phone-a");
  const Visitor fresh = Installation('b');
  EXPECT_EQ(fresh.Post("/referrals/credit", "referrer=phone-a").status, 409);
  Join('b', "Bob");
  EXPECT_EQ(fresh.Post("/referrals/credit", "referrer=phone-a").status, 409);  // a player, but no progress
  // The same installation as fresh: its two refused tries did not use up its single credit.
  EXPECT_EQ(Played('b').Post("/referrals/credit", "referrer=phone-a").Json()["credited"], true);
  EXPECT_EQ(Played('c').Post("/referrals/credit", "referrer=phone-a").Json()["credited"], true);
  EXPECT_EQ(Played('d').Post("/referrals/credit", "referrer=phone-a").status, 429);  // the third today
  now_ += 24 * 3600;
  // Installation 'd' played yesterday and needs no new progress; the 429 did not mark it as
  // credited. This is the third credit in all.
  EXPECT_EQ(Installation('d').Post("/referrals/credit", "referrer=phone-a").Json()["credited"], true);
  // Only the second of this day, so it is the total that refuses. That gives 409 rather than 429,
  // as waiting another day would not help.
  EXPECT_EQ(Played('e').Post("/referrals/credit", "referrer=phone-a").status, 409);  // the fourth in all
  // Three credits of 10; the refused ones added nothing.
  EXPECT_EQ(owner.Post("/referrals/own", "device=phone-a").Json()["coins"], 30);
}

TEST_F(GiftsTest, TheLandingPagesShowHowToStartTheGameWithTheLinkAndRefuseAnythingElse) {
  const Answer page = Stranger().Get("/join?addfriends=ABCDEF234567");
  EXPECT_EQ(page.status, 200);
  // The command opens a single quote before the link, which keeps a shell from acting on
  // characters such as the & of the second page.
  EXPECT_THAT(page.body, testing::HasSubstr("build/bin/tolv '"));
  EXPECT_THAT(page.body, testing::HasSubstr("/join?addfriends=ABCDEF234567"));
  EXPECT_THAT(Stranger().Get("/commonrefferal?gameid=tolv&referrer=ABC").body,
              testing::HasSubstr("/commonrefferal?gameid=tolv&referrer=ABC"));
  // Decoded, the value is a script tag. It is refused outright instead of being shown in the page.
  EXPECT_EQ(Stranger().Get("/join?addfriends=%3Cscript%3E").status, 400);
  // The referrer is the one accepted above, so the game id alone causes the refusal.
  EXPECT_EQ(Stranger().Get("/commonrefferal?gameid=%3Cb%3E&referrer=ABC").status, 400);
  EXPECT_EQ(Stranger().Get("/sembrin/Referral/get_referral.php?os=unKnown").body, R"({"invite":""})");
}

}  // namespace
}  // namespace tolv::host
