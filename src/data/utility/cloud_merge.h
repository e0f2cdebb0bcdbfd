#pragma once

#include <vector>

namespace tolv::data {

struct LevelData;

// The rules by which a cloud copy's progress is taken into the local records.
namespace UtilityClass {

// These three change and return `target`. Arrays of different lengths are not merged.
std::vector<int>& GainLevelComplete(const std::vector<int>& source, std::vector<int>& target);
std::vector<int>& GainWalkthroughComplete(const std::vector<int>& source, std::vector<int>& target);
std::vector<int>& GainLevelState(const std::vector<int>& source, std::vector<int>& target);

// Marks as completed in the data store what is completed in `other`. Does not save.
void ChangeTolvLevelState(const LevelData& other);

}  // namespace UtilityClass
}  // namespace tolv::data
