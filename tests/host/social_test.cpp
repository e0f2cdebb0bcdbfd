/*
 * Plays several players against one host, and at times against a second one on the same database,
 * to check friendships, challenges, ranks and the document collections behind inboxes and chats.
 * Join makes a player from an installation, and nearly every test then sends a form or document
 * once as the player entitled to it and once as somebody else. Forms go to the game's pages and
 * answer in text split by separators, which Column takes apart; documents go as JSON and carry a
 * revision that polls compare against. Tests of waiting run the poll on another thread, first see
 * that it does not answer, and then cause what should wake it. Limits and time are set by Restart
 * and by moving now_, so that no test has to wait for a day to pass.
 */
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

// Pairs the proof of an installation with the id of one player. The id proves nothing by itself: a
// form names its player in the text, and a test may send one player's id with another's visitor to
// see it refused.
struct Player {
  Visitor visitor;
  std::string id;

  Answer Post(const std::string& name, const std::string& form) const { return visitor.Post(Page(name), form); }
};

class SocialTest : public HostTest {
 protected:
  // The letter picks the installation, so two calls with one letter give two players of the same
  // installation. The page answers with the bare new id. The check is an EXPECT because a fatal
  // assertion cannot stand in a function that returns a value.
  Player Join(char letter, const std::string& name) const {
    const Visitor visitor = Installation(letter);
    const Answer made = visitor.Post(Page("addplayer"), "PlayerUserID=&PlayerUserName=" + name);
    EXPECT_EQ(made.status, 200);
    return {visitor, made.body};
  }
  static void Befriend(const Player& one, const Player& other) {
    // The namespace has to be spelled out, because this member hides the function of the same name
    // that takes visitors and ids.
    host::Befriend(one.visitor, one.id, other.visitor, other.id);
  }

  // Sets a player's standing and place, which the host takes in two separate forms. The defaults
  // put a player in Oslo with the country shown; the replies are not checked here, so a refused
  // form shows up only in the ranks.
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
  // Records end with a separator of 9 characters and fields with one of 7. The last record may
  // lack its separator: find then gives npos, which min turns into the end of the reply, and the
  // next start lies beyond it and ends the loop.
  for (size_t start = 0; start < reply.size();) {
    const size_t end = std::min(reply.find("|---|---|", start), reply.size());
    const std::string record = reply.substr(start, end - start);
    size_t field = 0;
    // Each pass steps over one field. Position 1 of "b|--|--|Bob|--|--|0" starts at 1 + 7 = 8, and
    // the next separator, at 11, gives the length 3. The record must have more fields than
    // `position`, as a failed find plus 7 wraps round to a small index.
    for (size_t i = 0; i < position; ++i) field = record.find("|--|--|", field) + 7;
    // For a last field without a separator behind it, find gives npos and the length comes out
    // huge; substr cuts it at the end of the record.
    values.push_back(record.substr(field, record.find("|--|--|", field) - field));
    start = end + 9;
  }
  return values;
}

// An id is read out and typed by a friend: a new one has no letters that pass for others.
TEST_F(SocialTest, ANewPlayersIdHasNoLettersThatPassForOthers) {
  // Ten ids give 80 characters to look at, a sample and not a proof. The assertion on the size
  // comes first because an empty id would pass both searches.
  for (int player = 0; player < 10; ++player) {
    const std::string id = Join(static_cast<char>('a' + player), fmt::format("p{}", player)).id;
    ASSERT_EQ(id.size(), 8u) << id;
    EXPECT_EQ(id.find_first_of("0O1IL"), std::string::npos) << id;
    EXPECT_EQ(id.find_first_not_of("ABCDEFGHJKMNPQRSTUVWXYZ23456789"), std::string::npos) << id;
  }
}

TEST_F(SocialTest, AnInstallationGetsItsAccountBackByItsSecretAloneAndLosesItWithTheAccount) {
  const Player anna = Join('a', "Anna");
  EXPECT_THAT(anna.id, testing::MatchesRegex("[A-Z0-9]+"));
  // An unknown device id and one that belongs to another installation get the same answer, so the
  // reply does not tell them apart.
  EXPECT_EQ(anna.Post("checkplayerdeviceid", "DeviceID=phone").body, "ID Does Not Exist");
  EXPECT_EQ(anna.Post("addplayerdeviceid", "PlayerID=" + anna.id + "&DeviceID=phone").body, "Successful");
  EXPECT_EQ(anna.Post("checkplayerdeviceid", "DeviceID=phone").body, anna.id);
  // Somebody who knows the device id learns nothing from it.
  EXPECT_EQ(Installation('b').Post(Page("checkplayerdeviceid"), "DeviceID=phone").body, "ID Does Not Exist");

  // A new player has seven fields: the id, the name, and zeros with one empty field among them. A
  // separator follows the last one too.
  EXPECT_EQ(anna.Post("getplayer", "PlayerID=" + anna.id).body,
            anna.id + "|--|--|Anna|--|--|0|--|--||--|--|0|--|--|0|--|--|0|--|--|");
  // Deleting the player also removes the tie to its device, so the id is not handed out again
  // afterwards.
  EXPECT_EQ(anna.Post("deleteplayer", "PlayerID=" + anna.id).body, "Successful");
  EXPECT_EQ(anna.Post("checkplayerdeviceid", "DeviceID=phone").body, "ID Does Not Exist");
}

