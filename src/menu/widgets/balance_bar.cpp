#include "menu/widgets/balance_bar.h"

#include "data/data_manager.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "menu/main_menu_page.h"

namespace tolv::menu {
namespace {

using data::GameData;
using data::StorePageID;

struct Counter {
  const char* name;
  int GameData::*balance;
  StorePageID tab;
  std::optional<int> shownFrom = {};  // A currency that the player has yet to meet stays out of the bar.
};

constexpr Counter kCounters[] = {
    {"gold", &GameData::GoldCoinCount, StorePageID::Coin},
    {"hints", &GameData::HintCount, StorePageID::Hint},
    {"skips", &GameData::SkipCount, StorePageID::Skip},
    {"videos", &GameData::VideoCount, StorePageID::Video},
    {"keys", &GameData::KeyCount, StorePageID::Key, 1},
    {"silver", &GameData::SilverCoinCount, StorePageID::SilverCoin, 1},
    {"silver_keys", &GameData::SilverKeyCount, StorePageID::SilverKey, 10},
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
    const int balance = data::DataManager::Get().gameData.*counter.balance;
    Object& pill = Self().At(counter.name);
    pill.SetActive(balance >= counter.shownFrom);
    Label& amount = *pill.At("amount").Get<Label>();
    const std::string text = std::to_string(balance);
    if (!amount.text.empty() && amount.text != text) tween::Punch(this, &pill, 0.15f, 0.3f);
    amount.SetText(text);
  }
}

}  // namespace tolv::menu
