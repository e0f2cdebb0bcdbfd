#pragma once

#include "engine/engine.h"

namespace tolv::economy {

enum class Currency { kGold, kSilver, kKey, kSilverKey, kHint, kSkip, kVideo, kStar };
TOLV_ENUM_WORDS(Currency, "gold silver key silver_key hint skip video star")

struct Prize {
  Currency currency = Currency::kGold;
  int amount = 0;
  TOLV_RECORD(currency, amount)
};

// The player's balance, in the game record.
int& BalanceOf(Currency currency);
std::string IconOf(Currency currency);
std::string NameKeyOf(Currency currency);
// The currency's name after an amount, "1 Silver key" or "3 Silver keys", in the form the player's language gives it.
std::string CountedNameOf(Currency currency, int amount);

// Keeps the label `amount` below it at a balance. Rewards of that currency fly to it.
class CurrencyCounter : public Component {
 public:
  void Describe(Description& d) override;

  Currency currency = Currency::kGold;

 protected:
  void OnEnable() override;

 private:
  void Refresh();
};

}  // namespace tolv::economy
