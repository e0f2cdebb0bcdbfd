#pragma once

#include "data/ids.h"
#include "engine/engine.h"

namespace tolv::data {

// What the level framework may ask of the meta game during a level. The in-level manager implements it, and the
// framework finds it by type. Answers to pop-ups and ads come back through the events of BaseDataManager.
class BaseGameManager : public Component {
 public:
  // Records the finished level and leaves its scene. `timer` is the play time in seconds.
  virtual void LoadCongratulationsPage(int id, float timer) = 0;
  virtual void ReloadCurrentLevel() = 0;

  virtual void OpenSettingsPage() = 0;
  // At the tab last given to SetStorePageID.
  virtual void OpenStorePage() = 0;
  virtual void ShowPopUpPage(PopPageID panelID) = 0;
  virtual void ShowPopUpPage(PopUpPageID popUpPageID) = 0;
  virtual void ShowNeededGoldCoinCount(int neededGoldCoinCount) = 0;
  virtual void ShowNeededSkipCount(int neededSkipCount) = 0;
  virtual void ShowRewardedAds(int id) = 0;
  virtual void SetStorePageID(StorePageID storePageID) = 0;

  virtual void OnHintUsed() = 0;
  virtual void OnCoinUsed(int addCoinUsed) = 0;
  // These three add the amount at once, whenever the animation ends.
  virtual void OnGoldCoinCollectEffect(int goldCoinAmount, bool showEffect) = 0;
  virtual void OnSilverCoinCollectEffect(int silverCoinAmount, bool showEffect) = 0;
  virtual void OnSilverKeyCollectEffect(int silverKeyAmount, bool showEffect) = 0;
  // Whether the current level's completion reward has been paid.
  virtual bool OnLevelRewarded() = 0;
  // Adds the amount, too.
  virtual void OnGoldCoinCollectEffectMove(int goldCoinAmount) = 0;
  // Only shows a payment that has been made.
  virtual void OnGoldCoinReduceEffectMove(int goldCoinAmount) = 0;
  virtual void ShowGoldCoinButtonInOutOfMoves(bool value) = 0;
};

}  // namespace tolv::data