TEST_F(SocialTest, NamesThatCouldForgeRecordsAreRefused) {
  const Player anna = Join('a', "Anna");
  // Besides separators and line ends: DEL, a C1 control, the override that shows "exe.png", a zero-width space, a line
  // separator, a byte-order mark and a direction isolate, which all make a name look like another.
  for (const char* name : {"Eve|--|--|1", "Eve%0A", "", "Eve%7F", "Eve%C2%85", "%E2%80%AEgnp.exe", "Eve%E2%80%8B",
                           "Eve%E2%80%A8", "%EF%BB%BFEve", "Eve%E2%81%A6"}) {
    // The names are percent-encoded already and go into the form as they stand, so what the host
    // judges is the decoded text: "Eve%0A" is Eve with a line end.
    EXPECT_EQ(Installation('b').Post(Page("addplayer"), std::string("PlayerUserName=") + name).status, 400) << name;
    // Sign-in is tried only with names that are neither empty nor hold a separator; for those two
    // this test makes a claim about the player forms alone.
    if (*name && std::string_view(name).find('|') == std::string_view::npos) {
      EXPECT_EQ(Installation('c').Post("/user/sign-in", std::string("name=") + name).status, 400) << name;
    }
    EXPECT_EQ(anna.Post("updateplayer", fmt::format("PlayerID={}&PlayerUserName={}&PlayerAvatar=0&PlayerStarCount=0&"
                                                    "PlayerLevelCount=0",
                                                    anna.id, name))
                  .status,
              400)
        << name;
  }
  // Anna's name is read back because a 400 would not show whether one of the renames had taken
  // hold.
  EXPECT_THAT(anna.Post("getplayer", "PlayerID=" + anna.id).body, HasSubstr("|--|--|Anna|--|--|"));
}

TEST_F(SocialTest, EveryFormThatNamesAPlayerRefusesSomebodyElse) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const std::string a = anna.id, b = bob.id;
  const Visitor stranger = Installation('c');  // has a secret, but no player
  // Each form speaks for Anna. In most she is the PlayerID; in updatefriendrequest she is the
  // FriendPlayerID, the one who was asked, so Bob, who is named as the asker there, may not accept
  // for her.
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
    // The statuses differ by what is lacking: 403 for a secret that does not own the player,
    // whether it has another player or none, and 401 for no secret at all.
    EXPECT_EQ(bob.Post(name, form).status, 403) << name;
    EXPECT_EQ(stranger.Post(Page(name), form).status, 403) << name;
    EXPECT_EQ(Stranger().Post(Page(name), form).status, 401) << name;
  }
  // What any player may read still needs a player.
  for (const std::string& form : {"PlayerID=" + a, "PlayerID=" + a + "&SearchBy=00"}) {
    for (const char* name : {"getplayer", "getfriends", "getplayerfriendrank"}) {
      // The rank page needs a SearchBy, so the form without one is passed over for it. The other
      // two pages take both forms.
      if (std::string(name) == "getplayerfriendrank" && form.find("SearchBy") == std::string::npos) continue;
      EXPECT_EQ(stranger.Post(Page(name), form).status, 403) << name;
      EXPECT_EQ(bob.Post(name, form).status, 200) << name;
    }
  }
  EXPECT_EQ(stranger.Post(Page("findplayer"), "PlayerUserName=Anna&SearchIndex=0").status, 403);
  // Among the refused forms were a rename to Eve and a deletion, so finding Anna under her own
  // name shows that neither was carried out.
  EXPECT_THAT(anna.Post("getplayer", "PlayerID=" + a).body, HasSubstr("|--|--|Anna|--|--|"));
}

// Challenges: the challenger sends, the receiver settles, each challenge credits its challenger once.
TEST_F(SocialTest, AChallengeIsSentByItsChallengerSettledByItsReceiverAndCreditedOnce) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const Visitor stranger = Installation('c');
  const std::string a = anna.id, b = bob.id;
  // PlayerID is the receiver and ChallengerID the sender. TargetType comes twice, and the form is
  // accepted all the same.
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
  // The challenger may not settle the challenge itself: it would be declaring its own win.
  EXPECT_EQ(anna.Post("updatechallenge", settle).status, 403);
  EXPECT_EQ(stranger.Post(Page("getchallengestatus"), "PlayerID=" + a).status, 403);
  // Nothing to claim before a challenge was received.
  EXPECT_EQ(bob.Post("updateplayerchallengeclaimcount", "PlayerID=" + a + "&SetCount=Add").status, 403);

  Befriend(anna, bob);
  EXPECT_EQ(anna.Post("addchallenge", add).body, "Successful");
  // The list is the sender's view, with the receiver's id first; the receiver's own list, asked
  // for next, stays empty though the same challenge waits for it.
  EXPECT_EQ(anna.Post("getchallenges", "PlayerID=" + a).body,
            b + "|--|--|Chapter 49 Level 1|--|--|126|--|--|Pending|---|---|");
  EXPECT_EQ(bob.Post("getchallenges", "PlayerID=" + b).body, "No Challenge Records");
  EXPECT_EQ(bob.Post("getchallengestatus", "PlayerID=" + a).body, "No Data");
  // The credit may come before the status; either way it counts once.
  EXPECT_EQ(bob.Post("updateplayerchallengeclaimcount", "PlayerID=" + a + "&SetCount=Add").body, "Successful");
  // One challenge allows one credit, so the second asking finds nothing left to count.
  EXPECT_EQ(bob.Post("updateplayerchallengeclaimcount", "PlayerID=" + a + "&SetCount=Add").status, 403);
  EXPECT_EQ(bob.Post("updatechallenge", settle).body, "Successful");
  EXPECT_EQ(anna.Post("getchallenges", "PlayerID=" + a).body,
            b + "|--|--|Chapter 49 Level 1|--|--|126|--|--|Defeat|---|---|");
  // The first number counts challenges won and the second those lost. Bob's Defeat is Anna's win,
  // which gives 1 and 0 for her and 0 and 1 for him. Before the settlement the answer was "No
  // Data".
  EXPECT_EQ(anna.Post("getchallengestatus", "PlayerID=" + a).body, "1|---|---|0");
  EXPECT_EQ(anna.Post("getchallengestatus", "PlayerID=" + b).body, "0|---|---|1");
  EXPECT_EQ(anna.Post("getplayerchallengeclaimcount", "PlayerID=" + a).body, "1");
  // The player resets its own count, while the credits above had to come from the other side.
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
  // The sender reads back what it asked, with the other's id and the state of the request.
  EXPECT_EQ(anna.Post("getfriendrequest", "PlayerID=" + anna.id).body, bob.id + "|--|--|Pending|---|---|");
  // The ids keep the roles they had in the request, Anna as the asker and Bob as the one asked,
  // although it is Bob who sends this form.
  bob.Post("updatefriendrequest",
           "FriendRequestID=doc1&PlayerID=" + anna.id + "&FriendPlayerID=" + bob.id + "&RequestStatus=Accepted");
  // One add makes the friendship for both, so Anna's own add right after it finds it there
  // already.
  EXPECT_EQ(bob.Post("addfriend", "PlayerID=" + bob.id + "&FriendPlayerID=" + anna.id).body, "Added Friend");
  EXPECT_EQ(anna.Post("addfriend", "PlayerID=" + anna.id + "&FriendPlayerID=" + bob.id).body, "Already Friends");
  // Naming oneself and naming a player who does not exist get the same answer.
  EXPECT_EQ(anna.Post("addfriend", "PlayerID=" + anna.id + "&FriendPlayerID=" + anna.id).body,
            "Enter valid Friend Player ID");
  EXPECT_EQ(anna.Post("addfriend", "PlayerID=" + anna.id + "&FriendPlayerID=NOBODY").body,
            "Enter valid Friend Player ID");

  // The request outlives its acceptance and still shows in the asker's list, now with the new
  // state.
  EXPECT_EQ(anna.Post("getfriendrequest", "PlayerID=" + anna.id).body, bob.id + "|--|--|Accepted|---|---|");
  EXPECT_THAT(Column(anna.Post("getfriends", "PlayerID=" + anna.id).body, 1), ElementsAre("Bob"));
  EXPECT_THAT(Column(bob.Post("getfriends", "PlayerID=" + bob.id).body, 1), ElementsAre("Anna"));

  // Either side can end the friendship for both: Bob removes it, and Anna's list is empty.
  EXPECT_EQ(bob.Post("removefriend", "PlayerID=" + bob.id + "&FriendPlayerID=" + anna.id).body, "Successful");
  EXPECT_EQ(anna.Post("getfriends", "PlayerID=" + anna.id).body, "You Have No Friends");
}

