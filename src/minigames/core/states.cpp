/*
 * Holds the fixed table of mini games and answers every question about a state number from it. The
 * finders search the table by one column each, by state, record, hub id or download scene, and the
 * yes-or-no questions go through the finder by state and read a flag of the row. Scene and pack
 * names are built from the number, and a scene name can be turned back into its state. Both hubs'
 * lists are made from the same rows, sorted by a different column. The table is constant and lives
 * as long as the program, so the row pointers handed out may be kept.
 */
#include "minigames/core/states.h"

#include <algorithm>
#include <array>
#include <charconv>

#include <fmt/format.h>

namespace tolv::minigames {
namespace {

// Shared by SceneOfState, which puts the number after it, and StateOfScene, which takes it off
// again, so the two stay each other's reverse. State 4 has the scene "Tolv_EarnedCoins_P4".
constexpr std::string_view kScenePrefix = "Tolv_EarnedCoins_P";

// The games of the older hub alone have places in the menu's hub after the others (14-17), so that both list every
// game there is.
constexpr std::array kStates{
    MiniGameState{.state = 1,
                  .hubIndex = 1,
                  .name = "memory",
                  .entry = "memory_easy",
                  .picture = "pages/minigames/art/banner_memory",
                  .title = "Mini_Name_MemoryEasy",
                  .about = "Mini_About_Levels",
                  .hubPlace = 1,
                  .olderHubPlace = 1,
                  .hubName = "EasyMemoryGame",
                  .olderHubName = "EasyMemoryGame",
                  .record = "EasyMemoryGame",
                  .answers = Answer::kContinue,
                  .levelList = data::MiniGameName::CardFlipEasy},
    MiniGameState{.state = 2,
                  .hubIndex = 2,
                  .name = "falling",
                  .entry = "falling",
                  .picture = "pages/minigames/art/banner_falling",
                  .title = "Mini_Name_Falling",
                  .about = "Mini_About_Levels",
                  .hubPlace = 2,
                  .olderHubPlace = 2,
                  .hubName = "FruitGame",
                  .olderHubName = "FruitGame",
                  .inMinigame = true,
                  .backdrop = "pages/minigames/art/falling_orchard",
                  .record = "FruitGame",
                  .answers = Answer::kContinue | Answer::kReset | Answer::kHints,
                  .levelList = data::MiniGameName::FruitBox,
                  .endsOnResultPage = true},
    MiniGameState{.state = 3,
                  .hubIndex = 3,
                  .name = "gates",
                  .entry = "gates",
                  .picture = "pages/minigames/art/banner_gates",
                  .title = "Mini_Name_Gates",
                  .about = "Mini_About_Levels",
                  .hubPlace = 3,
                  .olderHubPlace = 3,
                  .hubName = "GearGame",
                  .olderHubName = "GearGame",
                  .backdrop = "pages/minigames/art/gates_board",
                  .record = "GearGame",
                  .answers = Answer::kContinue | Answer::kReset,
                  .levelList = data::MiniGameName::BallGear,
                  .failedWhy = "Mini_FailedGates"},
    MiniGameState{.state = 4,
                  .hubIndex = 16,
                  .name = "bubbles",
                  .entry = "bubbles",
                  .picture = "pages/minigames/art/banner_bubbles",
                  .title = "Mini_Name_BubbleLevels",
                  .about = "Mini_About_Levels",
                  .hubPlace = 10,
                  .olderHubPlace = 7,
                  .hubName = "BallShooterGame",
                  .olderHubName = "BallShooterGame",
                  .backdrop = "pages/minigames/art/bubble_tent",
                  .record = "BallShooterGame",
                  .answers = Answer::kContinue | Answer::kReset,
                  .endsOnResultPage = true,
                  .failedWhy = "Mini_FailedBubbles"},
    MiniGameState{.state = 5,
                  .hubIndex = 4,
                  .name = "memory-hard",
                  .entry = "memory_hard",
                  .picture = "pages/minigames/art/banner_memory",
                  .title = "Mini_Name_MemoryHard",
                  .about = "Mini_About_Levels",
                  .hubPlace = 4,
                  .olderHubPlace = 4,
                  .hubName = "HardMemoryGame",
                  .olderHubName = "HardMemoryGame",
                  .record = "HardMemoryGame",
                  .answers = Answer::kContinue,
                  .levelList = data::MiniGameName::CardFlipHard},
    MiniGameState{.state = 6,
                  .hubIndex = 14,
                  .name = "flap",
                  .entry = "flap",
                  .picture = "pages/minigames/art/banner_flap",
                  .title = "Mini_Name_Flap",
                  .about = "Mini_About_Flap",
                  .hubPlace = 8,
                  .olderHubPlace = 5,
                  .hubName = "Flap Runner",
                  .olderHubName = "Flap Runner",
                  .backdrop = "pages/minigames/art/flap_sky",
                  .record = "FlapRunner",
                  .answers = Answer::kReset,
                  .paysAsPlayed = true},
    MiniGameState{.state = 8,
                  .hubIndex = 17,
                  .name = "bubbles-endless",
                  .entry = "bubbles_endless",
                  .picture = "pages/minigames/art/banner_bubbles_endless",
                  .title = "Mini_Name_BubbleEndless",
                  .about = "Mini_About_Bubbles",
                  .hubPlace = 11,
                  .olderHubPlace = 8,
                  .hubName = "Ball Shooter",
                  .olderHubName = "Ball Shooter",
                  .backdrop = "pages/minigames/art/bubble_night",
                  .record = "BallShooterEndless",
                  .answers = Answer::kReset | Answer::kPlay,
                  .paysAsPlayed = true},
    MiniGameState{.state = 9,
                  .hubIndex = 15,
                  .name = "hex",
                  .entry = "hex",
                  .picture = "pages/minigames/art/banner_hex",
                  .title = "Mini_Name_Hex",
                  .about = "Mini_About_Hex",
                  .hubPlace = 9,
                  .olderHubPlace = 6,
                  .hubName = "8TH",
                  .olderHubName = "8TH",
                  .backdrop = "pages/minigames/art/hex_workshop",
                  .record = "HexMerge",
                  .answers = Answer::kReset,
                  .paysAsPlayed = true},
    MiniGameState{.state = 10,
                  .hubIndex = 5,
                  .name = "hexa",
                  .entry = "hexa",
                  .picture = "pages/minigames/art/banner_hexa",
                  .title = "Mini_Name_Hexa",
                  .about = "Mini_About_Levels",
                  .hubPlace = 5,
                  .olderHubPlace = 9,
                  .hubName = "Hexa_Puzzle",
                  .olderHubName = "Hexa Puzzle",
                  .inMinigame = true,
                  .backdrop = "pages/minigames/art/hexa_studio",
                  .record = "Hexa_Puzzle",
                  .answers = Answer::kContinue | Answer::kHints,
                  .ownMenu = true},
    MiniGameState{.state = 11,
                  .hubIndex = 6,
                  .name = "slide",
                  .entry = "slide",
                  .picture = "pages/minigames/art/banner_slide",
                  .title = "Mini_Name_Slide",
                  .about = "Mini_About_Levels",
                  .hubPlace = 6,
                  .olderHubPlace = 10,
                  .hubName = "Box_Slide",
                  .olderHubName = "Box Slide",
                  .inMinigame = true,
                  .backdrop = "pages/minigames/art/slide_garden",
                  .record = "Box_Slide",
                  .answers = Answer::kNext | Answer::kHints,
                  .endsOnResultPage = true,
                  .paysAsPlayed = true},
    MiniGameState{.state = 12,
                  .hubIndex = 7,
                  .name = "boxes",
                  .entry = "boxes",
                  .picture = "pages/minigames/art/banner_boxes",
                  .title = "Mini_Name_Boxes",
                  .about = "Mini_About_Levels",
                  .hubPlace = 7,
                  .olderHubPlace = 11,
                  .hubName = "Monster_Plaster",
                  .olderHubName = "Monster Plaster",
                  .backdrop = "pages/minigames/art/box_warehouse",
                  .record = "Monster_Plaster",
                  .answers = Answer::kReset,
                  .endsOnResultPage = true},
    MiniGameState{.state = 13,
                  .hubIndex = 8,
                  .hubName = "Screw_Game",
                  .downloadScene = "EarnedCoins_P13_Init",
                  .inMinigame = true},
    MiniGameState{
        .state = 14, .hubIndex = 9, .hubName = "Dot_Game", .downloadScene = "Tolv_EarnedCoins_P14", .inMinigame = true},
    MiniGameState{.state = 15,
                  .hubIndex = 11,
                  .name = "tiles",
                  .entry = "tiles",
                  .picture = "pages/minigames/art/banner_tiles",
                  .title = "Mini_Name_Tiles",
                  .about = "Mini_About_Tiles",
                  .hubPlace = 12,
                  .olderHubPlace = 12,
                  .hubName = "Tile_Match_Game",
                  .olderHubName = "Tile_Match_Game",
                  .downloadScene = "Tolv_EarnedCoins_P15_Init",
                  .inMinigame = true,
                  .backdrop = "pages/minigames/art/tiles_room",
                  .record = "TileMatch",
                  .answers = Answer::kContinue,
                  .packMegabytes = 0.1f},
    MiniGameState{.state = 16,
                  .hubIndex = 10,
                  .hubName = "Bubble_Shooter",
                  .downloadScene = "Tolv_EarnedCoins_P16_main",
                  .inMinigame = true},
    MiniGameState{.state = 17,
                  .hubIndex = 12,
                  .hubName = "Tap_to_Blast",
                  .downloadScene = "Tolv_EarnedCoins_P17_Loader",
                  .inMinigame = true},
    MiniGameState{.state = 19,
                  .hubIndex = 13,
                  .hubName = "Bus_Traffic",
                  .downloadScene = "Tolv_EarnedCoins_P19_Init",
                  .inMinigame = true},
};

}  // namespace

// A view of the table itself, not a copy. The numbers have gaps, as 7 and 18 have no row, so a
// row's position is not its state: the row at index 6 is state 8.
std::span<const MiniGameState> AllStates() { return kStates; }

// Searches by value rather than indexing, because of the gaps in the numbers. A caller must expect
// null for 0, 7, 18 or any other number without a row; the questions further down turn that null
// into false.
const MiniGameState* FindState(int state) {
  const auto* found = std::ranges::find(kStates, state, &MiniGameState::state);
  return found == kStates.end() ? nullptr : found;
}

const MiniGameState* FindRecord(std::string_view record) {
  // Rows such as 13 and 14 leave their record empty, so without this test an empty name would find
  // state 13, the first of them, instead of no game.
  if (record.empty()) return nullptr;
  const auto* found = std::ranges::find(kStates, record, &MiniGameState::record);
  return found == kStates.end() ? nullptr : found;
}

// The hub's id is not the state: id 4 is state 5, and state 4 has id 16. A choice kept in the game
// record has to pass through here before it is used as a state.
const MiniGameState* FindHubEntry(int hubIndex) {
  // 0 is the field's default, so a row added without a hub id can't be taken for the answer to
  // "nothing chosen".
  if (hubIndex <= 0) return nullptr;
  const auto* found = std::ranges::find(kStates, hubIndex, &MiniGameState::hubIndex);
  return found == kStates.end() ? nullptr : found;
}

// Does not look in the table, so a number without a row gets a name too. For a downloaded game the
// scene is in the row's `downloadScene`, which may differ: state 15 would give
// "Tolv_EarnedCoins_P15" here, while its row says "Tolv_EarnedCoins_P15_Init".
std::string SceneOfState(int state) { return fmt::format("{}{}", kScenePrefix, state); }

// State 15 gives "earnedcoins_p15". The name is also that of a file, so changing the format would
// part the game from packs already stored under it.
std::string PackOfState(int state) { return fmt::format("earnedcoins_p{}", state); }

// Takes the prefix off, reads the rest as a number and accepts it only if a row has that state.
// "Tolv_EarnedCoins_P12" gives 12, "Tolv_EarnedCoins_P7" gives 0 for want of a row, and a name
// without the prefix gives 0 at once.
int StateOfScene(std::string_view scene) {
  if (!scene.starts_with(kScenePrefix)) return 0;
  // `scene` is the function's own view, so shortening it leaves the caller's text as it was.
  scene.remove_prefix(kScenePrefix.size());
  int state = 0;
  const auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), state);
  // Three things must hold: digits were read and fit an int, nothing follows them, and the state
  // exists. The middle one turns away "Tolv_EarnedCoins_P15_Init", where reading stops at the
  // underscore with 15 already in `state`. An empty rest fails on the first.
  return error == std::errc() && end == scene.data() + scene.size() && FindState(state) ? state : 0;
}

