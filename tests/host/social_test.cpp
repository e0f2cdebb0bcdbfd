#include <fmt/format.h>
#include <gmock/gmock.h>

#include "host/host_fixture.h"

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

}  // namespace
}  // namespace tolv::host