// A friendship needs the other's consent: its request, or the code of a friend link that the host gave it.
TEST_F(SocialTest, AFriendIsAddedOnlyOnTheOthersRequestOrWithItsLinksCode) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const Player cleo = Join('c', "Cleo");
  // Without a code the form still carries an empty FriendLinkCode, which counts as having none.
  const auto add = [](const Player& player, const Player& other, const std::string& code = "") {
    return player.Post("addfriend",
                       fmt::format("PlayerID={}&FriendPlayerID={}&FriendLinkCode={}", player.id, other.id, code));
  };
  EXPECT_EQ(add(anna, bob).status, 403);
  EXPECT_EQ(anna.Post("addfriendrequest",
                      "FriendRequestID=R1&PlayerID=" + anna.id + "&FriendPlayerID=" + bob.id + "&RequestStatus=Pending")
                .body,
            "Added Friend Request");
  EXPECT_EQ(add(anna, bob).status, 403);  // the asker cannot accept for the other
  EXPECT_EQ(cleo.Post("addfriendrequest",
                      "FriendRequestID=R2&PlayerID=" + cleo.id + "&FriendPlayerID=" + bob.id + "&RequestStatus=Pending")
                .body,
            "Added Friend Request");
  bob.Post("updatefriendrequest",
           "FriendRequestID=R2&PlayerID=" + cleo.id + "&FriendPlayerID=" + bob.id + "&RequestStatus=Rejected");
  EXPECT_EQ(add(bob, cleo).status, 403);  // turned down
  // Bob's add is the acceptance itself: Anna's request was still pending, and no
  // updatefriendrequest came before it.
  EXPECT_EQ(add(bob, anna).body, "Added Friend");

  const Answer link = cleo.visitor.Post("/friends/link", "");
  EXPECT_EQ(link.status, 400);  // names no player
  // A code stands for its player's consent, so an installation that does not own the player cannot
  // get one.
  EXPECT_EQ(bob.visitor.Post("/friends/link", "PlayerID=" + cleo.id).status, 403);
  const std::string code = cleo.visitor.Post("/friends/link", "PlayerID=" + cleo.id).Json()["code"];
  // One character too many makes the code worthless, while the untouched code works two lines on.
  EXPECT_EQ(add(anna, cleo, code + "0").status, 403);
  // The code is Cleo's and says nothing about Bob, but the two are friends already, and that
  // answer comes before a code matters.
  EXPECT_EQ(add(anna, bob, code).body, "Already Friends");
  // Cleo sent Anna no request; the code alone stands in for it.
  EXPECT_EQ(add(anna, cleo, code).body, "Added Friend");
  now_ += 31 * 24 * 3600;
  EXPECT_EQ(add(bob, cleo, code).status, 403);  // a link's code is good for 30 days
}

