#pragma once

#include <map>

#include "economy/rewards/currency.h"
#include "engine/engine.h"

namespace tolv::menu {

class MainMenuPage;

// The top bar. Its counters are children named after their currency, each with a Button that opens the store on that
// currency's tab.
class BalanceBar : public Component {
 public:
  void Describe(Description& d) override;

  Ref<MainMenuPage> mainMenuPage;

 protected:
  void OnCreate() override;

 private:
  void UpdateUi();

  std::map<economy::Currency, int> shown_;
};

}  // namespace tolv::menu
