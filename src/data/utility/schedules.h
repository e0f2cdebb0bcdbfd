#pragma once

#include "data/chapters.h"

// What a level pays and what unlocking it costs, by its place in its chapter.
namespace tolv::data::UtilityClass {

// The keys that unlock a locked level; `number` is its number inside the chapter.
int GetLevelUnlockKeyCountValue(int number, int levelCount);

float GetHintRewardValue(int level, int type);
int GetRandomSilverCoinRewardValue();
int GetCommonSilverKeyRewardValue();
int CalculateKey(int level, int levelsPerKey);

// `position` counts from 0.
int GetSilverKeyRewardValue(int position, int levelCount);
int GetSilverKeyRewardValue(int position, EnumLevelCategory category);
// The flat schedule, which only its third argument tells apart.
int GetSilverKeyRewardValue(int position, EnumLevelCategory category, int);

// `number` is the level's number inside the chapter, `level` its global number.
int GetLevelUnlockKeyValue(int number, int levelCount);
int GetLevelUnlockKeyValue(int level, EnumLevelCategory category);

}  // namespace tolv::data::UtilityClass
