/*
 * Keeps the items of one kind in order and turns presses and drags into names, taps, scrolling and
 * carrying. An item may first be announced in `incoming_`, moves to `items_` on arrival, and goes
 * to `inUse_` when a step accepts it, until that step ends. A drag only points at the front item,
 * which stays in `items_` until TakeOut removes it. SetUp must run before the rest, which uses the
 * bar and the kind unchecked. Refresh derives the visuals from this state, so it has to follow
 * each change.
 */
#include "level/interaction/inventory/inventory_slot.h"

#include <algorithm>

#include "engine/render/label.h"
#include "engine/ui/pointer.h"
#include "engine/ui/scroll_view.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/alpha_text_manager.h"
#include "level/interaction/inventory/inventory_item.h"
#include "level/interaction/inventory/inventory_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"

namespace tolv::level {
namespace {

constexpr float kReturnSeconds = 0.25f;
constexpr float kCarriedScale = 4.0f / 3;

}  // namespace

TOLV_COMPONENT(InventorySlot);

void InventorySlot::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(InventoryObjectImage, InventoryCountPanel, InventoryCountText, InnerPanelIcon, highlight);
}

void InventorySlot::SetUp(InventoryManager& bar, InventoryObjects& kind) {
  bar_ = &bar;
  InventoryObject = &kind;
  Self().name = kind.Name.empty() ? fmt::format("slot_{}", kind.UniqueID) : "slot_" + kind.Name;
  ShowItemPicture(*InventoryObjectImage, kind.sprite, kind);
  Self().Hide();
}

void InventorySlot::Refresh() {
  const bool itemIsOut = carrying_ || returning_;
  // A carried or returning item is still counted in `items_`, so the picture needs a second one to
  // stay: with one item out of two it remains, with one out of one it goes.
  InventoryObjectImage->SetActive(CurrentCount() > (itemIsOut ? 1 : 0));
  // Items owed count as well: one in hand and one on its way show a badge of 2.
  const int counted =
      CurrentCount() +
      (Hub().inventoryObjectManager ? Hub().inventoryObjectManager->Owed(InventoryObject->UniqueID) : 0);
  InventoryCountPanel->SetActive(counted > 1);
  InventoryCountText->SetText(std::to_string(counted));
  InnerPanelIcon->SetActive(InventoryObject->HasInnerPanel && InventoryObject->ShowInnerPanelIcon);
  highlight->SetActive(pressed_ || itemIsOut);
}

bool InventorySlot::Holds(const InventoryItem& item) const {
  const auto same = [&](const Ref<InventoryItem>& each) { return each.Get() == &item; };
  return std::ranges::any_of(items_, same) || std::ranges::any_of(incoming_, same);
}

void InventorySlot::AddInventoryItemToQueue(InventoryItem& item) {
  // Arrival ends the expectation. A restored item was not expected, and then nothing is erased.
  std::erase_if(incoming_, [&](const Ref<InventoryItem>& each) { return each.Get() == &item; });
  items_.emplace_back(&item);
  Self().Show();
  Refresh();
}

void InventorySlot::Expect(InventoryItem& item) {
  if (std::ranges::find(incoming_, &item, &Ref<InventoryItem>::Get) == incoming_.end()) incoming_.emplace_back(&item);
  Self().Show();
  Refresh();
}

void InventorySlot::LandIncoming() {
  // Landing calls back into the bar, which may expect more meanwhile.
  for (const Ref<InventoryItem>& item : std::vector(incoming_)) {
    if (item && item->IsFlying()) item->Land();
  }
}

InventoryItem* InventorySlot::TakeOut(const InventoryItem* wanted, bool canMove) {
  if (items_.empty()) return nullptr;
  auto place = std::ranges::find(items_, wanted, &Ref<InventoryItem>::Get);
  // Null or an item that is not here falls back to the one that came first.
  if (place == items_.end()) place = items_.begin();
  InventoryItem* item = *place;
  items_.erase(place);
  item->Hide();
  // Ends the drag with the item, so that a later OnEndDrag finds nothing to fly back.
  if (dragged_ == item) LetGo();
  Refresh();
  if (items_.empty()) bar_->CloseSlot(*this, canMove);
  return item;
}

