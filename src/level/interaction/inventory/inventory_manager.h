#pragma once

#include "level/core/level_component.h"
#include "level/interaction/inventory/inventory_objects.h"

namespace tolv::engine {
class ScrollView;
}

namespace tolv::level {

// The item bar: a scrolling column with a slot for each kind in hand, the newest at the top. The slots see to the
// gestures, and the InventoryObjectManager decides what is in hand.
class InventoryManager : public LevelComponent {
 public:
  void Describe(Description& d) override;

  InventorySlot& InstantiateInventorySlot(InventoryObjects& kind);
  InventoryItem& InstantiateInventoryItem(InventoryObjectCollectable& collectable, const InventoryObjects& kind);

  // Scrolls to a slot that is in the bar. Brings any other in at the top, the rest sliding or jumping down.
  void SetInventorySlotInUI(InventorySlot& slot, bool canMove);
  // Brings back a slot whose item comes back from a use with uses left, where it stood when the use emptied it.
  void ReturnSlotToUI(InventorySlot& slot);
  // Takes an emptied slot out, the ones below sliding or jumping up.
  void CloseSlot(InventorySlot& slot, bool canMove);
  // At once.
  void ScrollToSlot(const InventorySlot& slot);
  // Top first.
  const std::vector<Ref<InventorySlot>>& SlotsInBar() const { return inBar_; }

  // Slide the bar off the screen and back.
  void HideInventoryUI();
  void ShowInventoryUI();

  Blueprint slotTemplate;
  Blueprint itemTemplate;
  Ref<ScrollView> scrollView;
  // The scroll view's content. It and the slots hang from their parents' top edge.
  Ref<Object> column;
  float slotPitch = 138;
  // The parent of the items, and where a new one's flight starts.
  Ref<Object> initialPosition;
  Ref<Object> InventoryPanel;
  // The seconds that an item's flight into its slot takes.
  float InventoryMoveAnimationSpeed = 0.5f;

  // From the start of a drag on a slot until its item has been taken or is back.
  bool IsDragging = false;
  // An item let go where nothing takes drops, and where. Heard by nobody, it is refused in the frame's words.
  Event<InventorySlot*, Vec2> onStrayDrop;

 private:
  void Arrange(bool slide);
  void SlidePanel(float x);

  std::vector<Ref<InventorySlot>> inBar_;
  Tween panelSlide_;
};

}  // namespace tolv::level
