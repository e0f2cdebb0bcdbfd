/*
 * Two scripted friends send gifts, an ask and a push to the tour's own account, and the driver
 * answers them through the gifts page. The amounts are chosen so that one gift can be paid and
 * later ones are refused. The last part credits two referrals on the host and restarts the app to
 * collect the reward, so it has to find its way from the menu again.
 */
#include "data/data_manager.h"
#include "platform/device/device.h"
#include "platform/online/social_service.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "playtest/other_player.h"
#include "playtest/tour/tour.h"

namespace tolv::playtest {

// Gifts between friends, with two friends on the host who give and ask, and the banners of what arrives.
TOLV_TOUR_LEG(FriendGifts) {
  StartAtQuietMenu(driver);
  // A reference and not a copy, so the check below reads the current ID each time it is called.
  const std::string& own = data::DataManager::Get().userData.PlayerID;
  driver.Expect("an account on the social service", [&own] { return !own.empty(); });
  // 40 covers the 30 that Anna asks for, but not the 50 typed further down, which is meant to be
  // too much. Keep the three amounts in this relation.
  data::DataManager::Get().gameData.GoldCoinCount = 40;
  const OtherPlayer anna('a', "Anna Berg", 2, 14, 9, "Norway", "Oslo", "Oslo");
  const OtherPlayer dag('d', "Dag Aas", 4, 22, 7, "Norway", "Vestland", "Bergen");
  anna.BefriendWith(own);
  dag.BefriendWith(own);
  anna.Give(own, 25, "Gold Coin");
  dag.Give(own, 2, "Key");
  anna.AskFor(own, 30, "Gold Coin");
  driver.Wait(2);
  tour.Stop("gifts_menu");

  driver.Tap("player_chip.gifts");
  driver.Expect("the gifts", [&] { return driver.Find("claim_page.rows.gift_row") != nullptr; });
  tour.Stop("gifts_received");
  driver.Tap("gifts_page.tabs.asks_tab");
  driver.Expect("the ask", [&] { return driver.Find("asks_page.rows.ask_row") != nullptr; });
  tour.Stop("gifts_asked");
  driver.Tap("asks_page.rows.ask_row.give");
  tour.Stop("gifts_answer");
  driver.Tap("value_panel.give");
  tour.Stop("gifts_answered", 0.4f);
  driver.Tap("gifts_page.tabs.friends_tab");
  driver.Expect("the friends", [&] { return driver.Find("friends_page.rows.friend_row") != nullptr; });
  tour.Stop("gifts_friends");
  driver.Tap("friends_page.rows.friend_row.give");
  driver.Tap("value_panel.amount");
  driver.Type("50");
  driver.Tap("value_panel.give");
  tour.Stop("gifts_too_much_gold", 0.4f);
  driver.Tap("value_panel.close");
  driver.Tap("friends_page.rows.friend_row.ask");
  driver.Tap("value_panel.key.button");
  driver.Tap("value_panel.more");
  tour.Stop("gifts_ask_keys");
  driver.Tap("value_panel.amount");
  // An amount far too large on purpose, to bring up the refusal; the panel is then closed without
  // a valid ask.
  driver.Type("99999");
  driver.Tap("value_panel.ask");
  tour.Stop("gifts_too_much_asked", 0.4f);
  driver.Tap("value_panel.close");

  // A push arrives as a banner.
  const std::string token = anna.Post(platform::DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", own}});
  // The push is addressed by token and not by player ID, so the answer to the post above is needed
  // first.
  anna.Post(platform::DatabaseLink::URLGetPushManagerLink,
            {{"TokenID", token}, {"Body", "A gift"}, {"Type", "Donate"}});
  driver.Wait(2);
  tour.Stop("gifts_push_banner", 0.5f);

  driver.Tap("gifts_page.invite");
  tour.Stop("invite");
  driver.Tap("invite_page.invite_link");
  tour.Stop("invite_copied", 0.3f);
  driver.Tap("invite_page.close");
  driver.Tap("gifts_page.close");

  // Two new players came with the link; the gold is collected at the next start.
  const std::string device = platform::Platform::Get().GetDevice().UniqueId();
  // Both posts name this device as the referrer, and have to reach the host before the restart,
  // when the reward is looked up.
  for (const OtherPlayer* newcomer : {&anna, &dag}) newcomer->Post("/referrals/credit", {{"referrer", device}});
  driver.Restart();
  StartAtQuietMenu(driver);
  driver.Wait(8);
  // The gifts page may or may not open by itself after the start. Find only looks, so the wait
  // above gives the page time to appear. With no page the loop does nothing, and the limit of
  // three keeps it from running on if the page keeps coming back.
  for (int page = 0; page < 3 && driver.Find("gifts_page.close"); ++page) driver.Tap("gifts_page.close");
  driver.Tap("player_chip.friends");
  driver.Tap("friends_page.invite");
  driver.Expect("the reward", [&] { return driver.Find("invite_reward.collect") != nullptr; });
  tour.Stop("invite_reward");
  driver.Tap("invite_reward.collect");
  driver.Wait(3);
  driver.Tap("invite_page.close");
  driver.Tap("friends.close");
}

}  // namespace tolv::playtest
