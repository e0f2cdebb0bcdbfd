#pragma once

#include "economy/rewards/currency.h"

namespace tolv::economy {

// A button `buy` that trades one currency for another at a fixed rate. It is greyed while the player cannot pay. With
// the buttons `more` and `fewer` beside it, it trades any multiple at once.
class Trade : public Component {
 public:
  void Describe(Description& d) override;

  void Convert();
  void Step(int by);

  Currency pays = Currency::kSilver;
  int price = 0;
  Currency gains = Currency::kGold;
  int gain = 0;

 protected:
  void OnEnable() override;

 private:
  bool CanPay(int times) const { return BalanceOf(pays) >= times * price; }
  void Show(int times);

  int times_ = 1;
};

}  // namespace tolv::economy
