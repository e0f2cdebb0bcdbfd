// The pause scene, pausing, and the screen's orientation, which the store keeps for all scenes because it outlives
// them.

#include "data/store/scene_pause.h"

#include "data/data_manager.h"
#include "data/utility/device_tools.h"
#include "engine/ui/keys.h"

namespace tolv::data {
namespace {

// Opens the pause scene over the current one, stops and restarts time and sound, and shows or
// hides the store's canvases. EscapeGame chooses a pop-up and LoadSceneAsync raises its event on
// the store once the scene has loaded. CallIfGamePaused pauses and shows one of two canvases, and
// the matching close method resumes and hides it. The order of the enumerators is fixed, as
// callers pass them as plain numbers.
enum PopUp { kGameQuit, kLevelQuit, kRateUs };

// A canvas that has not been set is passed over, so callers need not check for it.
void SetShown(Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void ScenePause::LoadSceneAsync(const std::string& sceneName, int id) {
  World::Get().LoadScene(sceneName, World::Mode::kAdditive).Then(&store_, [this, id](bool loaded) {
    // The event waits for the load, because the scene that is to show the pop-up is not there
    // earlier. An id other than the three loads the scene and raises nothing.
    if (!loaded) return;
    if (id == kGameQuit) store_.popUpAddtiveGameQuit.Raise();
    if (id == kLevelQuit) store_.popUpAddtiveLevelQuit.Raise();
    if (id == kRateUs) store_.popUpAdditiveRateUs.Raise();
  });
}

void ScenePause::EscapeGame() {
  const World& world = World::Get();
  // A load under way may be the pause scene's own.
  if (world.SceneName() == UtilityData::BraskAnimationPage || world.IsLoading()) return;
  if (IsSceneLoaded(UtilityData::popSceneName)) return;
  // The store's callback may be unset, which counts as no loading page. In a level the player gets
  // the level's pop-up, but the game's while the loading page runs.
  const bool loading = store_.isLoadingPageRunning && store_.isLoadingPageRunning();
  LoadSceneAsync(UtilityData::popSceneName, store_.gameData.isPlayerInLevel == 1 && !loading ? kLevelQuit : kGameQuit);
}

bool ScenePause::IsPortrait() {
  const Vec2 view = World::Get().Root().Size();
  return view.y > view.x;
}

// Pauses are not counted: after two calls, a single ResumeGame sets time back to 1.
void ScenePause::PauseGame() {
  Time::SetScale(0);
  MusicOff();
}

void ScenePause::ResumeGame() {
  Time::SetScale(1);
  MusicOn();
}

void ScenePause::MusicOn() { Audio::Get().SetPaused(false); }

void ScenePause::MusicOff() { Audio::Get().SetPaused(true); }

void ScenePause::CallIfGamePaused() {
  PauseGame();
  UnloadAdditiveScene(UtilityData::popSceneName);
  // The congratulation page decides which canvas appears, so the two are not shown together.
  const bool atLevelEnd = IsSceneLoaded(UtilityData::congratulationPage);
  SetShown(store_.canvasObjCongartulation, atLevelEnd);
  SetShown(store_.canvasObj, !atLevelEnd);
  if (!atLevelEnd && store_.ParentCanvasObj) store_.ParentCanvasObj->scale = IsPortrait() ? Vec2{2, 2} : Vec2{1, 1};
}

void ScenePause::CloseGamePause() {
  ResumeGame();
  SetShown(store_.canvasObj, false);
}

void ScenePause::CloseGamePauseCongratulations() {
  ResumeGame();
  SetShown(store_.canvasObjCongartulation, false);
}

void ScenePause::PlayWrongClickSound() { Audio::Get().Play("wrong"); }

void ScenePause::SetPortrait() { World::Get().Root().size = kPortraitView; }

void ScenePause::SetLandscape() { World::Get().Root().size = kLandscapeView; }

void ScenePause::EnableMiniGameLoading() { SetShown(store_.MiniGameLoading, true); }

void ScenePause::DisbleMiniGameLoading() { SetShown(store_.MiniGameLoading, false); }

}  // namespace tolv::data
