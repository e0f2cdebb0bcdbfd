#pragma once

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "level/interaction/interaction_state.h"

namespace tolv::menu {

// Ends the menu's opening, and offers a new player the welcome bonus until it is claimed.
class TashMainMenu : public Component {
 public:
  static constexpr int kBonusCoins = 30;

  void Describe(Description& d) override;
  // Pays only once.
  void CollectCoin();

  // Its clip `collect` must end by calling HideWelcomeBonus.
  Ref<Animator> WelcomeBonus;
  level::InteractionState interactionState;

 protected:
  void OnStart() override { StartRoutine(EndOpening()); }

 private:
  Routine EndOpening();
  Routine ShowWelcomeBonus();
  void HideWelcomeBonus();
};

}  // namespace tolv::menu
