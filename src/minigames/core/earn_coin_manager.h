#pragma once

#include <functional>

#include "minigames/core/base_earn_coin_manager.h"

namespace tolv::engine {
class Button;
class Label;
}  // namespace tolv::engine

namespace tolv::minigames {

// The meta game's side of every mini-game scene, in the template that the bridge makes: the win panel with its award
// and collect button, the failure panels, the counters, the collect effects, the store panel, ads, the way home and
// the walkthrough price. It learns which game runs only from UtilityData::dailyPuzzleState.
class EarnCoinManager : public BaseEarnCoinManager {
 public:
  void Describe(Description& d) override;

  void InitialzeManager() override;
  void OpenHomePage() override;
  void AddCoinAndAnimate(int PuzzleID, float delayTime) override;
  void AddCoinAndAnimate(int coinValue, int PuzzleID, float delayTime) override;
  bool CoinReduce(int coinValue, int PuzzleID) override;
  bool reduceCoinCount(int coinValue, int PuzzleID) override;
  void MiniGameLevelCompleted(int level, int puzzleID) override;
  void AddCoinAndAnimateRuntime(int coinValue, Ref<Object> place) override;
  void OpenStorePanel(int id) override;
  void ShowPuzzleResetPanel() override;
  void ShowPuzzleOutOfMovesPanel() override { ShowPanel(OutOfMovesObj); }
  void ShowPuzzleRestartPanel() override;
  void UpdateUi() override;
  void LoadIntertitialAds(int levelIndex) override;
  void SaveMiniGameCompletedNew(int levelIndex) override;
  void ShowBannerAd(MiniGameBannerPos pos) override;
  void HideBannerAd() override;
  void GoHome() override;
  void LoadLink(const std::string& link) override;
  int GetStarCount() override;
  void AddStar(int star) override;
  void LoadCommonRewardedAd() override;

  // The buttons.
  void CollectValue();
  void PuzzleReset();
  void PuzzleContinue() { OnPuzzleContinue.Raise(); }
  void ShowLoadingThrobber();
  void HideLoadingThrobber();

  Ref<Button> Home;
  Ref<Button> collect;
  Ref<Object> winPanel;
  Ref<Label> coinText;                                        // The win panel's heading.
  Ref<Label> oldCoinText;                                     // The award.
  Ref<Label> newCoinText;                                     // The stars that collecting it credits.
  Ref<Label> winNote;                                         // Says what the win pays and where the stars go.
  Ref<Object> ResetPanelObj, OutOfMovesObj, RestartPanelObj;  // The last may be left out.
  Ref<Button> ResetBtn, OutOfMovesBtn, RestartBtn;
  Ref<Label> runNote;             // On the restart panel: what the run that ended paid.
  Ref<Label> failNote;            // On the reset panel: what failed the try.
  Ref<Object> EarnedCoins10Objs;  // The store panel.
  Ref<Object> LoadingThrobber;
  Ref<Object> starCounter;  // Where stars earned during play fly to.
  // Optional: the times until the next daily refill of lives and of play time.
  Ref<Label> lifeTextTimer1, timerTextTimer1;
  int PuzzleIDMain = 0;
  int collectValue = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool WinShown() const;
  void ShowWinPanel();
  void FinishWinPanel();
  void OffPanel();
  void ShowPanel(const Ref<Object>& panel);
  Routine HomeScene();
  Routine FlyStar(Vec2 from);
  Routine RefillCountdowns();

  std::function<bool()> backBeneath_;  // What the back key did before the game came.
  bool isInCoinEffect_ = false;
  int runStars_ = 0;  // Paid during the run under way, as its coins or merges came.
  bool isLoading_ = false;
  bool GoingHome_ = false;
  TaskHandle countdowns_;
};

}  // namespace tolv::minigames