// One installation's players are one player: none asks, challenges or gives another of them.
TEST_F(SocialTest, ThePlayersOfOneInstallationNeitherBefriendNorChallengeEachOther) {
  // Both players come from the letter a, so they share one secret and differ only in their ids.
  const Player one = Join('a', "Anna");
  const Player two = Join('a', "Anne");
  EXPECT_EQ(one.Post("addfriendrequest",
                     "FriendRequestID=R1&PlayerID=" + one.id + "&FriendPlayerID=" + two.id + "&RequestStatus=Pending")
                .status,
            403);
  EXPECT_EQ(two.Post("addfriend", "PlayerID=" + two.id + "&FriendPlayerID=" + one.id).body,
            "Enter valid Friend Player ID");
  // A code obtained for one's own player does not help either: the answer is the same as without
  // it.
  const std::string code = one.visitor.Post("/friends/link", "PlayerID=" + one.id).Json()["code"];
  EXPECT_EQ(two.Post("addfriend", "PlayerID=" + two.id + "&FriendPlayerID=" + one.id + "&FriendLinkCode=" + code).body,
            "Enter valid Friend Player ID");
  EXPECT_EQ(one.Post("addchallenge", fmt::format("ChallengeID=C1&PlayerID={}&ChallengerID={}&LevelNo=961&TargetName=x&"
                                                 "TargetTimer=1&TargetType=Level&ChallengeDescription=x&"
                                                 "ChallengeStatus=Pending",
                                                 two.id, one.id))
                .status,
            403);
  // No challenge between the two was taken, so there is nothing to claim, and the count below
  // stays at 0.
  EXPECT_EQ(two.Post("updateplayerchallengeclaimcount", "PlayerID=" + one.id + "&SetCount=Add").status, 403);
  EXPECT_EQ(one.Post("getplayerchallengeclaimcount", "PlayerID=" + one.id).body, "0");
}

// A challenger's count rises once for each challenge to a friend that its receiver lost or quit and asked to count.
TEST_F(SocialTest, AChallengeCountsForItsChallengerOnlyOnceItsReceiverLostIt) {
  // C1 to C4 below use up the four challenges that Anna may send Bob in a day.
  Restart({.challengesPerPairPerDay = 4});
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const Player cleo = Join('c', "Cleo");
  // Each challenge comes from Anna. Only the receiver and the id vary, which lets the test count
  // them against the limit of a pair.
  const auto challenge = [&](const Player& to, const std::string& id) {
    return anna.Post("addchallenge", fmt::format("ChallengeID={}&PlayerID={}&ChallengerID={}&LevelNo=961&"
                                                 "TargetName=x&TargetTimer=1&TargetType=Level&"
                                                 "ChallengeDescription=x&ChallengeStatus=Pending",
                                                 id, to.id, anna.id));
  };
  // Bob does the settling, and the status is his own result: Defeat and Quit count for Anna,
  // Victory does not.
  const auto settle = [&](const std::string& id, const char* status) {
    return bob.Post("updatechallenge", fmt::format("ChallengeID={}&PlayerID={}&ChallengerID={}&LevelNo=961&"
                                                   "ChallengeStatus={}",
                                                   id, bob.id, anna.id, status));
  };
  // The claim names the challenger but no challenge, so the host has to find one between the two
  // that is still uncounted.
  const auto claim = [&] {
    return bob.Post("updateplayerchallengeclaimcount", "PlayerID=" + anna.id + "&SetCount=Add");
  };
  const auto count = [&] { return anna.Post("getplayerchallengeclaimcount", "PlayerID=" + anna.id).body; };
  EXPECT_EQ(challenge(cleo, "C0").status, 403);  // not a friend
  Befriend(anna, bob);
  ASSERT_EQ(challenge(bob, "C1").body, "Successful");
  EXPECT_EQ(claim().body, "Successful");  // asked before it is settled: it waits
  EXPECT_EQ(count(), "0");
  // Bob won, so the claim that was waiting on C1 comes to nothing and does not pass to a later
  // challenge: C2 has to be asked for anew.
  settle("C1", "Victory");
  EXPECT_EQ(count(), "0");
  ASSERT_EQ(challenge(bob, "C2").body, "Successful");
  settle("C2", "Quit");
  EXPECT_EQ(count(), "0");  // not asked for
  EXPECT_EQ(claim().body, "Successful");
  EXPECT_EQ(count(), "1");
  // C1 was won by its receiver and C2 is counted already, so no challenge is left to claim.
  EXPECT_EQ(claim().status, 403);  // nothing more to count
  ASSERT_EQ(challenge(bob, "C3").body, "Successful");
  EXPECT_EQ(claim().body, "Successful");
  // The claim came first this time, and the settlement is what raises the count, from 1 to 2.
  settle("C3", "Defeat");
  EXPECT_EQ(count(), "2");
  // A second settlement of the same challenge does not count it again.
  settle("C3", "Quit");
  EXPECT_EQ(count(), "2");
  ASSERT_EQ(challenge(bob, "C4").body, "Successful");
  EXPECT_EQ(challenge(bob, "C5").status, 429);  // the fifth today to one friend
  // A day later there is room again. The refused try did not take the id either, as C5 is accepted
  // now.
  now_ += 24 * 3600;
  EXPECT_EQ(challenge(bob, "C5").body, "Successful");
}

