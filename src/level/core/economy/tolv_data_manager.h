#pragma once

#include "data/chapters.h"
#include "data/ids.h"
#include "engine/engine.h"
#include "level/core/economy/tolv_game_data.h"

namespace tolv::data {
class DataManager;
}

namespace tolv::level {

// Keeps the chapter's currency record, and pays for help. With the data store the record mirrors it and every change
// is made there; without, the record's own balances are spent.
class TolvDataManager : public Component {
 public:
  using Balance = int TolvGameData::*;
  using Memory = TolvGameData::HelpMemory TolvGameData::*;

  void LoadGameData();
  // Makes the chapter's folder, without which no level is saved.
  void SaveGameData() const;
  // Gives every list one entry for each level of the chapter, and saves.
  void SetTolvGameData();
  // Copies the data store's balances and settings.
  void UpdateSaveData();

  static int GoldPrice(data::DeductGoldCoinCountID id);
  bool DeductGoldCoinCount(data::DeductGoldCoinCountID id);
  // False, with nothing changed, if the balance is too small.
  bool Deduct(Balance balance, int price);
  void Add(Balance balance, int amount);

  // Help for a frame of the current level. An id beyond the record's room is never remembered.
  bool IsRemembered(Memory memory, int id);
  void Remember(Memory memory, int id);
  bool IsWalkthroughPaid() const;
  void RememberWalkthrough();

  void SetMusicAudioVolume(float volume);
  void SetSFXAudioVolume(float volume);
  void SetIsVoiceOverOn(bool on);
  void SetNeedHintConfirmation(bool needed);
  void SetCurrentLevel(int number);

  TolvGameData tolvGameData;
  Ref<data::DataManager> baseDataManager;
  data::EnumLevelCategory SaveFolderName{};
  Event<> OnUIUpdate;

 protected:
  void OnCreate() override;

 private:
  char* FindMark(Memory memory, int id);
};

}  // namespace tolv::level
