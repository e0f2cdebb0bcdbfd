/*
 * Trades times_ lots of one currency for another. Show is the one place that sets times_, and it
 * redraws the labels and buttons with it; Step moves it by a checked amount, and Convert pays and
 * then returns it to one.
 */
#include "economy/store/trade.h"

#include "data/data_manager.h"
#include "economy/rewards/collect_effect.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "meta/achievement_manager.h"

namespace tolv::economy {

using data::DataManager;

TOLV_COMPONENT(Trade);

void Trade::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(pays, price, gains, gain);
  TOLV_OPERATIONS(Convert, Step);
}

void Trade::OnEnable() {
  DataManager::Get().OnUIUpdate.Set(this, [this] { Show(1); });
  Show(1);
}

void Trade::Step(int by) {
  // With a price of 10 and a balance of 35, a step from 3 to 4 is refused, since 40 is more than
  // 35.
  if (times_ + by >= 1 && CanPay(times_ + by)) Show(times_ + by);
}

void Trade::Show(int times) {
  times_ = times;
  Self().At("buy").Get<Button>()->SetClickable(CanPay(times));
  Self().At("buy.label").Get<Label>()->SetText(std::to_string(times * price));
  Self().At("gain").Get<Label>()->SetText(std::to_string(times * gain));
  if (!Self().Find("more")) return;
  Self().At("more").Get<Button>()->SetClickable(CanPay(times + 1));
  Self().At("fewer").Get<Button>()->SetClickable(times > 1);
}

void Trade::Convert() {
  // The balance may have dropped since Show last set the button.
  if (!CanPay(times_)) return;
  BalanceOf(pays) -= times_ * price;
  if (pays == Currency::kSilver && gains == Currency::kGold) {
    DataManager::Get().gameData.achievementData.SilverCoinCount += times_ * price;
    meta::AchievementManager::Get().CheckGoals();
  }
  CollectEffect::Pay(gains, times_ * gain);  // Saves both sides at once.
  Show(1);
}

}  // namespace tolv::economy
