/*
 * Carries each item from the scene through a queue into its slot in the bar.
 * CollectInventoryObject records and queues it, CollectNext starts it once nothing else is on its
 * way, Present shows it and sends it off, and OnInventoryItemAddedToSlot hands it to the slot and
 * starts the next. onTheirWay_ holds the items between queue and slot, including those flying back
 * after a use. A removal that comes too early waits in removals_ until its item lands. Until
 * restored_ is set, collecting only writes the save record and removals are only noted.
 */
#include "level/interaction/inventory/inventory_object_manager.h"

#include <algorithm>

#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/pointer.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/tap_shield.h"
#include "level/core/tolv_audio_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/inventory/inventory_item.h"
#include "level/interaction/inventory/inventory_manager.h"
#include "level/interaction/inventory/inventory_slot.h"
#include "level/interaction/records.h"

namespace tolv::level {
namespace {

constexpr float kLiftSeconds = 0.5f;
constexpr float kSmallScale = 0.4f;
constexpr float kPopSeconds = 0.3f;

// How long the banner stays if no tap ends it; the argument is the hub's folder name.
float FrameSeconds(std::string_view chapter) { return chapter == "Tolv49" ? 4 : 1; }

}  // namespace

TOLV_COMPONENT(InventoryObjectManager);

void InventoryObjectManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(inventoryManager, InventoryObject, collectableItemFrame, CanShowCollectedItemFrame, CanMoveItemToSlot);
  TOLV_OPERATIONS(CollectInventoryObject, MoveInventoryObjectToSlot, AddInventoryObjectToSlot, GiveOnce);
  // The overloads need lambdas, as the bare member name would be ambiguous. This one leaves
  // canMove at its default of false, so the slots below jump.
  d.Operation("RemoveInventoryObject", [this](int kind) { RemoveInventoryObject(kind); });
  d.Operation("RemoveInventoryObject", [this](int kind, bool canMove) { RemoveInventoryObject(kind, canMove); });
  d.Operation("RemoveInventoryObject",
              [this](int kind, int id, bool canMove) { RemoveInventoryObject(kind, id, canMove); });
}

void InventoryObjectManager::OnLoad(Problems& problems) {
  NumberRecords(InventoryObject, "items", Self().where, problems);
  for (InventoryObjects& kind : InventoryObject) {
    NumberRecords(kind.Collectables, "collectables", Self().where, problems);
    if (kind.sprite.empty()) problems.Add(Self().where, fmt::format("item '{}' has no sprite", kind.Name));
    // A total of 0 stands for all of them: with three collectables it becomes 3. A total set in
    // the data is kept.
    if (kind.TotalCount == 0) kind.TotalCount = static_cast<int>(kind.Collectables.size());
    for (InventoryObjectCollectable& collectable : kind.Collectables) {
      // KindOf finds the owner by this id and does not check the result, so it has to be set
      // before anything is collected.
      collectable.InventoryObjectUniqueID = kind.UniqueID;
      if (collectable.LocalizationText.empty()) collectable.LocalizationText = kind.LocalizationText;
      // Taking over the kind's sprite also makes the comparison in ShowItemPicture succeed, so the
      // item gets the kind's colours.
      if (collectable.sprite.empty()) collectable.sprite = kind.sprite;
    }
  }
}

void InventoryObjectManager::SetUpInventoryObjectManager() {
  Pointer::Get().anyUp.Add(this, [this](const PointerEvent& event) {
    const bool isTap = event.primary && !event.cancelled && !event.dragged &&
                       Distance(event.position, event.pressPosition) < Pointer::kDragThreshold;
    // The release that took the item can fall in the frame in which its presentation starts, and
    // must not end it.
    if (!presenting_ || !isTap || Time::Frame() == presentedOnFrame_) return;
    bannerTapped_ = true;
    // The tap that puts a shown banner away is the banner's, wherever it lands: it reaches nothing under it. Without
    // a banner, one while the item is lifted out of the room goes on to what it lands on once the item is off.
    if (!banner_) tapOnBanner_ = event;
    if (KeptTaps* keeper = Hub().Self().Get<KeptTaps>()) keeper->Waive();
  });
  // Handlers and items keep the addresses of these records, so neither InventoryObject nor a
  // kind's Collectables may grow or be reordered from here on.
  for (InventoryObjects& kind : InventoryObject) {
    kind.inventorySlot = &inventoryManager->InstantiateInventorySlot(kind);
    for (InventoryObjectCollectable& collectable : kind.Collectables) {
      collectable.inventoryItem = &inventoryManager->InstantiateInventoryItem(collectable, kind);
      // An item marked as collected from the start is entered in the record like one picked up.
      if (collectable.IsCollected) AddInventoryObjectToSaveData(kind.UniqueID, collectable.UniqueID);
      if (!collectable.TriggerButton) continue;
      collectable.TriggerButton->onClick.Add(
          this, [this, &collectable] { OnInventoryObjectCollectableButtonClicked(collectable); });
    }
  }
}