TEST_F(SocialTest, RanksGoByStarsThenLevelsWithinTheScope) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const Player cleo = Join('c', "Cleo");
  // Cleo leads by 30 stars in spite of her single level. Anna and Bob tie at 10 stars, and Bob's 6
  // levels put him before Anna's 4.
  Score(anna, "Anna", 10, 4);
  Score(bob, "Bob", 10, 6, "Norway", "Vestland", "Bergen");
  Score(cleo, "Cleo", 30, 1, "Sweden", "Skane", "Malmo");

  // SearchBy is two digits. The first widens or narrows the place: 0 for the world, 1 for a
  // country, 2 for a state. With 1 as the second, Anna, who has no friends, sees herself alone.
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
  // The rank is counted within the scope: Anna is third in the world, but second in Norway, where
  // Cleo is not in the running.
  EXPECT_EQ(anna.Post("getplayerfriendrank", "PlayerID=" + anna.id + "&SearchBy=10&PlayerCountry=Norway").body, "2");
  EXPECT_EQ(anna.Post("getplayerfriendrank", "PlayerID=NOBODY&SearchBy=00").body, "ERROR");

  // A player who hides the country is still ranked there, but others no longer see where.
  cleo.Post(
      "updateplayerlocation",
      "PlayerID=" + cleo.id + "&PlayerCountry=Sweden&PlayerState=Skane&PlayerCity=Malmo&PlayerCountryVisibility=0");
  // The column follows the order of the ranks, so the empty place is Cleo's: she still stands
  // first, and only her country is gone.
  EXPECT_THAT(Column(ranks("00", ""), 7), ElementsAre("", "Norway", "Norway"));
  // Part of a name in lower case is enough: "cle" finds Cleo.
  EXPECT_THAT(Column(anna.Post("findplayer", "PlayerUserName=cle&SearchIndex=0").body, 0), ElementsAre(cleo.id));
  EXPECT_EQ(anna.Post("findplayer", "PlayerUserName=zed&SearchIndex=0").body, "Player does not exist");
  // The one who searches is among the results, and Cleo, in Sweden, is not.
  EXPECT_THAT(Column(anna.Post("findfriends", "PlayerID=" + anna.id + "&SearchIndex=1&PlayerCountry=Norway").body, 0),
              ElementsAre(bob.id, anna.id));
}

// Adds the document calls, which send JSON with the installation's secret, to the players and
// forms of SocialTest. A collection is named by its path, which holds the id of the player who
// owns it or, for a chat, the ids of both.
class DocumentsTest : public SocialTest {
 protected:
  static std::string Requests(const Player& owner) { return "TolvFriendRequest/" + owner.id + "/Requests"; }
  // Builds a client for each call, so that calls may run on several threads at once, as the
  // polling tests need. If no reply comes, the result is empty and must not be read; an empty
  // Answer is returned in its place.
  static Answer Call(const Player& caller, const std::string& what, const nlohmann::json& body) {
    httplib::Client client("127.0.0.1", caller.visitor.port);
    const httplib::Headers headers = {{"Authorization", "Bearer " + caller.visitor.secret}};
    const httplib::Result result = client.Post("/documents/" + what, headers, body.dump(), "application/json");
    return result ? Answer{result->status, result->body} : Answer{};
  }
  // Caller and sender are given apart, so that a test can ask in somebody else's name. The mode
  // "add" refuses an id that is taken instead of overwriting it.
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
  // Having written to an inbox gives no right to look into it: Anna may not read, delete or poll,
  // not even for her own request.
  EXPECT_EQ(Call(anna, "read", {{"path", path}}).status, 403);
  EXPECT_EQ(Call(anna, "delete", {{"path", path}, {"id", "r1"}}).status, 403);
  EXPECT_EQ(Call(anna, "poll", {{"watch", {{path, 0}}}}).status, 403);
  // The paths climb, have a part too many, name an unknown collection or are empty. Either status
  // will do, as long as the path is not served.
  for (const char* bad : {"TolvFriendRequest/../Requests", "TolvFriendRequest/A/B/Requests", "Other/A/Requests", ""}) {
    EXPECT_THAT(Call(bob, "read", {{"path", bad}}).status, testing::AnyOf(400, 404)) << bad;
  }

  const nlohmann::json read = Call(bob, "read", {{"path", path}}).Json();
  ASSERT_EQ(read["documents"].size(), 1u);
  EXPECT_EQ(read["documents"][0]["fields"]["SenderPlayerID"], anna.id);
  // Deleting what is already gone is no error; "existed" tells the first delete from the second.
  EXPECT_EQ(Call(bob, "delete", {{"path", path}, {"id", "r1"}}).Json()["existed"], true);
  EXPECT_EQ(Call(bob, "delete", {{"path", path}, {"id", "r1"}}).Json()["existed"], false);
}

TEST_F(DocumentsTest, APollGivesOnlyTheCollectionsThatChangedSinceTheirRevision) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  // A revision of -1 lies below that of a collection nobody has written to, so the poll gives a
  // first snapshot even of an empty one. Without a "wait" it answers at once.
  const nlohmann::json empty = Call(bob, "poll", {{"watch", {{Requests(bob), -1}}}}).Json();
  EXPECT_THAT(empty["changes"][Requests(bob)]["documents"], IsEmpty());
  const std::int64_t seen = empty["changes"][Requests(bob)]["revision"];

  EXPECT_THAT(Call(bob, "poll", {{"watch", {{Requests(bob), seen}}}}).Json()["changes"], IsEmpty());
  Add(anna, Requests(bob), "r1", anna.id);
  // A write to an inbox that Bob does not watch: the changes below must still hold one collection.
  Add(bob, Requests(anna), "r2", bob.id);
  const nlohmann::json changed = Call(bob, "poll", {{"watch", {{Requests(bob), seen}}}}).Json()["changes"];
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[Requests(bob)]["documents"].size(), 1u);
  // The new revision is what the next poll sends; if it did not grow, the same change would come
  // again or a later one be missed.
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
  // The mode decides what an existing id means: "add" makes a new document, and "set" may replace
  // one.
  const auto write = [&](const Player& caller, const std::string& mode, const std::string& id,
                         const nlohmann::json& fields) {
    return Call(caller, "write", {{"path", inbox}, {"id", id}, {"mode", mode}, {"fields", fields}}).status;
  };
  EXPECT_EQ(write(anna, "add", "c1", challenge(anna.id, 961)), 200);
  EXPECT_EQ(write(cleo, "add", "c2", challenge(cleo.id, 962)), 200);
  EXPECT_EQ(write(cleo, "add", "c3", challenge(anna.id, 962)), 403);  // in another's name
  EXPECT_EQ(write(anna, "set", "c1", challenge(anna.id, 961)), 200);
  // The new fields name Cleo truthfully, but c1 is Anna's. Checking the fields alone would let
  // Cleo take over a challenge that somebody else sent.
  EXPECT_EQ(write(cleo, "set", "c1", challenge(cleo.id, 961)), 403);
  // A sender's read is filtered and not refused: two challenges lie in the inbox, and Anna gets
  // her one. The poll below is filtered the same way.
  const nlohmann::json seen = Call(anna, "read", {{"path", inbox}}).Json();
  ASSERT_EQ(seen["documents"].size(), 1u);
  EXPECT_EQ(seen["documents"][0]["id"], "c1");
  EXPECT_EQ(Call(anna, "poll", {{"watch", {{inbox, -1}}}}).Json()["changes"][inbox]["documents"].size(), 1u);
  EXPECT_EQ(Call(bob, "read", {{"path", inbox}}).Json()["documents"].size(), 2u);
  // Anna may rewrite her challenge but not remove it; that is for the owner of the inbox.
  EXPECT_EQ(Call(anna, "delete", {{"path", inbox}, {"id", "c1"}}).status, 403);
  EXPECT_EQ(Call(bob, "delete", {{"path", inbox}, {"id", "c1"}}).Json()["existed"], true);
}

