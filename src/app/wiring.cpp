#include "app/wiring.h"

#include "data/data_manager.h"
#include "engine/engine.h"
#include "level/core/meta_game.h"
#include "minigames/core/states.h"
#include "services/walkthrough_link.h"

namespace tolv::app {

using data::UtilityData;

void Wire(World& world) {
  world.sceneFile = SceneFile;
  data::DataManager::Create();
  level::MetaGame::Get().inLevelManager = "pages/settings/in_level";
  level::MetaGame::Get().walkthroughLink = [](int number, data::EnumLevelCategory chapter) {
    return services::GetLink(number, chapter).value_or("");
  };
  Instantiate("pages/resident", world.Root()).KeepAcrossScenes();
}

std::string SceneFile(const std::string& name) {
  static constexpr std::pair<std::string_view, const char*> kPages[] = {
      {UtilityData::BraskAnimationPage, "pages/intro"},
      {UtilityData::newMainMenuSceneName, "pages/menu"},
      {UtilityData::congratulationPage, "pages/level_end"},
      {UtilityData::popSceneName, "pages/pause"},
      {"Credits", "pages/credits"},
      {"ReloadAssets", "pages/reload_assets"},
      {"MinigameCongratulationPage", "pages/minigames/result"},
      {"ChatSystem", "pages/social/chat"},
      // The box-matching level editor and its test play, which only a development build has a way to.
      {"BoxLevelEditor", "developer/box_editor"},
      {"testPlay", "developer/box_test_play"},
  };
#ifdef TOLV_DEVELOPER
  // The same menu, with the developers' tools over it.
  if (name == UtilityData::newMainMenuSceneName) return "developer/menu";
#endif
  for (const auto& [scene, file] : kPages) {
    if (scene == name) return file;
  }
  // A downloaded mini game's scene is in its pack.
  if (const int state = minigames::StateOfDownloadScene(name))
    return "minigames/" + minigames::PackOfState(state) + "/scene";
  // The built-in mini games, which would otherwise be taken for levels.
  constexpr std::string_view kMiniGamePrefix = "Tolv_EarnedCoins_P";
  if (name.starts_with(kMiniGamePrefix)) return "pages/minigames/p" + name.substr(kMiniGamePrefix.size());
  constexpr std::string_view kLevelPrefix = UtilityData::sceneName;
  return name.starts_with(kLevelPrefix) ? "levels/" + name.substr(kLevelPrefix.size()) + "/level" : "pages/" + name;
}

}  // namespace tolv::app