InventoryObjects* InventoryObjectManager::FindInventoryObject(int uniqueID) {
  return FindById(InventoryObject, uniqueID);
}

InventoryObjectCollectable* InventoryObjectManager::FindInventoryObjectCollectable(int inventoryID, int collectableID) {
  InventoryObjects* kind = FindInventoryObject(inventoryID);
  return kind ? FindById(kind->Collectables, collectableID) : nullptr;
}

// The collectable must belong to a kind in InventoryObject, because the lookup is dereferenced
// unchecked.
InventoryObjects& InventoryObjectManager::KindOf(const InventoryObjectCollectable& collectable) {
  return *FindInventoryObject(collectable.InventoryObjectUniqueID);
}

// Counts the queue and onTheirWay_ together, leaving out items with a pending removal: two queued
// and one flying, one of them to be removed, give 2.
int InventoryObjectManager::Owed(int inventoryID) const {
  const auto owed = [&](const Ref<InventoryObjectCollectable>& each) {
    return each && each->InventoryObjectUniqueID == inventoryID &&
           std::ranges::none_of(removals_,
                                [&](const Removal& removal) { return removal.collectable.Get() == each.Get(); });
  };
  return static_cast<int>(std::ranges::count_if(queue_, owed) + std::ranges::count_if(onTheirWay_, owed));
}

// Null both for an unknown id and for a kind whose slot is empty.
InventorySlot* InventoryObjectManager::SlotHolding(int inventoryID) {
  const InventoryObjects* kind = FindInventoryObject(inventoryID);
  return kind && kind->inventorySlot->CurrentCount() > 0 ? kind->inventorySlot.Get() : nullptr;
}

void InventoryObjectManager::OnInventoryObjectCollectableButtonClicked(InventoryObjectCollectable& collectable) {
  // While a slot is being dragged, taps on items in the scene do nothing.
  if (inventoryManager->IsDragging || !collectable.CanClick) return;
  if (Hub().progressManager) Hub().progressManager->SetProgressPercent();
  CollectInventoryObject(collectable.InventoryObjectUniqueID, collectable.UniqueID);
}

void InventoryObjectManager::CollectInventoryObject(int inventoryID, int collectableID) {
  InventoryObjectCollectable* collectable = FindInventoryObjectCollectable(inventoryID, collectableID);
  if (!collectable) return;
  // Written before the item is queued, so that GiveOnce finds it even while its banner or flight
  // is still running.
  AddInventoryObjectToSaveData(inventoryID, collectableID);
  // Asked for by a step that is being replayed: the restore, which comes next, finds it in the record.
  if (!restored_) return;
  // Given again, or given and then tapped where it lay: the bar holds each piece once.
  const auto same = [&](const Ref<InventoryObjectCollectable>& each) { return each.Get() == collectable; };
  if (std::ranges::any_of(queue_, same) || std::ranges::any_of(onTheirWay_, same)) return;
  if (collectable->inventoryItem && KindOf(*collectable).inventorySlot &&
      KindOf(*collectable).inventorySlot->Holds(*collectable->inventoryItem)) {
    return;
  }
  queue_.emplace_back(collectable);
  // A burst of pick-ups is counted at once, while each still waits its turn to be shown.
  if (InventorySlot* slot = KindOf(*collectable).inventorySlot.Get()) slot->Recount();
  CollectNext();
}

