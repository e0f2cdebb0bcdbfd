#include "playtest/minigames.h"

#include "data/data_manager.h"
#include "minigames/core/bridge.h"
#include "minigames/core/states.h"
#include "minigames/memory_pairs/memory_pairs.h"
#include "playtest/menu_steps.h"

namespace tolv::playtest {
namespace {

using minigames::MemoryPairs;

// A game, and how a player reaches it: an entry of the menu's hub, or a button of the older hub.
struct Reach {
  std::string_view name;
  int state;
  std::string_view hubEntry;    // In the menu's hub; empty for one that only the older hub has.
  std::string_view olderEntry;  // In the older hub.
};

constexpr Reach kGames[] = {
    {"memory", 1, "list.memory_easy", "grid.memory_easy"},
    {"memory-hard", 5, "list.memory_hard", "grid.memory_hard"},
};

const Reach& Find(std::string_view name) {
  for (const Reach& game : kGames) {
    if (game.name == name) return game;
  }
  throw Failure(fmt::format("there is no mini game '{}'", name));
}

// The memory game: each pair's two cards, read off the board as a player would remember them.
int WinMemory(Driver& driver, const std::filesystem::path& shots) {
  int taps = 0;
  MemoryPairs* game = FindByType<MemoryPairs>();
  if (!game) driver.Fail("the memory game is not there");
  const minigames::PairsRules& rules = game->Rules();
  for (int id = 1; 2 * (id - 1) < rules.CardCount(); ++id) {
    for (int card = 0; card < rules.CardCount(); ++card) {
      if (rules.PairOf(card) != id) continue;
      driver.Tap(fmt::format("card{}", card + 1));
      ++taps;
      driver.Wait(0.5f);
    }
    if (id == 1 && !shots.empty()) driver.Shot(shots / "memory_pair.png");
  }
  return taps;
}

int LoseMemory(Driver& driver) {
  MemoryPairs* game = FindByType<MemoryPairs>();
  const minigames::PairsRules& rules = game->Rules();
  int other = 1;
  while (rules.PairOf(other) == rules.PairOf(0)) ++other;
  driver.Tap("card1");
  driver.Wait(0.5f);
  driver.Tap(fmt::format("card{}", other + 1));
  driver.Wait(1.5f);
  if (rules.OpenCount() != 0) driver.Fail("a wrong pair stays open");
  return 2;
}

}  // namespace

std::vector<std::string> MiniGameNames() {
  std::vector<std::string> names;
  for (const Reach& game : kGames) names.emplace_back(game.name);
  return names;
}

bool InMiniGame(std::string_view name) { return World::Get().IsSceneLoaded(minigames::SceneOfState(Find(name).state)); }

void EnterMiniGame(Driver& driver, std::string_view name) {
  const Reach& game = Find(name);
  driver.Tap("mini_games");
  driver.Wait(0.5f);
  if (game.hubEntry.empty()) {
    driver.Tap("all_games");
    driver.Wait(0.5f);
    driver.Tap(game.olderEntry);
  } else {
    driver.Tap(game.hubEntry);
    driver.Wait(0.3f);
    driver.Tap("stage.play");
  }
  driver.Expect("the mini game", [&] { return InMiniGame(name); });
  driver.Wait(1);  // The bridge's template comes a frame late, and the cards deal.
}

int PlayMiniGame(Driver& driver, std::string_view name, bool lose, const std::filesystem::path& shots) {
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, name);
  if (!shots.empty()) driver.Shot(shots / fmt::format("{}.png", name));
  const data::GameData& game = data::DataManager::Get().gameData;
  if (lose) return LoseMemory(driver);

  const int stars = game.TotalStarCount;
  const int gold = game.GoldCoinCount;
  int taps = WinMemory(driver, shots);
  driver.Reach("win.collect");
  if (!shots.empty()) driver.Shot(shots / fmt::format("{}_win.png", name));
  driver.Tap("win.collect");
  ++taps;
  driver.ExpectScene(minigames::EarnedCoinsPuzzleManager::kResultScene);
  driver.Wait(2);
  if (!shots.empty()) driver.Shot(shots / fmt::format("{}_result.png", name));
  if (game.TotalStarCount <= stars || game.GoldCoinCount != gold) {
    driver.Fail(
        fmt::format("the award paid {} stars and {} gold", game.TotalStarCount - stars, game.GoldCoinCount - gold));
  }
  driver.Note(fmt::format("{} stars", game.TotalStarCount - stars));
  return taps;
}

}  // namespace tolv::playtest
