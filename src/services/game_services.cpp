/*
 * Signs the player in and keeps two cloud slots, game data and level data, in step with the
 * device's records. A save request starts a routine that reads each slot, merges it with the
 * device's record and writes the result back. Fetching and loading form a second path, which reads
 * both slots without merging and later puts that copy in place of the device's progress.
 */
#include "services/game_services.h"

#include "data/data_manager.h"
#include "platform/online/cloud_slots.h"
#include "platform/online/sign_in.h"
#include "platform/platform.h"
#include "services/cloud_merge.h"

namespace tolv::services {
namespace {

using data::DataManager;
using data::RunState;
using data::UtilityData;
using platform::Platform;

// A slot that holds something else is left alone, and counts as unreadable.
template <class Record>
bool ReadSlot(const platform::Result<std::string>& slot, const Record& device, Record& cloud) {
  // An empty slot has no save yet, so the device's own record stands in for it and the merge that
  // follows has something to work on.
  if (slot.Ok() && slot.value.empty()) cloud = device;
  const bool read = slot.Ok() && (slot.value.empty() || FromJson(slot.value, cloud));
  if (!read) Log::Warning("Failed to load game: {}", slot.Ok() ? "the cloud copy is damaged" : slot.error);
  return read;
}

}  // namespace

TOLV_COMPONENT(GameServicesSaveManager);

void GameServicesSaveManager::OnCreate() {
  DataManager::Get().CloudSaveRequested.Add(this, [this] { SaveGame(); });
}

Operation<bool> GameServicesSaveManager::StartSignIn() {
  Operation<bool> result;
  StartRoutine(SigningIn(result));
  return result;
}

Routine GameServicesSaveManager::SigningIn(Operation<bool> result) {
  platform::SignIn& signIn = Platform::Get().GetSignIn();
  platform::Accounts& accounts = Platform::Get().GetAccounts();
  // Each step runs only if the ones before it went well, so the first failure is the one that is
  // logged and reported.
  platform::Status status;
  if (!signIn.IsAuthenticated()) status = co_await signIn.Authenticate();
  if (status.Ok() && !accounts.IsSignedIn()) {
    const platform::Result<std::string> code = co_await signIn.RequestServerCode();
    status = code;
    if (code.Ok()) status = co_await accounts.SignInWithCode(code.value);
    if (status.Ok()) RunState::Get().Token = code.value;
  }
  status.Ok() ? DataManager::Get().SignInCompleted.Raise() : Log::Warning("Sign-in failed: {}", status.error);
  // Completes on failure too, so that whoever waits for the result is not left waiting.
  result.Complete(status.Ok());
}

void GameServicesSaveManager::SaveGame() {
  if (!Platform::Get().GetSignIn().IsAuthenticated()) return;
  // A request during a running sync only sets this flag: three of them lead to one more pass, not
  // three.
  wanted_ = true;
  if (!sync_.IsRunning()) sync_ = StartRoutine(Syncing());
}

Routine GameServicesSaveManager::Syncing() {
  DataManager& store = DataManager::Get();
  // Cleared before the pass starts, so a request that comes in while it waits on the cloud is seen
  // at the next test.
  while (std::exchange(wanted_, false)) {
    co_await Sync(
        UtilityData::onlineSaveFileName, store.gameData, &data::GameData::firstTimeLogin,
        +[] { DataManager::Get().SaveAndRefresh(); });
    co_await Sync(
        UtilityData::onlineLevelDataSaveFileName, store.levelData, &data::LevelData::FirstTimeLogin, +[] {
          DataManager::Get().levels.SetNewLevelData();
          DataManager::Get().InvokeUIUpdate();
        });
  }
}

template <class Record>
Routine GameServicesSaveManager::Sync(const char* slot, Record& device, bool Record::*synced, void (*save)()) {
  platform::CloudSlots& slots = Platform::Get().GetSlots();
  const platform::Pending<std::string> reading = slots.Read(slot);
  const platform::Result<std::string> text = co_await reading;
  Record cloud;
  // Nothing is written after a failed read, so a slot that could not be understood is not
  // overwritten.
  if (!ReadSlot(text, device, cloud)) co_return;

  // Despite the names of the fields passed in, true means that this record has been synced before.
  const bool first = !(device.*synced);
  if (first) {
    MergeIntoDevice(cloud, device);
    save();
  } else {
    MergeIntoCloud(device, cloud);
  }
  // On a first sync this writes the record as it was read, or the device's own if the slot was
  // empty.
  const platform::PendingStatus writing = slots.Commit(slot, ToJson(cloud), "Game Save Description");
  const platform::Status written = co_await writing;
  if (!written.Ok()) {
    Log::Warning("Failed to save game: {}", written.error);
  } else if (first) {
    // Set only once the write went through; if it fails, the next sync merges as a first one
    // again.
    device.*synced = true;
    save();
  }
}

Operation<std::shared_ptr<const GameServicesSaveManager::CloudCopy>> GameServicesSaveManager::Fetch() {
  Operation<std::shared_ptr<const CloudCopy>> result;
  platform::CloudSlots& slots = Platform::Get().GetSlots();
  // Both reads start here, before either is awaited, so they can run side by side.
  StartRoutine([result, game = slots.Read(UtilityData::onlineSaveFileName),
                levels = slots.Read(UtilityData::onlineLevelDataSaveFileName)]() -> Routine {
    co_await game;
    co_await levels;
    const DataManager& store = DataManager::Get();
    auto copy = std::make_shared<CloudCopy>();
    const bool read =
        ReadSlot(game.Result(), store.gameData, copy->game) && ReadSlot(levels.Result(), store.levelData, copy->levels);
    // The copy is all or nothing: if either slot is unreadable the result is null.
    result.Complete(read ? copy : nullptr);
  });
  return result;
}

void GameServicesSaveManager::LoadGame(const CloudCopy& copy) {
  DataManager& store = DataManager::Get();
  Restore(copy.game, store.gameData);
  store.levelData = copy.levels;
  // Has to follow the assignment of levelData, and the save comes last so that it takes in both
  // records.
  store.levels.SetNewLevelData();
  store.SaveAndRefresh();
}

}  // namespace tolv::services
