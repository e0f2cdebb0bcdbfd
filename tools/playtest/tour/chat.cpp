/*
 * Two scripted friends write to the tour's own account while the driver walks through the chat and
 * takes pictures. The friendships are made first, then come messages sent with the chat closed,
 * and later one that arrives while a conversation is open. The chat page stays open from the first
 * conversation to the last step.
 */
#include "data/data_manager.h"
#include "playtest/menu_steps.h"
#include "playtest/other_player.h"
#include "playtest/tour/tour.h"

namespace tolv::playtest {

// The chat page over the menu, with two friends who write.
TOLV_TOUR_LEG(Chat) {
  StartAtQuietMenu(driver);
  const std::string own = data::DataManager::Get().userData.PlayerID;
  driver.Expect("an account on the social service", [&own] { return !own.empty(); });
  const OtherPlayer anna('a', "Anna Berg", 2, 14, 9, "Norway", "Oslo", "Oslo");
  const OtherPlayer dag('d', "Dag Aas", 4, 22, 7, "Norway", "Vestland", "Bergen");
  anna.BefriendWith(own);
  dag.BefriendWith(own);
  driver.Tap("player_chip.friends");
  driver.Tap("friends_page.refresh");
  driver.Wait(1);
  driver.Tap("friends.close");
  // Both messages go out before the chat is opened, so that they are still unread when the badge
  // is pictured.
  anna.Say(own, "Did you find the watchmaker's key?");
  anna.Say(own, "It was behind the clock face for me.");
  driver.Wait(3);
  tour.Stop("chat_badge");

  driver.Tap("player_chip.chat");
  driver.Expect("the chat", [&] { return driver.Find("chat.conversation.input") != nullptr; });
  driver.Wait(1);
  tour.Stop("chat_page");
  driver.Tap("chat.conversation.input");
  driver.Type("Thanks! I had not looked there.");
  driver.Tap("chat.conversation.send");
  driver.Wait(2);
  dag.Say(own, "Race you on the next case?");
  driver.Wait(3);
  tour.Stop("chat_conversation");
  driver.Tap("header.delete_mode");
  driver.Wait(0.6f);
  tour.Stop("chat_delete_mode");
  // Delete mode is left again before the search, which works on the list of partners.
  driver.Tap("delete_area.done");
  driver.Wait(0.5f);
  driver.Tap("chat.partners.tabs.all");
  driver.Tap("chat.partners.search");
  driver.Type("dag");
  driver.Wait(0.5f);
  tour.Stop("chat_search");
  driver.Tap("chat.close");
}

}  // namespace tolv::playtest
