/*
 * Shows two option buttons, passes the first click on as OnOptionA or OnOptionB, and hides the
 * pop-up shortly after.
 */
#include "level/core/features/dynamic_gameplay_manager.h"

#include "engine/ui/button.h"

namespace tolv::level {
namespace {

constexpr float kLingerSeconds = 0.5f;

}  // namespace

TOLV_COMPONENT(DynamicGameplayManager);

void DynamicGameplayManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(DynamicGameplayPopUp, OptionAButton, OptionBButton, OnOptionA, OnOptionB);
  TOLV_OPERATIONS(ShowDynamicGameplayPopUp, HideDynamicGameplayPopUp);
}

void DynamicGameplayManager::OnLoad(Problems&) {
  OptionAButton->onClick.Add(this, [this] { OnOptionSelected(OnOptionA); });
  OptionBButton->onClick.Add(this, [this] { OnOptionSelected(OnOptionB); });
}

void DynamicGameplayManager::OnOptionSelected(const Event<>& option) {
  // Both buttons are disabled before the event is raised, so a second click while the pop-up
  // lingers for half a second cannot choose again.
  OptionAButton->SetEnabled(false);
  OptionBButton->SetEnabled(false);
  After(kLingerSeconds, [this] { HideDynamicGameplayPopUp(); });
  option.Raise();
}

}  // namespace tolv::level
