#pragma once

#include <deque>
#include <optional>

#include "engine/ui/pointer_handlers.h"
#include "level/core/level_component.h"
#include "level/interaction/inventory/inventory_objects.h"

namespace tolv::engine {
class Label;
}

namespace tolv::level {

class InventoryManager;

// The large frame that presents an item just found.
struct CollectableItemFrame {
  Ref<Object> collectedItemFrameCanvas;
  Ref<Object> collectedItemImage;
  Ref<Label> collectedItemText;
  TOLV_RECORD(collectedItemFrameCanvas, collectedItemImage, collectedItemText)
};

// Owns the level's items: collects them one at a time, counts their uses, and saves and restores both. Ids that name
// nothing are ignored.
class InventoryObjectManager : public LevelComponent {
 public:
  void Describe(Description& d) override;

  void SetUpInventoryObjectManager();
  void LoadInventoryObjectSaveData();

  InventoryObjects* FindInventoryObject(int uniqueID);
  InventoryObjectCollectable* FindInventoryObjectCollectable(int inventoryID, int collectableID);
  // The slot of a kind that is in hand; otherwise null.
  InventorySlot* SlotHolding(int inventoryID);

  // Each collects, even what has been collected before: with the frame if CanShowCollectedItemFrame; with it; without.
  void CollectInventoryObject(int inventoryID, int collectableID);
  void MoveInventoryObjectToSlot(int inventoryID, int collectableID);
  void AddInventoryObjectToSlot(int inventoryID, int collectableID);
  // Collects unless that has happened before, so it may be wired to an OnSettled.
  void GiveOnce(int inventoryID, int collectableID);

  // Takes one item out of the bar, which costs it a use. With `canMove` the slots below slide up, else they jump.
  void RemoveInventoryObject(int inventoryID, bool canMove = false);
  void RemoveInventoryObject(int inventoryID, int collectableID, bool canMove);

  // These two change the save record only: for resetting part of a level before it is loaded again.
  void RemoveInventoryObjectFromSaveData(int inventoryID, const std::vector<int>& collectableIDs = {0});
  void RemoveInventoryObjectCollectableLifeTimeFromSaveData(int inventoryID, const std::vector<int>& collectableIDs);

  // For the bar: an item was used on a target; its step is over and it has uses left; a slot was tapped.
  void OnCollectableDropped(InventoryObjectCollectable& collectable);
  void OnCollectableUsed(InventoryObjectCollectable& collectable);
  void OnClickInventoryItemInSlot(const InventoryObjects& kind);

  // An item is being presented or is on its way to the bar.
  bool IsCollecting() const { return !onTheirWay_.empty(); }
  // This one has been taken, and waits its turn, is being presented or is on its way to the bar.
  bool IsOnItsWay(int inventoryID, int collectableID);
  // How many of this kind have been taken and are not in the bar yet (waiting their turn, presented or flying), less
  // those already taken away again: the bar's badge counts them with those in hand.
  int Owed(int inventoryID) const;

  Ref<InventoryManager> inventoryManager;
  std::vector<InventoryObjects> InventoryObject;
  CollectableItemFrame collectableItemFrame;
  // Both hold until the queue of collections runs empty.
  bool CanShowCollectedItemFrame = true;
  bool CanMoveItemToSlot = true;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  // The removal of an item that has yet to reach the bar.
  struct Removal {
    Ref<InventoryObjectCollectable> collectable;
    bool canMove;
  };

  void OnInventoryObjectCollectableButtonClicked(InventoryObjectCollectable& collectable);
  InventoryObjects& KindOf(const InventoryObjectCollectable& collectable);
  void CollectNext();
  void TakeFromScene(InventoryObjectCollectable& collectable, bool inPlay);
  Routine Present(Ref<InventoryObjectCollectable> collectable);
  void FlyToSlot(InventoryObjectCollectable& collectable);
  void OnInventoryItemAddedToSlot(InventoryObjectCollectable& collectable);
  void SetBlocked(bool blocked);
  // A tap made while an item was lifted with no banner goes on to what it landed on once the item has gone.
  void PassOnTap();
  void Restore(InventoryObjectCollectable& collectable);
  void AddInventoryObjectToSaveData(int inventoryID, int collectableID);

  std::deque<Ref<InventoryObjectCollectable>> queue_;
  std::vector<Removal> removals_;
  std::vector<Ref<InventoryObjectCollectable>> onTheirWay_;
  bool restored_ = false;
  bool presenting_ = false;
  // The banner is shown for the item being presented, and a tap has ended it.
  bool banner_ = false;
  bool bannerTapped_ = false;
  std::int64_t presentedOnFrame_ = -1;
  std::optional<PointerEvent> tapOnBanner_;
};

}  // namespace tolv::level
