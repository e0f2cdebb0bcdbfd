#pragma once

#include "engine/engine.h"
#include "menu/levels/new_level_selection_manager.h"
#include "menu/widgets/joystick.h"

namespace tolv::menu {

// Moves a highlight along the path with the joystick, and keeps it in view.
class JoystickScrollView : public Component {
 public:
  void Describe(Description& d) override;
  void MoveSelection(int dir);
  // As a tap on the highlighted slot.
  void OpenSelected();

  Ref<NewLevelSelectionManager> newLevelSelectionManager;
  Ref<Joystick> joystick;
  // Shows how to use the joystick, until the player has done so once.
  Ref<Object> tutorial;
  float scrollSpeed = 8;
  float joystickDeadZone = 0.2f;
  float moveCooldown = 0.25f;

 protected:
  void OnEnable() override { currentIndex_.reset(); }
  void OnUpdate() override;

 private:
  void InitializeSelection();
  void MoveScreenJoystick();
  void UpdateLevelSelection(int index);
  void CenterOnCurrent();
  void EndTutorial();

  std::optional<int> currentIndex_;
  float cooldown_ = 0;
  bool following_ = false;  // Until the player drags the path.
};

}  // namespace tolv::menu
