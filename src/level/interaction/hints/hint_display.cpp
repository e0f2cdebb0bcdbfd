// BaseHintManager: bringing the chosen hint's target into view and pointing at it.

#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_explanation.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/inventory/inventory_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/inventory/inventory_slot.h"

namespace tolv::level {

// The last stage of a press, called by ShowPopUpHint or, for a priced hint, by the container. It
// takes no argument and depends on `HintIndex` and `newHint_` as the choice left them.
void BaseHintManager::OnHint() {
  HintClueObjects* hint = GetHintClueObject(HintIndex);
  if (!hint) return;
  IsShowingHint = true;
  UndoRoomZoomIfNeeded(*hint);

  // Taken out at once, so that a configuration serves one display and cannot leak into the next.
  const NewHint through = std::exchange(newHint_, {});
  // An image configuration ends the display here, before the hint is marked as shown. A text
  // configuration goes on to the steps below.
  if (through.image) return ShowImageConfiguration(*through.image, *hint);
  if (through.text) ShowTextConfiguration(*through.text, *hint);

  if (hint->HasNewSolvingHint && !(dynamicOrderList.empty() && ImageDynamicOrderList.empty())) {
    // The counter rises before it is saved. From -1, the first view saves 0 and leaves the hint
    // unmarked; the second saves 1 and marks it as shown, after which ShowPopUpHint no longer
    // counts a use.
    AddSolvinCustomHintHints(hint->UniqueID, ++hint->CustomSolvingHintInterChnageId);
    if (hint->CustomSolvingHintInterChnageId > 0) MarkShown(*hint);
    return OnShowHintTypeSolving(*hint);
  }
  ChangeBGIfNeeded(*hint);
  MarkShown(*hint);
  // The hint itself has been marked as shown, though the marker may now go to a door or close-up
  // on the way to it.
  HintClueObjects* way = Guide() ? Guide()->WayTo(*hint) : hint;
  way ? ShowByType(*way) : ShowCloseButton();
}

void BaseHintManager::DisplayHintAt(Vec2 worldPosition) { pointer->ShowMarker(worldPosition); }

void BaseHintManager::HideHintGameObject() {
  if (pointer) pointer->Dismiss();
}

// What is shown has to be looked at before it is hidden. AnswerAgain only sets a flag; OnUpdate
// shows the hint anew once the level is quiet.
void BaseHintManager::SetAsideShownHint() {
  const bool shown =
      pointer && (pointer->IsBusy() || (pointer->HintGameObject && pointer->HintGameObject->IsVisible()) ||
                  (pointer->HandGameObject && pointer->HandGameObject->IsVisible()));
  if (shown) AnswerAgain();
  HideHintGameObject();
}

void BaseHintManager::AnswerAgain() {
  // A touch of the player's since the press is the player's own move on from the hint.
  if (!touchedSincePress_) answerAgain_ = true;
}

void BaseHintManager::OnUpdate() {
  if (!answerAgain_) return;
  BaseLevelManager& hub = Hub();
  // The hint button must be usable and within reach for `kQuietSeconds` without a break. A block
  // halfway through starts the wait from zero.
  if (!hub.GetCanShowHint() || hub.IsBlocked() || !HintButton || !Pointer::Get().PointOn(HintButton->Self())) {
    quiet_ = 0;
    return;
  }
  if ((quiet_ += Time::Delta()) < kQuietSeconds) return;
  // Cleared before the press, so that one request gives one answer.
  answerAgain_ = false;
  quiet_ = 0;
  // The same press: nothing more is paid for it, and no offer to pay comes up by itself.
  answeringAgain_ = true;
  OnClickHintButton();
  answeringAgain_ = false;
}

// Takes a position as fractions of the view, with narrower limits near the bottom and top. {0.2,
// 0.5} is inside, as the middle band begins at x 0.15, but {0.2, 0.1} is not, as the lower one
// begins at 0.25. A y of exactly 0.2 belongs to the lower band.
bool BaseHintManager::CheckIfInsideViewport(Vec2 position) {
  const auto [x, y] = position;
  if (y > 0.2f && y < 0.8f) return x > 0.15f && x < 0.95f;
  if (y >= 0.05f && y <= 0.2f) return x > 0.25f && x < 0.8f;
  return y >= 0.8f && y <= 0.95f && x >= 0.3f && x <= 0.8f;
}

// Applies to rooms only. The zoom is kept when the target's centre is well within view; inventory
// hints and hints without a button undo it regardless.
void BaseHintManager::UndoRoomZoomIfNeeded(const HintClueObjects& hint) {
  if (!Hub().HasBGPinchZoom || Hub().GetIsInZoomShot() || Hub().GetIsInInnerPanel()) return;
  if (hint.button && hint.hintType != HintType::Inventory) {
    const Rect view = World::Get().Root().WorldBounds();
    // Measured from the view's corner and divided by its size: a centre 300 into a view 1000 wide
    // gives x = 0.3.
    const Vec2 offset = hint.button->WorldBounds().Center() - view.min;
    if (CheckIfInsideViewport({offset.x / view.Size().x, offset.y / view.Size().y})) return;
  }
  Hub().RevertTolvScrollViewScale();
}

void BaseHintManager::ShowTextConfiguration(HintOrderConfiguration& configuration, HintClueObjects& hint) {
  // A reference into the list, so the increment below changes the configuration itself. From -1,
  // the first display explains and stores 0, the second points and stores 1, and later ones point
  // without storing anything.
  int& views = configuration.HintInterchangeId;
  if (views == HintOrderConfiguration::kUnexplained) {
    explanation->ShowText(configuration.ShowHintMessage, configuration.HintGuideImage,
                          HintButton->Self().WorldPosition());
  } else {
    // Forces ChangeBGIfNeeded to act. It uses the flag up, so the second call in OnHint does
    // nothing.
    IsRedirect = true;
    ChangeBGIfNeeded(hint);
    OnShowHintTypeBG(hint);
  }
  if (views < HintOrderConfiguration::kPointedAt) {
    // The position comes from the element's address, so `configuration` must be an element of
    // `dynamicOrderList`, not a copy.
    AddHintInterCustomHintHints(static_cast<int>(&configuration - dynamicOrderList.data()), ++views);
  }
}

void BaseHintManager::ShowImageConfiguration(const HintOrderConfigurationImage& configuration, HintClueObjects& hint) {
  if (configuration.HintInterchangeId == HintOrderConfiguration::kUnexplained) {
    return explanation->ShowImage(configuration.HintGuideImage, HintButton->Self().WorldPosition());
  }
  IsRedirect = true;
  ChangeBGIfNeeded(hint);
  OnShowHintTypeBG(hint);
}

// The redirect is used up by the first call, whether or not anything has to change. A different
// room takes precedence; a close-up is closed here only when the target is in the current room.
void BaseHintManager::ChangeBGIfNeeded(const HintClueObjects& hint) {
  if (!std::exchange(IsRedirect, false)) return;
  BaseLevelManager& hub = Hub();
  if (const int room = RoomOf(hint); room != hub.CurrentBGIndex) return hub.ChangeToBG(room, false);
  if (hub.GetIsInZoomShot()) {
    hub.RevertTolvScrollViewScale();
    hub.zoomShotManager->CloseAllZoomShots(false);
  } else if (hub.GetIsInInnerPanel()) {
    hub.RevertTolvScrollViewScale();
    hub.innerPanelManager->CloseCurrentInnerPanel(false);
  }
}

// Inventory, Solving and Custom hints go through the level first, which may answer in its own way.
// A DirectCollect hint needs its `button`, while BG and ZoomShot hints without one show nothing.
void BaseHintManager::ShowByType(HintClueObjects& hint) {
  switch (hint.hintType) {
    case HintType::Nothing: return;
    case HintType::BG:
    case HintType::ZoomShot: return OnShowHintTypeBG(hint);
    case HintType::DirectCollect: return pointer->ShowMarkerOn(*hint.button);
    case HintType::Inventory: return Ask(Question::kShowInventory, &hint, [&] { PointAtSlot(hint, true); });
    case HintType::InnerPanel: return PointAtSlot(hint, false);
    case HintType::Solving: return OnShowHintTypeSolving(hint);
    case HintType::Custom: return Ask(Question::kShowCustom, &hint, [&] { hint.onShow.Raise(); });
  }
}

void BaseHintManager::OnShowHintTypeBG(const HintClueObjects& hint) {
  if (!hint.button) return;
  const bool byCrescent = Hub().FolderName == data::EnumLevelCategory::Tolv51 && pointer->CresentHintGameObject;
  byCrescent ? pointer->SendSpark(*hint.button) : pointer->ShowMarkerOn(*hint.button);
}

void BaseHintManager::OnShowHintTypeSolving(HintClueObjects& hint) {
  Ask(Question::kShowSolving, &hint, [&] { hint.onShow.Raise(); });
}

void BaseHintManager::PointAtSlot(const HintClueObjects& hint, bool withHand) {
  InventorySlot* slot = Hub().inventoryObjectManager->SlotHolding(hint.InventoryObjectUniqueID);
  if (!slot) return;
  // Scrolling comes first because the pointer measures the slot's place when it is called.
  Hub().inventoryManager->ScrollToSlot(*slot);
  withHand ? pointer->GlideHand(slot->Self(), hint.button) : pointer->ShowMarkerOn(slot->Self());
}

}  // namespace tolv::level
