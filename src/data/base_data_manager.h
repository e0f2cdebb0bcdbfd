#pragma once

#include "data/ids.h"
#include "engine/engine.h"

namespace tolv::data {

// What the level framework knows of the data store: settings, and the events through which the meta game's pop-ups
// answer it. Balances and payments are the store's Wallet.
class BaseDataManager : public Component {
 public:
  virtual void SaveGameData() = 0;
  virtual void LoadGameData() = 0;

  // The player's settings. Every change is saved at once.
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
