// What the data store does for all scenes because it outlives them: the pause scene, pausing, volumes, orientation.

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "data/utility/device_tools.h"
#include "engine/ui/keys.h"

namespace tolv::data {
namespace {

// Does the store's work that spans scenes, as methods of DataManager. OnUpdate turns the Escape
// key into a step back within the level or into EscapeGame, which loads the pause scene and has
// LoadSceneAsync raise the fitting pop-up event. Pausing, the promotion canvases and the volumes
// act on shared state: the time scale, the audio and gameData. The walkthrough methods check a
// level index before they read the link lists.
enum PopUp { kGameQuit, kLevelQuit, kRateUs };

void SetShown(Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

// A square view counts as landscape.
bool IsPortrait() {
  const Vec2 view = World::Get().Root().Size();
  return view.y > view.x;
}

}  // namespace

void DataManager::LoadSceneAsync(const std::string& sceneName, int id) {
  World::Get().LoadScene(sceneName, World::Mode::kAdditive).Then(this, [this, id](bool loaded) {
    // After a failed load there is no scene to show a pop-up, so no event is raised.
    if (!loaded) return;
    if (id == kGameQuit) popUpAddtiveGameQuit.Raise();
    if (id == kLevelQuit) popUpAddtiveLevelQuit.Raise();
    if (id == kRateUs) popUpAdditiveRateUs.Raise();
  });
}

void DataManager::EscapeGame() {
  const World& world = World::Get();
  // A load under way may be the pause scene's own.
  if (world.SceneName() == UtilityData::BraskAnimationPage || world.IsLoading()) return;
  // Without this, pressing the key again would load the pause scene a second time.
  if (IsSceneLoaded(UtilityData::popSceneName)) return;
  const bool loading = isLoadingPageRunning && isLoadingPageRunning();
  // With isPlayerInLevel at 1 and no loading page the level's pop-up is chosen; while the page
  // runs, or outside a level, it is the game's.
  LoadSceneAsync(UtilityData::popSceneName, gameData.isPlayerInLevel == 1 && !loading ? kLevelQuit : kGameQuit);
}

void DataManager::OnUpdate() {
  // In a portrait view the key does nothing here.
  if (!Keys::Get().WasPressed("Escape") || IsPortrait()) return;
  // The level is asked first, but only while the pause scene is closed. If goBackInLevel returns
  // true it has used the key; if it returns false or is unset, the pause scene opens.
  if (!IsSceneLoaded(UtilityData::popSceneName) && goBackInLevel && goBackInLevel()) return;
  EscapeGame();
}

void DataManager::PauseGame() {
  Time::SetScale(0);
  MusicOff();
}

// Sets the scale to 1 rather than to the value before the pause, so any slower or faster speed is
// not restored.
void DataManager::ResumeGame() {
  Time::SetScale(1);
  MusicOn();
}

void DataManager::MusicOn() { Audio::Get().SetPaused(false); }

void DataManager::MusicOff() { Audio::Get().SetPaused(true); }

void DataManager::CallIfGamePaused() {
  PauseGame();
  UnloadAdditiveScene(UtilityData::popSceneName);
  const bool atLevelEnd = IsSceneLoaded(UtilityData::congratulationPage);
  SetShown(canvasObjCongartulation, atLevelEnd);
  SetShown(canvasObj, !atLevelEnd);
  // The scale is set anew at each pause, since the orientation may have changed since the last
  // one.
  if (!atLevelEnd && ParentCanvasObj) ParentCanvasObj->scale = IsPortrait() ? Vec2{2, 2} : Vec2{1, 1};
}

void DataManager::CloseGamePause() {
  ResumeGame();
  SetShown(canvasObj, false);
}

void DataManager::CloseGamePauseCongratulations() {
  ResumeGame();
  SetShown(canvasObjCongartulation, false);
}

void DataManager::SetMusicAudioVolume(float volume) {
  // The field must be set before LoadMusicGroupVolume, which takes its values from gameData and
  // not from an argument.
  gameData.MusicVolume = volume;
  LoadMusicGroupVolume();
  SaveGameData();
}

void DataManager::SetSFXAudioVolume(float volume) {
  gameData.SFXVolume = volume;
  LoadMusicGroupVolume();
  SaveGameData();
}

// Applies both stored volumes whichever one changed, so it can also be called alone to bring the
// mixer in line with gameData.
void DataManager::LoadMusicGroupVolume() {
  UtilityClass::SetVolumeUsingAudioMixer(gameData.MusicVolume, AudioGroup::kMusic);
  UtilityClass::SetVolumeUsingAudioMixer(gameData.SFXVolume, AudioGroup::kSfx);
}

void DataManager::DisableMusic() { Log::Info("disable"); }

void DataManager::PlayWrongClickSound() { Audio::Get().Play("wrong"); }

void DataManager::SetPortrait() { World::Get().Root().size = kPortraitView; }

void DataManager::SetLandscape() { World::Get().Root().size = kLandscapeView; }

void DataManager::EnableMiniGameLoading() { SetShown(MiniGameLoading, true); }

void DataManager::DisbleMiniGameLoading() { SetShown(MiniGameLoading, false); }

// The index counts from 0. With ten entries, index 10 gives false and a warning; with an empty
// list, index 3 gives false silently, while -1 still warns.
bool DataManager::HasPuzzleWalkthrough(int levelIndex) const {
  if (!HasEntry(PuzzleWalkthroughlinkLevels, levelIndex)) {
    // With no list there are no links, which is no fault of the caller's.
    if (levelIndex < 0 || !PuzzleWalkthroughlinkLevels.empty()) Log::Warning("Invalid level index: {}", levelIndex);
    return false;
  }
  return PuzzleWalkthroughlinkLevels[levelIndex];
}

std::vector<std::string> DataManager::GetPuzzleWalkthroughLinks(int levelIndex) const {
  // This checks the index against PuzzleWalkthroughlinkLevels only. The link lists are separate
  // and may differ in length, hence EntryAt below instead of plain indexing.
  if (!HasPuzzleWalkthrough(levelIndex)) return {};
  const auto& links = UtilityData::Get().isInRussia ? RussianPuzzleWalkThroughLink : PuzzleWalkThroughLink;
  return EntryAt(links, levelIndex).puzzleLink;
}

void DataManager::LoadLocalizationFromResources(int languageCode) { LocalizationManager::LoadCommon(languageCode); }

}  // namespace tolv::data
