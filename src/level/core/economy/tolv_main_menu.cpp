#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "data/utility/content_keys.h"
#include "data/utility/content_link.h"
#include "platform/packs/pack_store.h"
#include "platform/platform.h"

namespace tolv::level {
namespace {

// The start page of a level that runs without the meta game: its button opens one level.
class TolvMainMenu : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(level);
    TOLV_OPERATIONS(LoadCustomLevel);
  }

  void LoadCustomLevel() {
    if (!loading_.IsRunning()) loading_ = StartRoutine(Loading());
  }

  // One that is not built in is fetched first, unless the copy at hand is current.
  int level = data::UtilityData::offlineLevels.front();

 private:
  Routine Loading() {
    if (!data::UtilityClass::CheckIsCurrentIsOfflineSendedData(level)) {
      platform::PackStore& packs = platform::Platform::Get().GetPacks();
      const std::string pack = data::UtilityClass::LevelPack(level);
      data::ContentRewrite::ChangeContentLoadMethod(false);
      const auto download = packs.Download(pack, platform::PackSource::kFirst);
      co_await download;
      if (!packs.Mount(pack).Ok()) {
        Log::Warning("Failed to load the scene: {} is not to be had", pack);
        co_return;
      }
    }
    data::DataManager& store = data::DataManager::Get();
    store.gameData.CurrentLevelCategory = data::UtilityClass::GetCategoryFromLevelNumber(level);
    store.SetCurrentLevel(level);
    data::LocalizationManager::LoadLevel(store.gameData.currentLanguage, level);
    World::Get().LoadScene(data::UtilityClass::GetCurrentSceneName(level));
  }

  TaskHandle loading_;
};

}  // namespace

TOLV_COMPONENT(TolvMainMenu);

}  // namespace tolv::level
