// What one caller may take of a shared host: identities cost sign-ins, which are paced, and what a player stores is
// bounded.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "host/host_fixture.h"

namespace tolv::host {
namespace {

TEST_F(HostTest, SignInsAndKeyGuessesFromOneAddressArePaced) {
  Restart({.signInsPerMinute = 3});
  // Three different ways in, from three installations, use up one allowance of three, because they
  // come from the same address.
  EXPECT_EQ(Installation('a').Post("/user/sign-in").status, 200);
  EXPECT_EQ(Installation('b').Post("/account/anonymous").status, 200);
  EXPECT_EQ(Installation('c').Post("/user/sign-in", "key=guess1").status, 200);
  const Answer refused = Installation('d').Post("/user/sign-in", "key=guess2");
  EXPECT_EQ(refused.status, 429);
  EXPECT_THAT(refused.body, testing::HasSubstr("try again"));
  // Installation a got in before and is refused all the same: a known installation has no
  // allowance of its own.
  EXPECT_EQ(Installation('a').Post("/account/sign-in", "code=guess").status, 429) << "codes are guesses too";
  EXPECT_EQ(Stranger().Get("/time").status, 200) << "other pages are not paced";

  now_ += 20;  // a third of a minute gives one more
  EXPECT_EQ(Installation('d').Post("/user/sign-in", "key=guess2").status, 200);
  // The 20 seconds gave back 60 / 3 = one sign-in, and the line above used it.
  EXPECT_EQ(Installation('e').Post("/user/sign-in").status, 429);
}

TEST_F(HostTest, ThePaceOfSignInsIsSharedByEveryHostOnTheDatabaseAndOutlivesARestart) {
  Restart({.signInsPerMinute = 2});
  // A second host on the same data and the same clock, so moving now_ moves time for both.
  Host second({.data = folder_, .database = database_, .limits = {.signInsPerMinute = 2}, .now = [this] {
                 return now_.load();
               }});
  EXPECT_EQ(Installation('a').Post("/user/sign-in").status, 200);
  EXPECT_EQ((Visitor{second.Port(), std::string(64, 'b')}.Post("/user/sign-in").status), 200);
  // One sign-in at each host makes two, the whole allowance. If each host counted for itself, this
  // one would pass.
  EXPECT_EQ((Visitor{second.Port(), std::string(64, 'c')}.Post("/user/sign-in").status), 429);
  Restart({.signInsPerMinute = 2});
  EXPECT_EQ(Installation('c').Post("/user/sign-in").status, 429);

  // A full minute gives back both sign-ins, again one allowance for the two hosts together.
  now_ += 60;
  EXPECT_EQ(Installation('c').Post("/user/sign-in").status, 200);
  EXPECT_EQ((Visitor{second.Port(), std::string(64, 'd')}.Post("/user/sign-in").status), 200);
}

TEST_F(HostTest, AKeyThatNobodyGaveBeforeIsSaidToBeNew) {
  EXPECT_TRUE(Installation('a').Post("/user/sign-in", "key=ours").Json().value("newKey", false));
  EXPECT_FALSE(Installation('b').Post("/user/sign-in", "key=ours").Json().value("newKey", false));
  // Without a key the field may be false or absent; value() reads both as false.
  EXPECT_FALSE(Installation('a').Post("/user/sign-in").Json().value("newKey", false));
}

TEST_F(HostTest, AnInstallationRatesAChapterOnceAsUserOrAccount) {
  const Visitor user = User('a');
  // The same secret as `user`, signed in by another route, so one installation now has two
  // sessions.
  const Visitor account = Installation('a').SignedIn("/account/anonymous");
  const Visitor other = User('b');
  // Sends a row of 50 digits in which the place is the chapter number: index 5 holds the stars for
  // chapter 5, and the rest stay '0'.
  const auto rate = [](const Visitor& visitor, char stars) {
    std::string ratings(50, '0');
    ratings[5] = stars;
    return visitor
        .Post("/sembrin/chapter_rating/submit_chapter_rating1_50.php",
              fmt::format("user_id={}&chapter_id=5&ratings={}", visitor.id, ratings))
        .status;
  };
  EXPECT_EQ(rate(user, '1'), 200);
  EXPECT_EQ(rate(account, '1'), 200);
  EXPECT_EQ(rate(other, '5'), 200);
  // The two ratings from installation a count once, so the average is (1 + 5) / 2 = 3. Counting
  // all three would give 7 / 3.
  EXPECT_EQ(Stranger().Get("/sembrin/chapter_rating/get_avg_chapter_rating.php?chapter_id=5").Json()["average"], 3);
}

TEST_F(HostTest, APlayerHasBoundedBoardsAchievementsAndSlotBytes) {
  Restart({.boardsPerPlayer = 2, .achievementsPerUser = 2, .slotBytesPerUser = 100});
  const Visitor user = User('a');
  EXPECT_EQ(user.Post("/user/boards/L1", "score=5").status, 200);
  EXPECT_EQ(user.Post("/user/boards/L2", "score=5").status, 200);
  // The third board is refused because the player is already on two; the next line shows that
  // those two stay open to new scores.
  EXPECT_EQ(user.Post("/user/boards/L3", "score=5").status, 409);
  EXPECT_EQ(user.Post("/user/boards/L1", "score=4").status, 200) << "a board the player is on takes more";
  EXPECT_EQ(User('b').Post("/user/boards/L3", "score=5").status, 200) << "each player has a share";

  EXPECT_EQ(user.Post("/user/achievements/A", "percent=5").status, 204);
  EXPECT_EQ(user.Post("/user/achievements/B", "percent=5").status, 204);
  EXPECT_EQ(user.Post("/user/achievements/C", "percent=5").status, 409);
  // An achievement the user already has can still advance when the allowance of two is used up.
  EXPECT_EQ(user.Post("/user/achievements/A", "percent=50").status, 204);

  EXPECT_EQ(user.Send("PUT", "/user/slots/Save", std::string(60, 's')).status, 204);
  // 60 bytes stored and 60 more would make 120, over the limit of 100.
  EXPECT_EQ(user.Send("PUT", "/user/slots/Copy", std::string(60, 's')).status, 409);
  // The old 60 bytes of the same slot do not count against its replacement, so exactly 100 still
  // fits.
  EXPECT_EQ(user.Send("PUT", "/user/slots/Save", std::string(100, 's')).status, 204) << "a slot is replaced";
  EXPECT_EQ(user.Get("/user/slots/Save").body.size(), 100u);
  // The refused write left nothing behind, and a slot never written reads as an empty body.
  EXPECT_EQ(user.Get("/user/slots/Copy").body, "");
}

}  // namespace
}  // namespace tolv::host
