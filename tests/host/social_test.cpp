#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <map>

#include "host/host_fixture.h"
#include "host/host_process.h"

namespace tolv::host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

std::string Page(const std::string& name) { return "/sembrin/new/" + name + ".php"; }

struct Player {
  Visitor visitor;
  std::string id;

  Answer Post(const std::string& name, const std::string& form) const { return visitor.Post(Page(name), form); }
};

class SocialTest : public HostTest {
 protected:
  Player Join(char letter, const std::string& name) const {
    const Visitor visitor = Installation(letter);
    const Answer made = visitor.Post(Page("addplayer"), "PlayerUserID=&PlayerUserName=" + name);
    EXPECT_EQ(made.status, 200);
    return {visitor, made.body};
  }

  static void Score(const Player& player, const std::string& name, int stars, int levels,
                    const std::string& country = "Norway", const std::string& state = "Oslo",
                    const std::string& city = "Oslo") {
    player.Post("updateplayer", fmt::format("PlayerID={}&PlayerUserID=&PlayerUserName={}&PlayerAvatar=2&"
                                            "PlayerStarCount={}&PlayerLevelCount={}",
                                            player.id, name, stars, levels));
    player.Post("updateplayerlocation", fmt::format("PlayerID={}&PlayerCountry={}&PlayerState={}&PlayerCity={}&"
                                                    "PlayerCountryVisibility=1",
                                                    player.id, country, state, city));
  }
};

// One field of every record of a list, which may end with a separator.
std::vector<std::string> Column(const std::string& reply, size_t position) {
  std::vector<std::string> values;
  for (size_t start = 0; start < reply.size();) {
    const size_t end = std::min(reply.find("|---|---|", start), reply.size());
    const std::string record = reply.substr(start, end - start);
    size_t field = 0;
    for (size_t i = 0; i < position; ++i) field = record.find("|--|--|", field) + 7;
    values.push_back(record.substr(field, record.find("|--|--|", field) - field));
    start = end + 9;
  }
  return values;
}

TEST_F(SocialTest, AnInstallationGetsItsAccountBackByItsSecretAloneAndLosesItWithTheAccount) {
  const Player anna = Join('a', "Anna");
  EXPECT_THAT(anna.id, testing::MatchesRegex("[A-Z0-9]+"));
  EXPECT_EQ(anna.Post("checkplayerdeviceid", "DeviceID=phone").body, "ID Does Not Exist");
  EXPECT_EQ(anna.Post("addplayerdeviceid", "PlayerID=" + anna.id + "&DeviceID=phone").body, "Successful");
  EXPECT_EQ(anna.Post("checkplayerdeviceid", "DeviceID=phone").body, anna.id);
  // Somebody who knows the device id learns nothing from it.
  EXPECT_EQ(Installation('b').Post(Page("checkplayerdeviceid"), "DeviceID=phone").body, "ID Does Not Exist");

  EXPECT_EQ(anna.Post("getplayer", "PlayerID=" + anna.id).body,
            anna.id + "|--|--|Anna|--|--|0|--|--||--|--|0|--|--|0|--|--|0|--|--|");
  EXPECT_EQ(anna.Post("deleteplayer", "PlayerID=" + anna.id).body, "Successful");
  EXPECT_EQ(anna.Post("checkplayerdeviceid", "DeviceID=phone").body, "ID Does Not Exist");
}

TEST_F(SocialTest, NamesThatCouldForgeRecordsAreRefused) {
  const Player anna = Join('a', "Anna");
  for (const char* name : {"Eve|--|--|1", "Eve%0A", ""}) {
    EXPECT_EQ(Installation('b').Post(Page("addplayer"), std::string("PlayerUserName=") + name).status, 400) << name;
    EXPECT_EQ(anna.Post("updateplayer", fmt::format("PlayerID={}&PlayerUserName={}&PlayerAvatar=0&PlayerStarCount=0&"
                                                    "PlayerLevelCount=0",
                                                    anna.id, name))
                  .status,
              400)
        << name;
  }
  EXPECT_THAT(anna.Post("getplayer", "PlayerID=" + anna.id).body, HasSubstr("|--|--|Anna|--|--|"));
}