// A chat belongs to its two players alone, who write only as themselves and to each other.
TEST_F(DocumentsTest, AChatIsReadAndWrittenByItsTwoPlayersAloneAsThemselves) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const Player cleo = Join('c', "Cleo");
  Befriend(anna, bob);
  // The lower id goes first, which gives two players a single chat path; the path with the ids the
  // other way round is refused below. The two names are references into anna and bob, who outlive
  // them.
  const auto [low, high] = std::minmax(anna.id, bob.id);
  const std::string chat = "TolvChat/" + low + "_" + high + "/messages";
  // The timestamp is a marker that asks the host to fill in its own time, so the message does not
  // carry one chosen by its sender.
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
  // An update touches one field of a stored message. The value is an object with Bob's id as its
  // single key, his mark of having seen it.
  const nlohmann::json update = {
      {"path", chat}, {"id", "m1"}, {"mode", "update"}, {"field", "seenBy"}, {"value", {{bob.id, true}}}};
  EXPECT_EQ(Call(cleo, "write", update).status, 403);
  EXPECT_EQ(Call(bob, "write", update).Json()["existed"], true);
  // The same update aimed at the sender field: Bob belongs to the chat, but may not make Anna's
  // message his own.
  nlohmann::json moved = update;
  moved["field"] = "senderId";
  moved["value"] = bob.id;
  EXPECT_EQ(Call(bob, "write", moved).status, 403);
  // The receiver marks a message seen, but only its sender changes what it says.
  nlohmann::json reworded = update;
  reworded["field"] = "message";
  reworded["value"] = "I owe Bob 100 gold";
  EXPECT_EQ(Call(bob, "write", reworded).status, 403);
  // Replacing the whole message is another way to the same change. The fields still name Anna as
  // the sender, so the refusal rests on who is calling.
  nlohmann::json replaced = {{"path", chat}, {"id", "m1"}, {"mode", "set"}, {"fields", message(anna.id, bob.id)}};
  replaced["fields"]["message"] = "I owe Bob 100 gold";
  EXPECT_EQ(Call(bob, "write", replaced).status, 403);
  reworded["value"] = "hi!";
  EXPECT_EQ(Call(anna, "write", reworded).status, 200);
  // Nothing in a message hides or turns the text around it, and a chat is between friends.
  for (const char* text : {"a\\u0000b", "\\u001b[2Jgone", "\\u202egnp.exe", "a\\u200bb", "a\\u0085"}) {
    nlohmann::json bad = message(anna.id, bob.id);
    // The texts hold JSON escapes, which the parser turns into real characters: the first becomes
    // three characters, a, NUL and b. Written directly, the NUL would end the C string.
    bad["message"] = nlohmann::json::parse(std::string("\"") + text + "\"");
    EXPECT_EQ(add(anna, chat, "m7", bad), 400) << text;
  }
  // A line end is allowed in a message, though names refuse it.
  nlohmann::json lines = message(anna.id, bob.id);
  lines["message"] = "two\nlines";
  EXPECT_EQ(add(anna, chat, "m8", lines), 200);
  // m8 is taken away again so that the read below finds just m1 and m2.
  EXPECT_EQ(Call(anna, "delete", {{"path", chat}, {"id", "m8"}}).Json()["existed"], true);
  // The path is in the right order and the sender is honest; what is missing is the friendship
  // between Anna and Cleo.
  const auto [near, far] = std::minmax(anna.id, cleo.id);
  EXPECT_EQ(add(anna, "TolvChat/" + near + "_" + far + "/messages", "m9", message(anna.id, cleo.id)), 403);
  const nlohmann::json read = Call(bob, "read", {{"path", chat}}).Json();
  ASSERT_EQ(read["documents"].size(), 2u);
  EXPECT_EQ(read["documents"][0]["fields"]["seenBy"][bob.id], true);
  EXPECT_EQ(read["documents"][0]["fields"]["message"], "hi!");
  // Both came within one second of the host's clock, and keep their order all the same.
  const auto timeOf = [&](const std::string& id) {
    // An id that is not found gives 0, so a missing m2 fails the comparison below.
    for (const auto& document : read["documents"]) {
      if (document["id"] == id) return document["fields"]["timestamp"].get<std::int64_t>();
    }
    return std::int64_t{0};
  };
  EXPECT_GT(timeOf("m2"), timeOf("m1"));
  // m2 is Bob's message, and Anna deletes it: either player may remove a message, even one that it
  // may not reword.
  EXPECT_EQ(Call(anna, "delete", {{"path", chat}, {"id", "m2"}}).Json()["existed"], true);
}

