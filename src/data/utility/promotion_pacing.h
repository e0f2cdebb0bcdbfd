#pragma once

#include "data/ids.h"

// The counters that decide when another game is promoted.
namespace tolv::data::UtilityClass {

// The number of games in a promotion list.
int FullPromotionData(FullPromotionType type);
void FullPromotionReset();
// Counts a level entry towards the next promotion.
void CheckPromotionForEnterLevels();

}  // namespace tolv::data::UtilityClass