TEST_F(SocialTest, EveryFormThatNamesAPlayerRefusesSomebodyElse) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const std::string a = anna.id, b = bob.id;
  const Visitor stranger = Installation('c');  // has a secret, but no player
  const std::pair<const char*, std::string> forms[] = {
      {"addplayerdeviceid", "PlayerID=" + a + "&DeviceID=x"},
      {"updateplayer", "PlayerID=" + a + "&PlayerUserName=Eve&PlayerAvatar=0&PlayerStarCount=0&PlayerLevelCount=0"},
      {"deleteplayer", "PlayerID=" + a},
      {"updateplayergoldcoincount", "PlayerID=" + a + "&PlayerGoldCoinCount=5"},
      {"updateplayerlocation", "PlayerID=" + a + "&PlayerCountry=X&PlayerCountryVisibility=1"},
      {"updateadblockuser", "PlayerID=" + a + "&AdBlockUser=1"},
      {"findfriends", "PlayerID=" + a + "&SearchIndex=0"},
      {"addfriend", "PlayerID=" + a + "&FriendPlayerID=" + b},
      {"removefriend", "PlayerID=" + a + "&FriendPlayerID=" + b},
      {"addfriendrequest", "FriendRequestID=R1&PlayerID=" + a + "&FriendPlayerID=" + b + "&RequestStatus=Pending"},
      {"getfriendrequest", "PlayerID=" + a},
      {"updatefriendrequest", "FriendRequestID=R1&PlayerID=" + b + "&FriendPlayerID=" + a + "&RequestStatus=Accepted"},
      {"getallplayersfriendsrank", "PlayerID=" + a + "&SearchBy=00"},
  };
  for (const auto& [name, form] : forms) {
    EXPECT_EQ(bob.Post(name, form).status, 403) << name;
    EXPECT_EQ(stranger.Post(Page(name), form).status, 403) << name;
    EXPECT_EQ(Stranger().Post(Page(name), form).status, 401) << name;
  }
  // What any player may read still needs a player.
  for (const std::string& form : {"PlayerID=" + a, "PlayerID=" + a + "&SearchBy=00"}) {
    for (const char* name : {"getplayer", "getfriends", "getplayerfriendrank"}) {
      if (std::string(name) == "getplayerfriendrank" && form.find("SearchBy") == std::string::npos) continue;
      EXPECT_EQ(stranger.Post(Page(name), form).status, 403) << name;
      EXPECT_EQ(bob.Post(name, form).status, 200) << name;
    }
  }
  EXPECT_EQ(stranger.Post(Page("findplayer"), "PlayerUserName=Anna&SearchIndex=0").status, 403);
  EXPECT_THAT(anna.Post("getplayer", "PlayerID=" + a).body, HasSubstr("|--|--|Anna|--|--|"));
}

