#include <gmock/gmock.h>

#include <map>

#include "data/data_manager.h"
#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "host/host_process.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/timer_manager.h"
#include "level/core/meta_game.h"
#include "platform/online/documents.h"
#include "platform/online/social_service.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "playtest/other_player.h"
#include "playtest/solver.h"
#include "services/social_requests.h"
#include "social/challenge_store.h"
#include "social/social_steps.h"

namespace tolv::playtest {
namespace {

using data::DataManager;

data::GameData& Game() { return DataManager::Get().gameData; }
const data::UserData& User() { return DataManager::Get().userData; }

void OpenMenu(Driver& driver) { OpenSocialMenu(driver); }

// Every file of a folder, with what it holds.
std::map<std::filesystem::path, std::string> Files(const std::filesystem::path& folder) {
  std::map<std::filesystem::path, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path()] = engine::ReadFile(entry.path()).value_or("");
  }
  return files;
}

std::string BadgeOf(Driver& driver, std::string_view button) {
  const Object* badge = driver.Find(std::string(button) + ".badge");
  return badge ? badge->At("count").Get<Label>()->PlainText() : "";
}

// Anna challenges Bob from her hub on a level she has finished.
void SendChallenge(Driver& anna, const std::string& bobName) {
  anna.Tap("player_chip.challenges");
  anna.Expect("the levels", [&] { return anna.Find("rows.level_1091") != nullptr; });
  anna.Tap("rows.level_1091");
  anna.Tap("rows.Friend " + bobName + ".send");
  anna.Expect("the challenge sent", [&] { return anna.Shows("Sent"); });
  anna.Wait(1);
}

// Bob takes the challenge that the badge counts, and starts its level.
void AcceptChallengeUntilVersus(Driver& bob, const std::string& annaName) {
  bob.Expect("the badge at 1", [&] { return BadgeOf(bob, "player_chip.challenges") == "1"; });
  // The challenge's push, if it came while the game was away, has opened the list.
  bob.Wait(2);
  if (!bob.Find("rows.Challenge " + annaName + ".accept")) bob.Tap("player_chip.challenges");
  bob.Tap("rows.Challenge " + annaName + ".accept");
  bob.Reach("versus.play");
}

void AcceptChallenge(Driver& bob, const std::string& annaName) {
  AcceptChallengeUntilVersus(bob, annaName);
  bob.Tap("versus.play");
  bob.ExpectScene(data::UtilityData::sceneName + std::string("1091"));
}

std::string LabelText(Driver& driver, const std::string& path) {
  const Object* found = driver.Find(path);
  return found && found->Get<Label>() ? found->Get<Label>()->PlainText() : "";
}