void InventorySlot::OnInventorySlotDropped() {
  InventoryItem* item = TakeOut(dragged_, true);
  if (!item) return;
  // Steps are matched to items by order alone: the first step to end is credited to the item
  // dropped first.
  inUse_.emplace_back(item);
  WithdrawName();
  Hub().inventoryObjectManager->OnCollectableDropped(*item->collectable);
}

void InventorySlot::OnAnimationProcessCompleted() {
  if (inUse_.empty()) return;
  InventoryObjectCollectable& used = *inUse_.front()->collectable;
  inUse_.pop_front();
  // The drop has already lowered the uses. An item with two has one left here and is passed on; an
  // item with one has 0 and is finished.
  if (used.ObjectLifeTime >= 1) Hub().inventoryObjectManager->OnCollectableUsed(used);
}

void InventorySlot::OnPointerDown(const PointerEvent& event) {
  if (!event.primary) return;
  LandIncoming();
  pressed_ = true;
  Refresh();
  if (!InventoryObject->LocalizationText.empty()) Hub().ShowAlphaTextHeld(InventoryObject->LocalizationText);
}

void InventorySlot::OnPointerUp(const PointerEvent& event) {
  // Read before EndPress clears it. OnBeginDrag ends the press as well, so letting go after a drag
  // is not a tap.
  const bool tapped = pressed_ && !event.cancelled;
  EndPress();
  if (!tapped) return;
  Hub().inventoryObjectManager->OnClickInventoryItemInSlot(*InventoryObject);
  if (InventoryObject->HasInnerPanel) WithdrawName();
}

// The name that a press showed would linger over what the item opens: a frame, a panel and its dialogue.
void InventorySlot::WithdrawName() const {
  if (Hub().alphaTextManager) Hub().alphaTextManager->Withdraw(InventoryObject->LocalizationText);
}

void InventorySlot::EndPress() {
  if (!std::exchange(pressed_, false)) return;
  Refresh();
  Hub().HideAlphaText();
}

void InventorySlot::OnBeginDrag(const PointerEvent& event) {
  EndPress();
  Hub().HideHintGameObject();
  bar_->scrollView->OnBeginDrag(event);
  // The bar's flag is shared by its slots, so one item at most is dragged at a time. Without
  // `dragged_` the gesture only scrolls.
  if (bar_->IsDragging || items_.empty()) return;
  bar_->IsDragging = true;
  dragged_ = items_.front();
}

void InventorySlot::OnDrag(const PointerEvent& event) {
  if (dragged_ && !returning_) {
    const bool carried = !InventoryObject->HasInnerPanel || InventoryObject->CarriedToo;
    // For a slot at x = 100 the item comes out from x = 292 on. Moving back to the left hides it
    // again and hands the pointer back to scrolling.
    carrying_ = carried && event.position.x - Self().WorldPosition().x >= kPullOutDistance;
    if (carrying_) {
      dragged_->ShowAt(event.position + Vec2{0, kCarryHeight}, InventoryObjectImage->Size() * kCarriedScale);
    } else {
      dragged_->Hide();
    }
    Refresh();
  }
  if (carrying_) {
    bar_->scrollView->StopMovement();
  } else {
    bar_->scrollView->OnDrag(event);
  }
}

void InventorySlot::OnEndDrag(const PointerEvent& event) {
  bar_->scrollView->OnEndDrag(event);
  if (carrying_) {
    // Else the item would seem never to have been dropped: the name shown at the press is all there was to read.
    const bool heard = Pointer::Get().HandlerAt(event.position, PointerKind::kDrop) != nullptr;
    if (!heard && bar_->onStrayDrop.IsEmpty()) Hub().ShowAlphaText(kWrongItem);
    if (!heard) bar_->onStrayDrop.Raise(this, event.position);
    // An accepted drop has gone through TakeOut, which clears `carrying_`; an item that is still
    // carried here was refused or fell on nothing.
    ReturnItem();
  } else if (dragged_ && !returning_) {
    LetGo();
  }
}

void InventorySlot::ReturnItem() {
  carrying_ = false;
  // `dragged_` and the bar's IsDragging stay set during the flight, so no other drag takes up an
  // item until LetGo runs on arrival.
  returning_ = true;
  dragged_->FlyTo(*InventoryObjectImage, kReturnSeconds, [this] {
    LetGo();
    Audio::Get().Play("item_drop");
  });
}

void InventorySlot::LetGo() {
  dragged_ = nullptr;
  carrying_ = returning_ = bar_->IsDragging = false;
  Refresh();
}

}  // namespace tolv::level