// Challenges: the challenger sends, the receiver settles, each challenge credits its challenger once.
TEST_F(SocialTest, AChallengeIsSentByItsChallengerSettledByItsReceiverAndCreditedOnce) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const Visitor stranger = Installation('c');
  const std::string a = anna.id, b = bob.id;
  const std::string add = fmt::format(
      "ChallengeID=C1&PlayerID={}&ChallengerID={}&LevelNo=961&TargetName=Chapter%2049%20Level%201&TargetTimer=126&"
      "TargetType=Level&ChallengeDescription=Level%20Challenge&ChallengeStatus=Pending&TargetType=Level",
      b, a);
  const std::string settle =
      fmt::format("ChallengeID=C1&PlayerID={}&ChallengerID={}&LevelNo=961&ChallengeStatus=Defeat", b, a);
  // Each form refuses whoever is not the player that it must come from.
  const std::pair<const char*, std::string> refused[] = {
      {"addchallenge", add},
      {"getchallenges", "PlayerID=" + a},
      {"getplayerchallengeclaimcount", "PlayerID=" + a},
      {"updateplayerchallengeclaimcount", "PlayerID=" + a + "&SetCount=Reset"},
  };
  for (const auto& [name, form] : refused) {
    EXPECT_EQ(bob.Post(name, form).status, 403) << name;
    EXPECT_EQ(stranger.Post(Page(name), form).status, 403) << name;
    EXPECT_EQ(Stranger().Post(Page(name), form).status, 401) << name;
  }
  EXPECT_EQ(anna.Post("updatechallenge", settle).status, 403);
  EXPECT_EQ(stranger.Post(Page("getchallengestatus"), "PlayerID=" + a).status, 403);
  // Nothing to claim before a challenge was received.
  EXPECT_EQ(bob.Post("updateplayerchallengeclaimcount", "PlayerID=" + a + "&SetCount=Add").status, 403);

  EXPECT_EQ(anna.Post("addchallenge", add).body, "Successful");
  EXPECT_EQ(anna.Post("getchallenges", "PlayerID=" + a).body,
            b + "|--|--|Chapter 49 Level 1|--|--|126|--|--|Pending|---|---|");
  EXPECT_EQ(bob.Post("getchallenges", "PlayerID=" + b).body, "No Challenge Records");
  EXPECT_EQ(bob.Post("getchallengestatus", "PlayerID=" + a).body, "No Data");
  // The credit may come before the status; either way it counts once.
  EXPECT_EQ(bob.Post("updateplayerchallengeclaimcount", "PlayerID=" + a + "&SetCount=Add").body, "Successful");
  EXPECT_EQ(bob.Post("updateplayerchallengeclaimcount", "PlayerID=" + a + "&SetCount=Add").status, 403);
  EXPECT_EQ(bob.Post("updatechallenge", settle).body, "Successful");
  EXPECT_EQ(anna.Post("getchallenges", "PlayerID=" + a).body,
            b + "|--|--|Chapter 49 Level 1|--|--|126|--|--|Defeat|---|---|");
  EXPECT_EQ(anna.Post("getchallengestatus", "PlayerID=" + a).body, "1|---|---|0");
  EXPECT_EQ(anna.Post("getchallengestatus", "PlayerID=" + b).body, "0|---|---|1");
  EXPECT_EQ(anna.Post("getplayerchallengeclaimcount", "PlayerID=" + a).body, "1");
  EXPECT_EQ(anna.Post("updateplayerchallengeclaimcount", "PlayerID=" + a + "&SetCount=Reset").body, "Successful");
  EXPECT_EQ(anna.Post("getplayerchallengeclaimcount", "PlayerID=" + a).body, "0");
  // Nobody challenges in another's name, or with an id that another challenger has taken.
  EXPECT_EQ(bob.Post("addchallenge", fmt::format("ChallengeID=C1&PlayerID={}&ChallengerID={}&LevelNo=961&TargetName=x&"
                                                 "TargetTimer=1&TargetType=Level&ChallengeDescription=x&"
                                                 "ChallengeStatus=Pending",
                                                 a, b))
                .status,
            403);
}

TEST_F(SocialTest, ARequestAcceptedMakesFriendsOnBothSides) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  EXPECT_EQ(anna.Post("getfriends", "PlayerID=" + anna.id).body, "You Have No Friends");
  EXPECT_EQ(anna.Post("getfriendrequest", "PlayerID=" + anna.id).body, "");

  EXPECT_EQ(anna.Post("addfriendrequest", "FriendRequestID=doc1&PlayerID=" + anna.id + "&FriendPlayerID=" + bob.id +
                                              "&RequestStatus=Pending")
                .body,
            "Added Friend Request");
  EXPECT_EQ(anna.Post("getfriendrequest", "PlayerID=" + anna.id).body, bob.id + "|--|--|Pending|---|---|");
  bob.Post("updatefriendrequest",
           "FriendRequestID=doc1&PlayerID=" + anna.id + "&FriendPlayerID=" + bob.id + "&RequestStatus=Accepted");
  EXPECT_EQ(bob.Post("addfriend", "PlayerID=" + bob.id + "&FriendPlayerID=" + anna.id).body, "Added Friend");
  EXPECT_EQ(anna.Post("addfriend", "PlayerID=" + anna.id + "&FriendPlayerID=" + bob.id).body, "Already Friends");
  EXPECT_EQ(anna.Post("addfriend", "PlayerID=" + anna.id + "&FriendPlayerID=" + anna.id).body,
            "Enter valid Friend Player ID");
  EXPECT_EQ(anna.Post("addfriend", "PlayerID=" + anna.id + "&FriendPlayerID=NOBODY").body,
            "Enter valid Friend Player ID");

  EXPECT_EQ(anna.Post("getfriendrequest", "PlayerID=" + anna.id).body, bob.id + "|--|--|Accepted|---|---|");
  EXPECT_THAT(Column(anna.Post("getfriends", "PlayerID=" + anna.id).body, 1), ElementsAre("Bob"));
  EXPECT_THAT(Column(bob.Post("getfriends", "PlayerID=" + bob.id).body, 1), ElementsAre("Anna"));

  EXPECT_EQ(bob.Post("removefriend", "PlayerID=" + bob.id + "&FriendPlayerID=" + anna.id).body, "Successful");
  EXPECT_EQ(anna.Post("getfriends", "PlayerID=" + anna.id).body, "You Have No Friends");
}