int StateOfDownloadScene(std::string_view scene) {
  // Built-in games leave `downloadScene` empty, so an empty name would otherwise find state 1.
  if (scene.empty()) return 0;
  // The whole name is compared, since the download scenes follow no common pattern:
  // "EarnedCoins_P13_Init" lacks the usual prefix, and others end in "_main" or "_Loader".
  const auto* found = std::ranges::find(kStates, scene, &MiniGameState::downloadScene);
  return found == kStates.end() ? 0 : found->state;
}

namespace {

// Takes the column to sort by as a pointer to member, so one function serves both hubs. The result
// is a new list of pointers into the table; the table's own order stays by state.
std::vector<const MiniGameState*> Placed(int MiniGameState::*place) {
  std::vector<const MiniGameState*> rows;
  for (const MiniGameState& row : kStates) {
    // Place 0 means that the hub does not offer the game, which leaves out 13, 14, 16, 17 and 19
    // in both hubs.
    if (row.*place > 0) rows.push_back(&row);
  }
  // This sort does not keep equal places in table order, so within one hub each place should be
  // given once.
  std::ranges::sort(rows, {}, [place](const MiniGameState* row) { return row->*place; });
  return rows;
}

}  // namespace

// By the places in the table this gives the states 1, 2, 3, 5, 10, 11, 12, 6, 9, 4, 8, 15.
std::vector<const MiniGameState*> HubGames() { return Placed(&MiniGameState::hubPlace); }