void InventoryObjectManager::MoveInventoryObjectToSlot(int inventoryID, int collectableID) {
  // Checked before the flag is touched: an unknown id starts no collection, so nothing would set
  // the flag back.
  if (!FindInventoryObjectCollectable(inventoryID, collectableID)) return;
  CanShowCollectedItemFrame = true;
  CollectInventoryObject(inventoryID, collectableID);
}

void InventoryObjectManager::AddInventoryObjectToSlot(int inventoryID, int collectableID) {
  if (!FindInventoryObjectCollectable(inventoryID, collectableID)) return;
  CanShowCollectedItemFrame = false;
  CanMoveItemToSlot = true;
  CollectInventoryObject(inventoryID, collectableID);
}

void InventoryObjectManager::GiveOnce(int inventoryID, int collectableID) {
  const JSONIntKeyListValue* saved = FindEntry(Hub().Record().JSONCollectedInventoryID, inventoryID);
  // The save record decides, not IsCollected. No entry for the kind and an entry without this id
  // both mean not yet given.
  if (!saved || !Contains(saved->values, collectableID)) MoveInventoryObjectToSlot(inventoryID, collectableID);
}

void InventoryObjectManager::CollectNext() {
  // Called after each new entry and each landing. While an item is on its way the call does
  // nothing, and the landing calls again.
  if (IsCollecting()) return;
  if (queue_.empty()) {
    CanShowCollectedItemFrame = CanMoveItemToSlot = true;
    return;
  }
  InventoryObjectCollectable& collectable = *queue_.front();
  queue_.pop_front();
  // Moved here before any event is raised: IsCollecting is now true, so a collection that a
  // handler asks for is queued instead of starting beside this one, and Owed goes on counting the
  // item.
  onTheirWay_.emplace_back(&collectable);
  SetBlocked(true);

  InventoryObjects& kind = KindOf(collectable);
  collectable.OnCollected.Raise();
  // The slot is brought in before the presentation, so that the later flight has a place to aim
  // at.
  inventoryManager->SetInventorySlotInUI(*kind.inventorySlot, CanMoveItemToSlot);
  TakeFromScene(collectable, true);
  StartRoutine(Present(&collectable));
}

void InventoryObjectManager::TakeFromScene(InventoryObjectCollectable& collectable, bool inPlay) {
  collectable.IsCollected = true;
  if (collectable.TriggerButton) collectable.TriggerButton->Self().Hide();
  if (collectable.IsChangeVisual) collectable.interactionState.SetInteractionState();
  // The equality holds only for the collection that reaches the total: with a total of 3 the third
  // raises the event, and a piece collected again makes it 4 and raises nothing.
  if (InventoryObjects& kind = KindOf(collectable); ++kind.CurrentCount == kind.TotalCount) {
    kind.IsAllCollected = true;
    // With inPlay false the flag is set but the event is not raised, whereas OnSettled below is
    // raised either way.
    if (inPlay) kind.OnAllCollected.Raise();
  }
  // An index of -1 means none. If both are set, only the zoom shot is told.
  if (collectable.ZoomShotIndex != -1) {
    Hub().zoomShotManager->OnZoomShotProcessed(collectable.ZoomShotIndex, inPlay);
  } else if (collectable.InnerPanelIndex != -1) {
    Hub().innerPanelManager->OnInnerPanelProcessed(collectable.InnerPanelIndex, inPlay);
  }
  collectable.OnSettled.Raise();
}

