/*
 * Lists which fields of the two inventory records are described, and so leaves out what play works
 * out, such as CurrentCount, IsAllCollected and the links to item and slot.
 */
#include "level/interaction/inventory/inventory_objects.h"

#include "engine/ui/button.h"

namespace tolv::level {

void InventoryObjectCollectable::Describe(Description& d) {
  TOLV_FIELDS(sprite, Name, UniqueID, LocalizationText, TriggerButton, ObjectLifeTime, ZoomShotIndex, InnerPanelIndex,
              CanClick, FromBG, IsCollected, IsChangeVisual, interactionState, OnCollected, OnSettled);
}

void InventoryObjects::Describe(Description& d) {
  TOLV_FIELDS(sprite, colors, Name, UniqueID, LocalizationText, TotalCount, Collectables, HasInnerPanel, CarriedToo,
              InnerPanelIDToOpen, ShowInnerPanelIcon, OnAllCollected);
}

}  // namespace tolv::level
