#pragma once

#include <string>

#include "engine/engine.h"

namespace tolv::minigames {

enum class MiniGameBannerPos { Top, Bottom };
TOLV_ENUM_WORDS(MiniGameBannerPos, "top bottom")

// The meta game's side of a mini-game scene, as the scene's forwarder sees it. EarnCoinManager fills it in.
class BaseEarnCoinManager : public Component {
 public:
  virtual void InitialzeManager() = 0;
  virtual void OpenHomePage() = 0;
  // The win panel, with the award of the current game's table.
  virtual void AddCoinAndAnimate(int PuzzleID, float delayTime) = 0;
  // The win panel, with an award that the game chose.
  virtual void AddCoinAndAnimate(int coinValue, int PuzzleID, float delayTime) = 0;
  // Not supported: use reduceCoinCount.
  virtual bool CoinReduce(int coinValue, int PuzzleID) = 0;
  // Takes gold when the player has enough.
  virtual bool reduceCoinCount(int coinValue, int PuzzleID) = 0;
  virtual void MiniGameLevelCompleted(int level, int puzzleID) = 0;
  // Stars earned during play, the effect starting at the counter or at `place`.
  virtual void AddCoinAndAnimateRuntime(int coinValue, Ref<Object> place) = 0;
  virtual void OpenStorePanel(int id) = 0;
  virtual void ShowPuzzleResetPanel() = 0;
  virtual void ShowPuzzleOutOfMovesPanel() = 0;
  virtual void ShowPuzzleRestartPanel() = 0;
  virtual void UpdateUi() = 0;
  virtual void LoadIntertitialAds(int levelIndex) = 0;
  virtual void SaveMiniGameCompletedNew(int levelIndex) = 0;
  virtual void ShowBannerAd(MiniGameBannerPos pos) = 0;
  virtual void HideBannerAd() = 0;
  virtual void GoHome() = 0;
  virtual void LoadLink(const std::string& link) = 0;
  virtual int GetStarCount() = 0;
  virtual void AddStar(int star) = 0;
  virtual void LoadCommonRewardedAd() = 0;

  Event<> OnPuzzleReset, OnPuzzleContinue, OnPuzzlePlay, OnPuzzlePause, OnPuzzleNext, GiveHintsWatchAds;
};

}  // namespace tolv::minigames
