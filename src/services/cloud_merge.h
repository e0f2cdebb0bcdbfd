#pragma once

#include "data/records/game_data.h"
#include "data/records/level_data.h"

// How the device's records and their cloud copies take from each other.
namespace tolv::services {

// A device's first sync: the larger counts, and the cloud's stars and times.
void MergeIntoDevice(const data::GameData& cloud, data::GameData& device);
void MergeIntoDevice(const data::LevelData& cloud, data::LevelData& device);

// Every later sync: the cloud takes the device's values. Completed levels are never lost on either side.
void MergeIntoCloud(data::GameData& device, data::GameData& cloud);
void MergeIntoCloud(data::LevelData& device, data::LevelData& cloud);

// The player chose the cloud's copy.
void Restore(const data::GameData& cloud, data::GameData& device);

}  // namespace tolv::services
