#pragma once

#include "data/records/game_data.h"
#include "data/records/level_data.h"
#include "engine/engine.h"

namespace tolv::services {

// Signs the player in, and keeps the two records in step with their cloud slots. There is one, kept across scenes; it
// syncs on the data store's CloudSaveRequested.
class GameServicesSaveManager : public Component {
 public:
  struct CloudCopy {
    data::GameData game;
    data::LevelData levels;
  };

  static GameServicesSaveManager& Get() { return *InstanceOf<GameServicesSaveManager>(); }

  // To the game service and then, with its code, to the accounts service. True only if both accepted.
  Operation<bool> StartSignIn();

  // One that is asked for during another follows it.
  void SaveGame();
  // Null if either slot cannot be read. An empty slot stands for the device's own record.
  Operation<std::shared_ptr<const CloudCopy>> Fetch();
  void LoadGame(const CloudCopy& copy);

 protected:
  void OnCreate() override;

 private:
  Routine SigningIn(Operation<bool> result);
  Routine Syncing();
  template <class Record>
  Routine Sync(const char* slot, Record& device, bool Record::*synced, void (*save)());

  TaskHandle sync_;
  bool wanted_ = false;
};

}  // namespace tolv::services
