/*
 * Drives a host over HTTP and checks its plain pages, pack downloads, save slots, accounts,
 * boards, achievements and ratings. A test signs installations in as users, sends requests through
 * the Visitor it gets back, and compares statuses and bodies. The secret says which installation
 * speaks and the session which user or account it speaks for, so most tests turn on which of the
 * two is present and whether they belong together. Tests of refusal read the data back afterwards,
 * since a right status alone would not show that nothing was written.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>

#include "host/host_fixture.h"
#include "host/http/listener.h"

namespace tolv::host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const std::string kRatings = "/sembrin/chapter_rating/";

// Turns a board's page into one "rank name score" text per entry, so that a single ElementsAre
// checks ranks, names, scores and order together. A whole-number score prints without a fraction:
// "1 Bo'-- 70000".
std::vector<std::string> Lines(const Answer& page) {
  std::vector<std::string> lines;
  // The reply needs a name of its own: looping over page.Json().at("entries") directly would refer
  // into a temporary that is gone before the first pass.
  const nlohmann::json reply = page.Json();
  for (const auto& entry : reply.at("entries")) {
    lines.push_back(fmt::format("{} {} {}", entry["rank"].get<int>(), entry["name"].get<std::string>(),
                                entry["score"].get<double>()));
  }
  return lines;
}

// The page covers chapters 51 to 100 and the form counts within that range: what is sent here as
// chapter 5 is read back by the tests as chapter 55, while chapter 5 itself keeps an average of 0.
Answer Rate(const Visitor& visitor, const std::string& player, char stars) {
  std::string ratings(50, '0');
  ratings[5] = stars;
  return visitor.Post(kRatings + "submit_chapter_rating51_100.php",
                      fmt::format("user_id={}&chapter_id=5&ratings={}", player, ratings));
}

TEST_F(HostTest, PagesHaveTheFormsThatTheGameReads) {
  const Visitor anyone = Stranger();
  EXPECT_EQ(anyone.Get("/time?12/18/2026%2009:30:00").body,
            "Current date and local time on this server is 18-12-2026 09:30:00 (UTC)");
  EXPECT_THAT(anyone.Get("/region").body, HasSubstr(R"("country":"Norway")"));
  EXPECT_EQ(anyone.Get("/generate_204").status, 204);
  EXPECT_THAT(anyone.Get("/version.xml").body, HasSubstr("<version>58</version>"));
  // An unknown path gives 404; a known one asked with the wrong method gives 405.
  EXPECT_EQ(anyone.Post("/social/add_friend.php", "PlayerID=1").status, 404);
  EXPECT_EQ(anyone.Post("/time").status, 405);
}

TEST_F(HostTest, ServesPacksAndNothingBesideThem) {
  // The body is 200,003 bytes long and ends unlike the rest, so a download that is cut short does
  // not compare equal.
  const std::string bytes = std::string(200000, 'x') + "end";
  // Each stream is a temporary, closed and flushed at the end of its statement, before the first
  // request asks for the file.
  std::ofstream(folder_ / "packs/level_961.zip") << bytes;
  std::ofstream(folder_ / "packs/notes.txt") << "private";
  std::ofstream(folder_ / "outside.zip") << "private";

  EXPECT_TRUE(Stranger().Get("/packs/first/level_961.zip").body == bytes);
  EXPECT_TRUE(Stranger().Get("/packs/second/level_961.zip").body == bytes);
  // notes.txt lies in the folder and outside.zip one level above it, so their 404 is a refusal and
  // not mere absence. The climb is tried both plain and percent-encoded.
  for (const char* name : {"level_962.zip", "notes.txt", "../outside.zip", "%2e%2e%2foutside.zip", "..", "*", ""}) {
    EXPECT_EQ(Stranger().Get(std::string("/packs/first/") + name).status, 404) << name;
  }
}

TEST_F(HostTest, AKeyMakesTwoInstallationsOneUserWhoKeepsWhatWasSaved) {
  // The length is given because the save holds a NUL byte: without the 4, the string would end
  // after the brace.
  const std::string save("{\0\xff}", 4);
  const Visitor before = User('a');
  EXPECT_EQ(before.Get("/user/slots/Save").status, 200);
  EXPECT_EQ(before.Get("/user/slots/Save").body, "");
  before.Send("PUT", "/user/slots/Save", save);

  // Signing in with a key ties the key to the user that the installation already has: the id
  // stays, and a second installation with the same key reads the same save.
  EXPECT_EQ(User('a', "key=shared").id, before.id);
  EXPECT_EQ(User('b', "key=shared").Get("/user/slots/Save").body, save);
  // The same installation without the key is a user of its own again, with an empty slot.
  EXPECT_EQ(User('b').Get("/user/slots/Save").body, "");
  EXPECT_EQ(User('c', "key=other").Get("/user/slots/Save").body, "");

  before.Send("DELETE", "/user/slots/Save");
  EXPECT_EQ(before.Get("/user/slots/Save").body, "");
}

TEST_F(HostTest, WrongProofIsRefusedAndChangesNothing) {
  const Visitor owner = User('a');
  owner.Send("PUT", "/user/slots/Save", "mine");
  const int port = host_->Port();
  // What is missing or made up gives 401, and so does an account's session where a user's is
  // needed. The last row holds two real proofs that do not belong together, b's secret with a's
  // session, and gives 403.
  const std::pair<Visitor, int> intruders[] = {
      {{port}, 401},
      {{port, "", owner.session}, 401},
      {{port, owner.secret}, 401},
      {{port, owner.secret, "made-up"}, 401},
      {owner.SignedIn("/account/anonymous"), 401},
      {{port, User('b').secret, owner.session}, 403},
  };
  for (const auto& [intruder, status] : intruders) {
    EXPECT_EQ(intruder.Get("/user/slots/Save").status, status);
    EXPECT_EQ(intruder.Send("PUT", "/user/slots/Save", "theirs").status, status);
    EXPECT_EQ(intruder.Send("DELETE", "/user/slots/Save").status, status);
    EXPECT_EQ(intruder.Post("/user/boards/L1", "score=1").status, status);
    EXPECT_EQ(intruder.Post("/user/achievements/A", "percent=100").status, status);
    EXPECT_EQ(intruder.Post("/user/code").status, status);
  }
  EXPECT_EQ(Rate(Stranger(), owner.id, '1').status, 401);
  EXPECT_EQ(Rate(User('b'), owner.id, '1').status, 403);

  EXPECT_EQ(owner.Get("/user/slots/Save").body, "mine");
  EXPECT_THAT(Lines(owner.Get("/user/boards/L1")), ElementsAre());
  EXPECT_EQ(owner.Get("/user/achievements").body, R"({"achievements":{}})");
  EXPECT_EQ(owner.Get(kRatings + "get_avg_chapter_rating.php?chapter_id=55").Json()["average"], 0);
}

TEST_F(HostTest, SecretsKeysAndTokensAreNotStored) {
  const Visitor user = User('a', "key=correct-horse");
  // The host goes first, so that nothing is still being written while its database is read.
  host_.reset();
  std::ostringstream stored;
  if (OnPostgresql()) {
    stored << PostgresqlServer::Shared()->Dump(database_);
  } else {
    stored << std::ifstream(folder_ / "host.db").rdbuf();
  }
  // Finding the id shows that the search reads real data; over an empty dump the checks below
  // would pass for nothing.
  EXPECT_NE(stored.str().find(user.id), std::string::npos);
  for (const std::string& secret : {user.secret, user.session, std::string("correct-horse")}) {
    EXPECT_EQ(stored.str().find(secret), std::string::npos);
  }
}

TEST_F(HostTest, ACodeWorksOnceSoonAndOnlyForItsInstallation) {
  const Visitor user = User('a');
  const std::string code = user.CodeForm();
  // A try from the wrong installation does not use the code up: its owner signs in with the same
  // one next.
  EXPECT_EQ(Installation('b').Post("/account/sign-in", code).status, 403);
  const Visitor account = user.SignedIn("/account/sign-in", code);
  EXPECT_EQ(user.Post("/account/sign-in", code).status, 401);
  EXPECT_EQ(user.SignedIn("/account/sign-in", user.CodeForm()).id, account.id);

  const std::string stale = user.CodeForm();
  now_ += 3600;
  EXPECT_EQ(user.Post("/account/sign-in", stale).status, 401);
}

TEST_F(HostTest, AUserLinksToOneAccount) {
  const Visitor user = User('a', "key=shared");
  const Visitor anonymous = user.SignedIn("/account/anonymous");
  EXPECT_EQ(anonymous.Post("/account/link", user.CodeForm()).status, 204);

  const Visitor elsewhere = User('b', "key=shared");
  // The shared key makes this the same user, who is linked already, so a second account is turned
  // away; signing in with a code leads to the first.
  EXPECT_EQ(elsewhere.SignedIn("/account/anonymous").Post("/account/link", elsewhere.CodeForm()).status, 409);
  EXPECT_EQ(elsewhere.SignedIn("/account/sign-in", elsewhere.CodeForm()).id, anonymous.id);
}

TEST_F(HostTest, BoardsKeepEachPlayersBestAndTheEarlierOfEquals) {
  const Visitor ann = User('a', "name=Ann"), bo = User('b', "name=Bo'--"), cy = User('c', "name=Cy");
  ann.Post("/user/boards/L1", "score=90000");
  bo.Post("/user/boards/L1", "score=70000");
  cy.Post("/user/boards/L1", "score=80000");
  ann.Post("/user/boards/L1", "score=75000");
  // Ann reaches 70000 after Bo did, so the tie leaves Bo in front. Fewer points rank higher on
  // this board.
  ann.Post("/user/boards/L1", "score=70000");
  EXPECT_EQ(bo.Post("/user/boards/L1", "score=99000").Json()["score"], 70000);

  EXPECT_THAT(Lines(ann.Get("/user/boards/L1")), ElementsAre("1 Bo'-- 70000", "2 Ann 70000", "3 Cy 80000"));
  EXPECT_THAT(Lines(ann.Get("/user/boards/L1?view=around&count=1")), ElementsAre("2 Ann 70000"));
  EXPECT_THAT(Lines(cy.Get("/user/boards/L1?view=around&count=2")), ElementsAre("2 Ann 70000", "3 Cy 80000"));
  EXPECT_THAT(Lines(cy.Get("/user/boards/L1?view=friends")), ElementsAre("1 Cy 80000"));

  const Visitor first = ann.SignedIn("/account/sign-in", ann.CodeForm()), second = bo.SignedIn("/account/anonymous");
  EXPECT_THAT(Lines(first.Get("/account/boards/L1")), ElementsAre());
  first.Post("/account/boards/Tile_Match_MiniGame", "score=200");
  second.Post("/account/boards/Tile_Match_MiniGame", "score=500");
  second.Post("/account/name", "name=Di");
  // This board runs the other way: the higher score comes first, and ranks start at 0.
  EXPECT_THAT(Lines(first.Get("/account/boards/Tile_Match_MiniGame")), ElementsAre("0 Di 500", "1 Ann 200"));
}

TEST_F(HostTest, AchievementsOnlyAdvanceAndRatingsCountAPlayerOnce) {
  const Visitor ann = User('a'), bo = User('b');
  ann.Post("/user/achievements/First", "percent=100");
  ann.Post("/user/achievements/First", "percent=40");
  EXPECT_EQ(ann.Get("/user/achievements").Json()["achievements"]["First"], 100);
  EXPECT_THAT(bo.Get("/user/achievements").body, Not(HasSubstr("First")));

  Rate(ann, ann.id, '1');
  Rate(ann, ann.id, '5');
  // The average below is (5 + 4) / 2 = 4.5; had Ann's first rating still counted, it would be (1 +
  // 5 + 4) / 3.
  Rate(bo, bo.id, '4');
  EXPECT_EQ(Rate(bo, bo.id, '9').status, 400);
  EXPECT_EQ(Stranger().Get(kRatings + "get_avg_chapter_rating.php?chapter_id=55").Json()["average"], 4.5);
  EXPECT_EQ(Stranger().Get(kRatings + "get_avg_chapter_rating.php?chapter_id=5").Json()["average"], 0);
}

TEST_F(HostTest, MalformedAndOversizedInputIsRefused) {
  const Visitor user = User('a');
  for (const char* form : {"", "score=abc", "score=nan", "score=-1", "score=1e300", "score=1&metadata=%ff"}) {
    EXPECT_EQ(user.Post("/user/boards/L1", form).status, 400) << form;
  }
  EXPECT_EQ(user.Get("/user/boards/L1?count=1000000").status, 400);
  EXPECT_EQ(user.Post("/user/sign-in", "name=a%0Ab").status, 400);
  EXPECT_EQ(user.Send("PUT", "/user/slots/Save", std::string(kLargestBody + 1, 'x')).status, 413);

  httplib::Client chunked("127.0.0.1", user.port);
  const std::string endless(2 * kLargestBody, 'x');
  // A body from a provider without a length goes out in chunks, so no header announces its size
  // and the host has to count as it reads. The reply is not looked at, as the host may hang up
  // midway; what matters is that the slot stays empty.
  chunked.Put(
      "/user/slots/Save", {{"Authorization", "Bearer " + user.secret}, {"X-Tolv-Session", user.session}},
      [&](size_t, httplib::DataSink& sink) {
        sink.write(endless.data(), endless.size());
        sink.done();
        return true;
      },
      "application/octet-stream");
  EXPECT_EQ(user.Get("/user/slots/Save").body.size(), 0u);
}

}  // namespace
}  // namespace tolv::host
