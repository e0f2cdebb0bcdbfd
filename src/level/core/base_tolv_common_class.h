#pragma once

#include "data/chapters.h"
#include "data/help_prices.h"
#include "engine/core/settings.h"
#include "engine/engine.h"

namespace tolv::level {

// The level framework's configuration: the prices of help, and these.
struct BaseTolvCommonClass : data::HelpPrices {
  // Help is paid in gold coins, not in hints, videos and skips.
  static constexpr bool UseOnlyCoins = true;
  // A finished frame offers a reward.
  static bool GiveRewardOnComplete() { return Settings::IsOn("completion_rewards"); }
  // Where a level that runs without the meta game ends.
  static constexpr const char* TolvMainMenuSceneName = "Tolv Main Menu";

  // The box for a task's picture on the phone.
  static constexpr Vec2 GetInventoryCollectImageSize(data::EnumLevelCategory levelCategory) {
    if (levelCategory == data::EnumLevelCategory::Tolv7) return {300, 275};
    if (levelCategory == data::EnumLevelCategory::Tolv14) return {497, 497};
    return {225, 175};
  }
};

}  // namespace tolv::level