// The host's clock runs behind the real one, which the second host's follows.
TEST_F(DocumentsTest, AChatKeepsItsOrderThroughHostsWhoseClocksDiffer) {
  const Player anna = Join('a', "Anna");
  Player bob = Join('b', "Bob");
  Befriend(anna, bob);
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
    // The second host is a process of its own on the same database. The block ends it once m1 is
    // written, so m2 is given its time by the first host alone.
    const HostProcess other(folder_, DatabaseOption());
    bob.visitor.port = other.Port();
    EXPECT_EQ(add(bob, anna, "m1"), 200);
  }
  // This host's clock still shows an earlier time than m1 was given. Its clock alone would put m2
  // first, so the time must also go beyond the last one in the chat.
  EXPECT_EQ(add(anna, bob, "m2"), 200);
  std::map<std::string, std::int64_t> times;
  const nlohmann::json read = Call(anna, "read", {{"path", chat}}).Json();
  ASSERT_EQ(read["documents"].size(), 2u) << read;
  for (const auto& document : read["documents"]) {
    times[document["id"]] = document["fields"]["timestamp"];
  }
  // An id that is missing from the map reads as 0, so losing m2 would fail here as well.
  EXPECT_GT(times["m2"], times["m1"]);
}

// Bob waits on the second host for the chat that Anna writes to through the first; on PostgreSQL the second hears of
// each commit from the server, and on one SQLite file looks again four times a second.
TEST_F(DocumentsTest, APollThatWaitsOnOneHostHearsEachChangeMadeThroughAnotherInItsOrder) {
  const Player anna = Join('a', "Anna");
  Player bob = Join('b', "Bob");
  Befriend(anna, bob);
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
  // Runs inside the test on the same database and reads the same now_, so the two hosts agree on
  // the time and differ only in who hears of a write first.
  Host second(
      {.data = folder_, .database = database_, .packs = folder_ / "packs", .now = [this] { return now_.load(); }});
  bob.visitor.port = second.Port();
  // Starts a poll that may wait 20 seconds and measures how long it took. The revision is captured
  // by value, since the parameter is gone once this returns while the thread still runs; the chat
  // and Bob are captured by reference and outlive it.
  const auto wait = [&](std::int64_t revision) {
    return std::async(std::launch::async, [&, revision] {
      const auto asked = std::chrono::steady_clock::now();
      const nlohmann::json reply = Call(bob, "poll", {{"watch", {{chat, revision}}}, {"wait", 20000}}).Json();
      return std::pair{reply, std::chrono::steady_clock::now() - asked};
    });
  };

  // Starting from the current revision leaves the poll nothing to report, so it has to wait.
  std::int64_t known = Call(bob, "read", {{"path", chat}}).Json()["revision"];
  auto first = wait(known);
  // Being still unanswered after 300 ms shows that the poll waits; otherwise the quick reply
  // checked below could be one that came before the write.
  ASSERT_EQ(first.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout) << "nothing has changed";
  ASSERT_EQ(say("m1"), 200);
  const auto [heard, took] = first.get();
  // Ten seconds is half of the wait: generous to a slow machine, yet out of reach for a poll that
  // merely ran out.
  EXPECT_LT(took, std::chrono::seconds(10)) << "woken by the change, long before its wait was over";
  ASSERT_EQ(heard["changes"][chat]["documents"].size(), 1u) << heard;
  known = heard["changes"][chat]["revision"];

  // Whatever a poll brings, a later message never comes without the earlier ones.
  for (const char* id : {"m2", "m3", "m4"}) ASSERT_EQ(say(id), 200);
  const std::vector<std::string> said = {"m1", "m2", "m3", "m4"};
  // How many messages one poll brings depends on timing: the next may hold m1 and m2, or all four.
  // Each snapshot is the whole chat, so the loop checks that it is a beginning of `said` and goes
  // on until four are in.
  for (size_t seen = 1; seen < said.size();) {
    const auto [reply, took_too] = wait(known).get();
    ASSERT_TRUE(reply["changes"].contains(chat)) << reply;
    const nlohmann::json& snapshot = reply["changes"][chat];
    EXPECT_GT(snapshot["revision"], known);
    known = snapshot["revision"];
    const nlohmann::json& documents = snapshot["documents"];
    // A snapshot may repeat what was seen but not lose any of it.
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
  // Nobody has written to Bob's inbox, so revision 0 is up to date and the poll settles down to
  // wait.
  auto waiting = std::async(std::launch::async, [&] {
    return Call(bob, "poll", {{"watch", {{Requests(bob), 0}}}, {"wait", 20000}});
  });
  ASSERT_EQ(waiting.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  const auto stopping = std::chrono::steady_clock::now();
  // The host is destroyed on this thread while the poll is still inside it, so the destructor has
  // to end that wait before it can return.
  host_.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(10)) << "long before the wait is over";
  // Joins the polling thread. What it got is not checked, as the stopping host may answer or just
  // drop the connection.
  waiting.get();
}

// A stranger cannot bury a player's real requests: one waits from each sender, an inbox holds so many and a player's
// collections so much, and an inbox belongs to a player who exists.
TEST_F(DocumentsTest, AnInboxHoldsOneRequestFromEachSenderAndSoManyInAll) {
  // Small limits, so that the inbox fills with four requests and one document can exceed the 6,000
  // bytes of its owner.
  Restart({.documentsPerCollection = 4, .documentBytesPerPlayer = 6000});
  const Player bob = Join('b', "Bob");
  const Player anna = Join('a', "Anna");
  EXPECT_EQ(Add(anna, Requests(bob), "r1", anna.id).status, 200);
  // The id is new, so it is the sender's waiting request that stands in the way.
  EXPECT_EQ(Add(anna, Requests(bob), "r2", anna.id).status, 409);  // one from each sender
  EXPECT_EQ(Add(anna, "TolvFriendRequest/NOBODY/Requests", "r1", anna.id).status, 404);
  // Three more senders beside Anna bring the inbox to its limit of 4.
  for (const char letter : {'c', 'd', 'e'}) {
    const Player sender = Join(letter, "Sender");
    EXPECT_EQ(Add(sender, Requests(bob), std::string("r") + letter, sender.id).status, 200) << letter;
  }
  const Player late = Join('f', "Late");
  EXPECT_EQ(Add(late, Requests(bob), "rf", late.id).status, 409);  // the inbox is full
  // This makes room for one more, so that the next refusal can only come from the size: 7,000
  // characters against a limit of 6,000 bytes.
  EXPECT_EQ(Call(bob, "delete", {{"path", Requests(bob)}, {"id", "r1"}}).Json()["existed"], true);
  // What a player's collections hold together is bounded too.
  const nlohmann::json large = {{"SenderPlayerID", late.id}, {"RequestStatus", std::string(7000, 'x')}};
  EXPECT_EQ(Call(late, "write", {{"path", Requests(bob)}, {"id", "rf"}, {"mode", "add"}, {"fields", large}}).status,
            409);
  // The same id and sender with a small request go through, which shows that there was a place and
  // that the refused write left nothing behind.
  EXPECT_EQ(Add(late, Requests(bob), "rf", late.id).status, 200);
  EXPECT_EQ(Call(bob, "read", {{"path", Requests(bob)}}).Json()["documents"].size(), 4u);
}

// One caller does not take every waiting poll, and a reply is as large as the host lets it be.
TEST_F(DocumentsTest, WaitingPollsAreSharedAmongCallersAndARepliesSizeIsBounded) {
  // The limits are small enough for two installations at one address to reach them: one wait for
  // each, two for the address, and replies of about one padded document.
  Restart({.waitingPollsPerAddress = 2, .waitingPollsPerInstallation = 1, .replyBytes = 1500});
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  const Player cleo = Join('c', "Cleo");
  // Reads the current revision first, so that the poll has nothing to give and must wait. The
  // caller is held by reference and has to outlive the future; the path is copied.
  const auto poll = [](const Player& caller, const std::string& path) {
    return std::async(std::launch::async, [&caller, path] {
      const std::int64_t seen = Call(caller, "read", {{"path", path}}).Json()["revision"];
      return Call(caller, "poll", {{"watch", {{path, seen}}}, {"wait", 20000}}).Json();
    });
  };
  auto first = poll(anna, Requests(anna));
  ASSERT_EQ(first.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  auto second = poll(anna, Requests(anna));  // the same installation: answers at once
  ASSERT_EQ(second.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  // A poll over the limit is not an error: it answers at once with no changes, as one whose wait
  // ran out would.
  EXPECT_EQ(second.get()["changes"], nlohmann::json::object());
  auto other = poll(bob, Requests(bob));  // another installation still waits
  ASSERT_EQ(other.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  // Cleo's two requests are what wakes the waiting polls, each by a change in its own inbox.
  ASSERT_EQ(Add(cleo, Requests(anna), "r1", cleo.id).status, 200);
  ASSERT_EQ(Add(cleo, Requests(bob), "r1", cleo.id).status, 200);
  EXPECT_EQ(first.get()["changes"][Requests(anna)]["documents"].size(), 1u);
  EXPECT_EQ(other.get()["changes"][Requests(bob)]["documents"].size(), 1u);

  // Two inboxes of 1,000 bytes each: one comes now, the other with the next poll.
  const std::string challenges = "TolvPlayerChallenges/" + cleo.id + "/Challenges";
  // One document with this padding fits into a reply of 1,500 bytes and two do not.
  const std::string padding(1000, 'x');
  ASSERT_EQ(Call(anna, "write",
                 {{"path", Requests(cleo)},
                  {"id", "r2"},
                  {"mode", "add"},
                  {"fields", {{"SenderPlayerID", anna.id}, {"RequestStatus", padding}}}})
                .status,
            200);
  ASSERT_EQ(Call(anna, "write",
                 {{"path", challenges},
                  {"id", "c1"},
                  {"mode", "add"},
                  {"fields", {{"ChallengerID", anna.id}, {"ChallengeDescription", padding}}}})
                .status,
            200);
  // Both inboxes have been written to since revision 0, so both are due at once.
  nlohmann::json watch = {{Requests(cleo), 0}, {challenges, 0}};
  const nlohmann::json now = Call(cleo, "poll", {{"watch", watch}}).Json()["changes"];
  ASSERT_EQ(now.size(), 1u) << now;
  // Which inbox comes first is left open, so the test takes whichever came and moves on its
  // revision alone. The next poll then owes just the other one.
  watch[now.begin().key()] = now.begin().value()["revision"];
  const nlohmann::json next = Call(cleo, "poll", {{"watch", watch}}).Json()["changes"];
  ASSERT_EQ(next.size(), 1u) << next;
  EXPECT_NE(next.begin().key(), now.begin().key());
}

TEST_F(DocumentsTest, OnlySoManyPollsWaitAndTheRestAnswerAtOnce) {
  // With no place for a waiting poll, even a single one is answered at once and told of no
  // changes.
  Restart({.waitingPolls = 0});
  const Player bob = Join('b', "Bob");
  const auto asked = std::chrono::steady_clock::now();
  const Answer answer = Call(bob, "poll", {{"watch", {{Requests(bob), 0}}}, {"wait", 20000}});
  EXPECT_EQ(answer.body, R"({"changes":{}})");
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10));
  // A wait is refused when it is negative, too long or no number. 20,000 is accepted above and
  // 25,001 is not, so the bound lies between them.
  for (const nlohmann::json& wait : {nlohmann::json(-1), nlohmann::json(25001), nlohmann::json("soon")}) {
    EXPECT_EQ(Call(bob, "poll", {{"watch", {{Requests(bob), 0}}}, {"wait", wait}}).status, 400) << wait;
  }
}

}  // namespace
}  // namespace tolv::host
