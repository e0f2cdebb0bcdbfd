/*
 * Switches a toggle and, if it has a group, turns the others in it off. Taps and both setters end
 * in Change, which settles the states and the shown objects before this toggle's own events go
 * out.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace tolv::engine {

TOLV_COMPONENT(Toggle);
TOLV_COMPONENT(ToggleGroup);

void ToggleGroup::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(allowNone);
}

Toggle* ToggleGroup::Selected() const {
  for (Toggle* member : members_) {
    if (member && member->IsOn()) return member;
  }
  return nullptr;
}

void Toggle::Describe(Description& d) {
  Control::Describe(d);
  TOLV_FIELDS(on_, whenOn, whenOff, group, onChange, onTurnedOn);
  TOLV_OPERATIONS(SetOn, SetOnSilently);
}

void Toggle::Join() {
  if (!group) group = Self().FindAbove<ToggleGroup>();
  // Join runs both on load and on creation, so a second entry is prevented here.
  if (group && std::ranges::count(group->members_, this, &Ref<Toggle>::Get) == 0) {
    std::erase_if(group->members_, [](const Ref<Toggle>& member) { return !member; });
    group->members_.emplace_back(this);
  }
  ShowState();
}

void Toggle::OnTap(const PointerEvent&) {
  if (!clickable || (on_ && group && !group->allowNone)) return;
  PlaySound();
  SetOn(!on_);
}

void Toggle::Change(bool on, bool notify) {
  if (on == on_) return;
  on_ = on;
  if (on && group) {
    // A copy, since handlers raised by the others could change the group's list during the loop.
    for (Toggle* other : std::vector(group->members_)) {
      if (other && other != this) other->Change(false, notify);
    }
  }
  ShowState();
  if (notify) onChange.Raise(on);
  if (notify && on) onTurnedOn.Raise();
}

void Toggle::ShowState() {
  if (whenOn) whenOn->SetActive(on_);
  if (whenOff) whenOff->SetActive(!on_);
}

}  // namespace tolv::engine
