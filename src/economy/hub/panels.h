#pragma once

#include <span>

#include "economy/hub/pop_up_page.h"
#include "economy/rewards/currency.h"

namespace tolv::data {
class DataManager;
}

namespace tolv::economy {

// One panel of the hub: what it says, what it is asked for by, and what its Yes does.
struct Panel {
  struct Price {
    Currency currency;
    int amount;
  };

  const char* name;  // Its object's name; its texts are "Hub_<name>" and "Hub_<name>_Text".
  const char* icon;
  std::optional<POPUPID> menuID;
  std::optional<data::PopPageID> countID;
  std::optional<data::PopUpPageID> goldID;
  // Without either, the panel is a notice. The event is raised before the action runs.
  Event<> data::DataManager::*event = nullptr;
  void (*action)() = nullptr;
  // Shown only: whoever hears of the Yes takes the payment.
  std::optional<data::DeductGoldCoinCountID> goldPrice;
  Price (*price)() = nullptr;
  // For "{0}" in the text.
  int (*number)() = nullptr;
  const char* yesKey = "Level_Yes";
  const char* noKey = "Level_No";
  Event<> data::DataManager::*declined = nullptr;  // Raised by No.
  bool offersDontShowAgain = false;
};

std::span<const Panel> Panels();

}  // namespace tolv::economy
