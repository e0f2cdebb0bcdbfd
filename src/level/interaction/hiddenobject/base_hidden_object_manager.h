#pragma once

#include "level/core/level_component.h"

namespace tolv::engine {
class Button;
}

namespace tolv::level {

class HiddenObjectItem;

// One thing that the bag can hold.
struct HiddenObjects {
  std::string Name;
  PictureName Sprite;
  // Shown when it is touched.
  TextKey LocalizationText;
  // Left out, each is the record's place in the list.
  int UniqueID = -1;
  int SlotIndex = -1;
  TOLV_RECORD(Name, Sprite, LocalizationText, UniqueID, SlotIndex)

  Ref<HiddenObjectItem> hiddenObjectItem;
};

// The contents of the bag of found things. Nothing of it is saved: whatever fills it does so again on a restore.
class BaseHiddenObjectManager : public LevelComponent {
 public:
  void Describe(Description& d) override;

  // `index` is a place in the list. An item that a target has taken stays away.
  void AddHiddenObjectToUI(int index);
  void AddAllHiddenObjectToUI();
  void RemoveHiddenObjectFromUI(int index);
  void RemoveAllHiddenObjectFromUI();
  // Null for an unknown id.
  HiddenObjectItem* FindItem(int uniqueID) const;
  bool IsDragging() const;

  std::vector<HiddenObjects> hiddenObjects;
  // Its children are the slots.
  Ref<Object> BagSlotUI;
  Blueprint HiddenObjectItemTemplate;
  bool IsAllCollected = false;

 protected:
  void OnLoad(Problems& problems) override;
  void OnCreate() override;
};

// Slides the bag in over the item bar, and out again. It sits on the same object as the bag's contents.
class HiddenObjectBagManager : public LevelComponent {
 public:
  void Describe(Description& d) override;

  void OpenCloseBag();
  // The bag is of use from the first of these to the second; they also open and close it.
  void OnHiddenPageProcessStarted();
  void OnHiddenBagProcessCompleted();
  bool IsOpen() const { return isOpen_; }
  bool IsMoving() const { return slide_.IsRunning(); }

  Ref<Button> OpenCloseBagButton;
  Ref<Object> HiddenObjectInventoryPanel;
  bool CanOpenClose = false;

 private:
  void Slide(bool open);

  bool isOpen_ = false;
  Tween slide_;
};

}  // namespace tolv::level