// A challenge's level is named by its title in the reader's language on the list of levels, on the received
// challenge and on the versus page, though the challenge stores (and the friend's game is sent) the English name.
TEST(Challenges, AChallengeNamesItsLevelInTheReadersLanguage) {
  Driver driver({.language = "de"});
  Game().AllCompletedLevels = {{1091, 300}};
  OpenMenu(driver);
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  anna.BefriendWith(User().PlayerID);
  anna.Challenge(User().PlayerID, "Anna", 1091, 300);
  const std::string title = "Die Uhr steht auf zwölf";
  // Its push, as the challenger's game sends it, with the level's stored English name: the banner says the title.
  const std::string token = anna.Post(platform::DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", User().PlayerID}});
  anna.Post(platform::DatabaseLink::URLGetPushManagerLink,
            {{"TokenID", token},
             {"Body", "Your friend Anna (" + social::ChallengeFriendsManager::TargetNameOf(1091) +
                          ") sent a challenge. Lets beat them!."},
             {"Type", "ChallengeFriends"}});
  driver.Expect(
      "the banner", [&] { return LabelText(driver, "push_banner.headline") == "Anna (" + title + ")"; }, 3);
  driver.Wait(7);
  driver.Tap("player_chip.challenges");
  driver.Expect("the challenge", [&] { return driver.Find("rows.Challenge Anna") != nullptr; });
  EXPECT_EQ(LabelText(driver, "rows.Challenge Anna.level"), title);
  driver.Tap("challenges.tabs.send_tab");
  driver.Expect("the levels", [&] { return driver.Find("rows.level_1091") != nullptr; });
  EXPECT_EQ(LabelText(driver, "rows.level_1091.name"), title);
  driver.Tap("challenges.tabs.incoming_tab");
  AcceptChallengeUntilVersus(driver, "Anna");
  EXPECT_EQ(LabelText(driver, "versus.level"), title);
  EXPECT_THAT(level::MetaGame::Get().CurrentChallenge.TargetName, testing::HasSubstr("Level"));
}

// A banner that comes over the versus page stands clear of the page's title and of its Play button.
TEST(Challenges, ABannerOverTheVersusPageLeavesItsTitleAndPlayInView) {
  Driver driver;
  Game().AllCompletedLevels = {{1091, 300}};
  OpenMenu(driver);
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  anna.BefriendWith(User().PlayerID);
  anna.Challenge(User().PlayerID, "Anna", 1091, 300);
  AcceptChallengeUntilVersus(driver, "Anna");
  driver.Expect(
      "no banner", [&] { return !driver.Find("push_banner"); }, 8);
  const std::string token = anna.Post(platform::DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", User().PlayerID}});
  anna.Post(platform::DatabaseLink::URLGetPushManagerLink,
            {{"TokenID", token}, {"Body", "Your friend Anna has claimed your gift."}, {"Type", "Claim"}});
  driver.Expect(
      "the banner", [&] { return driver.PointOn("push_banner").has_value(); }, 3);
  driver.Wait(1);
  for (const char* kept : {"versus.play", "versus.panel.ribbon"}) {
    EXPECT_FALSE(driver.Find("push_banner")->WorldBounds().Overlaps(driver.Find(kept)->WorldBounds())) << kept;
  }
  EXPECT_TRUE(driver.PointOn("versus.play"));
}

// A challenge's banner tapped over the gifts opens the challenges on top, not under the gifts left open.
TEST(Challenges, ABannerTappedOverTheGiftsOpensTheChallengesOnTop) {
  Driver driver;
  OpenMenu(driver);
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  anna.BefriendWith(User().PlayerID);
  driver.Tap("player_chip.gifts");
  driver.Expect("the gifts", [&] { return driver.Find("gifts_page.close") != nullptr; });
  anna.Challenge(User().PlayerID, "Anna", 1091, 300);
  const std::string token = anna.Post(platform::DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", User().PlayerID}});
  anna.Post(platform::DatabaseLink::URLGetPushManagerLink,
            {{"TokenID", token},
             {"Body", "Your friend Anna (" + social::ChallengeFriendsManager::TargetNameOf(1091) +
                          ") sent a challenge. Lets beat them!."},
             {"Type", "ChallengeFriends"}});
  driver.Expect(
      "the banner", [&] { return driver.Find("push_banner") != nullptr; }, 3);
  driver.Tap("push_banner");
  driver.Expect(
      "the challenge", [&] { return driver.PointOn("rows.Challenge Anna.accept").has_value(); }, 5);
  EXPECT_FALSE(driver.Find("gifts_page.close"));
}

// The news that a friend has settled a challenge (here: won it) opens the history on a tap, with the new result, though
// the history was read before the friend played.
TEST(Challenges, ASettledChallengesBannerOpensTheHistoryWithItsResult) {
  Driver driver;
  OpenMenu(driver);
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  anna.BefriendWith(User().PlayerID);
  const level::ChallengeFriends sent{.ChallengeID = platform::Documents::NewId(),
                                     .TargetTimer = 300,
                                     .TargetType = "Level",
                                     .TargetName = social::ChallengeFriendsManager::TargetNameOf(1091),
                                     .ChallengeDescription = "Level Challenge",
                                     .ChallengerID = User().PlayerID,
                                     .ChallengerName = User().PlayerUserName,
                                     .LevelNo = 1091,
                                     .ChallengeStatus = "Pending"};
  services::SocialRequests::Get().AddChallengeToDB(anna.id, sent);
  driver.Wait(1);
  driver.Tap("player_chip.challenges");
  driver.Tap("challenges.tabs.history_tab");
  driver.Expect("the challenge pending", [&] { return driver.Shows("Pending"); });
  driver.Tap("challenges.close");
  anna.Post(platform::DatabaseLink::URLUpdateChallengeLink,
            {{"ChallengeID", sent.ChallengeID}, {"PlayerID", anna.id}, {"ChallengeStatus", "Victory"}});
  const std::string token = anna.Post(platform::DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", User().PlayerID}});
  anna.Post(platform::DatabaseLink::URLGetPushManagerLink,
            {{"TokenID", token},
             {"Body", "Your friend Anna (" + sent.TargetName + ") has won the challenge!."},
             {"Type", "ChallengeFriendsVictory"}});
  driver.Expect(
      "the banner", [&] { return driver.Find("push_banner") != nullptr; }, 3);
  driver.Tap("push_banner");
  driver.Expect(
      "the history",
      [&] { return driver.PointOn("challenges.tabs.history_tab").has_value() && driver.Shows("You lost"); }, 5);
  EXPECT_FALSE(driver.Find("challenges.incoming_page"));
  EXPECT_FALSE(driver.Find("challenges.send_page"));
  // Its time is named for what it is: the player's own, that the friend had to beat.
  EXPECT_EQ(LabelText(driver, "history_page.list.rows.target_caption"), "Time to beat");
}

// The friends to challenge show their stars as they are now, not as they were when the list was first read.
TEST(Challenges, TheFriendsToChallengeShowTheirStarsAsTheyAreNow) {
  Driver driver;
  Game().AllCompletedLevels = {{1091, 300}};
  OpenMenu(driver);
  const OtherPlayer bob('b', "Bob", 2, 0, 0, "Norway", "Oslo", "Oslo");
  bob.BefriendWith(User().PlayerID);
  const auto stars = [&] { return LabelText(driver, "rows.Friend Bob.stars.amount"); };
  driver.Tap("player_chip.challenges");
  driver.Tap("challenges.tabs.send_tab");
  driver.Expect("Bob with no stars", [&] { return stars() == "0"; });
  driver.Tap("challenges.close");
  // Bob wins three stars, and his game tells the service.
  bob.Post(platform::DatabaseLink::URLUpdatePlayerInDBLink, {{"PlayerID", bob.id},
                                                             {"PlayerUserID", ""},
                                                             {"PlayerUserName", "Bob"},
                                                             {"PlayerAvatar", "2"},
                                                             {"PlayerStarCount", "3"},
                                                             {"PlayerLevelCount", "0"}});
  driver.Tap("player_chip.challenges");
  driver.Tap("challenges.tabs.send_tab");
  driver.Expect("Bob with his three stars", [&] { return stars() == "3"; });
}

// A race's time is the whole time the level was played: leaving it and coming back goes on from where its clock
// stood, and the level's end hands on the sum.
TEST(Challenges, ARacesTimeIsTheWholeTimeOfEveryVisit) {
  Driver driver;
  OpenMenu(driver);
  const auto clock = [] { return World::Get().Scene().Get<level::BaseLevelManager>()->timerManager->Timer; };
  {
    Solver solver(driver, 974, {.skip = true});
    solver.Settle();
  }
  driver.Wait(20);
  driver.Key("Escape");
  driver.Tap("quit_level.yes");
  driver.ExpectScene(data::UtilityData::newMainMenuSceneName);
  driver.Wait(5);  // the menu's time is not the level's
  Solver solver(driver, 974, {.skip = true});
  EXPECT_GE(clock(), 20);
  EXPECT_LT(clock(), 25);
  driver.Wait(10);
  const float played = clock();
  solver.Solve();
  EXPECT_GE(Game().lastLevelCompletedTime, static_cast<int>(played));
}

// A decline takes the challenge off the list and says so, and that the friend is told.
TEST(Challenges, ADeclineSaysWhatCameOfIt) {
  Driver driver;
  OpenMenu(driver);
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  anna.BefriendWith(User().PlayerID);
  anna.Challenge(User().PlayerID, "Anna", 1091, 300);
  driver.Tap("player_chip.challenges");
  driver.Expect("the challenge", [&] { return driver.Find("rows.Challenge Anna") != nullptr; });
  driver.Tap("rows.Challenge Anna.decline");
  driver.Expect("the words", [&] { return driver.Shows("You turned down the challenge of Anna, who is told so."); });
  driver.Expect("the row gone", [&] { return !driver.Find("rows.Challenge Anna"); });
}

// Before the clock starts the player reads how the time is taken, and the question on leaving a challenged level says
// that leaving gives the challenge up.
TEST(Challenges, AChallengedLevelSaysHowTheClockRunsAndThatLeavingGivesItUp) {
  Driver driver;
  OpenMenu(driver);
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  anna.BefriendWith(User().PlayerID);
  anna.Challenge(User().PlayerID, "Anna", 1091, 300);
  AcceptChallengeUntilVersus(driver, "Anna");
  EXPECT_TRUE(driver.Shows("Leaving the level gives the challenge up."));
  driver.Tap("versus.play");
  driver.ExpectScene(data::UtilityData::sceneName + std::string("1091"));
  driver.Wait(2);
  driver.Key("Escape");
  driver.Expect("the question", [&] { return driver.Shows("The challenge is then given up"); });
}

// Two players, each with a data folder of their own, on one stand-alone host: each challenge is judged once, pays its
// winner once, leaves the inbox at once, and never touches the player's own save of the level.
TEST(Challenges, TwoInstallationsChallengeEachOtherAndAreJudgedAndPaidOnce) {
  const std::filesystem::path root = FreshFolder("challenges");
  const host::HostProcess host(root / "host");
  Settings::Override("host", host.Address());
  std::string anna, annaName, annaCode, bob, bobName;
  {
    Driver first({.data = root / "anna"});
    OpenMenu(first);
    anna = User().PlayerID;
    annaName = User().PlayerUserName;
    annaCode = FriendLinkCode(first);
  }
  {
    Driver second({.data = root / "bob"});
    OpenMenu(second);
    bob = User().PlayerID;
    bobName = User().PlayerUserName;
    services::SocialRequests::Get().AddFriendInDB(anna, annaCode);
    // Bob's own game of the level, half played.
    Solver own(second, 1091);
    own.Play(4);
    second.Wait(1);
  }
  const auto bobsLevel = Files(root / "bob" / "Tolv56");
  ASSERT_FALSE(bobsLevel.empty());
  {
    Driver first({.data = root / "anna"});
    Game().AllCompletedLevels = {{1091, 50000}};
    OpenMenu(first);
    SendChallenge(first, bobName);
  }
  {
    Driver second({.data = root / "bob"});
    OpenMenu(second);
    const int gold = Game().GoldCoinCount, stars = Game().TotalStarCount;
    AcceptChallenge(second, annaName);
    Solver(second, 1091).Solve();
    second.Expect("the victory", [&] { return second.Find("challenge_victory.collect") != nullptr; });
    second.Tap("challenge_victory.collect");
    second.Wait(3);
    EXPECT_FALSE(second.Find("challenge_victory.collect"));
    EXPECT_EQ(Game().GoldCoinCount, gold + 10);
    EXPECT_EQ(Game().TotalStarCount, stars + 3);
    second.Tap("challenge_result.ways.home");
    second.ExpectScene(data::UtilityData::newMainMenuSceneName);
    EXPECT_FALSE(level::MetaGame::Get().IsInChallenge);
    second.Wait(2);
    EXPECT_FALSE(second.Find("player_chip.challenges.badge")) << "the challenge left the inbox";
    EXPECT_EQ(Game().GoldCoinCount, gold + 10);
  }
  EXPECT_EQ(Files(root / "bob" / "Tolv56"), bobsLevel) << "the challenge ran on a slot of its own";
  EXPECT_FALSE(Files(root / "bob" / "Challenge" / "Tolv56").empty());
  {
    // This time the target is three seconds, which Bob cannot beat.
    Driver first({.data = root / "anna"});
    Game().AllCompletedLevels = {{1091, 3}};
    OpenMenu(first);
    SendChallenge(first, bobName);
  }
  {
    Driver second({.data = root / "bob"});
    OpenMenu(second);
    const int gold = Game().GoldCoinCount;
    AcceptChallenge(second, annaName);
    second.Expect(
        "the defeat", [&] { return second.Find("challenge_defeat.retry") != nullptr; }, 30);
    second.Tap("challenge_defeat.close");
    second.Tap("challenge_result.ways.home");
    second.ExpectScene(data::UtilityData::newMainMenuSceneName);
    EXPECT_EQ(Game().GoldCoinCount, gold);
  }
  {
    Driver first({.data = root / "anna"});
    OpenMenu(first);
    const int gold = Game().GoldCoinCount, stars = Game().TotalStarCount;
    first.Expect("the reward for the challenge won", [&] { return first.Find("claim.collect") != nullptr; });
    EXPECT_TRUE(first.Shows("+5"));
    first.Tap("claim.collect");
    first.Tap(Vec2{0, -330});  // a second tap where the button was
    first.Wait(4);
    EXPECT_EQ(Game().GoldCoinCount, gold + 5);
    EXPECT_EQ(Game().TotalStarCount, stars + 1);
    first.Tap("player_chip.challenges");
    first.Tap("challenges.tabs.history_tab");
    first.Expect("both challenges", [&] { return first.Shows("You won!") && first.Shows("You lost"); });
    // Each named by its level's title, as everywhere else, not by the stored chapter and number.
    EXPECT_TRUE(first.Shows("A Watch Stopped at Twelve"));
    EXPECT_FALSE(first.Shows("The Case Book of Edda Voss Level 1"));
  }
  {
    Driver first({.data = root / "anna"});
    OpenMenu(first);
    first.Wait(2);
    EXPECT_FALSE(first.Find("claim.collect")) << "a reward is paid once";
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(root);
}

// Strictly faster wins: 125 s against 126 pays 10 gold and 3 stars once; 125 against 125 is a defeat and pays nothing.
TEST(Challenges, TheLevelEndJudgesStrictlyFasterAndPaysTheWinnerOnce) {
  for (const auto& [target, played, won] : {std::tuple{126, 125, true}, {125, 125, false}}) {
    Driver driver;
    OpenSocialMenu(driver);
    level::MetaGame& run = level::MetaGame::Get();
    run.IsInChallenge = true;
    run.CurrentChallenge = {.ChallengeID = "C1",
                            .TargetTimer = static_cast<float>(target),
                            .TargetType = "Level",
                            .TargetName = "The Case Book of Edda Voss Level 1",
                            .ChallengerID = "A3",
                            .ChallengerName = "Anna",
                            .LevelNo = 1091,
                            .ChallengeStatus = "Pending"};
    Game().CurrentLevel = 1091;
    Game().lastLevelCompletedTime = played;
    const int gold = Game().GoldCoinCount, stars = Game().TotalStarCount;
    World::Get().LoadScene(data::UtilityData::congratulationPage);
    driver.Expect("the result", [&] { return driver.Find("challenge_result.ways.home") != nullptr; });
    driver.Wait(2);
    EXPECT_EQ(run.CurrentChallenge.ChallengeStatus, won ? "Victory" : "Defeat") << target;
    EXPECT_EQ(driver.Find("challenge_victory.collect") != nullptr, won) << target;
    EXPECT_EQ(driver.Find("challenge_result.ways.retry") != nullptr, !won) << target;
    if (won) {
      const Vec2 collect = driver.Reach("challenge_victory.collect");
      driver.Tap(collect);
      driver.Tap(collect);
      driver.Wait(4);
    }
    EXPECT_EQ(Game().GoldCoinCount, gold + (won ? 10 : 0)) << target;
    EXPECT_EQ(Game().TotalStarCount, stars + (won ? 3 : 0)) << target;
    // Under the reward or the retry, the result says that the race does not count as solving the level; the level's
    // own score, which the race does not earn, is not shown as 0 beneath.
    if (!won) driver.Tap("challenge_defeat.close");
    driver.Wait(1);
    EXPECT_TRUE(driver.Find("challenge_result.aside")) << target;
    EXPECT_TRUE(driver.Shows("it does not count as solving the level")) << target;
    EXPECT_FALSE(driver.Find("result.score")) << target;
  }
}

// A challenge that cannot be saved leaves the friend ready to be challenged again.
// A friend's grey Challenge button says, when tapped, what the player must do first: with no level finished, finish
// a story level (a mini game's does not count); with some, choose one.
TEST(Challenges, AGreyChallengeButtonSaysWhyWhenTapped) {
  for (const bool finished : {false, true}) {
    Driver driver;
    if (finished) Game().AllCompletedLevels = {{1091, 300}};
    OpenMenu(driver);
    // The card's challenge button wears a lock until a story level is finished.
    const Object* lock = driver.Find("player_chip.challenges.lock");
    EXPECT_EQ(lock != nullptr && lock->IsActive(), !finished);
    const OtherPlayer cleo('c', "Cleo", 3, 1, 1, "Italy", "Lazio", "Rome");
    cleo.BefriendWith(User().PlayerID);
    // Where the player first meets a challenge, the friend's row: with no finished level its button is grey and says
    // why there; with one, it leads to the challenges.
    driver.Tap("player_chip.friends");
    driver.Tap("friends_page.refresh");
    driver.Expect("the friend", [&] { return driver.Find("friends_page.rows.friend.challenge") != nullptr; });
    EXPECT_EQ(driver.Find("friends_page.rows.friend.challenge")->Get<Button>()->clickable, finished);
    driver.Tap("friends_page.rows.friend.challenge");
    if (!finished) {
      driver.Expect("why, on the friends' page", [&] { return driver.Shows("Mini games do not count."); });
      EXPECT_TRUE(driver.Find("social.friends.close"));
      EXPECT_FALSE(driver.Find("challenges.send_page"));
      driver.Tap("social.friends.close");
    }
    if (!driver.Find("challenges.refresh")) driver.Tap("player_chip.challenges");
    driver.Tap("challenges.refresh");
    driver.Expect("the friend", [&] { return driver.Find("rows.Friend Cleo.send") != nullptr; });
    // The reason stands beside the grey buttons before any tap: the note on the left, or the line over the friends.
    const Object* line = driver.Find("send_page.pick_first");
    EXPECT_EQ(line != nullptr && line->IsVisible(), finished);
    EXPECT_EQ(driver.Find("send_page.no_levels") != nullptr, !finished);
    driver.Tap("rows.Friend Cleo.send");
    driver.Expect("why", [&] {
      return driver.Shows(finished ? "Choose one of your finished levels on the left first."
                                   : "Finish a story level first: a challenge is a race on a level you have finished.");
    });
    EXPECT_FALSE(driver.Shows("Sent"));
    if (finished) {
      driver.Tap("rows.level_1091");
      driver.Expect("the line gone once a level is chosen", [&] { return !driver.Find("send_page.pick_first"); });
    }
  }
}

// A received challenge can be answered with no finished level of the player's own: the button loses its lock while
// one waits.
TEST(Challenges, AWaitingChallengeTakesTheLockOffTheChallengeButton) {
  Driver driver;
  OpenMenu(driver);
  ASSERT_TRUE(driver.Find("player_chip.challenges.lock"));
  const OtherPlayer anna('a', "Anna", 1, 1, 1, "Norway", "Oslo", "Oslo");
  anna.BefriendWith(User().PlayerID);
  anna.Challenge(User().PlayerID, "Anna", 1091, 300);
  driver.Expect("the badge at 1", [&] { return BadgeOf(driver, "player_chip.challenges") == "1"; });
  EXPECT_FALSE(driver.Find("player_chip.challenges.lock"));
  driver.Tap("player_chip.challenges");
  driver.Expect("the challenge", [&] { return driver.Find("rows.Challenge Anna") != nullptr; });
}

// The hub's friends tab lists every friend and opens a friend's profile; its add tab shows the player's own id and
// asks a typed one for friendship.
TEST(Challenges, TheHubListsEveryFriendAndAddsOneById) {
  Driver driver;
  OpenMenu(driver);
  const OtherPlayer cleo('c', "Cleo", 3, 1, 1, "Italy", "Lazio", "Rome");
  const OtherPlayer dag('d', "Dag", 4, 1, 1, "Norway", "Oslo", "Oslo");
  cleo.BefriendWith(User().PlayerID);
  driver.Tap("player_chip.challenges");
  driver.Tap("challenges.tabs.friends_tab");
  driver.Expect("the friend", [&] { return driver.Find("friends_page.rows.Friend Cleo") != nullptr; });
  driver.Tap("friends_page.rows.Friend Cleo");
  driver.Expect("her profile", [&] { return driver.Find("other.remove") != nullptr && driver.Shows("Cleo"); });
  driver.Tap("other.close");
  driver.Wait(0.5f);

  driver.Tap("challenges.tabs.add_tab");
  EXPECT_TRUE(driver.Shows(User().PlayerID));
  driver.Tap("add_page.id_field");
  driver.Type(User().PlayerID);
  driver.Tap("add_page.send");
  EXPECT_TRUE(driver.Shows("You can't add yourself."));
  driver.Tap("add_page.id_field");
  for (size_t i = 0; i < User().PlayerID.size(); ++i) driver.Key("Backspace");
  driver.Type(dag.id);
  driver.Tap("add_page.send");
  driver.Expect("sent", [&] { return driver.Shows("Friend request sent."); });
  driver.Wait(1);
  // The service holds the request, as its sender reads it.
  platform::Platform& game = platform::Platform::Get();
  const auto asked =
      game.GetSocial().Post(platform::DatabaseLink::URLGetFriendRequestFromDBLink, {{"PlayerID", User().PlayerID}});
  while (!asked.IsDone()) {
    game.Settle();
    game.Pump();
  }
  EXPECT_NE(asked.Result().text.find(dag.id), std::string::npos) << asked.Result().text;
}

// A friend who removes this player leaves the hub's lists of friends and the gift panel's at once, by their push, as
// on the friends page: no row is left to challenge, or give to, one who is no friend any more.
TEST(Challenges, TheHubsAndTheGiftsFriendListsFollowAFriendshipEndedWithNoRefresh) {
  Driver driver;
  Game().AllCompletedLevels = {{1091, 300}};
  OpenMenu(driver);
  const OtherPlayer cleo('c', "Cleo", 3, 1, 1, "Italy", "Lazio", "Rome");
  const OtherPlayer dag('d', "Dag", 4, 1, 1, "Norway", "Oslo", "Oslo");
  cleo.BefriendWith(User().PlayerID);
  driver.Tap("player_chip.challenges");
  driver.Tap("challenges.tabs.send_tab");
  driver.Tap("challenges.refresh");
  driver.Expect("Cleo to challenge", [&] { return driver.Find("rows.Friend Cleo.send") != nullptr; });
  driver.Tap("rows.level_1091");
  cleo.Unfriend(User().PlayerID);
  driver.Expect(
      "Cleo gone with no refresh", [&] { return driver.Find("rows.Friend Cleo") == nullptr; }, 5);
  EXPECT_TRUE(driver.Shows("No friends yet."));

  dag.BefriendWith(User().PlayerID);
  driver.Tap("challenges.tabs.friends_tab");
  driver.Expect("Dag among every friend", [&] { return driver.Find("friends_page.rows.Friend Dag") != nullptr; });
  dag.Unfriend(User().PlayerID);
  driver.Expect(
      "Dag gone with no refresh", [&] { return driver.Find("rows.Friend Dag") == nullptr; }, 5);

  // The gift panel's friends too.
  cleo.BefriendWith(User().PlayerID);
  driver.Tap("challenges.close");
  driver.Tap("player_chip.gifts");
  driver.Tap("gifts_page.tabs.friends_tab");
  driver.Expect("Cleo to give to", [&] { return driver.Shows("Cleo"); });
  cleo.Unfriend(User().PlayerID);
  driver.Expect(
      "Cleo gone from the gifts with no refresh", [&] { return !driver.Shows("Cleo"); }, 5);
}

TEST(Challenges, AChallengeThatCannotBeSavedIsNotShownAsSent) {
  const std::filesystem::path root = FreshFolder("challenge-lost");
  auto host = std::make_unique<host::HostProcess>(root / "host");
  Settings::Override("host", host->Address());
  {
    Driver driver({.data = root / "game"});
    Game().AllCompletedLevels = {{1091, 300}};
    OpenMenu(driver);
    const OtherPlayer cleo('c', "Cleo", 3, 1, 1, "Italy", "Lazio", "Rome");
    cleo.BefriendWith(User().PlayerID);
    driver.Tap("player_chip.challenges");
    driver.Tap("challenges.refresh");
    driver.Expect("the friend", [&] { return driver.Find("rows.Friend Cleo") != nullptr; });
    driver.Tap("rows.level_1091");
    driver.Expect("the friend ready", [&] { return driver.Shows("Challenge"); });
    host.reset();
    driver.Tap("rows.Friend Cleo.send");
    driver.Expect(
        "the friend ready again", [&] { return driver.Find("rows.Friend Cleo.send")->Get<Button>()->clickable; }, 30);
    EXPECT_FALSE(driver.Shows("Sent"));
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tolv::playtest
