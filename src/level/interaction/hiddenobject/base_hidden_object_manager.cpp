/*
 * Fills the slots of a bag with items made from a template, and slides the bag's panel in and out
 * in turn with the inventory bar. The first component makes all items at creation and afterwards
 * only shows or hides them. The second owns the sliding and asks the first, on the same object,
 * whether an item is being dragged before the button may move the panel.
 */
#include "level/interaction/hiddenobject/base_hidden_object_manager.h"

#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/hiddenobject/hidden_object_item.h"
#include "level/interaction/inventory/inventory_manager.h"

namespace tolv::level {

TOLV_COMPONENT(BaseHiddenObjectManager);
TOLV_COMPONENT(HiddenObjectBagManager);

void BaseHiddenObjectManager::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(hiddenObjects, BagSlotUI, HiddenObjectItemTemplate, IsAllCollected);
  TOLV_OPERATIONS(AddHiddenObjectToUI, AddAllHiddenObjectToUI, RemoveHiddenObjectFromUI, RemoveAllHiddenObjectFromUI);
}

void BaseHiddenObjectManager::OnLoad(Problems& problems) {
  for (int index = 0; index < std::ssize(hiddenObjects); ++index) {
    HiddenObjects& record = hiddenObjects[index];
    // A record left at -1 takes its place in the list: the third gets id 2 and slot 2.
    if (record.UniqueID == -1) record.UniqueID = index;
    if (record.SlotIndex == -1) record.SlotIndex = index;
    if (!BagSlotUI || record.SlotIndex >= BagSlotUI->ChildCount()) {
      problems.Add(Self().where, fmt::format("the bag has no slot for '{}'", record.Name));
    }
  }
}

void BaseHiddenObjectManager::OnCreate() {
  for (HiddenObjects& record : hiddenObjects) {
    // The other methods use hiddenObjectItem without a check, so they must not run before this has
    // made the items.
    Object& object = HiddenObjectItemTemplate.Make(BagSlotUI->Child(record.SlotIndex),
                                                   Value::Map({{"picture", std::string(record.Sprite)}}));
    object.name = record.Name;
    // Items start hidden unless the bag is set to begin full.
    object.SetActive(IsAllCollected);
    record.hiddenObjectItem = object.Get<HiddenObjectItem>();
    record.hiddenObjectItem->UniqueID = record.UniqueID;
    record.hiddenObjectItem->LocalizationText = record.LocalizationText;
  }
}

void BaseHiddenObjectManager::AddHiddenObjectToUI(int index) {
  // A place outside the list makes at() throw.
  HiddenObjectItem& item = *hiddenObjects.at(index).hiddenObjectItem;
  item.Self().SetActive(!item.IsDropped);
}

void BaseHiddenObjectManager::AddAllHiddenObjectToUI() {
  for (int index = 0; index < std::ssize(hiddenObjects); ++index) AddHiddenObjectToUI(index);
}

void BaseHiddenObjectManager::RemoveHiddenObjectFromUI(int index) {
  hiddenObjects.at(index).hiddenObjectItem->Self().Hide();
}

void BaseHiddenObjectManager::RemoveAllHiddenObjectFromUI() {
  for (HiddenObjects& record : hiddenObjects) record.hiddenObjectItem->Self().Hide();
}

HiddenObjectItem* BaseHiddenObjectManager::FindItem(int uniqueID) const {
  // Goes by id, which differs from the place in the list wherever a record sets its own.
  const auto found = std::ranges::find(hiddenObjects, uniqueID, &HiddenObjects::UniqueID);
  return found == hiddenObjects.end() ? nullptr : found->hiddenObjectItem.Get();
}

bool BaseHiddenObjectManager::IsDragging() const {
  return std::ranges::any_of(hiddenObjects, [](const HiddenObjects& each) { return each.hiddenObjectItem->IsAway(); });
}

void HiddenObjectBagManager::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(OpenCloseBagButton, HiddenObjectInventoryPanel, CanOpenClose);
  TOLV_OPERATIONS(OpenCloseBag, OnHiddenPageProcessStarted, OnHiddenBagProcessCompleted);
}

void HiddenObjectBagManager::OpenCloseBag() {
  // Before the hidden page starts and after it ends, the button only gives a remark, with other
  // wording in one level category.
  if (!CanOpenClose) {
    const bool otherWording = Hub().FolderName == data::EnumLevelCategory::Tolv7;
    return Hub().ShowAlphaText(otherWording ? "Tolv_Common_Bag_2" : "Tolv_Common_Bag");
  }
  Hub().HideHintGameObject();
  // A tap during a slide, or while an item is away from its slot, is dropped, not kept for later.
  if (!IsMoving() && !Self().Get<BaseHiddenObjectManager>()->IsDragging()) Slide(!isOpen_);
}

void HiddenObjectBagManager::OnHiddenPageProcessStarted() {
  CanOpenClose = true;
  // Goes straight to Slide, so neither a running slide nor a dragged item holds it up.
  Slide(true);
}

void HiddenObjectBagManager::OnHiddenBagProcessCompleted() {
  CanOpenClose = false;
  Slide(false);
}

void HiddenObjectBagManager::Slide(bool open) {
  // isOpen_ changes at the start of the slide. A repeated request ends here, so the bar is told
  // once for each change.
  if (std::exchange(isOpen_, open) == open) return;
  // The bar gives way to the bag: it hides as the bag opens and returns as the bag closes.
  if (InventoryManager* bar = Hub().inventoryManager) open ? bar->HideInventoryUI() : bar->ShowInventoryUI();
  const Ref<Group> items = &HiddenObjectInventoryPanel->GetOrAdd<Group>();
  // Items cannot be used until the slide ends. If a new slide replaces a running one, it is the
  // new one that frees them.
  items->interactable = false;
  slide_.Kill();
  slide_ = tween::MoveX(this, HiddenObjectInventoryPanel, open ? 0 : -200, 0.5f).SetEase(Ease::kInQuad).Then([items] {
    items->interactable = true;
  });
}

}  // namespace tolv::level
