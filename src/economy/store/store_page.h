#pragma once

#include "data/ids.h"
#include "economy/rewards/currency.h"

namespace tolv::engine {
class Label;
class Toggle;
}  // namespace tolv::engine

namespace tolv::economy {

// The store: free currency for ads, and the converters. There is one, kept across scenes, which opens on the data
// store's OpenStorePage.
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
  Ref<Toggle> piggyTab;  // Where the stars go: the stars' counters open it.
  Ref<Label> VideoWatchAdCountText;
  Ref<Object> spinWheelButton;           // Shown while the player has spins.
  Ref<Object> FreeGoldKeyWatchAdButton;  // Shown while the player has no key.
  Ref<Object> mysteryBoxButton;          // Shown by a setting.

 protected:
  void OnCreate() override;

 private:
  void UpdateUI();
};

}  // namespace tolv::economy
