/*
 * Stages one player for each relation the social pages can show, then visits the profile, friends,
 * requests, search and ranks pages. The relations are set up on the host before the first page is
 * opened. Questions that would delete or remove something are answered with keep, because later
 * steps still need the account and the friends.
 */
#include "data/data_manager.h"
#include "playtest/menu_steps.h"
#include "playtest/other_player.h"
#include "playtest/tour/tour.h"
#include "social/new_player_page.h"
#include "social/user_profile_manager.h"

namespace tolv::playtest {

// The social pages, with a few other players on the host: friends, one who asks, and strangers to find.
TOLV_TOUR_LEG(Social) {
  StartAtQuietMenu(driver);
  // The same country, region and city as Anna's, while Dag shares only the country and the others
  // live abroad.
  data::RunState::Get().jsonResponseLocation = R"({"country":"Norway","regionName":"Oslo","city":"Oslo"})";
  const std::string& own = data::DataManager::Get().userData.PlayerID;
  driver.Expect("an account on the social service", [&own] { return !own.empty(); });
  const OtherPlayer anna('a', "Anna Berg", 2, 14, 9, "Norway", "Oslo", "Oslo");
  const OtherPlayer bob('b', "Bob Lindqvist", 5, 31, 12, "Sweden", "Stockholm", "Stockholm");
  const OtherPlayer cleo('c', "Cleo Marchetti", 6, 8, 3, "Italy", "Lazio", "Rome");
  const OtherPlayer dag('d', "Dag Aas", 4, 22, 7, "Norway", "Vestland", "Bergen");
  const OtherPlayer eva('e', "Eva Nováková", 3, 40, 15, "Czechia", "Prague", "Prague");
  // Anna and Dag become friends and Bob only asks, which fills the friends and requests tabs. Cleo
  // and Eva get no call at all, and so stay strangers for the search.
  anna.BefriendWith(own);
  dag.BefriendWith(own);
  bob.AskFriendship(own);
  driver.Wait(2);
  tour.Stop("social_menu");

  driver.Tap("player_chip");
  tour.Stop("social_profile");
  driver.Tap("profile.shown_name.edit");
  tour.Stop("social_profile_rename");
  driver.Tap("profile.edit_name.reject");
  driver.Tap("profile.choices.avatar_4");
  tour.Stop("social_profile_avatar");
  driver.Tap("profile.delete");
  tour.Stop("social_delete_question");
  driver.Tap("delete_question.keep");
  driver.Tap("profile.close");

  driver.Tap("player_chip.friends");
  tour.Stop("social_friends");
  driver.Tap("friends_page.rows.friend");
  tour.Stop("social_other_profile");
  driver.Tap("other.remove");
  tour.Stop("social_remove_question");
  driver.Tap("remove_question.keep");
  driver.Tap("other.close");
  driver.Tap("friends.tabs.find_tab");
  tour.Stop("social_find_players");
  driver.Tap("friends.tabs.requests_tab");
  tour.Stop("social_requests");
  // Adding by ID belongs to the friends tab, so the tour goes back there from the requests first.
  driver.Tap("friends.tabs.friends_tab");
  driver.Tap("friends_page.add_by_id");
  tour.Stop("social_add_by_id");
  // Sent with nothing typed, to picture the answer to an empty ID. The panel stays open and is
  // closed by hand.
  driver.Tap("add_by_id.send");
  tour.Stop("social_add_by_id_empty");
  driver.Tap("add_by_id.close");
  driver.Tap("friends.close");

  driver.Tap("player_chip.ranks");
  tour.Stop("social_ranks");
  driver.Tap("ranks.friends_only");
  tour.Stop("social_ranks_friends");
  driver.Tap("ranks.close");

  // The page that makes an account comes only to a player whom the game service has not signed in.
  FindByType<social::NewPlayerPage>()->CreateUserPage->Show();
  // The form is filled in for the picture and then closed without being sent.
  driver.Tap("create_user.name_field");
  driver.Type("Edda");
  tour.Stop("social_create_user");
  driver.Tap("create_user.close");
}

}  // namespace tolv::playtest
