/*
 * Ties each currency to its balance, icon and name key through one table indexed by the enum.
 * BalanceOf hands out a reference into the live game record, so a write changes the balance at
 * once but neither saves it nor redraws anything. CurrencyCounter reads the balance when enabled
 * and again when OnUIUpdate is raised.
 */
#include "economy/rewards/currency.h"

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "engine/render/label.h"

namespace tolv::economy {
namespace {

using data::GameData;

struct CurrencyInfo {
  int GameData::*balance;
  const char* icon;
  const char* nameKey;
};

// In the order of Currency.
constexpr CurrencyInfo kCurrencies[] = {
    {&GameData::GoldCoinCount, "coin_gold", "Economy_Gold"},
    {&GameData::SilverCoinCount, "coin_silver", "Tolv_Common_SilverCoins"},
    {&GameData::KeyCount, "key", "Tolv_Common_Keys"},
    {&GameData::SilverKeyCount, "key_silver", "Economy_SilverKeys"},
    {&GameData::HintCount, "hint", "Economy_Hints"},
    {&GameData::SkipCount, "skip", "Economy_Skips"},
    {&GameData::VideoCount, "video", "Economy_Videos"},
    {&GameData::TotalStarCount, "star", "Economy_Stars"},
};

// The index is not checked, so a new Currency needs its row at the same place: kKey is 2 and reads
// the third row.
const CurrencyInfo& InfoOf(Currency currency) { return kCurrencies[static_cast<size_t>(currency)]; }

}  // namespace

int& BalanceOf(Currency currency) { return data::DataManager::Get().gameData.*InfoOf(currency).balance; }

std::string IconOf(Currency currency) { return std::string("kit/ui/icons/") + InfoOf(currency).icon; }

std::string NameKeyOf(Currency currency) { return InfoOf(currency).nameKey; }

// A currency that is paid out by amounts has its counted forms under its name's key with "_Count".
std::string CountedNameOf(Currency currency, int amount) {
  using data::LocalizationManager;
  // For kSilverKey this is "Economy_SilverKeys_Count". Without such an entry the plain name is
  // used, whatever the amount.
  const std::string forms = NameKeyOf(currency) + "_Count";
  return LocalizationManager::HasKey(forms) ? LocalizationManager::LocalizeCounted(forms, amount)
                                            : LocalizationManager::Localize(NameKeyOf(currency));
}

TOLV_COMPONENT(CurrencyCounter);

void CurrencyCounter::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(currency);
  d.Shorthand("currency");
}

void CurrencyCounter::OnEnable() {
  data::DataManager::Get().OnUIUpdate.Set(this, [this] { Refresh(); });
  // The event only tells of later updates, so the first value is read here.
  Refresh();
}

void CurrencyCounter::Refresh() { Self().At("amount").Get<Label>()->SetText(std::to_string(BalanceOf(currency))); }

}  // namespace tolv::economy