TEST_F(SocialTest, RanksGoByStarsThenLevelsWithinTheScope) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const Player cleo = Join('c', "Cleo");
  Score(anna, "Anna", 10, 4);
  Score(bob, "Bob", 10, 6, "Norway", "Vestland", "Bergen");
  Score(cleo, "Cleo", 30, 1, "Sweden", "Skane", "Malmo");

  const auto ranks = [&](const std::string& search_by, const std::string& place) {
    return anna.Post("getallplayersfriendsrank", "PlayerID=" + anna.id + "&SearchBy=" + search_by + place).body;
  };
  const std::string world = ranks("00", "");
  EXPECT_THAT(Column(world, 0), ElementsAre(cleo.id, bob.id, anna.id));
  EXPECT_THAT(Column(world, 6), ElementsAre("1", "2", "3"));
  EXPECT_THAT(Column(ranks("10", "&PlayerCountry=Norway"), 0), ElementsAre(bob.id, anna.id));
  EXPECT_THAT(Column(ranks("20", "&PlayerCountry=Norway&PlayerState=Oslo"), 0), ElementsAre(anna.id));
  EXPECT_THAT(Column(ranks("01", ""), 0), ElementsAre(anna.id));
  EXPECT_EQ(anna.Post("getplayerfriendrank", "PlayerID=" + anna.id + "&SearchBy=00").body, "3");
  EXPECT_EQ(anna.Post("getplayerfriendrank", "PlayerID=" + anna.id + "&SearchBy=10&PlayerCountry=Norway").body, "2");
  EXPECT_EQ(anna.Post("getplayerfriendrank", "PlayerID=NOBODY&SearchBy=00").body, "ERROR");

  // A player who hides the country is still ranked there, but others no longer see where.
  cleo.Post(
      "updateplayerlocation",
      "PlayerID=" + cleo.id + "&PlayerCountry=Sweden&PlayerState=Skane&PlayerCity=Malmo&PlayerCountryVisibility=0");
  EXPECT_THAT(Column(ranks("00", ""), 7), ElementsAre("", "Norway", "Norway"));
  EXPECT_THAT(Column(anna.Post("findplayer", "PlayerUserName=cle&SearchIndex=0").body, 0), ElementsAre(cleo.id));
  EXPECT_EQ(anna.Post("findplayer", "PlayerUserName=zed&SearchIndex=0").body, "Player does not exist");
  EXPECT_THAT(Column(anna.Post("findfriends", "PlayerID=" + anna.id + "&SearchIndex=1&PlayerCountry=Norway").body, 0),
              ElementsAre(bob.id, anna.id));
}

class DocumentsTest : public SocialTest {
 protected:
  static std::string Requests(const Player& owner) { return "TolvFriendRequest/" + owner.id + "/Requests"; }
  static Answer Call(const Player& caller, const std::string& what, const nlohmann::json& body) {
    httplib::Client client("127.0.0.1", caller.visitor.port);
    const httplib::Headers headers = {{"Authorization", "Bearer " + caller.visitor.secret}};
    const httplib::Result result = client.Post("/documents/" + what, headers, body.dump(), "application/json");
    return result ? Answer{result->status, result->body} : Answer{};
  }
  static Answer Add(const Player& caller, const std::string& path, const std::string& id, const std::string& sender) {
    return Call(caller, "write",
                {{"path", path},
                 {"id", id},
                 {"mode", "add"},
                 {"fields", {{"SenderPlayerID", sender}, {"RequestStatus", "Pending"}}}});
  }
};

