#pragma once

#include "level/core/level_component.h"

namespace tolv::level {

// A silver coin or key that lies in the level.
struct SilverPiece {
  int ID = 0;
  Ref<Object> button;
  int amount = 1;
  bool ShowEffect = true;
  TOLV_RECORD(ID, button, amount, ShowEffect)
};

// The level's silver coins and keys. All start hidden: the scene shows one when it has been uncovered, and a tap on its
// Button collects it.
class SilverManager : public LevelComponent {
 public:
  void Describe(Description& d) override;

  void OnCollectSilverCoin(int coinID);
  void OnCollectSilverKey(int keyID);
  // Hides them all.
  void OnLevelRewarded();

  std::vector<SilverPiece> SilverCoins;
  std::vector<SilverPiece> SilverKeys;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  const SilverPiece* Collect(int id, bool isKey);
};

}  // namespace tolv::level
