#pragma once

#include <fmt/core.h>

#include "data/text/localization_manager.h"

namespace tolv::data {

// Empty for a level that a save knows of but the stories do not.
inline std::string LevelTitle(int level) {
  const std::string key = fmt::format("Title_Level_{}", level);
  return LocalizationManager::HasKey(key) ? LocalizationManager::Localize(key) : "";
}

}  // namespace tolv::data
