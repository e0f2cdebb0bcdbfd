/*
 * Exercises sign-in, save slots, boards, achievements and ratings against the fixture's host, and
 * lastly against a server that answers nonsense. Calls return pending results that Await
 * completes, and a changed option takes effect at the next Restart. Most services need
 * Authenticate first, and a restarted platform signs in again before it reads its slots.
 */
#include <gmock/gmock.h>

#include "platform/online/achievements.h"
#include "platform/online/app_store.h"
#include "platform/online/boards.h"
#include "platform/online/cloud_slots.h"
#include "platform/online/ratings.h"
#include "platform/online/sign_in.h"
#include "platform/platform_fixture.h"
#include "platform/scripted_server.h"

namespace tolv::platform {
namespace {

using OnlineTest = PlatformTest;

TEST_F(OnlineTest, ASecondInstallationReadsTheFirstOnesLastCommit) {
  options_.userKey = "a long & shared key";
  Restart();
  // Reading without a sign-in is a failure, but a slot never written is a success with an empty
  // value, so callers must look at the status and not only at the text.
  EXPECT_EQ(Await(platform_->GetSlots().Read("Save")).failure, Failure::kNotSignedIn);
  Await(platform_->GetSignIn().Authenticate());
  const auto fresh = Await(platform_->GetSlots().Read("Save"));
  EXPECT_TRUE(fresh.Ok() && fresh.value.empty());

  // Side by side, the small commit would overtake the large one.
  platform_->GetSlots().Commit("Save", std::string(3 << 20, 'x'), "older");
  platform_->GetSlots().Commit("Save", "newer", "Game Save Description");
  while (!platform_->IsIdle()) Frame();

  // A new folder makes a new installation. Only the user key is shared, and it leads to the same
  // slot.
  options_.data = folder_ / "second";
  Restart();
  Await(platform_->GetSignIn().Authenticate());
  // Ten characters are enough to tell the commits apart, and a failure then does not print three
  // million letters.
  EXPECT_EQ(Await(platform_->GetSlots().Read("Save")).value.substr(0, 10), "newer");
  EXPECT_TRUE(Await(platform_->GetSlots().Delete("Save")).Ok());
  EXPECT_EQ(Await(platform_->GetSlots().Read("Save")).value, "");
}

TEST_F(OnlineTest, TheSignInChainLeadsToBothKindsOfBoard) {
  options_.userName = "Åse";
  Restart();
  Accounts& accounts = platform_->GetAccounts();
  EXPECT_FALSE(Await(accounts.SignInWithCode("rejected")).Ok());
  EXPECT_FALSE(accounts.IsSignedIn());

  Await(platform_->GetSignIn().Authenticate());
  // The chain is sign-in, server code, account: the code from the first service is what the second
  // accepts.
  EXPECT_EQ(Await(accounts.SignInWithCode(Await(platform_->GetSignIn().RequestServerCode()).value)).value.name, "Åse");

  EXPECT_EQ(Await(platform_->GetBoards().Report("L1", 61000)).value.rank, 1);
  // The two kinds of board are separate: a score reported to one is not found on the other. Their
  // ranks differ too, as the best is 1 here and 0 on the cloud board.
  EXPECT_EQ(Await(platform_->GetCloudBoards().LoadOwn("L1")).failure, Failure::kNotFound);
  Await(platform_->GetCloudBoards().Report("L1", 1234567, R"({"country":"Norway"})"));
  // The name changes after the report, yet the page shows the new one, so it is not frozen with
  // the score.
  Await(accounts.SetName("Bo"));
  const auto page = Await(platform_->GetCloudBoards().Load("L1")).value;
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(std::tie(page[0].rank, page[0].playerName, page[0].score, page[0].metadata),
            std::tuple(0, "Bo", 1234567, R"({"country":"Norway"})"));

  Await(accounts.SignInAnonymously());
  // The player already belongs to the account made by the code above, so the anonymous one cannot
  // take the link.
  EXPECT_EQ(Await(accounts.Link(Await(platform_->GetSignIn().RequestServerCode()).value)).failure,
            Failure::kAlreadyLinked);
}

TEST_F(OnlineTest, AchievementsRatingsAndTheVersionReachTheHost) {
  const Player user = Await(platform_->GetSignIn().Authenticate()).value;
  EXPECT_TRUE(Await(platform_->GetAchievements().Report("first_level")).Ok());
  EXPECT_THAT(Await(platform_->GetAchievements().Load()).value,
              testing::ElementsAre(testing::Pair("first_level", 100)));

  for (const int chapter : {48, 50, 55}) {
    std::string ratings(50, '0');
    // A text holds fifty chapters, and the place within it is the remainder: 48 goes to 48, 50 to
    // 0 and 55 to 5.
    ratings[chapter % 50] = '4';
    EXPECT_TRUE(Await(platform_->GetRatings().Submit(user.id, chapter, ratings)).Ok());
    EXPECT_EQ(Await(platform_->GetRatings().Average(chapter)).value, 4) << chapter;
  }
  EXPECT_TRUE(Await(platform_->GetAppStore().IsUpdateAvailable()).value);
  EXPECT_EQ(Await(platform_->GetAppStore().OpenPage()).failure, Failure::kUnavailable);
}

TEST_F(OnlineTest, ASessionOutlivesTheHostButNotItsDatabase) {
  Await(platform_->GetSignIn().Authenticate());
  StartHost("host");
  EXPECT_TRUE(Await(platform_->GetSlots().Read("Save")).Ok());
  // The same host started again still knows the session. Another one does not, and its refusal
  // also ends the sign-in on this side.
  StartHost("another");
  EXPECT_FALSE(Await(platform_->GetSlots().Read("Save")).Ok());
  EXPECT_FALSE(platform_->GetSignIn().IsAuthenticated());
}

TEST_F(OnlineTest, NonsenseIsAFailure) {
  // The bodies are no JSON, JSON of the wrong kind, nesting 200,000 deep, and an object with the
  // right names but a line break in the session and a word for the average.
  for (const std::string& body : {std::string("<html>"), std::string("[]"), std::string(200000, '['),
                                  std::string(R"({"id":"1","session":"a\r\nX: y","average":"high"})")}) {
    ScriptedServer server([&](const std::string&) { return ScriptedServer::Ok(body); });
    options_.host = server.Address();
    Restart();
    EXPECT_EQ(Await(platform_->GetSignIn().Authenticate()).failure, Failure::kBadReply);
    EXPECT_FALSE(platform_->GetSignIn().IsAuthenticated());
    EXPECT_EQ(Await(platform_->GetRatings().Average(0)).failure, Failure::kBadReply);
    EXPECT_EQ(Await(platform_->GetAppStore().IsUpdateAvailable()).failure, Failure::kBadReply);
  }
}

}  // namespace
}  // namespace tolv::platform
