#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/game_records.h"
#include "minigames/core/mini_game.h"

namespace tolv::minigames {

// One row of the table that says which mini game a state number is. The state number is all that the game's scene,
// its bridge and the earn-coins manager know of which game runs. Adding a game is adding its row (and its folder):
// the hubs, the result page, the level list and the checks of its scene read it from here.
struct MiniGameState {
  int state = 0;
  int hubIndex = 0;  // Its id in the menu's hub, which the game record keeps as the hub's choice.
  // How it is listed: the short name that names it in words (the playtest driver's commands), the name of its button
  // in both hubs, its banner and name, and what kind of game it is, said under the name when it is chosen.
  std::string_view name;
  std::string_view entry;
  std::string_view picture;
  std::string_view title;
  std::string_view about;
  int hubPlace = 0;                // Its place in the menu's hub, from 1; 0 for a game the hub does not offer.
  int olderHubPlace = 0;           // The same in the older hub.
  std::string_view hubName;        // For analytics, from the menu's hub.
  std::string_view olderHubName;   // The same, from the older hub.
  std::string_view downloadScene;  // The scene in its pack, for a game that is downloaded; empty for one built in.
  bool inMinigame = false;         // The menu's hub marks the game as one with a loading of its own.
  std::string_view backdrop = "pages/minigames/art/card_table";  // Behind its result page: the game's own room.
  std::string_view record;  // Its bridge's CurrentPuzzleName, the name of its save record: never changed.
  unsigned answers = 0;     // What its game must answer (see MiniGame): its scene is refused without them.
  // The game whose results its level list shows, for a game that has one (in the hub and on the result page).
  std::optional<data::MiniGameName> levelList;
  // A game with levels that does not end a level itself: the bridge does, on the result page, once the win's stars
  // are collected, so that every game with levels ends alike.
  bool endsOnResultPage = false;
  bool paysAsPlayed = false;   // Stars come during play, a star at a time, rather than for a win.
  bool ownMenu = false;        // A won level goes back to a menu of the game's own, not on to the result page.
  std::string_view failedWhy;  // What fails a try, on the reset panel; empty for a game that shows none.
  float packMegabytes = 0;     // A downloaded game's pack, as the question before its download says.
};

// Every row, in the order of their states.
std::span<const MiniGameState> AllStates();
// The rows of the games a hub offers, in its order.
std::vector<const MiniGameState*> HubGames();
std::vector<const MiniGameState*> OlderHubGames();

// Null for a state that is no game.
const MiniGameState* FindState(int state);
// The row of the game whose bridge keeps this record, or null.
const MiniGameState* FindRecord(std::string_view record);
const MiniGameState* FindHubEntry(int hubIndex);
inline bool IsDownloadable(int state) { return state > 12; }
bool EndsOnResultPage(int state);
// Whether the result page follows the win panel, once its stars are collected.
bool ResultPageFollowsWin(int state);
// Some game of the table shows this one's results in a level list.
bool HasLevelList(data::MiniGameName game);
// The scene of a built-in game.
std::string SceneOfState(int state);
// The name of a downloadable game's pack, which is also its file in the data folder's "CustomGames".
std::string PackOfState(int state);
// The state whose built-in scene this is, or 0.
int StateOfScene(std::string_view scene);
// The downloadable state whose pack holds this scene, or 0.
int StateOfDownloadScene(std::string_view scene);

// The states that pay coins while being played.
bool IsInGiveCoinsRuntime(int state);

}  // namespace tolv::minigames
