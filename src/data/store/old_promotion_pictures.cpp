// The store's own promotion: the picture archive of its first version, which the promotion service no longer reads,
// and the two promotion canvases of the pause and the level's end, whose picture opens the promoted game's page.

#include <filesystem>

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "engine/ui/button.h"
#include "platform/device/device.h"
#include "platform/platform.h"

namespace tolv::data {

namespace fs = std::filesystem;

void DataManager::StartLoadOnlyImagesBundle() {
  const fs::path folder = platform::Platform::Get().DataFolder() / "CustomSprites";
  std::error_code failed;
  if (!fs::is_directory(folder) && fs::create_directories(folder, failed))
    Log::Info("Created directory: {}", folder.string());
  const fs::path archive = folder / "fullpromotionImages";
  // Only the first start that finds it: an archive that comes later is somebody else's.
  if (!versionData.IsCurrentFullpromotion && fs::exists(archive, failed)) {
    versionData.IsCurrentFullpromotion = true;
    SaveVersionData();
    if (!fs::remove(archive, failed)) Log::Warning("Could not delete {}: {}", archive.string(), failed.message());
  }
  WirePromotionCanvases();
}

void DataManager::WirePromotionCanvases() {
  const auto wire = [this](const Ref<Object>& canvas, std::string_view name, void (DataManager::*handler)()) {
    Object* found = canvas ? canvas->Find(name) : nullptr;
    if (Button* button = found ? found->Get<Button>() : nullptr)
      button->onClick.Set(this, [this, handler] { (this->*handler)(); });
  };
  wire(canvasObj, "redirectLink", &DataManager::RedirectLink);
  wire(canvasObj, "CloseBtn", &DataManager::CloseGamePause);
  wire(canvasObjCongartulation, "redirectLinkCongratulations", &DataManager::RedirectLinkCongratulations);
  wire(canvasObjCongartulation, "CloseBtnCongratulations", &DataManager::CloseGamePauseCongratulations);
}

void DataManager::RedirectLink() {
  platform::Platform::Get().GetDevice().OpenAddress(UtilityData::currentFullPromotionLink());
  analytics::FullPromotionName(UtilityData::currentGameName());
  if (canvasObj) canvasObj->Hide();
  scenes.ResumeGame();
}

void DataManager::RedirectLinkCongratulations() {
  platform::Platform::Get().GetDevice().OpenAddress(UtilityData::currentFullPromotionLinkCongratualtionPage());
  if (canvasObjCongartulation) canvasObjCongartulation->Hide();
  scenes.ResumeGame();
}

}  // namespace tolv::data
