#pragma once

#include <filesystem>
#include <string>

#include "data/data_manager.h"
#include "engine/core/value.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"
#include "playtest/menu_steps.h"

namespace tolv::playtest {

// A fresh folder for the data of a player or of a host.
inline std::filesystem::path FreshFolder(const std::string& name) {
  const std::filesystem::path folder = TemporaryPath(name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The game of one installation at its menu, with its account, and nothing in the way.
inline void OpenSocialMenu(Driver& driver) {
  data::GameData& game = data::DataManager::Get().gameData;
  game.StartingWelcomeBonusClaimed = true;
  game.DailyGiftOffer.completed = true;
  StartAtMenu(driver);
  driver.Expect("an account on the social service", [] { return !data::DataManager::Get().userData.PlayerID.empty(); });
  driver.Wait(2);
  // A friendship made while the game was away opens the friends at start.
  if (driver.Find("friends.close")) driver.Tap("friends.close");
}

// The code of this player's friend link, from the host, as the invite page asks for it: whoever has it may befriend
// the player.
inline std::string FriendLinkCode(Driver& driver) {
  const auto reply = platform::Platform::Get().GetWeb().Post(
      "/friends/link", {{"PlayerID", data::DataManager::Get().userData.PlayerID}});
  driver.Expect("the link's code", [&] { return reply.IsDone(); });
  return engine::Value::ParseJson(reply.Result().body).value_or(engine::Value())["code"].Text();
}

// From the menu, asks the player with the given id to be a friend, by the friends page's add-by-id.
inline void AskToBefriend(Driver& driver, const std::string& id) {
  driver.Tap("player_chip.friends");
  driver.Tap("friends_page.add_by_id");
  driver.Tap("add_by_id.id_field");
  driver.Type(id);
  driver.Tap("add_by_id.send");
  driver.Expect("the request confirmed", [&] { return driver.Shows("Friend request sent"); });
}

// The one friend request that waits, accepted on the page that it opens at the menu's start, and the friend it makes.
inline void AcceptTheRequest(Driver& driver) {
  driver.Expect("the requests page", [&] { return driver.Find("requests_page.rows.request.accept") != nullptr; });
  driver.Tap("requests_page.rows.request.accept");
  driver.Expect("the request answered", [&] { return driver.Shows("No friend requests."); });
  driver.Tap("friends.tabs.friends_tab");
  driver.Tap("friends_page.refresh");
  driver.Expect("one friend", [&] { return driver.Shows("(1)"); });
}

}  // namespace tolv::playtest
