// The player's settings that the store keeps: the level played, voice-over, the hint's confirmation, the volumes, the
// texts' language; and the walkthrough links of the puzzle levels.

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "data/utility/device_tools.h"

namespace tolv::data {

void DataManager::SetCurrentLevel(int level) {
  gameData.CurrentLevel = level;
  SaveGameData();
}

void DataManager::SetIsVoiceOverOn(bool on) {
  gameData.IsVoiceOverOn = on;
  SaveGameData();
}

void DataManager::SetNeedHintConfirmation(bool needed) {
  gameData.NeedHintConfirmation = needed;
  SaveGameData();
}

void DataManager::SetMusicAudioVolume(float volume) {
  gameData.MusicVolume = volume;
  LoadMusicGroupVolume();
  SaveGameData();
}

void DataManager::SetSFXAudioVolume(float volume) {
  gameData.SFXVolume = volume;
  LoadMusicGroupVolume();
  SaveGameData();
}

void DataManager::LoadMusicGroupVolume() {
  UtilityClass::SetVolumeUsingAudioMixer(gameData.MusicVolume, AudioGroup::kMusic);
  UtilityClass::SetVolumeUsingAudioMixer(gameData.SFXVolume, AudioGroup::kSfx);
}

void DataManager::LoadLocalizationFromResources(int languageCode) { LocalizationManager::LoadCommon(languageCode); }

bool DataManager::HasPuzzleWalkthrough(int levelIndex) const {
  if (!HasEntry(PuzzleWalkthroughlinkLevels, levelIndex)) {
    // With no list there are no links, which is no fault of the caller's.
    if (levelIndex < 0 || !PuzzleWalkthroughlinkLevels.empty()) Log::Warning("Invalid level index: {}", levelIndex);
    return false;
  }
  return PuzzleWalkthroughlinkLevels[levelIndex];
}

std::vector<std::string> DataManager::GetPuzzleWalkthroughLinks(int levelIndex) const {
  if (!HasPuzzleWalkthrough(levelIndex)) return {};
  const auto& links = RunState::Get().isInRussia ? RussianPuzzleWalkThroughLink : PuzzleWalkThroughLink;
  return EntryAt(links, levelIndex).puzzleLink;
}

}  // namespace tolv::data