TEST_F(DocumentsTest, AnyPlayerMayAskButOnlyTheOwnerReadsAndRemoves) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const std::string path = Requests(bob);
  EXPECT_EQ(Add(anna, path, "r1", anna.id).status, 200);
  EXPECT_EQ(Add(anna, path, "r1", anna.id).status, 409);
  EXPECT_EQ(Add(anna, path, "r2", bob.id).status, 403);  // in somebody else's name
  EXPECT_EQ(Call(anna, "read", {{"path", path}}).status, 403);
  EXPECT_EQ(Call(anna, "delete", {{"path", path}, {"id", "r1"}}).status, 403);
  EXPECT_EQ(Call(anna, "poll", {{"watch", {{path, 0}}}}).status, 403);
  for (const char* bad : {"TolvFriendRequest/../Requests", "TolvFriendRequest/A/B/Requests", "Other/A/Requests", ""}) {
    EXPECT_THAT(Call(bob, "read", {{"path", bad}}).status, testing::AnyOf(400, 404)) << bad;
  }

  const nlohmann::json read = Call(bob, "read", {{"path", path}}).Json();
  ASSERT_EQ(read["documents"].size(), 1u);
  EXPECT_EQ(read["documents"][0]["fields"]["SenderPlayerID"], anna.id);
  EXPECT_EQ(Call(bob, "delete", {{"path", path}, {"id", "r1"}}).Json()["existed"], true);
  EXPECT_EQ(Call(bob, "delete", {{"path", path}, {"id", "r1"}}).Json()["existed"], false);
}

TEST_F(DocumentsTest, APollGivesOnlyTheCollectionsThatChangedSinceTheirRevision) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const nlohmann::json empty = Call(bob, "poll", {{"watch", {{Requests(bob), -1}}}}).Json();
  EXPECT_THAT(empty["changes"][Requests(bob)]["documents"], IsEmpty());
  const std::int64_t seen = empty["changes"][Requests(bob)]["revision"];

  EXPECT_THAT(Call(bob, "poll", {{"watch", {{Requests(bob), seen}}}}).Json()["changes"], IsEmpty());
  Add(anna, Requests(bob), "r1", anna.id);
  Add(bob, Requests(anna), "r2", bob.id);
  const nlohmann::json changed = Call(bob, "poll", {{"watch", {{Requests(bob), seen}}}}).Json()["changes"];
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[Requests(bob)]["documents"].size(), 1u);
  EXPECT_GT(changed[Requests(bob)]["revision"].get<std::int64_t>(), seen);
}

// A challenge in a friend's inbox: the sender sees and rewrites only its own; the owner sees and removes them all.
TEST_F(DocumentsTest, AChallengerSeesAndRewritesOnlyItsOwnChallengesInAnInbox) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const Player cleo = Join('c', "Cleo");
  const std::string inbox = "TolvPlayerChallenges/" + bob.id + "/Challenges";
  const auto challenge = [](const std::string& challenger, int level) {
    return nlohmann::json{
        {"TargetTimer", 126.0}, {"ChallengerID", challenger}, {"LevelNo", level}, {"ChallengeStatus", "Pending"}};
  };
  const auto write = [&](const Player& caller, const std::string& mode, const std::string& id,
                         const nlohmann::json& fields) {
    return Call(caller, "write", {{"path", inbox}, {"id", id}, {"mode", mode}, {"fields", fields}}).status;
  };
  EXPECT_EQ(write(anna, "add", "c1", challenge(anna.id, 961)), 200);
  EXPECT_EQ(write(cleo, "add", "c2", challenge(cleo.id, 962)), 200);
  EXPECT_EQ(write(cleo, "add", "c3", challenge(anna.id, 962)), 403);  // in another's name
  EXPECT_EQ(write(anna, "set", "c1", challenge(anna.id, 961)), 200);
  EXPECT_EQ(write(cleo, "set", "c1", challenge(cleo.id, 961)), 403);
  const nlohmann::json seen = Call(anna, "read", {{"path", inbox}}).Json();
  ASSERT_EQ(seen["documents"].size(), 1u);
  EXPECT_EQ(seen["documents"][0]["id"], "c1");
  EXPECT_EQ(Call(anna, "poll", {{"watch", {{inbox, -1}}}}).Json()["changes"][inbox]["documents"].size(), 1u);
  EXPECT_EQ(Call(bob, "read", {{"path", inbox}}).Json()["documents"].size(), 2u);
  EXPECT_EQ(Call(anna, "delete", {{"path", inbox}, {"id", "c1"}}).status, 403);
  EXPECT_EQ(Call(bob, "delete", {{"path", inbox}, {"id", "c1"}}).Json()["existed"], true);
}

