// Requests that race through two hosts of one database: each write that reads before it writes keeps its guarantee
// however its copies interleave. On SQLite the two hosts take turns at the file; on PostgreSQL they run side by side.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <barrier>
#include <functional>
#include <future>
#include <set>
#include <thread>

#include "host/host_fixture.h"

namespace tolv::host {
namespace {

using nlohmann::json;

struct Player {
  Visitor visitor;
  std::string id;

  // The same installation, through the host at `port`.
  Player Through(int port) const {
    Player moved = *this;
    moved.visitor.port = port;
    return moved;
  }
  Answer Post(const std::string& name, const std::string& form) const {
    return visitor.Post("/sembrin/new/" + name + ".php", form);
  }
  Answer Documents(const std::string& what, const json& body) const {
    httplib::Client client("127.0.0.1", visitor.port);
    const httplib::Headers headers = {{"Authorization", "Bearer " + visitor.secret}};
    const httplib::Result result = client.Post("/documents/" + what, headers, body.dump(), "application/json");
    return result ? Answer{result->status, result->body} : Answer{};
  }
};

class RacesTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Start({.signInsPerMinute = 100'000, .referralsPerDay = 1000});
  }
  void TearDown() override {
    second_.reset();
    HostTest::TearDown();
  }

  // Both hosts anew, on the same database.
  void Start(Limits limits) {
    second_.reset();
    Restart(limits);
    second_ = std::make_unique<Host>(Options{.data = folder_,
                                             .database = database_,
                                             .packs = folder_ / "packs",
                                             .limits = limits,
                                             .now = [this] { return now_.load(); },
                                             .log = [](const std::string&) {}});
  }
  int Port(int which) const { return which % 2 == 0 ? host_->Port() : second_->Port(); }

  Player Join(const std::string& secret, const std::string& name) const {
    const Visitor visitor{host_->Port(), secret};
    const Answer made = visitor.Post("/sembrin/new/addplayer.php", "PlayerUserID=&PlayerUserName=" + name);
    EXPECT_EQ(made.status, 200);
    return {visitor, made.body};
  }
  Player Join(char letter, const std::string& name) const { return Join(std::string(64, letter), name); }
  static void Befriend(const Player& one, const Player& other) {
    host::Befriend(one.visitor, one.id, other.visitor, other.id);
  }

  // `count` calls of `call(i)`, all let go at once, half through each host; gives their answers in order.
  template <typename Call>
  static auto AtOnce(int count, Call call) {
    using Result = decltype(call(0));
    std::barrier start(count);
    std::vector<std::future<Result>> running;
    for (int i = 0; i < count; ++i) {
      running.push_back(std::async(std::launch::async, [&, i] {
        start.arrive_and_wait();
        return call(i);
      }));
    }
    std::vector<Result> results;
    for (auto& each : running) results.push_back(each.get());
    return results;
  }

  static std::string ChatOf(const Player& one, const Player& other) {
    const auto [low, high] = std::minmax(one.id, other.id);
    return "TolvChat/" + low + "_" + high + "/messages";
  }
  static Answer Say(const Player& from, const Player& to, const std::string& chat, const std::string& id) {
    return from.Documents("write", {{"path", chat},
                                    {"id", id},
                                    {"mode", "add"},
                                    {"fields",
                                     {{"message", id},
                                      {"senderId", from.id},
                                      {"receiverId", to.id},
                                      {"timestamp", {{"$serverTime", true}}},
                                      {"seenBy", json::object()}}}});
  }

  std::unique_ptr<Host> second_;
};

constexpr int kRounds = 12;

int Occurrences(const std::string& text, const std::string& part) {
  int found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// A gift is taken by deleting it, and only the delete that found it pays.
TEST_F(RacesTest, AGiftClaimedByFourDeletesAtOncePaysOnce) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  Befriend(anna, bob);
  anna.Post("updateplayergoldcoincount", fmt::format("PlayerID={}&PlayerGoldCoinCount={}", anna.id, 10 * kRounds));
  const std::string gifts = "TolvPlayers/" + bob.id + "/Sharing";
  for (int round = 0; round < kRounds; ++round) {
    const std::string id = fmt::format("gift{}", round);
    ASSERT_EQ(anna.Documents("write", {{"path", gifts},
                                       {"id", id},
                                       {"mode", "add"},
                                       {"fields", {{"value", 10}, {"type", "Gold Coin"}, {"senderId", anna.id}}}})
                  .status,
              200);
    const auto existed = AtOnce(4, [&](int i) {
      const Answer answer = bob.Through(Port(i)).Documents("delete", {{"path", gifts}, {"id", id}});
      return answer.status == 200 ? answer.Json()["existed"].get<bool>() : false;
    });
    EXPECT_EQ(std::ranges::count(existed, true), 1) << "round " << round;
  }
}

// Each asked the other, and both accept, each through a host of its own, twice over: one friendship, made once.
TEST_F(RacesTest, AFriendRequestAcceptedTwiceMakesOneFriendship) {
  for (int round = 0; round < kRounds; ++round) {
    const Player anna = Join(fmt::format("{:a>64}", round * 2), "Anna");
    const Player bob = Join(fmt::format("{:b>64}", round * 2 + 1), "Bob");
    for (const auto& [from, to] : {std::pair{&anna, &bob}, std::pair{&bob, &anna}}) {
      ASSERT_EQ(from->Post("addfriendrequest", fmt::format("FriendRequestID=R{}{}&PlayerID={}&FriendPlayerID={}&"
                                                           "RequestStatus=Pending",
                                                           round, from->id, from->id, to->id))
                    .body,
                "Added Friend Request");
    }
    const auto replies = AtOnce(4, [&](int i) {
      const Player& by = i < 2 ? anna : bob;
      const Player& other = i < 2 ? bob : anna;
      return by.Through(Port(i)).Post("addfriend", fmt::format("PlayerID={}&FriendPlayerID={}", by.id, other.id)).body;
    });
    EXPECT_THAT(replies, testing::Each(testing::AnyOf("Added Friend", "Already Friends"))) << "round " << round;
    EXPECT_EQ(std::ranges::count(replies, "Added Friend"), 1) << "round " << round;
    EXPECT_EQ(Occurrences(anna.Post("getfriends", "PlayerID=" + anna.id).body, bob.id), 1);
    EXPECT_EQ(Occurrences(bob.Post("getfriends", "PlayerID=" + bob.id).body, anna.id), 1);
  }
}

// A referral credit and a challenge's claim are each sent again and again at once, as a game that did not hear its
// answer would; each counts once.
TEST_F(RacesTest, ACreditSentEightTimesCountsOnce) {
  const Visitor referrer = Installation('r');
  ASSERT_EQ(referrer.Post("/referrals/own", "device=phone-r").status, 200);
  const Player anna = Join('a', "Anna");
  for (int round = 0; round < kRounds; ++round) {
    // A newcomer that has played a level.
    const Player played = Join(fmt::format("{:n>64}", round), "New");
    played.Post("updateplayer", fmt::format("PlayerID={}&PlayerUserID=&PlayerUserName=New&PlayerAvatar=0&"
                                            "PlayerStarCount=3&PlayerLevelCount=1",
                                            played.id));
    const Visitor newcomer = played.visitor;
    const auto credited = AtOnce(8, [&](int i) {
      Visitor through = newcomer;
      through.port = Port(i);
      const Answer answer = through.Post("/referrals/credit", "referrer=phone-r");
      return answer.status == 200 && answer.Json()["credited"].get<bool>();
    });
    EXPECT_EQ(std::ranges::count(credited, true), 1) << "round " << round;

    const Player bob = Join(fmt::format("{:b>64}", round), "Bob");
    Befriend(anna, bob);
    ASSERT_EQ(anna.Post("addchallenge", fmt::format("ChallengeID=C{}&PlayerID={}&ChallengerID={}&LevelNo=1&"
                                                    "TargetName=x&TargetTimer=1&TargetType=Level&"
                                                    "ChallengeDescription=x&ChallengeStatus=Pending",
                                                    round, bob.id, anna.id))
                  .body,
              "Successful");
    // Bob lost: the count rises with the one add that is taken.
    bob.Post("updatechallenge",
             fmt::format("ChallengeID=C{}&PlayerID={}&ChallengerID={}&LevelNo=1&ChallengeStatus=Defeat", round, bob.id,
                         anna.id));
    const auto claimed = AtOnce(8, [&](int i) {
      return bob.Through(Port(i))
          .Post("updateplayerchallengeclaimcount", fmt::format("PlayerID={}&SetCount=Add", anna.id))
          .status;
    });
    EXPECT_EQ(std::ranges::count(claimed, 200), 1) << "round " << round;
    EXPECT_EQ(std::ranges::count(claimed, 403), 7) << "round " << round;
  }
  // The referrer's node holds the most coins that credits may bring.
  EXPECT_EQ(referrer.Post("/referrals/own", "device=phone-r").Json()["coins"], kRounds * 10);
  EXPECT_EQ(anna.Post("getplayerchallengeclaimcount", "PlayerID=" + anna.id).body, std::to_string(kRounds));
}

// Writes to one collection come at once through both hosts while a listener polls: every snapshot it is given has a
// revision beyond the one before, and holds every document whose write was answered with that revision or an earlier
// one, so that nothing slips past between two polls.
TEST_F(RacesTest, RevisionsSeenByAListenerOnlyGrow) {
  const Player bob = Join('b', "Bob");
  // A challenges inbox, which holds many from one sender (friend requests hold one).
  const std::string asks = "TolvPlayerChallenges/" + bob.id + "/Challenges";
  std::vector<Player> senders;
  for (int i = 0; i < 8; ++i) senders.push_back(Join(fmt::format("{:s>64}", i), "Sender"));

  std::atomic<bool> writing = true;
  auto listening = std::async(std::launch::async, [&] {
    std::vector<std::pair<std::int64_t, std::set<std::string>>> seen;
    std::int64_t known = 0;
    for (bool last = false; !last;) {
      last = !writing;
      const Answer answer = bob.Through(second_->Port()).Documents("poll", {{"watch", {{asks, known}}}, {"wait", 200}});
      if (answer.status != 200) continue;
      const json changes = answer.Json()["changes"];
      if (!changes.contains(asks)) continue;
      std::set<std::string> ids;
      for (const json& document : changes[asks]["documents"]) ids.insert(document["id"]);
      known = changes[asks]["revision"];
      seen.emplace_back(known, std::move(ids));
    }
    return seen;
  });
  std::vector<std::pair<std::int64_t, std::string>> written;  // revision, id
  for (int round = 0; round < kRounds; ++round) {
    const auto revisions = AtOnce(8, [&](int i) {
      const std::string id = fmt::format("r{}s{}", round, i);
      const Answer answer = senders[i].Through(Port(i)).Documents(
          "write", {{"path", asks},
                    {"id", id},
                    {"mode", "add"},
                    {"fields", {{"ChallengerID", senders[i].id}, {"ChallengeStatus", "Pending"}}}});
      return std::pair{answer.status == 200 ? answer.Json()["revision"].get<std::int64_t>() : -1, id};
    });
    written.insert(written.end(), revisions.begin(), revisions.end());
  }
  writing = false;
  const auto seen = listening.get();

  std::set<std::int64_t> distinct;
  for (const auto& [revision, id] : written) {
    EXPECT_GT(revision, 0) << id;
    distinct.insert(revision);
  }
  EXPECT_EQ(distinct.size(), written.size()) << "each write moves the collection on by a revision of its own";
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().second.size(), written.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(seen[i].first, seen[i - 1].first);
    }
    for (const auto& [revision, id] : written) {
      if (revision <= seen[i].first) {
        EXPECT_TRUE(seen[i].second.contains(id)) << id << " at " << seen[i].first;
      }
    }
  }
}