// The same twelve games in another order: 1, 2, 3, 5, 6, 9, 4, 8, 10, 11, 12, 15. An index into
// one hub's list therefore does not fit the other's.
std::vector<const MiniGameState*> OlderHubGames() { return Placed(&MiniGameState::olderHubPlace); }

// True for 6, 8, 9 and 11, and false for a number without a row.
bool IsInGiveCoinsRuntime(int state) {
  const MiniGameState* row = FindState(state);
  return row && row->paysAsPlayed;
}

bool HasLevelList(data::MiniGameName game) {
  // `levelList` is optional, and an empty one equals no game, so rows without a list need no test
  // of their own. States 1, 2, 3 and 5 name one.
  return std::ranges::any_of(kStates, [game](const MiniGameState& row) { return row.levelList == game; });
}

// True for 2, 4, 11 and 12. It is a flag apart from ResultPageFollowsWin: state 11 has it, yet
// pays as it is played, so the other function says false for it.
bool EndsOnResultPage(int state) {
  const MiniGameState* row = FindState(state);
  return row && row->endsOnResultPage;
}

bool ResultPageFollowsWin(int state) {
  const MiniGameState* row = FindState(state);
  // A game that pays during play has no win to collect (6, 8, 9, 11), and one with its own menu
  // goes back there (10). All other rows give true, the downloaded ones included, as they leave
  // both flags at false.
  return row && !row->paysAsPlayed && !row->ownMenu;
}

}  // namespace tolv::minigames