// A chat belongs to its two players alone, who write only as themselves and to each other.
TEST_F(DocumentsTest, AChatIsReadAndWrittenByItsTwoPlayersAloneAsThemselves) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const Player cleo = Join('c', "Cleo");
  const auto [low, high] = std::minmax(anna.id, bob.id);
  const std::string chat = "TolvChat/" + low + "_" + high + "/messages";
  const auto message = [](const std::string& from, const std::string& to) {
    return nlohmann::json{{"message", "hi"},
                          {"senderId", from},
                          {"receiverId", to},
                          {"timestamp", {{"$serverTime", true}}},
                          {"seenBy", nlohmann::json::object()}};
  };
  const auto add = [](const Player& caller, const std::string& path, const std::string& id,
                      const nlohmann::json& fields) {
    return Call(caller, "write", {{"path", path}, {"id", id}, {"mode", "add"}, {"fields", fields}}).status;
  };
  EXPECT_EQ(add(anna, chat, "m1", message(anna.id, bob.id)), 200);
  EXPECT_EQ(add(bob, chat, "m2", message(bob.id, anna.id)), 200);
  EXPECT_EQ(add(anna, chat, "m3", message(bob.id, anna.id)), 403);   // as the other
  EXPECT_EQ(add(anna, chat, "m4", message(anna.id, cleo.id)), 403);  // to somebody else
  EXPECT_EQ(add(cleo, chat, "m5", message(cleo.id, anna.id)), 403);  // not of the chat
  EXPECT_EQ(add(anna, "TolvChat/" + high + "_" + low + "/messages", "m6", message(anna.id, bob.id)), 403);
  EXPECT_EQ(Call(cleo, "read", {{"path", chat}}).status, 403);
  EXPECT_EQ(Call(cleo, "delete", {{"path", chat}, {"id", "m1"}}).status, 403);
  const nlohmann::json update = {
      {"path", chat}, {"id", "m1"}, {"mode", "update"}, {"field", "seenBy"}, {"value", {{bob.id, true}}}};
  EXPECT_EQ(Call(cleo, "write", update).status, 403);
  EXPECT_EQ(Call(bob, "write", update).Json()["existed"], true);
  nlohmann::json moved = update;
  moved["field"] = "senderId";
  moved["value"] = bob.id;
  EXPECT_EQ(Call(bob, "write", moved).status, 403);
  const nlohmann::json read = Call(bob, "read", {{"path", chat}}).Json();
  ASSERT_EQ(read["documents"].size(), 2u);
  EXPECT_EQ(read["documents"][0]["fields"]["seenBy"][bob.id], true);
  // Both came within one second of the host's clock, and keep their order all the same.
  const auto timeOf = [&](const std::string& id) {
    for (const auto& document : read["documents"]) {
      if (document["id"] == id) return document["fields"]["timestamp"].get<std::int64_t>();
    }
    return std::int64_t{0};
  };
  EXPECT_GT(timeOf("m2"), timeOf("m1"));
  EXPECT_EQ(Call(anna, "delete", {{"path", chat}, {"id", "m2"}}).Json()["existed"], true);
}

// The host's clock runs behind the real one, which the second host's follows.
TEST_F(DocumentsTest, AChatKeepsItsOrderThroughHostsWhoseClocksDiffer) {
  const Player anna = Join('a', "Anna");
  Player bob = Join('b', "Bob");
  const auto [low, high] = std::minmax(anna.id, bob.id);
  const std::string chat = "TolvChat/" + low + "_" + high + "/messages";
  const auto add = [&](const Player& from, const Player& to, const std::string& id) {
    const nlohmann::json fields = {{"message", "hi"},
                                   {"senderId", from.id},
                                   {"receiverId", to.id},
                                   {"timestamp", {{"$serverTime", true}}},
                                   {"seenBy", nlohmann::json::object()}};
    return Call(from, "write", {{"path", chat}, {"id", id}, {"mode", "add"}, {"fields", fields}}).status;
  };
  {
    const HostProcess other(folder_, DatabaseOption());
    bob.visitor.port = other.Port();
    EXPECT_EQ(add(bob, anna, "m1"), 200);
  }
  EXPECT_EQ(add(anna, bob, "m2"), 200);
  std::map<std::string, std::int64_t> times;
  const nlohmann::json read = Call(anna, "read", {{"path", chat}}).Json();
  ASSERT_EQ(read["documents"].size(), 2u) << read;
  for (const auto& document : read["documents"]) {
    times[document["id"]] = document["fields"]["timestamp"];
  }
  EXPECT_GT(times["m2"], times["m1"]);
}

