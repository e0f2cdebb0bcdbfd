/*
 * Shows one counter for each currency, from a fixed table that ties a child's name to a currency
 * and to the store tab its button opens. The buttons are wired once, on creation. After that each
 * OnUIUpdate reads the balances again, hides the counters below their threshold and punches those
 * whose balance has changed.
 */
#include "menu/widgets/balance_bar.h"

#include "data/data_manager.h"
#include "engine/ui/button.h"
#include "menu/main_menu_page.h"

namespace tolv::menu {
namespace {

using data::StorePageID;
using economy::Currency;

struct Counter {
  const char* name;
  Currency currency;
  StorePageID tab;
  std::optional<int> shownFrom = {};  // A currency that the player has yet to meet stays out of the bar.
};

constexpr Counter kCounters[] = {
    {"gold", Currency::kGold, StorePageID::Coin},
    {"hints", Currency::kHint, StorePageID::Hint},
    {"skips", Currency::kSkip, StorePageID::Skip},
    {"videos", Currency::kVideo, StorePageID::Video},
    {"keys", Currency::kKey, StorePageID::Key, 1},
    {"silver", Currency::kSilver, StorePageID::SilverCoin, 1},
    {"silver_keys", Currency::kSilverKey, StorePageID::SilverKey, 10},
    {"stars", Currency::kStar, StorePageID::EarnedCoins, 1},  // The mini games pay them; they fill the piggy bank.
};

}  // namespace

TOLV_COMPONENT(BalanceBar);

void BalanceBar::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(mainMenuPage);
}

void BalanceBar::OnCreate() {
  for (const Counter& counter : kCounters) {
    Button& button = *Self().At(counter.name).Get<Button>();
    button.onClick.Add(this, [this, tab = counter.tab] { mainMenuPage->OpenStorePage(tab); });
  }
  data::DataManager::Get().OnUIUpdate.Add(this, [this] { UpdateUi(); });
  UpdateUi();
}

void BalanceBar::UpdateUi() {
  for (const Counter& counter : kCounters) {
    const int balance = economy::BalanceOf(counter.currency);
    Object& pill = Self().At(counter.name);
    // An empty shownFrom compares as less than any int, so gold shows even at 0, while silver_keys
    // is hidden at 9 and shown at 10.
    pill.SetActive(balance >= counter.shownFrom);
    // The first call stores the balance itself, so nothing punches when the bar is created; a
    // later change from 30 to 60 punches once.
    int& shown = shown_.try_emplace(counter.currency, balance).first->second;
    if (std::exchange(shown, balance) != balance) tween::Punch(this, &pill, 0.15f, 0.3f);
  }
}

}  // namespace tolv::menu
