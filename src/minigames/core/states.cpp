#include "minigames/core/states.h"

#include <algorithm>
#include <array>
#include <charconv>

#include <fmt/format.h>

namespace tolv::minigames {
namespace {

constexpr std::string_view kScenePrefix = "Tolv_EarnedCoins_P";

// The games of the older hub alone have places in the menu's hub after the others (14-17), so that both list every
// game there is.
constexpr std::array kStates{
    MiniGameState{1, 1, "EasyMemoryGame", "EasyMemoryGame", "", false, "pages/minigames/art/card_table",
                  "EasyMemoryGame", Answer::kContinue},
    MiniGameState{2, 2, "FruitGame", "FruitGame", "", true, "pages/minigames/art/falling_orchard", "FruitGame",
                  Answer::kContinue | Answer::kReset | Answer::kHints},
    MiniGameState{3, 3, "GearGame", "GearGame", "", false, "pages/minigames/art/gates_board", "GearGame",
                  Answer::kContinue | Answer::kReset},
    MiniGameState{4, 16, "BallShooterGame", "BallShooterGame", "", false, "pages/minigames/art/bubble_tent",
                  "BallShooterGame", Answer::kContinue | Answer::kReset},
    MiniGameState{5, 4, "HardMemoryGame", "HardMemoryGame", "", false, "pages/minigames/art/card_table",
                  "HardMemoryGame", Answer::kContinue},
    MiniGameState{6, 14, "Flap Runner", "Flap Runner", "", false, "pages/minigames/art/flap_sky", "FlapRunner",
                  Answer::kReset},
    MiniGameState{8, 17, "Ball Shooter", "Ball Shooter", "", false, "pages/minigames/art/bubble_night",
                  "BallShooterEndless", Answer::kReset | Answer::kPlay},
    MiniGameState{9, 15, "8TH", "8TH", "", false, "pages/minigames/art/hex_workshop", "HexMerge", Answer::kReset},
    MiniGameState{10, 5, "Hexa_Puzzle", "Hexa Puzzle", "", true, "pages/minigames/art/hexa_studio", "Hexa_Puzzle",
                  Answer::kContinue | Answer::kHints},
    MiniGameState{11, 6, "Box_Slide", "Box Slide", "", true, "pages/minigames/art/slide_garden", "Box_Slide",
                  Answer::kNext | Answer::kHints},
    MiniGameState{12, 7, "Monster_Plaster", "Monster Plaster", "", false, "pages/minigames/art/box_warehouse",
                  "Monster_Plaster", Answer::kReset},
    MiniGameState{13, 8, "Screw_Game", "", "EarnedCoins_P13_Init", true},
    MiniGameState{14, 9, "Dot_Game", "", "Tolv_EarnedCoins_P14", true},
    MiniGameState{15, 11, "Tile_Match_Game", "Tile_Match_Game", "Tolv_EarnedCoins_P15_Init", true,
                  "pages/minigames/art/card_table", "TileMatch", Answer::kContinue},
    MiniGameState{16, 10, "Bubble_Shooter", "", "Tolv_EarnedCoins_P16_main", true},
    MiniGameState{17, 12, "Tap_to_Blast", "", "Tolv_EarnedCoins_P17_Loader", true},
    MiniGameState{19, 13, "Bus_Traffic", "", "Tolv_EarnedCoins_P19_Init", true},
};

}  // namespace

const MiniGameState* FindState(int state) {
  const auto* found = std::ranges::find(kStates, state, &MiniGameState::state);
  return found == kStates.end() ? nullptr : found;
}

const MiniGameState* FindRecord(std::string_view record) {
  if (record.empty()) return nullptr;
  const auto* found = std::ranges::find(kStates, record, &MiniGameState::record);
  return found == kStates.end() ? nullptr : found;
}

const MiniGameState* FindHubEntry(int hubIndex) {
  if (hubIndex <= 0) return nullptr;
  const auto* found = std::ranges::find(kStates, hubIndex, &MiniGameState::hubIndex);
  return found == kStates.end() ? nullptr : found;
}

std::string SceneOfState(int state) { return fmt::format("{}{}", kScenePrefix, state); }

std::string PackOfState(int state) { return fmt::format("earnedcoins_p{}", state); }

int StateOfScene(std::string_view scene) {
  if (!scene.starts_with(kScenePrefix)) return 0;
  scene.remove_prefix(kScenePrefix.size());
  int state = 0;
  const auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), state);
  return error == std::errc() && end == scene.data() + scene.size() && FindState(state) ? state : 0;
}

int StateOfDownloadScene(std::string_view scene) {
  if (scene.empty()) return 0;
  const auto* found = std::ranges::find(kStates, scene, &MiniGameState::downloadScene);
  return found == kStates.end() ? 0 : found->state;
}

bool IsInGiveCoinsRuntime(int state) { return state == 11 || state == 6 || state == 8 || state == 9; }

}  // namespace tolv::minigames
