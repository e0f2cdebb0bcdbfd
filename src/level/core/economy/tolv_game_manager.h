#pragma once

#include "data/ids.h"
#include "level/core/base_tolv_common_class.h"
#include "level/core/economy/help.h"

namespace tolv::data {
class BaseGameManager;
}

namespace tolv::level {

class TolvDataManager;
struct HelpRule;

// The economy controller of a level and its only door to the meta game. It decides how help is confirmed and paid,
// opens pop-ups and pages, and hands over the level's end. Without the meta game it uses pages of its own.
class TolvGameManager : public Component {
 public:
  void Describe(Description& d) override;

  void InitiateGameManager();
  void UpdateUI() { OnUIUpdate.Raise(); }
  void SetCurrentLevel(int levelID);
  bool GetIsVoiceOverOn() const;

  // Help, by the rules of help_rules.cpp. A request stores the frame's id, on which the other two act.
  void Request(Help help, int id = 0);
  // The player has agreed to the price: pays, remembers and grants.
  void Confirm(Help help);
  // Raises OnHelpGranted and reports the use.
  void Grant(Help help);
  // What the own pop-up page shows.
  int DisplayPrice(Help help) const;
  void OnNeedSkipAdWatched(int id);

  // Reports for the level's statistics; they take nothing from the player.
  void OnHintUsed();
  void OnCoinUsed(int addCoinUsed);

  void ShowReduceCoinAnimation(int reduceValue, data::DeductGoldCoinCountID deductGoldCoinCountID, bool reduceCoin);
  void ReduceGoldCoin(data::DeductGoldCoinCountID deductGoldCoinCountID);
  void OnAddSilverCoinCount(int silverCoinAmount, bool showEffect);
  void OnAddSilverKeyCount(int silverKeyAmount, bool showEffect);
  void OnGoldCoinCollectEffectMove(int goldCoinAmount);
  void OnPuzzleChallengeCompleted();

  // Pop-ups and pages stop the open frames; closing them lets those continue.
  void ShowPopUp(data::PopUpPageID popUpPageID);
  void ShowPopUp(data::PopPageID panelID);
  void ClosePopUpPage();
  void RedirectStore(data::StorePageID storePageID);
  void OpenSettingsPage();
  void CloseSettingsPage();
  void OpenStorePage();
  void CloseStorePage();
  void ShowGoldCoinButtonInOutOfMoves(bool value);

  // `id` is 0 for a completed level and 1 for a skipped one.
  void LoadCongratulationsPage(int id, int time);
  void ReloadCurrentLevel();
  void GoHome() { OnHome.Raise(); }
  void ResetCurrentLevel() { OnLevelReset.Raise(); }
  void OnClickLevelSkip();
  void ShowLevelSkip();
  bool OnLevelRewarded();

  bool useOnlyCoins = BaseTolvCommonClass::UseOnlyCoins;
  Ref<TolvDataManager> tolvDataManager;
  Ref<data::BaseGameManager> baseGameManager;  // Empty without the meta game.
  Blueprint ownPages;                          // Made only when one of them is needed.

  Event<Help, int> OnHelpGranted;  // With the frame's id.
  Event<> OnUIUpdate;
  Event<> OnSettingsPageOpened, OnSettingsPageClosed;
  Event<> OnStorePageOpened, OnStorePageClosed;
  Event<> OnLevelSkip, OnLevelReset, OnHome;
  Event<> OnPuzzleStop, OnPuzzleContinue;
  Event<> OnSolvingStop, OnSolvingContinue;
  Event<> OnMiniGameStop, OnMiniGameContinue;
  Event<> OnHiddenGameStop, OnHiddenGameContinue;

 private:
  void ListenToConfirmations();
  template <class Page>
  Page& OwnPage();
  void StopFrames();
  void ContinueFrames();
  void SetGoldCoinReduceTextInStore(bool value);

  int& PlayingID(Help help) { return playingIDs_.at(static_cast<size_t>(KindOf(help))); }
  bool PaysInGold(const HelpRule& rule) const;
  void Ask(const HelpRule& rule);
  bool Pay(const HelpRule& rule);
  void Refuse(const HelpRule& rule);
  void ReplyNotEnough(data::StorePageID tab);
  void Remember(const HelpRule& rule);
  void SendAnalytics(const HelpRule& rule);
  void ShowLevelWalkthrough();

  Ref<Object> pages_;
  std::array<int, 5> playingIDs_{};  // By FrameKind.
  bool isShowingGoldCoinReduceText_ = false;
};

}  // namespace tolv::level
