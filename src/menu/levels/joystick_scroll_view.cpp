/*
 * Steps a highlight from slot to slot while the joystick is pushed, and eases the scroll view
 * after it. The starting slot is picked in the first update that finds slots, not on enabling,
 * when they may not have been made yet. Each update then reads the joystick before it centres the
 * view.
 */
#include "menu/levels/joystick_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "data/data_manager.h"

namespace tolv::menu {

using data::DataManager;

TOLV_COMPONENT(JoystickScrollView);

void JoystickScrollView::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(newLevelSelectionManager, joystick, tutorial, scrollSpeed, joystickDeadZone, moveCooldown);
  TOLV_OPERATIONS(OpenSelected);
}

void JoystickScrollView::OnUpdate() {
  if (newLevelSelectionManager->Slots().empty()) return;
  if (!currentIndex_) InitializeSelection();
  MoveScreenJoystick();
  CenterOnCurrent();
}

void JoystickScrollView::InitializeSelection() {
  joystick->Self().SetActive(newLevelSelectionManager->Slots().size() > 1);
  tutorial->SetActive(!DataManager::Get().gameData.IsAchivementHasCompleted);
  // Leaves the view where it was scrolled on showing; centring begins with the first move.
  following_ = false;
  UpdateLevelSelection(newLevelSelectionManager->CurrentIndex());
}

void JoystickScrollView::MoveScreenJoystick() {
  // Runs down even while the stick is at rest. At the default of 0.25 seconds, a held stick moves
  // about four slots a second.
  cooldown_ -= Time::Delta();
  const float push = joystick->Horizontal();
  if (std::abs(push) < joystickDeadZone || cooldown_ > 0) return;
  cooldown_ = moveCooldown;
  MoveSelection(push > 0 ? 1 : -1);
  EndTutorial();
}

void JoystickScrollView::MoveSelection(int dir) {
  const int last = static_cast<int>(newLevelSelectionManager->Slots().size()) - 1;
  const int index = std::clamp(*currentIndex_ + dir, 0, last);
  following_ = true;
  // At either end nothing ticks, but following_ is already set, so the push still brings the
  // highlighted slot back into view after a drag.
  if (index == currentIndex_) return;
  Audio::Get().Play("tick");
  UpdateLevelSelection(index);
}

void JoystickScrollView::UpdateLevelSelection(int index) {
  currentIndex_ = index;
  const auto& slots = newLevelSelectionManager->Slots();
  for (int i = 0; i < std::ssize(slots); ++i) slots[i]->SetHighlighted(i == index);
}

void JoystickScrollView::CenterOnCurrent() {
  ScrollView& view = *newLevelSelectionManager->TolvScrollView;
  if (view.IsDragging()) following_ = false;
  if (!following_) return;
  // At least 1, so that a single slot does not divide by zero. With five slots, index 2 gives 2 /
  // 4 = 0.5.
  const float steps = static_cast<float>(std::max<size_t>(newLevelSelectionManager->Slots().size() - 1, 1));
  const float target = static_cast<float>(*currentIndex_) / steps;
  // Covers a share of the remaining way each frame. The cap of 1 makes a long frame land on the
  // target instead of passing it.
  view.SetHorizontalPosition(std::lerp(view.HorizontalPosition(), target, std::min(Time::Delta() * scrollSpeed, 1.0f)));
}

void JoystickScrollView::OpenSelected() {
  if (currentIndex_) newLevelSelectionManager->Slots()[*currentIndex_]->LevelSelection();
}

void JoystickScrollView::EndTutorial() {
  if (!tutorial->IsActive()) return;
  tutorial->Hide();
  // Whatever its name says, this is the flag that InitializeSelection reads to decide whether to
  // show the tutorial.
  DataManager::Get().gameData.IsAchivementHasCompleted = true;
  DataManager::Get().SaveGameData();
}

}  // namespace tolv::menu
