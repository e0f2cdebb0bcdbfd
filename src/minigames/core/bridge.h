#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/records/game_records.h"
#include "engine/engine.h"
#include "minigames/core/base_earn_coin_manager.h"
#include "minigames/core/mini_game.h"

namespace tolv::minigames {

// Relays between a mini game's bridge and the meta game's earn-coins manager. It stands on the root of the template
// that the bridge makes; without a manager it falls back to a panel of its own, so that a game still runs.
class TolvEarnCoinManager : public Component {
 public:
  using MetaManager = minigames::BaseEarnCoinManager;

  static constexpr float kFallbackSeconds = 2;

  void Describe(Description& d) override;

  void InitializeEarnCoinManager();
  void AddCoinAndAnimate(int PuzzleID, float delayTime);
  void AddCoinAndAnimate(int coinValue, int PuzzleID, float delayTime);
  void AddCoinAtRuntime(int coinValue, Ref<Object> place);
  void MiniGameLevelCompleted(int level, int puzzleID);
  void OpenStorePanel(int id);
  bool ReduceCoun(int coinValue, int puzlID);
  bool reduceCoinCount(int coinValue, int puzlID);
  // The three failure panels.
  void ShowPuzzleFailurePanel(void (MetaManager::*show)());
  void LoadIntertitialAds(int level);
  void ShowBannerAds(MiniGameBannerPos pos);
  void HideBannerAds();
  void LoadCommonRewardedAd();
  void GoHome();
  void SaveMiniGameCompletedNew(int level);
  void LoadLink(const std::string& link);
  int GetStarCount();
  void AddStar(int star);

  Ref<MetaManager> BaseEarnCoinManager;  // None without the meta game.
  Ref<Object> CoinCollectPanel;          // Used only without the meta game.
  Event<> PuzzleReset, PuzzleContine, OnPuzzleNext, PuzzlePlay, PuzzlePause, GiveHintsWatchAds;

 private:
  void ShowFallbackPanel(Event<>& then);
};

// The one object in every mini-game scene through which the game reaches the meta game: its own small save record,
// the win and failure panels, stars, gold for a walkthrough, ads, the store panel and the way home. The meta game
// answers through the game's own answers (MiniGame), which the bridge calls. See docs/minigames.md.
class EarnedCoinsPuzzleManager : public Component {
 public:
  // The template of the forwarder and the meta game's manager, which comes in a frame after the bridge.
  static constexpr const char* kTemplate = "pages/minigames/earn_coin_manager";
  static constexpr const char* kResultScene = "MinigameCongratulationPage";

  void Describe(Description& d) override;

  // The record: a state number, in practice the current level, and a list of progress strings.
  int GetCurrentEarnedCoinsPuzzleState() const;
  void SaveCurrentEarnedCoinsPuzzleState(int puzzleState);
  void AddCustomStringToSaveData(const std::string& customValue);
  void RemoveCustomStringFromSaveData(const std::string& customValue);
  bool HasCustomString(const std::string& customValue) const;

  // The win panel, with the award of the game's table for the current state...
  void ShowCoinCollectEffect(float delayTime);
  // ... or with an award that the game chose.
  void ShowCoinCollectEffect(int coinValue, float delayTime);
  void Skip() { ShowCoinCollectEffect(2.0f); }
  // Stars earned during play, in the games that pay as they go.
  void GiveCoinsRuntime(int coinValue) { GiveCoinsRuntime(coinValue, {}); }
  void GiveCoinsRuntime(int coinValue, Ref<Object> place);
  void MiniGameLevelCompleted(int level, int puzzleID);
  void OpenStorePanel(int id);
  void ShowCurrentPuzzleResetPanel();
  void ShowCurrentPuzzleOutOfMovesPanel();
  void ShowCurrentPuzzleRestartPanel();
  // Takes gold for a walkthrough; false if the player has too little.
  bool reduceCoinCountOfMini(int coinValue, int PuzzleId);
  bool reduceCoinCount(int coinValue, int PuzzleId);
  void LoadIntertitialAds(int level);
  void ShowBannerAds(MiniGameBannerPos bannerPos);
  void HideBannerAds();
  void LoadCommonRewardedAd();
  void GoHome();
  void SaveMiniGameCompletedNew(int level);
  void LoadLink(const std::string& link);
  int GetStarCount();
  void AddStar(int star);
  // Stores the level's result and opens the result page.
  void onLevelComplete(int levelNumber, int timer);

  // What the meta game raises through the forwarder, handed to the game's answers.
  void PuzzleReset();
  void PuzzleContinue();
  void PuzzlePause();
  void PuzzlePlay();
  void GiveHintWatchAds();
  void onPuzzleNext();

  // The game of the scene, which makes itself known as it loads.
  void SetGame(MiniGame& game) { game_ = &game; }
  MiniGame* Game() const { return game_.Get(); }

  std::string CurrentPuzzleName;
  Ref<TolvEarnCoinManager> EarnCoinManager;  // None until the template has come in.
  data::MiniGameName minigameName = data::MiniGameName::EyesBlaster;

 protected:
  void OnLoad(Problems& problems) override;
  void OnCreate() override;

 private:
  void LoadCurrentEarnedCoinsPuzzleSaveData();
  void SaveRecord();
  Routine MakeTemplate();
  using Call = std::function<void(TolvEarnCoinManager&)>;
  // Forwards to the forwarder, which comes in a frame after the bridge: a call made before waits for it.
  void Forward(Call call);

  std::vector<Call> waiting_;
  Ref<MiniGame> game_;
  // A won level of a game that ends on the result page: after its collect, that page, with the level and the time
  // since the game came in (retries included, as the page says).
  void EndLevelIfWon();
  int wonLevel_ = 0;
  double startedAt_ = 0;
};

}  // namespace tolv::minigames
