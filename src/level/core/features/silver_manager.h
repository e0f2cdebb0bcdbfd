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
// Button collects it. One collected stays hidden for the rest of the level, though the scene shows it again (as it
// does when a reopened level restores what its steps showed): it is paid once.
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
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  const SilverPiece* Collect(int id, bool isKey);

  // The ids collected in this level so far, as its chapter's record holds them.
  std::vector<int> collectedCoins_;
  std::vector<int> collectedKeys_;
};

}  // namespace tolv::level