// Bob waits on the second host for the chat that Anna writes to through the first; on PostgreSQL the second hears of
// each commit from the server, and on one SQLite file looks again four times a second.
TEST_F(DocumentsTest, APollThatWaitsOnOneHostHearsEachChangeMadeThroughAnotherInItsOrder) {
  const Player anna = Join('a', "Anna");
  Player bob = Join('b', "Bob");
  const auto [low, high] = std::minmax(anna.id, bob.id);
  const std::string chat = "TolvChat/" + low + "_" + high + "/messages";
  const auto say = [&](const std::string& id) {
    const nlohmann::json fields = {{"message", id},
                                   {"senderId", anna.id},
                                   {"receiverId", bob.id},
                                   {"timestamp", {{"$serverTime", true}}},
                                   {"seenBy", nlohmann::json::object()}};
    return Call(anna, "write", {{"path", chat}, {"id", id}, {"mode", "add"}, {"fields", fields}}).status;
  };
  Host second(
      {.data = folder_, .database = database_, .packs = folder_ / "packs", .now = [this] { return now_.load(); }});
  bob.visitor.port = second.Port();
  const auto wait = [&](std::int64_t revision) {
    return std::async(std::launch::async, [&, revision] {
      const auto asked = std::chrono::steady_clock::now();
      const nlohmann::json reply = Call(bob, "poll", {{"watch", {{chat, revision}}}, {"wait", 20000}}).Json();
      return std::pair{reply, std::chrono::steady_clock::now() - asked};
    });
  };

  std::int64_t known = Call(bob, "read", {{"path", chat}}).Json()["revision"];
  auto first = wait(known);
  ASSERT_EQ(first.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout) << "nothing has changed";
  ASSERT_EQ(say("m1"), 200);
  const auto [heard, took] = first.get();
  EXPECT_LT(took, std::chrono::seconds(10)) << "woken by the change, long before its wait was over";
  ASSERT_EQ(heard["changes"][chat]["documents"].size(), 1u) << heard;
  known = heard["changes"][chat]["revision"];

  // Whatever a poll brings, a later message never comes without the earlier ones.
  for (const char* id : {"m2", "m3", "m4"}) ASSERT_EQ(say(id), 200);
  const std::vector<std::string> said = {"m1", "m2", "m3", "m4"};
  for (size_t seen = 1; seen < said.size();) {
    const auto [reply, took_too] = wait(known).get();
    ASSERT_TRUE(reply["changes"].contains(chat)) << reply;
    const nlohmann::json& snapshot = reply["changes"][chat];
    EXPECT_GT(snapshot["revision"], known);
    known = snapshot["revision"];
    const nlohmann::json& documents = snapshot["documents"];
    ASSERT_GE(documents.size(), seen) << snapshot;
    seen = documents.size();
    for (size_t i = 0; i < seen; ++i) {
      EXPECT_EQ(documents[i]["id"], said[i]) << snapshot;
      if (i > 0) {
        EXPECT_GT(documents[i]["fields"]["timestamp"], documents[i - 1]["fields"]["timestamp"]);
      }
    }
  }
}

// The game's own host stops as the game does, though the game's poll waits on it.
TEST_F(DocumentsTest, AHostStopsAtOnceThoughAPollWaits) {
  const Player bob = Join('b', "Bob");
  auto waiting = std::async(std::launch::async, [&] {
    return Call(bob, "poll", {{"watch", {{Requests(bob), 0}}}, {"wait", 20000}});
  });
  ASSERT_EQ(waiting.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  const auto stopping = std::chrono::steady_clock::now();
  host_.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(10)) << "long before the wait is over";
  waiting.get();
}

TEST_F(DocumentsTest, OnlySoManyPollsWaitAndTheRestAnswerAtOnce) {
  Restart({.waitingPolls = 0});
  const Player bob = Join('b', "Bob");
  const auto asked = std::chrono::steady_clock::now();
  const Answer answer = Call(bob, "poll", {{"watch", {{Requests(bob), 0}}}, {"wait", 20000}});
  EXPECT_EQ(answer.body, R"({"changes":{}})");
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10));
  for (const nlohmann::json& wait : {nlohmann::json(-1), nlohmann::json(25001), nlohmann::json("soon")}) {
    EXPECT_EQ(Call(bob, "poll", {{"watch", {{Requests(bob), 0}}}, {"wait", wait}}).status, 400) << wait;
  }
}

}  // namespace
}  // namespace tolv::host
