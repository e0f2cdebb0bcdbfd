/*
 * Keeps the bar's slots in order in inBar_ and mirrors each slot's place in its CurrentSlotIndex,
 * where -1 means out of the bar. SetInventorySlotInUI and ReturnSlotToUI insert, CloseSlot erases,
 * and all three leave numbering and layout to Arrange. FormerSlotIndex carries a slot's place from
 * CloseSlot to ReturnSlotToUI. The panel as a whole slides independently of this, through
 * SlidePanel.
 */
#include "level/interaction/inventory/inventory_manager.h"

#include <algorithm>

#include "engine/ui/scroll_view.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_item.h"
#include "level/interaction/inventory/inventory_slot.h"

namespace tolv::level {
namespace {

constexpr float kSlotSlideSeconds = 0.25f;
constexpr float kPanelSlideSeconds = 0.5f;
constexpr float kHiddenPanelX = -200;

}  // namespace

TOLV_COMPONENT(InventoryManager);

void InventoryManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(slotTemplate, itemTemplate, scrollView, column, slotPitch, initialPosition, InventoryPanel,
              InventoryMoveAnimationSpeed);
  TOLV_OPERATIONS(HideInventoryUI, ShowInventoryUI);
}

InventorySlot& InventoryManager::InstantiateInventorySlot(InventoryObjects& kind) {
  const Ref<InventorySlot> slot = slotTemplate.Make(*column).Get<InventorySlot>();
  slot->SetUp(*this, kind);
  return *slot;
}

InventoryItem& InventoryManager::InstantiateInventoryItem(InventoryObjectCollectable& collectable,
                                                          const InventoryObjects& kind) {
  Object& object = itemTemplate.Make(*initialPosition);
  object.name = "item_" + (collectable.Name.empty() ? kind.Name : collectable.Name);
  object.Hide();
  ShowItemPicture(object, collectable.sprite, kind);
  InventoryItem& item = object.GetOrAdd<InventoryItem>();
  item.collectable = &collectable;
  return item;
}

void InventoryManager::SetInventorySlotInUI(InventorySlot& slot, bool canMove) {
  // A slot already in the bar is not inserted again, which would give it two places in inBar_.
  if (slot.CurrentSlotIndex != -1) return ScrollToSlot(slot);
  inBar_.emplace(inBar_.begin(), &slot);
  Arrange(canMove);
}

void InventoryManager::ReturnSlotToUI(InventorySlot& slot) {
  if (slot.CurrentSlotIndex != -1 || slot.FormerSlotIndex < 0) return SetInventorySlotInUI(slot, true);
  // The bar may have shrunk meanwhile: a slot that stood at 4 goes to 2, the end, when two slots
  // are left.
  const auto at = std::min(static_cast<size_t>(slot.FormerSlotIndex), inBar_.size());
  inBar_.emplace(inBar_.begin() + static_cast<std::ptrdiff_t>(at), &slot);
  Arrange(true);
}

void InventoryManager::CloseSlot(InventorySlot& slot, bool canMove) {
  std::erase(inBar_, &slot);
  // Copied before the reset below, or the old place would be lost.
  slot.FormerSlotIndex = slot.CurrentSlotIndex;
  slot.CurrentSlotIndex = -1;
  slot.Self().Hide();
  Arrange(canMove);
}

// The indexes change at once and only the pictures take time, so that changes may follow each other at any pace.
void InventoryManager::Arrange(bool slide) {
  for (int index = 0; index < static_cast<int>(inBar_.size()); ++index) {
    InventorySlot& slot = *inBar_[index];
    const bool isNew = std::exchange(slot.CurrentSlotIndex, index) == -1;
    // Slots are placed by their middles: with a pitch of 138, index 0 is at -69 and index 1 at
    // -207.
    const float y = -slotPitch * (static_cast<float>(index) + 0.5f);
    tween::Finish(&slot);
    // A newcomer is put in place directly, since the position it still has is not a place in this
    // order.
    if (slide && !isNew) {
      tween::MoveY(&slot, &slot.Self(), y, kSlotSlideSeconds).SetEase(Ease::kInQuad);
    } else {
      slot.Self().position.y = y;
    }
  }
  column->size.y = slotPitch * static_cast<float>(inBar_.size());
  scrollView->SetVerticalPosition(1);
}

void InventoryManager::ScrollToSlot(const InventorySlot& slot) {
  if (slot.CurrentSlotIndex == -1) return;
  // Slides are ended first, so that the scroll aims at the slot's final position.
  for (const Ref<InventorySlot>& each : inBar_) tween::Finish(each);
  scrollView->ScrollTo(&slot.Self());
}

void InventoryManager::HideInventoryUI() { SlidePanel(kHiddenPanelX); }

void InventoryManager::ShowInventoryUI() { SlidePanel(0); }

void InventoryManager::SlidePanel(float x) {
  panelSlide_.Kill();
  // Hints stay off until the panel has arrived.
  Hub().SetCanShowHint(false);
  panelSlide_ = tween::MoveX(this, InventoryPanel, x, kPanelSlideSeconds).SetEase(Ease::kInQuad).Then([this] {
    Hub().SetCanShowHint(true);
  });
}

}  // namespace tolv::level
