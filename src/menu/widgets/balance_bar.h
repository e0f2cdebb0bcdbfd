#pragma once

#include "engine/engine.h"

namespace tolv::menu {

class MainMenuPage;

// The top bar's counters. Each is a child named after its currency, with a Button, which opens the store on that
// currency's tab, and a Label `amount`.
class BalanceBar : public Component {
 public:
  void Describe(Description& d) override;

  Ref<MainMenuPage> mainMenuPage;

 protected:
  void OnCreate() override;

 private:
  void UpdateUi();
};

}  // namespace tolv::menu
