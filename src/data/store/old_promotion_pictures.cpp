// The picture archive of the promotion's first version, which the promotion service no longer reads.

#include <filesystem>

#include "data/data_manager.h"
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
  if (versionData.IsCurrentFullpromotion || !fs::exists(archive, failed)) return;
  versionData.IsCurrentFullpromotion = true;
  SaveVersionData();
  if (!fs::remove(archive, failed)) Log::Warning("Could not delete {}: {}", archive.string(), failed.message());
}

}  // namespace tolv::data
