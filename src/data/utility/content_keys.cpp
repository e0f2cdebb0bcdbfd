/*
 * Builds the names and paths of content from level and game numbers by plain formatting, without
 * checking that the content exists. Spelling, spaces and capitals are part of each key, so a
 * change here has to be matched wherever the content is named. DeleteLocalizationFiles relies on
 * TextPack for the name under which a level's texts are cached.
 */
#include "data/utility/content_keys.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "data/utility_data.h"
#include "engine/core/log.h"
#include "platform/packs/pack_store.h"
#include "platform/platform.h"

namespace tolv::data::UtilityClass {

std::string GetTolvContentKeyForLevel(int level) {
  return fmt::format("Content/Tolv/Level {0}/Scenes/Tolv_{0}.yaml", level);
}

std::string GetTheContentKeyForLevel(int level) {
  return fmt::format("Content/Olk/Level {0}/Scenes/Olk_{0}.yaml", level);
}

std::string GetTheContentKeyForMiniGame(int game) {
  return fmt::format("Content/Tolv/Earned Coins/Earned Coins P{0}/Scenes/Tolv_EarnedCoins_P{0}.yaml", game);
}

std::string GetTolvLevelTextKey(int level) {
  return fmt::format("Content/Tolv/Level {0}/Localization/Tolv 1 Level {0}.csv", level);
}

std::string GetTolvContentBundleName(int level) { return fmt::format("tolv1level{}_scenes.pack", level); }

std::string LevelContentBundleName(int level) { return fmt::format("level{}_content", level); }

std::string GetCurrentSceneName(int level) { return UtilityData::sceneName + std::to_string(level); }

std::string LevelPack(int level) { return fmt::format("level_{}", level); }

std::string TextPack(int level) { return UtilityData::LOCALIZATION_FILE_NAME + std::to_string(level); }

// Only "level_" followed by nothing but digits is renamed: "level_961" gives
// "tolv1level961_scenes.zip", while "level_" and "level_9a" just gain ".zip".
std::string PackFile(const std::string& pack) {
  constexpr std::string_view kLevel = "level_";
  // The std::min keeps substr from throwing when the name is shorter than the prefix.
  const std::string_view number = std::string_view(pack).substr(std::min(pack.size(), kLevel.size()));
  const bool isLevel = pack.starts_with(kLevel) && !number.empty() &&
                       std::ranges::all_of(number, [](unsigned char c) { return std::isdigit(c); });
  return isLevel ? fmt::format("tolv1level{}_scenes.zip", number) : pack + ".zip";
}

// With `first` 3 and level 2 built in, the result holds the keys of 3 and 1, in that order. A
// `first` of 0 or less gives an empty list.
std::vector<std::string> GenerateDecreasingAndFilteredLevelNames(int first) {
  std::vector<std::string> keys;
  for (int level = first; level > 0; --level) {
    if (!CheckIsCurrentIsOfflineSendedData(level)) keys.push_back(GetTheContentKeyForLevel(level));
  }
  return keys;
}

std::string ExtractIdentifier(std::string_view path) {
  constexpr std::size_t kLength = 32;
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  // This holds for an empty name too, so it is the length test below that turns away a path that
  // has no slash or ends in one.
  const bool isWord = std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  return std::string(isWord && name.size() == kLength ? name : "");
}

void DeleteLocalizationFiles(int level) {
  platform::PackStore& packs = platform::Platform::Get().GetTextPacks();
  const std::string name = TextPack(level);
  const std::filesystem::path path = packs.CacheFolder() / name;
  // Texts that were never fetched (those that come with the game) have no copy here, and nothing is amiss.
  std::error_code error;
  // Only a certain absence ends the work here. If the check itself fails, the deletion is still
  // tried and its outcome logged.
  if (!std::filesystem::exists(path, error) && !error) return;
  if (packs.Delete(name)) {
    engine::Log::Info("File deleted successfully: {}", path.string());
  } else {
    engine::Log::Warning("Could not delete the level's texts: {}", path.string());
  }
}

}  // namespace tolv::data::UtilityClass
