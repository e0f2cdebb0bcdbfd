#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names under which levels, mini games and their texts are known to the content catalogue.
namespace tolv::data::UtilityClass {

std::string GetTolvContentKeyForLevel(int level);
std::string GetTheContentKeyForLevel(int level);
std::string GetTheContentKeyForMiniGame(int game);
std::string GetTolvLevelTextKey(int level);
std::string GetTolvContentBundleName(int level);
std::string LevelContentBundleName(int level);
std::string GetCurrentSceneName(int level);
// The names of a downloadable level's two packs, its scenes and art and its texts, under which the content build
// writes them and the catalogue lists them.
std::string LevelPack(int level);
std::string TextPack(int level);
// The file of a pack in the content build's output and on the servers: a level's is named after its scenes'
// ("tolv1level961_scenes.zip"), which the servers' choice reads; others are their own name and ".zip".
std::string PackFile(const std::string& pack);
// The keys of the levels from `first` down to 1, without the built-in ones.
std::vector<std::string> GenerateDecreasingAndFilteredLevelNames(int first);
// The 32-character name that ends a path, or nothing.
std::string ExtractIdentifier(std::string_view path);

// Deletes the level's downloaded text bundle.
void DeleteLocalizationFiles(int level);

}  // namespace tolv::data::UtilityClass
