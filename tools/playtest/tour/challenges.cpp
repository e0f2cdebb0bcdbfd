/*
 * Two tour legs walk the challenge pages by tapping named elements and stopping at named points.
 * Both start at the quiet menu and need the player's ID before anything else, because the
 * OtherPlayer accounts befriend and challenge that ID. The first leg goes through the hub tab by
 * tab, then restarts to collect a reward. The second writes a finished level straight into the
 * game's singletons and loads the congratulation page, so no level is played.
 */
#include "data/data_manager.h"
#include "level/core/meta_game.h"
#include "platform/online/social_service.h"
#include "playtest/menu_steps.h"
#include "playtest/other_player.h"
#include "playtest/tour/tour.h"

namespace tolv::playtest {

using data::DataManager;
using platform::DatabaseLink;

// The challenge hub, with friends who challenge the player and whom the player challenges.
TOLV_TOUR_LEG(Challenges) {
  data::GameData& game = DataManager::Get().gameData;
  game.AllCompletedLevels = {{1091, 252}, {1092, 431}, {1093, 388}};
  StartAtQuietMenu(driver);
  // This location matches Anna's country, region and city, while Dag shares only the country.
  data::RunState::Get().jsonResponseLocation = R"({"country":"Norway","regionName":"Oslo","city":"Oslo"})";
  const std::string own = DataManager::Get().userData.PlayerID;
  driver.Expect("an account on the social service", [&own] { return !own.empty(); });
  const OtherPlayer anna('a', "Anna Berg", 2, 14, 9, "Norway", "Oslo", "Oslo");
  const OtherPlayer dag('d', "Dag Aas", 4, 22, 7, "Norway", "Vestland", "Bergen");
  anna.BefriendWith(own);
  dag.BefriendWith(own);
  // Anna's 405 is below the 431 recorded above for level 1092; Dag's level 1200 has no recorded
  // time.
  anna.Challenge(own, "Anna Berg", 1092, 405);
  dag.Challenge(own, "Dag Aas", 1200, 610);
  driver.Wait(2);
  tour.Stop("challenges_badge");

  driver.Tap("player_chip.challenges");
  driver.Expect("the challenges", [&] { return driver.Find("rows.Challenge Anna Berg") != nullptr; });
  tour.Stop("challenges_incoming");
  driver.Tap("rows.Challenge Anna Berg.accept");
  tour.Stop("challenges_versus");
  driver.Tap("versus.close");
  // Accepting level 1200 leads to update_game, where Anna's level 1092 led to versus.
  driver.Tap("rows.Challenge Dag Aas.accept");
  tour.Stop("challenges_update");
  driver.Tap("update_game.close");

  driver.Tap("challenges.tabs.send_tab");
  driver.Expect("the friends", [&] { return driver.Find("rows.Friend Dag Aas") != nullptr; });
  tour.Stop("challenges_levels");
  driver.Tap("rows.level_1092");
  driver.Tap("rows.Friend Anna Berg.send");
  // The challenge has to be sent before Anna can lose it, hence the pause ahead of
  // LoseChallengesFrom.
  driver.Wait(1);
  tour.Stop("challenges_send");
  // Anna does not beat the time, which earns the player a reward to collect.
  anna.LoseChallengesFrom(own);

  driver.Tap("challenges.tabs.friends_tab");
  // The send tab also has a row for Dag, so the path names friends_page to match the row on this
  // tab.
  driver.Expect("every friend", [&] { return driver.Find("friends_page.rows.Friend Dag Aas") != nullptr; });
  tour.Stop("challenges_friends");
  driver.Tap("challenges.tabs.add_tab");
  driver.Tap("add_page.id_field");
  // The ID typed is the player's own, so the stop shows the response to adding oneself.
  driver.Type(own);
  driver.Tap("add_page.send");
  tour.Stop("challenges_add_friend");

  driver.Tap("challenges.tabs.history_tab");
  driver.Expect("the history", [&] { return driver.Find("history_page.list.rows.history") != nullptr; });
  tour.Stop("challenges_history");
  driver.Tap("challenges.close");

  driver.Restart();
  StartAtQuietMenu(driver);
  driver.Expect("the reward", [&] { return driver.Find("claim.collect") != nullptr; });
  tour.Stop("challenges_claim");
  driver.Tap("claim.collect");
  tour.Stop("challenges_claimed", 1.5f);
}

// The level-end page of a challenge, won and lost, and the friends to challenge after an ordinary level.
TOLV_TOUR_LEG(ChallengeEnd) {
  StartAtQuietMenu(driver);
  const std::string own = DataManager::Get().userData.PlayerID;
  driver.Expect("an account on the social service", [&own] { return !own.empty(); });
  const OtherPlayer anna('a', "Anna Berg", 2, 14, 9, "Norway", "Oslo", "Oslo");
  const OtherPlayer dag('d', "Dag Aas", 4, 22, 7, "Norway", "Vestland", "Bergen");
  anna.BefriendWith(own);
  dag.BefriendWith(own);
  data::GameData& game = DataManager::Get().gameData;
  // Stages the end of a challenge run with the given time. Each call makes a new challenge through
  // Anna, so the second result does not reuse the first one's ID. The target 126 and level 1092
  // are repeated in the local copy and must agree with what Anna sent. Everything is set before
  // LoadScene, so it is in place when the page opens.
  const auto end = [&](int seconds) {
    level::MetaGame& run = level::MetaGame::Get();
    run.IsInChallenge = true;
    run.CurrentChallenge = {.ChallengeID = anna.Challenge(own, "Anna Berg", 1092, 126),
                            .TargetTimer = 126,
                            .TargetType = "Level",
                            .TargetName = "The Case Book of Edda Voss Level 2",
                            .ChallengeDescription = "Level Challenge",
                            .ChallengerID = anna.id,
                            .ChallengerName = "Anna Berg",
                            .LevelNo = 1092,
                            .ChallengeStatus = "Pending"};
    game.CurrentLevelCategory = data::EnumLevelCategory::Tolv56;
    game.CurrentLevel = 1092;
    game.lastLevelCompletedTime = seconds;
    World::Get().LoadScene(data::UtilityData::congratulationPage);
  };
  // 125 beats the target of 126 by one, the narrowest win in whole numbers.
  end(125);
  tour.Stop("challenge_end_won", 1);
  tour.Stop("challenge_end_prize", 1.5f);
  driver.Tap("challenge_victory.collect");
  driver.Wait(5);
  tour.Stop("challenge_end_paid", 1);
  // 185 misses the target by 59.
  end(125 + 60);
  tour.Stop("challenge_end_lost", 2);
  driver.Tap("challenge_defeat.close");
  driver.Tap("challenge_result.ways.home");
  driver.ExpectScene(data::UtilityData::newMainMenuSceneName);

  // An ordinary level end: only level and time are written here, and the category and
  // IsInChallenge stay as the game has left them since the last call of end.
  game.CurrentLevel = 1091;
  game.lastLevelCompletedTime = 212;
  World::Get().LoadScene(data::UtilityData::congratulationPage);
  driver.Tap("reward.collect");
  driver.Tap("result.ways.challenge");
  driver.Expect("the friends", [&] { return driver.Find("rows.Friend Dag Aas") != nullptr; });
  tour.Stop("challenge_end_friends");
  driver.Tap("rows.Friend Dag Aas.send");
  driver.Wait(1);
  tour.Stop("challenge_end_sent");
}

}  // namespace tolv::playtest
