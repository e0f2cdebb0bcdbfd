// What the level record keeps of the items.

#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_item.h"
#include "level/interaction/inventory/inventory_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/inventory/inventory_slot.h"

namespace tolv::level {

void InventoryObjectManager::LoadInventoryObjectSaveData() {
  // Restoring twice would queue the same items in their slots again.
  if (restored_) return;
  const LevelData& record = Hub().Record();
  // Uses come before the items, because Restore reads ObjectLifeTime to decide whether an item
  // still belongs in its slot.
  for (const JSONIntKeyJSONListValue& kind : record.JSONCollectableObjectLifeTime) {
    for (const auto& [id, uses] : kind.listValues) {
      if (auto* collectable = FindInventoryObjectCollectable(kind.key, id)) collectable->ObjectLifeTime = uses;
    }
  }

  // What a restored item sets off may add to the record, so go round until nothing is new.
  std::vector<const InventoryObjectCollectable*> done;
  size_t before = 0;
  do {
    before = done.size();
    // Each pass walks a copy, since Restore may add to the record and so invalidate iterators into
    // it. If the record holds two items and restoring them adds a third, the first pass restores
    // two, the second one, and the third finds nothing new and ends the loop.
    for (const JSONIntKeyListValue& kind : std::vector(record.JSONCollectedInventoryID)) {
      for (const int id : kind.values) {
        InventoryObjectCollectable* collectable = FindInventoryObjectCollectable(kind.key, id);
        if (collectable && AddOnce(done, collectable)) Restore(*collectable);
      }
    }
  } while (done.size() > before);

  restored_ = CanShowCollectedItemFrame = true;
  // The list is emptied before the walk, so an entry added meanwhile cannot disturb the loop. An
  // item without uses was not put into a slot by Restore, so there is nothing to take out.
  for (const Removal& removal : std::exchange(removals_, {})) {
    const InventoryObjectCollectable& collectable = *removal.collectable;
    if (collectable.ObjectLifeTime < 1) continue;
    RemoveInventoryObject(collectable.InventoryObjectUniqueID, collectable.UniqueID, false);
  }
}

void InventoryObjectManager::Restore(InventoryObjectCollectable& collectable) {
  // A used-up item must leave the scene too, or it could be collected again; it just gets no place
  // in the slot.
  TakeFromScene(collectable, false);
  if (collectable.ObjectLifeTime < 1) return;
  InventorySlot& slot = *KindOf(collectable).inventorySlot;
  inventoryManager->SetInventorySlotInUI(slot, false);
  slot.AddInventoryItemToQueue(*collectable.inventoryItem);
}

void InventoryObjectManager::AddInventoryObjectToSaveData(int inventoryID, int collectableID) {
  if (AddOnce(EntryFor(Hub().Record().JSONCollectedInventoryID, inventoryID).values, collectableID)) {
    Hub().SaveLevelData();
  }
}

void InventoryObjectManager::OnCollectableDropped(InventoryObjectCollectable& collectable) {
  auto& kind = EntryFor(Hub().Record().JSONCollectableObjectLifeTime, collectable.InventoryObjectUniqueID);
  // The use is spent and saved at the drop, not at the end of the step. An item with one use is
  // saved with 0, so a reload during the step does not hand it back.
  EntryFor(kind.listValues, collectable.UniqueID).value = --collectable.ObjectLifeTime;
  Hub().SaveLevelData();
}

void InventoryObjectManager::RemoveInventoryObjectFromSaveData(int inventoryID,
                                                               const std::vector<int>& collectableIDs) {
  auto& collected = Hub().Record().JSONCollectedInventoryID;
  JSONIntKeyListValue* kind = FindEntry(collected, inventoryID);
  if (!kind) return;
  for (const int id : collectableIDs) std::erase(kind->values, id);
  // `kind` points into `collected`, so it must not be read after its entry is removed. Ids that
  // are not in the list are passed over.
  if (kind->values.empty()) RemoveEntry(collected, inventoryID);
  Hub().SaveLevelData();
}

void InventoryObjectManager::RemoveInventoryObjectCollectableLifeTimeFromSaveData(
    int inventoryID, const std::vector<int>& collectableIDs) {
  auto& uses = Hub().Record().JSONCollectableObjectLifeTime;
  JSONIntKeyJSONListValue* kind = FindEntry(uses, inventoryID);
  if (!kind) return;
  // Only the record changes here; a collectable already in memory keeps its present
  // ObjectLifeTime.
  for (const int id : collectableIDs) RemoveEntry(kind->listValues, id);
  if (kind->listValues.empty()) RemoveEntry(uses, inventoryID);
  Hub().SaveLevelData();
}

}  // namespace tolv::level