// Sign-ins through both hosts at once, from one address, take the tries of one bucket.
TEST_F(RacesTest, TheSignInPaceCountsEveryTryAcrossHosts) {
  Start({.signInsPerMinute = 20});
  const auto statuses = AtOnce(48, [&](int i) {
    const Visitor visitor{Port(i), fmt::format("{:i>64}", i)};
    return visitor.Post("/user/sign-in").status;
  });
  EXPECT_EQ(std::ranges::count(statuses, 200), 20);
  EXPECT_EQ(std::ranges::count(statuses, 429), 28);
}

// Both players of a chat talk at once through different hosts while the listener polls: the messages' server times
// differ, and a message never turns up after one that was given a later time, so that the chat's order, by time,
// stays the order in which the listener saw them come.
TEST_F(RacesTest, TwoChatMessagesKeepTheirOrder) {
  const Player anna = Join('a', "Anna");
  const Player bob = Join('b', "Bob");
  Befriend(anna, bob);
  const std::string chat = ChatOf(anna, bob);
  std::atomic<bool> talking = true;
  auto listening = std::async(std::launch::async, [&] {
    std::vector<std::map<std::string, std::int64_t>> seen;  // each snapshot's times by message
    std::int64_t known = 0;
    for (bool last = false; !last;) {
      last = !talking;
      const Answer answer = bob.Through(second_->Port()).Documents("poll", {{"watch", {{chat, known}}}, {"wait", 200}});
      if (answer.status != 200 || !answer.Json()["changes"].contains(chat)) continue;
      const json snapshot = answer.Json()["changes"][chat];
      known = snapshot["revision"];
      std::map<std::string, std::int64_t>& times = seen.emplace_back();
      for (const json& message : snapshot["documents"]) times[message["id"]] = message["fields"]["timestamp"];
    }
    return seen;
  });
  for (int round = 0; round < kRounds; ++round) {
    const auto statuses = AtOnce(4, [&](int i) {
      const Player& from = i % 2 == 0 ? anna : bob;
      const Player& to = i % 2 == 0 ? bob : anna;
      return Say(from.Through(Port(i / 2)), to, chat, fmt::format("m{}_{}", round, i)).status;
    });
    EXPECT_THAT(statuses, testing::Each(200));
  }
  talking = false;
  const auto seen = listening.get();

  ASSERT_FALSE(seen.empty());
  std::set<std::int64_t> times;
  for (const auto& [id, time] : seen.back()) times.insert(time);
  EXPECT_EQ(seen.back().size(), size_t{kRounds * 4});
  EXPECT_EQ(times.size(), seen.back().size()) << "no two messages share a time";
  for (size_t i = 1; i < seen.size(); ++i) {
    std::int64_t latest = 0;
    for (const auto& [id, time] : seen[i - 1]) latest = std::max(latest, time);
    for (const auto& [id, time] : seen[i]) {
      if (!seen[i - 1].contains(id)) {
        EXPECT_GT(time, latest) << id << " came after a later message";
      }
    }
  }
}

}  // namespace
}  // namespace tolv::host
