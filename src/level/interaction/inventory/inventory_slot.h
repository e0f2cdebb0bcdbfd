#pragma once

#include <deque>

#include "engine/ui/pointer_handlers.h"
#include "level/core/level_component.h"
#include "level/interaction/inventory/inventory_objects.h"

namespace tolv::engine {
class Label;
}

namespace tolv::level {

class InventoryManager;

// The place in the bar of one kind of item. A press names the kind and a tap opens its panel. A drag scrolls the bar
// while the pointer stays near, and carries an item once it is further to the right.
class InventorySlot : public LevelComponent, public PressHandler, public DragHandler {
 public:
  static constexpr float kPullOutDistance = 192;
  // A carried item floats this far above the finger.
  static constexpr float kCarryHeight = 100;
  // What an item dropped where nothing takes items hears; steps that refuse it may have words of their own.
  static constexpr char kWrongItem[] = "Level_WrongItem";

  void Describe(Description& d) override;
  void SetUp(InventoryManager& bar, InventoryObjects& kind);

  int CurrentCount() const { return static_cast<int>(items_.size()); }
  // In hand, or on its way in.
  bool Holds(const InventoryItem& item) const;
  // An item is out of the slot and follows the pointer.
  bool IsCarrying() const { return carrying_; }
  void AddInventoryItemToQueue(InventoryItem& item);
  // An item has set off for this slot. The slot is in the bar from now on, and a finger on it lands the item at once:
  // a player who sees it arrive may take it up.
  void Expect(InventoryItem& item);
  // Takes out the wanted item or, if that is not here, the next one. Null if the slot is empty.
  InventoryItem* TakeOut(const InventoryItem* wanted, bool canMove);

  // Brings its picture and badge up to date; the badge counts those in hand and those taken but still on their way.
  void Recount() { Refresh(); }
  // For drop targets: a step has accepted the carried item; that step is over.
  void OnInventorySlotDropped();
  void OnAnimationProcessCompleted();

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  Ref<InventoryObjects> InventoryObject;
  // From the top; -1 while it is not in the bar.
  int CurrentSlotIndex = -1;
  // Where it stood when it last left the bar, -1 before that.
  int FormerSlotIndex = -1;

  Ref<Object> InventoryObjectImage;
  Ref<Object> InventoryCountPanel;
  Ref<Label> InventoryCountText;
  Ref<Object> InnerPanelIcon;
  // Shown while it is pressed or its item is out.
  Ref<Object> highlight;

 private:
  void EndPress();
  void WithdrawName() const;
  void ReturnItem();
  void LetGo();
  void Refresh();
  void LandIncoming();

  Ref<InventoryManager> bar_;
  std::deque<Ref<InventoryItem>> items_;
  // The item of the drag under way, until it is taken or back.
  Ref<InventoryItem> dragged_;
  // Those whose steps are still playing.
  std::deque<Ref<InventoryItem>> inUse_;
  // Those on their way here.
  std::vector<Ref<InventoryItem>> incoming_;
  bool pressed_ = false;
  bool carrying_ = false;
  bool returning_ = false;
};

}  // namespace tolv::level
