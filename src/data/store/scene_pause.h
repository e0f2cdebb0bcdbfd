#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"

namespace tolv::data {

class DataManager;

// What the store does for all scenes because it outlives them: the pause scene and its pop-ups, pausing time and sound,
// the screen's orientation for the portrait mini games, and the cover shown while one loads.
class ScenePause {
 public:
  explicit ScenePause(DataManager& store) : store_(store) {}

  // Loads the scene over the current one, then raises the event of a pop-up: 0 game quit, 1 level quit, 2 rate us.
  void LoadSceneAsync(const std::string& sceneName, int id);
  // Opens the pause scene with the quit pop-up that fits.
  void EscapeGame();
  static bool IsSceneLoaded(std::string_view name) { return World::Get().IsSceneLoaded(name); }
  static void UnloadAdditiveScene(std::string_view name) { World::Get().UnloadScene(name); }

  // Stops time and sound.
  void PauseGame();
  // Stops time only.
  static void Pausegame() { Time::SetScale(0); }
  void ResumeGame();
  static void MusicOn();
  static void MusicOff();
  void CallIfGamePaused();
  void CloseGamePause();
  void CloseGamePauseCongratulations();
  static void PlayWrongClickSound();

  static bool IsPortrait();
  static void SetPortrait();
  static void SetLandscape();
  void EnableMiniGameLoading();
  void DisbleMiniGameLoading();

 private:
  DataManager& store_;
};

}  // namespace tolv::data
