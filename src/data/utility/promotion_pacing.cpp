/*
 * Paces promotions through one saved counter, which rises with level entries until it passes a
 * limit chosen by the promotion condition and index. The reset clears the index and the scenario
 * but leaves this counter alone.
 */
#include "data/utility/promotion_pacing.h"

#include "data/data_manager.h"

namespace tolv::data::UtilityClass {

int FullPromotionData(FullPromotionType type) {
  switch (type) {
    case FullPromotionType::LatestGame: return 16;
    case FullPromotionType::NewReleaseGame: return 5;
    case FullPromotionType::RecommendedGame: return 23;
    case FullPromotionType::TrendingGame: return 28;
  }
  return 0;
}

void FullPromotionReset() {
  DataManager& store = DataManager::Get();
  store.gameData.newPromotionIndex = 0;
  store.gameData.newPromotionScenarioCompleted = 0;
  store.SaveGameData();
}

void CheckPromotionForEnterLevels() {
  DataManager& store = DataManager::Get();
  GameData& record = store.gameData;
  // Gives false once the counter has passed the limit, so it stops one above: a limit of 6 counts
  // from 0 to 7. It saves after each step.
  const auto countUpTo = [&](int limit) {
    if (record.promotionNormallyGoToLevel > limit) return false;
    ++record.promotionNormallyGoToLevel;
    store.SaveGameData();
    return true;
  };

  if (store.promoImg.empty()) return;
  if (record.promotionCondition == "110" && !countUpTo(record.numOfTimeAppClose)) return;
  if (record.newPromotionIndex == 1) {
    countUpTo(UtilityData::newPromotionAppClose_10);
  } else if (record.promotionCondition == "111") {
    countUpTo(UtilityData::newPromotionAppClose_6);
  }
}

}  // namespace tolv::data::UtilityClass
