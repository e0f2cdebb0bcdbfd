#pragma once

#include "data/ids.h"
#include "engine/engine.h"

namespace tolv::data {

// What the level framework knows of the data store: balances, payments, settings, and the events through which the
// meta game's pop-ups answer it. Every change is saved at once.
class BaseDataManager : public Component {
 public:
  static constexpr int kNoRefresh = -1;

  // True if paid. A balance that is too small changes nothing.
  virtual bool DeductGoldCoinCount(DeductGoldCoinCountID id) = 0;
  virtual bool DeductHintCount(DeductHintCountID id) = 0;
  virtual bool DeductVideoCount(DeductVideoCountID id) = 0;
  virtual bool DeductSkipCount(DeductSkipCountID id) = 0;

  virtual void SaveGameData() = 0;
  virtual void LoadGameData() = 0;

  virtual bool GetIsFreeForNow() const = 0;
  virtual void SetMusicAudioVolume(float volume) = 0;
  virtual float GetMusicVolume() const = 0;
  virtual void SetSFXAudioVolume(float volume) = 0;
  virtual float GetSFXVolume() const = 0;
  virtual void SetIsVoiceOverOn(bool on) = 0;
  virtual bool GetIsVoiceOverOn() const = 0;
  virtual void SetNeedHintConfirmation(bool needed) = 0;
  virtual bool GetNeedHintConfirmation() const = 0;
  virtual void SetCurrentLevel(int level) = 0;
  virtual int GetCurrentLevel() const = 0;

  virtual int GetGoldCoinCount() const = 0;
  virtual int GetSilverCoinCount() const = 0;
  virtual int GetHintCount() const = 0;
  virtual int GetVideoCount() const = 0;
  virtual int GetSkipCount() const = 0;

  // Adding raises OnUIUpdate after `delayTime` seconds, or not at all for kNoRefresh.
  virtual void AddGoldCoinCount(int amount, int delayTime) = 0;
  virtual void AddSilverCoinCount(int amount, int delayTime) = 0;
  virtual void AddSilverKeyCount(int amount, int delayTime) = 0;
  virtual void AddHintCount(int amount, int delayTime) = 0;
  virtual void AddVideoCount(int amount, int delayTime) = 0;
  virtual void AddSkipCount(int amount, int delayTime) = 0;
  // Removing raises it at once, and does not look at the balance.
  virtual void RemoveGoldCoinCount(int amount, int delayTime) = 0;
  virtual void RemoveSilverCoinCount(int amount, int delayTime) = 0;
  virtual void RemoveSilverKeyCount(int amount, int delayTime) = 0;
  virtual void RemoveHintCount(int amount, int delayTime) = 0;
  virtual void RemoveVideoCount(int amount, int delayTime) = 0;
  virtual void RemoveSkipCount(int amount, int delayTime) = 0;

  Event<> OnUIUpdate;  // Something that pages show has changed.
  Event<> OnLevelReset;
  Event<> OnHome;
  Event<> OpenStorePage;
  Event<> OnSettingsPageClosed;
  Event<> OnStorePageClosed;
  Event<> OnPopUpPageClosed;

  // The player confirmed a pop-up.
  Event<> OnHint;
  Event<> ShowLevelWalkthrough;
  Event<> OnWalkthrough;
  Event<> ShowLevelSkip;
  Event<> OnPuzzleSkipYes;
  Event<> OnPuzzlePaidHintYes;
  Event<> ShowPuzzleVideo;
  Event<> OnPuzzleVideoPayYes;
  Event<> OnPuzzleEasyYes;
  Event<> OnPuzzleMediumYes;
  Event<> OnPuzzleOutOfMovesResetYes;
  Event<> OnMiniGameOutOfMovesResetYes;
  Event<> OnHiddenOutOfMovesResetYes;
  Event<> OnPuzzleResetYes;
  Event<> OnHiddenResetYes;
  Event<> OnPuzzleUnlimitedYes;
  Event<> OnHiddenUnlimitedYes;
  Event<> OnPuzzleMovesYes;
  Event<> OnPuzzleTimerYes;
  Event<> OnHiddenTimerYes;
  Event<> OnSolvingSkipYes;
  Event<> OnMiniGamePaidHintYes;
  Event<> OnMiniGameSkipYes;
  Event<> OnMiniGameBuyYes;
  Event<> OnHiddenGameSkipYes;
  Event<> OnHiddenGameHintYes;
  Event<bool> OnToggleNeedHint;

  // The player watched an ad for help.
  Event<> OnPuzzleOutOfMovesWatchAds;
  Event<> OnMiniGameOutOfMovesWatchAds;
  Event<int> OnNeedSkipAdWatched;
};

}  // namespace tolv::data
