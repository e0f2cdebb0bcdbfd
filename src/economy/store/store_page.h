#pragma once

#include "data/ids.h"
#include "economy/rewards/currency.h"

namespace tolv::engine {
class Label;
class Toggle;
}  // namespace tolv::engine

namespace tolv::economy {

// The store: free currency for ads, and the converters. There is one, kept across scenes, which opens on the data
// store's OpenStorePage. It pays an ad's reward wherever the player is by then.
class StorePage : public Component {
 public:
  static StorePage& Get() { return *InstanceOf<StorePage>(); }

  void Describe(Description& d) override;

  // On the tab in UtilityData::storePageID.
  void OpenStorePage();
  void CloseStorePage();

  Ref<Object> page;
  Ref<Toggle> freeTab;
  Ref<Toggle> goldTab;
  Ref<Toggle> keyTab;
  Ref<Label> VideoWatchAdCountText;
  Ref<Object> spinWheelButton;  // Shown while the player has spins.

 protected:
  void OnCreate() override;

 private:
  void UpdateUI();
};

// A button that trades one currency for another at a fixed rate. It is greyed while the player cannot pay.
class Trade : public Component {
 public:
  void Describe(Description& d) override;
  void Convert();

  Currency pays = Currency::kSilver;
  int price = 0;
  Currency gains = Currency::kGold;
  int gain = 0;

 protected:
  void OnEnable() override;

 private:
  void CheckInteractable();
};

}  // namespace tolv::economy
