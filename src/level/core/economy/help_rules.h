#pragma once

#include <optional>
#include <span>

#include "data/analytics/analytics_event.h"
#include "data/base_data_manager.h"
#include "level/core/economy/help.h"
#include "level/core/economy/tolv_data_manager.h"

namespace tolv::level {

// How one kind of help is asked for, paid and reported.
struct HelpRule {
  // What a request does.
  enum class Entry {
    kGrant,        // Free.
    kRemember,     // Free, and noted the first time.
    kPay,          // Paid outside the free-play period, after a confirmation if it has a pop-up.
    kMoveOption,   // Granted, as the frame takes the coins itself. Only where help is paid in gold.
    kRewardedAd,   // Granted once an ad has been watched.
    kWalkthrough,  // The level's video.
    kNothing,
  };
  // What a confirmation does that the player cannot afford.
  enum class WhenShort { kRefuse, kIgnore, kGrantAnyway };
  // The price where help is paid in hints, videos and skips.
  struct CountPrice {
    TolvDataManager::Balance balance = nullptr;
    int amount = 0;
    data::StorePageID tab = data::StorePageID::Coin;
  };

  Help help;
  Entry entry;
  std::optional<data::DeductGoldCoinCountID> gold = {};
  CountPrice count = {};
  WhenShort whenShort = WhenShort::kRefuse;
  TolvDataManager::Memory memory = nullptr;
  // A grant counts as a used hint, or as its gold price spent, even if it was free.
  bool reportsHint = false;
  bool reportsCoins = false;
  // Sent when the help is remembered or, if it has no memory, granted.
  const data::AnalyticsEvent<data::analytics::ChapterName, int, int>* analytics = nullptr;
  // The data store's event by which the meta game's pop-up confirms it.
  Event<> data::BaseDataManager::*confirmed = nullptr;
  std::optional<data::PopUpPageID> goldPopUp = {};
  std::optional<data::PopPageID> countPopUp = {};
  std::optional<data::PopPageID> needSkipPopUp = {};
};

std::span<const HelpRule> HelpRules();
const HelpRule& RuleOf(Help help);

}  // namespace tolv::level