// The reference is taken by value, since the routine is suspended and resumed long after its
// caller has returned.
Routine InventoryObjectManager::Present(Ref<InventoryObjectCollectable> collectable) {
  const Ref<Object> frame = collectableItemFrame.collectedItemFrameCanvas;
  const Ref<Object> picture = collectableItemFrame.collectedItemImage;
  const Ref<TolvAudioManager> sounds = TolvAudioManager::Instance();
  ShowItemPicture(*picture, collectable->sprite, KindOf(*collectable));
  collectableItemFrame.collectedItemText->SetKey(collectable->LocalizationText);

  // A tap from here on, but for the one that took the item, ends the banner at once, also while the item is still
  // being lifted out of the room, and reaches nothing else.
  presenting_ = true;
  banner_ = CanShowCollectedItemFrame;
  bannerTapped_ = false;
  presentedOnFrame_ = Time::Frame();
  tapOnBanner_.reset();
  // Only an item with a trigger button can be lifted, as the button's bounds give the starting
  // point. The button is hidden by now, but its place is still read.
  const bool lifted = collectable->FromBG && collectable->TriggerButton;
  if (lifted || CanShowCollectedItemFrame) {
    frame->Show();
    picture->scale = {kSmallScale, kSmallScale};
    tween::Scale(this, picture, 1, lifted ? kLiftSeconds : kPopSeconds)
        .SetEase(lifted ? Ease::kLinear : Ease::kOutBack);
  }
  if (lifted) {
    // The resting place is kept before the picture is moved onto the button, as the tween has to
    // bring it back there.
    const Vec2 middle = picture->position;
    picture->SetWorldPosition(collectable->TriggerButton->Self().WorldBounds().Center());
    co_await tween::Move(this, picture, middle, kLiftSeconds).SetEase(Ease::kLinear);
  }
  if (CanShowCollectedItemFrame) {
    if (sounds) sounds->PlayInventoryObjectClickSound();
    // A tap ends it at once, so that the player who has seen enough is not kept waiting, and is not lost.
    const float seconds = FrameSeconds(Hub().GetFolderName());
    // A tap during the lift has already set bannerTapped_, and the wait is then skipped
    // altogether.
    for (float shown = 0; shown < seconds && !bannerTapped_; shown += Time::Delta()) {
      co_await WaitFrame();
      // Broader than the tap test in the anyUp handler: a release that ends a drag closes the
      // banner too.
      if (Pointer::Get().WentUp() && Time::Frame() != presentedOnFrame_) break;
    }
  }
  presenting_ = false;
  // A tap on the item itself, which is the player taking it, does nothing else.
  const bool onItem = tapOnBanner_ && frame->IsActive() && picture->Contains(tapOnBanner_->position);
  if (CanShowCollectedItemFrame || onItem) tapOnBanner_.reset();
  // Read before the frame is hidden. An item presented in the frame leaves at full size; one that
  // never was starts at 0.4 of it, so a width of 200 becomes 80.
  const Vec2 size = picture->Size() * (frame->IsActive() ? 1 : kSmallScale);
  frame->Hide();

  if (!CanMoveItemToSlot) {
    OnInventoryItemAddedToSlot(*collectable);
    co_return PassOnTap();
  }
  // Its flight to the bar holds nothing up: the next tap goes where it lands.
  SetBlocked(false);
  if (sounds) sounds->PlayInventoryObjectMoveSound();
  // The item takes over at the picture's position and size, so that the change from one to the
  // other does not show.
  collectable->inventoryItem->ShowAt(picture->WorldPosition(), size);
  FlyToSlot(*collectable);
  PassOnTap();
}

void InventoryObjectManager::PassOnTap() {
  // The stored tap is cleared before any handler runs, so it is passed on once at most.
  const std::optional<PointerEvent> tap = std::exchange(tapOnBanner_, std::nullopt);
  if (!tap) return;
  // The hit test is made now, with the frame hidden, so that it finds what lay beneath the item.
  const HitTest scene;
  Object* target = FindHandler(scene.TopAt(tap->position), PointerKind::kTap);
  // As with an ordinary tap, press and release must meet the same handler's object.
  if (!target || target != FindHandler(scene.TopAt(tap->pressPosition), PointerKind::kTap)) return;
  for (Component* handler : HandlersOn(target, PointerKind::kTap)) {
    // Asked for each handler in turn, since one that has just run may have switched off the next.
    if (auto* taps = dynamic_cast<TapHandler*>(handler); taps && handler->IsLive()) taps->OnTap(*tap);
  }
}

void InventoryObjectManager::FlyToSlot(InventoryObjectCollectable& collectable) {
  InventorySlot& slot = *KindOf(collectable).inventorySlot;
  slot.Expect(*collectable.inventoryItem);
  collectable.inventoryItem->FlyTo(*slot.InventoryObjectImage, inventoryManager->InventoryMoveAnimationSpeed,
                                   [this, &collectable] { OnInventoryItemAddedToSlot(collectable); });
}

