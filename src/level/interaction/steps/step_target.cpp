/*
 * Routes taps and drops to the steps registered through Serve. Each question goes through
 * OpenWith, which picks the steps that are both armed for that gesture and open in their object. A
 * tap shows the first such step's remark, while a drop looks for a step that wants the item and
 * hands it to the subclass's Start.
 */
#include "level/interaction/steps/step_target.h"

#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_slot.h"

namespace tolv::level {
namespace {

void ShowRemark(const AnimationType& step) {
  const std::vector<TextKey>& choice = step.MultipleLocalizationText;
  // An empty list falls back to the single text, and with neither set nothing is raised.
  if (step.ShowMultipleText && !choice.empty()) {
    step.OnShowText.Raise(choice[Random::Get().Range(0, static_cast<int>(choice.size()))]);
  } else if (!step.LocalizationText.empty()) {
    step.OnShowText.Raise(step.LocalizationText);
  }
}

}  // namespace

void StepTarget::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(hitPadding);
}

// The flag is chosen by member pointer, so taps and drops share one filter. The order is that of
// the Serve calls, which decides who comes first in OnTap and Drop.
std::vector<StepTarget::Served> StepTarget::OpenWith(bool AnimationType::*flag) const {
  std::vector<Served> open;
  for (const Served& each : served_) {
    if ((*each.step).*flag && each.object->IsOpen(*each.step)) open.push_back(each);
  }
  return open;
}

bool StepTarget::Handles(PointerKind kind) const {
  return !OpenWith(kind == PointerKind::kTap ? &AnimationType::CanShowText : &AnimationType::CanDragDrop).empty();
}

void StepTarget::OnLateUpdate() { catchesPointer = Handles(PointerKind::kTap) || Handles(PointerKind::kDrop); }

void StepTarget::OnTap(const PointerEvent&) {
  // A button on the same object may just have set something going.
  if (Hub().IsBlocked()) return;
  const std::vector<Served> open = OpenWith(&AnimationType::CanShowText);
  if (!open.empty()) ShowRemark(*open.front().step);
}

void StepTarget::OnDrop(const PointerEvent& event) {
  InventorySlot* slot = event.dragged ? event.dragged->Get<InventorySlot>() : nullptr;
  if (slot && slot->IsCarrying()) Drop(*slot);
}

bool StepTarget::Accepts(int inventoryID) const {
  return std::ranges::any_of(OpenWith(&AnimationType::CanDragDrop),
                             [&](const Served& each) { return each.step->InventoryUniqueID == inventoryID; });
}

void StepTarget::Drop(InventorySlot& slot) {
  const std::vector<Served> waiting = OpenWith(&AnimationType::CanDragDrop);
  const auto match = std::ranges::find(waiting, slot.InventoryObject->UniqueID,
                                       [](const Served& each) { return each.step->InventoryUniqueID; });
  if (match != waiting.end()) {
    // Only steps of the same object that come before the match hear of a wrong drop. If its open
    // steps want items 3, 5 and 7, dropping 5 raises it on the step for 3, then starts the step
    // for 5.
    for (auto passed = waiting.begin(); passed != match; ++passed) {
      if (passed->object.Get() == match->object.Get()) passed->step->OnDroppedWrong.Raise();
    }
    return Start(*match->object, *match->step, &slot);
  }
  if (waiting.empty()) return;
  Audio::Get().Play("wrong");
  // Unless the level has an answer of its own, say what is wanted here.
  const AnimationType& first = *waiting.front().step;
  if (first.CanShowText && first.OnDroppedWrong.IsEmpty()) ShowRemark(first);
  for (const Served& each : waiting) each.step->OnDroppedWrong.Raise();
}

}  // namespace tolv::level
