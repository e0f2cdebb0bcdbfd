#include "services/walkthrough_link.h"

#include <array>

#include "data/data_manager.h"
#include "engine/core/settings.h"

namespace tolv::services {
namespace {

using data::EnumLevelCategory;

constexpr int kChapters = 39;

// How many videos each chapter's list has, default and regional; chapters 3 and 5 have none of their own.
constexpr std::array<std::pair<int, int>, kChapters> kSizes{{
    {25, 25}, {50, 50}, {0, 0},   {35, 35}, {0, 0},   {25, 25}, {20, 20}, {25, 25}, {20, 20}, {25, 25},
    {25, 25}, {10, 10}, {20, 20}, {10, 10}, {20, 0},  {20, 20}, {15, 15}, {20, 20}, {10, 10}, {20, 20},
    {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {4, 0},   {20, 20}, {20, 20}, {10, 10},
    {20, 20}, {20, 20}, {20, 0},  {0, 0},   {20, 20}, {20, 20}, {20, 20}, {20, 20}, {0, 0},
}};

// The list a chapter uses: 3 shares that of 2, and 5 that of 4.
int ListOf(int chapter) { return chapter == 3 || chapter == 5 ? chapter - 1 : chapter; }

}  // namespace

std::optional<std::string> GetLink(int level, EnumLevelCategory category) {
  return GetLink(level, category, data::DataManager::Get().gameData.isInRussia);
}

std::optional<std::string> GetLink(int level, EnumLevelCategory category, bool regional) {
  if (level < 1) {
    Log::Warning("Level must be greater than 0.");
    return std::nullopt;
  }
  const int chapter = static_cast<int>(category) + 1;
  if (chapter < 1 || chapter > kChapters) {
    Log::Warning("Invalid category: {}", data::CategoryName(category));
    return std::nullopt;
  }
  const int list = ListOf(chapter);
  const auto [plain, regionalSize] = kSizes[list - 1];
  if (level > (regional ? regionalSize : plain)) {
    Log::Warning("Level {} exceeds links length for category {}", level, data::CategoryName(category));
    return std::nullopt;
  }
  // The videos are published under one address each, which the settings' pattern makes of the list and the number.
  const std::string pattern = Settings::Get(regional ? "walkthrough_link_regional" : "walkthrough_link");
  if (pattern.empty()) return std::nullopt;
  return fmt::format(fmt::runtime(pattern), list, level);
}

}  // namespace tolv::services