void InventoryObjectManager::OnInventoryItemAddedToSlot(InventoryObjectCollectable& collectable) {
  // The item must be in the list, as erasing at the end iterator is undefined; CollectNext and
  // OnCollectableUsed put it there. It leaves before the slot takes it in, so that the badge does
  // not count it twice.
  onTheirWay_.erase(std::ranges::find(onTheirWay_, &collectable, &Ref<InventoryObjectCollectable>::Get));
  InventorySlot& slot = *KindOf(collectable).inventorySlot;
  // The slot may have been emptied and closed during the flight.
  inventoryManager->SetInventorySlotInUI(slot, true);
  slot.AddInventoryItemToQueue(*collectable.inventoryItem);
  tween::Punch(this, &slot.Self(), 0.2f, 0.3f);

  const auto removal =
      std::ranges::find(removals_, &collectable, [](const Removal& each) { return each.collectable.Get(); });
  // The removal waits until the item is in the slot, where TakeOut can find it. Its use was
  // charged when the removal was asked for, so OnCollectableDropped is not called again.
  if (removal != removals_.end()) {
    slot.TakeOut(collectable.inventoryItem, removal->canMove);
    removals_.erase(removal);
  }
  // Another item may still be on its way, for instance one coming back from a use, and then the
  // block is left as it is.
  if (!IsCollecting()) SetBlocked(false);
  CollectNext();
}

void InventoryObjectManager::OnCollectableUsed(InventoryObjectCollectable& collectable) {
  // Being listed holds back the queue until the item lands, and makes a removal asked for
  // meanwhile wait for it.
  onTheirWay_.emplace_back(&collectable);
  // Back where it stood, so that the bar keeps its order for a finger that knows it.
  inventoryManager->ReturnSlotToUI(*KindOf(collectable).inventorySlot);
  FlyToSlot(collectable);
}

void InventoryObjectManager::OnClickInventoryItemInSlot(const InventoryObjects& kind) {
  if (kind.HasInnerPanel) Hub().innerPanelManager->OpenNewInnerPanel(kind.InnerPanelIDToOpen);
}

void InventoryObjectManager::RemoveInventoryObject(int inventoryID, bool canMove) {
  const InventoryObjects* kind = FindInventoryObject(inventoryID);
  // With no collectable named, the first of the kind is the one asked for; a kind without
  // collectables is left alone.
  if (kind && !kind->Collectables.empty()) RemoveInventoryObject(inventoryID, kind->Collectables[0].UniqueID, canMove);
}

void InventoryObjectManager::RemoveInventoryObject(int inventoryID, int collectableID, bool canMove) {
  InventoryObjectCollectable* wanted = FindInventoryObjectCollectable(inventoryID, collectableID);
  if (!wanted) return;
  if (!restored_) {
    // Asked for by a step that is being replayed, and the bar is still empty.
    removals_.push_back({wanted, canMove});
  } else if (IsOnItsWay(inventoryID, collectableID)) {
    // The use is charged at once while the taking out waits for the landing. From here on Owed
    // leaves the item out, so the badge can drop straight away.
    removals_.push_back({wanted, canMove});
    OnCollectableDropped(*wanted);
  } else if (InventoryItem* item = KindOf(*wanted).inventorySlot->TakeOut(wanted->inventoryItem, canMove)) {
    OnCollectableDropped(*item->collectable);
  }
}

bool InventoryObjectManager::IsOnItsWay(int inventoryID, int collectableID) {
  InventoryObjectCollectable* wanted = FindInventoryObjectCollectable(inventoryID, collectableID);
  const auto waiting = std::ranges::find(queue_, wanted, &Ref<InventoryObjectCollectable>::Get);
  // An unknown id leaves `wanted` null, and the test for that makes the answer false whatever the
  // search found.
  return wanted && (Contains(onTheirWay_, wanted) || waiting != queue_.end());
}

// The two switches go in opposite directions: no hint may appear while the inventory is blocked.
void InventoryObjectManager::SetBlocked(bool blocked) {
  Hub().SetInventoryCanvasState(blocked);
  Hub().SetCanShowHint(!blocked);
}

}  // namespace tolv::level
