/*
 * Opens, animates and closes inner panels, with OpenedInnerPanel holding the one that is up.
 * Requests by id and clicks on triggers meet in Open, which clears away any other close-up, and
 * closing ends in OnClosed. Between them Grow runs the motion in motion_, and SetBlocked keeps
 * taps and hints off until OnOpened or OnClosed lets them through again. SetUpInnerPanelManager
 * has to run before clicks can have any effect.
 */
#include "level/interaction/closeups/inner_panel_manager.h"

#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/core/tolv_audio_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/inventory/inventory_slot.h"
#include "level/interaction/records.h"

namespace tolv::level {

void InnerPanels::Describe(Description& d) {
  CloseUp::Describe(d);
  TOLV_FIELDS(InnerPanel, InnerPanelHintID, InventoryObjectUniqueID, ShowAnimation, OnInnerPanelOpened,
              OnInnerPanelClosed);
}

TOLV_COMPONENT(InnerPanelManager);

void InnerPanelManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(innerPanels, innerPanelFrame, InnerPanelAnimationDuration, InnerPanelAnimationType,
              CanPlayOpenCloseAnimation);
  TOLV_OPERATIONS(OnInnerPanelCompleted, FindZSandActive);
  // The overloads are registered one by one, since default arguments can't be used through a
  // function pointer and each number of arguments needs its own form.
  d.Operation("OpenNewInnerPanel", [this](int id) { OpenNewInnerPanel(id); });
  d.Operation("OpenNewInnerPanel", [this](int id, float delay) { OpenNewInnerPanel(id, delay); });
  d.Operation("OpenNewInnerPanel",
              [this](int id, float delay, bool animate) { OpenNewInnerPanel(id, delay, animate); });
  d.Operation("CloseCurrentInnerPanel", [this] { CloseCurrentInnerPanel(); });
  d.Operation("CloseCurrentInnerPanel", [this](float delay) { CloseCurrentInnerPanel(delay); });
}

void InnerPanelManager::OnLoad(Problems& problems) {
  NumberRecords(innerPanels, "inner panels", Self().where, problems);
  for (const InnerPanels& panel : innerPanels) {
    if (!panel.InnerPanel) problems.Add(Self().where, fmt::format("inner panel '{}' has no InnerPanel", panel.Name));
  }
}

void InnerPanelManager::SetUpInnerPanelManager() {
  for (InnerPanels& panel : innerPanels) {
    panel.InnerPanel->Hide();
    // The handler keeps a reference to the element, so innerPanels must not grow or be reordered
    // after this.
    if (panel.TriggerButton) panel.TriggerButton->onClick.Add(this, [this, &panel] { Open(panel, true); });
  }
  innerPanelFrame.closeButton->onClick.Add(this, [this] { OnInnerPanelCloseButtonClicked(); });
}

// Each key is the id of a panel whose clue was seen, and the values are the zoom shots it turned
// on. Keys without a panel are passed over.
void InnerPanelManager::LoadInnerShotSaveData() {
  for (const JSONIntKeyListValue& clue : Hub().Record().JSONInnerClickEnable) {
    if (InnerPanels* panel = FindInnerPanel(clue.key)) panel->RestoreClue(Hub(), clue.values);
  }
}

InnerPanels* InnerPanelManager::FindInnerPanel(int uniqueID) { return FindById(innerPanels, uniqueID); }

InnerPanels* InnerPanelManager::FindInnerPanel(std::string_view name) { return FindByName(innerPanels, name); }

InnerPanels* InnerPanelManager::Require(int uniqueID) {
  InnerPanels* panel = FindInnerPanel(uniqueID);
  if (!panel) Log::Error("NEW INNER PANEL VALUE IS NULL: {}", uniqueID);
  return panel;
}

void InnerPanelManager::OpenNewInnerPanel(int innerPanelUniqueID) {
  if (InnerPanels* panel = Require(innerPanelUniqueID)) Open(*panel, true);
}

void InnerPanelManager::OpenNewInnerPanel(int innerPanelUniqueID, float delayTime, bool canUseAnim) {
  InnerPanels* panel = Require(innerPanelUniqueID);
  if (!panel) return;
  SetBlocked(true);
  // Taps are blocked during the wait already. If Open refuses, nothing else would lift the block,
  // so it is lifted here; otherwise OnOpened does it.
  After(delayTime, [=, this] {
    if (!Open(*panel, canUseAnim)) SetBlocked(false);
  });
}

bool InnerPanelManager::Open(InnerPanels& panel, bool animate) {
  // Comes before anything is closed, so a refused request leaves the present close-up as it is.
  if (!panel.CanClick) return false;
  // A closing motion ends in OnClosed, which clears OpenedInnerPanel, so a running motion is dealt
  // with before that field is read below.
  std::exchange(motion_, {}).Finish();
  BaseLevelManager& hub = Hub();
  if (hub.GetIsInZoomShot()) hub.zoomShotManager->CloseAllZoomShots(false);
  if (OpenedInnerPanel == &panel) return false;
  // Closes without a motion, so that OnClosed has run and the shared frame is free before the new
  // panel takes it.
  if (OpenedInnerPanel) CloseCurrentInnerPanel(false);
  if (hub.baseHintManager) hub.baseHintManager->OnHintObjectInnerPanel(panel.InnerPanelHintID);

  // Has to be set before Grow, which takes the object to move from it.
  OpenedInnerPanel = &panel;
  panel.InnerPanel->Show();
  innerPanelFrame.innerPanelFrame->Show();
  hub.SetIsInInnerPanel(true);

  const Object* origin = OriginOf(panel, animate);
  // A panel that appears at once makes no opening sound and does not act on its clue.
  if (!origin) {
    OnOpened(panel);
    return true;
  }
  if (const auto sounds = TolvAudioManager::Instance()) sounds->PlayInnerPanelOpenSound();
  Grow(*origin, 0, 1, [this, &panel] {
    OnOpened(panel);
    if (panel.InventoryObjectUniqueID != -1) FindZSandActive(panel.UniqueID);
  });
  return true;
}

// The block is lifted before the events, so that a listener can open or close something and set
// its own block.
void InnerPanelManager::OnOpened(InnerPanels& panel) {
  SetBlocked(false);
  panel.OnInnerPanelOpened.Raise();
  Hub().OnZoomShotFullyOpened.Raise();
}

void InnerPanelManager::OnInnerPanelCloseButtonClicked() {
  if (!OpenedInnerPanel || !innerPanelFrame.canClick) return;
  if (const auto sounds = TolvAudioManager::Instance()) sounds->PlayInnerPanelCloseSound();
  CloseCurrentInnerPanel();
}

void InnerPanelManager::CloseCurrentInnerPanel(bool canUseAnim) {
  std::exchange(motion_, {}).Finish();
  // The panel may have gone while a delayed close was waiting, so the block set for the wait is
  // lifted here.
  if (!OpenedInnerPanel) return SetBlocked(false);
  const Object* origin = OriginOf(*OpenedInnerPanel, canUseAnim);
  if (!origin) return OnClosed();
  Grow(*origin, 1, 0, [this] { OnClosed(); });
}

void InnerPanelManager::CloseCurrentInnerPanel(float delayTime) {
  // With no panel open this unblocks instead, and nothing is scheduled.
  SetBlocked(OpenedInnerPanel);
  if (OpenedInnerPanel) After(delayTime, [this] { CloseCurrentInnerPanel(); });
}

void InnerPanelManager::OnClosed() {
  // Cleared first, while the local reference keeps the panel at hand for the rest of the work and
  // the event.
  const Ref<InnerPanels> closed = std::exchange(OpenedInnerPanel, nullptr);
  innerPanelFrame.innerPanelFrame->Hide();
  innerPanelFrame.innerPanelFrame->alpha = 1;
  closed->InnerPanel->Hide();
  // A closing motion leaves the panel at a tenth of its size, so it is put back to full size in
  // the middle for the next opening.
  PoseCloseUp(*closed->InnerPanel, {}, 1);
  Hub().SetIsInInnerPanel(false);
  SetBlocked(false);
  // Last, so that a listener is free to open another.
  closed->OnInnerPanelClosed.Raise();
}

// The slot of the item goes before the trigger. With neither, the result is null and the panel
// opens and closes without a motion.
Object* InnerPanelManager::OriginOf(const InnerPanels& panel, bool animate) const {
  if (!animate || !CanPlayOpenCloseAnimation || !panel.ShowAnimation) return nullptr;
  const InventoryObjects* kind = Hub().inventoryObjectManager->FindInventoryObject(panel.InventoryObjectUniqueID);
  if (kind) return &kind->inventorySlot->Self();
  return panel.TriggerButton ? &panel.TriggerButton->Self() : nullptr;
}

// The middle of the origin is measured once, at the start. Openness runs from `from` to `to`: when
// closing from 1 to 0, a quarter of the way is 0.75, and the frame's alpha follows the same value.
void InnerPanelManager::Grow(const Object& origin, float from, float to, std::function<void()> then) {
  SetBlocked(true);
  const auto pose = [=, this, content = OpenedInnerPanel->InnerPanel, place = origin.WorldBounds().Center()](float t) {
    PoseCloseUp(*content, place, Lerp(from, to, t));
    innerPanelFrame.innerPanelFrame->alpha = Lerp(from, to, t);
  };
  // Sets the starting pose at once, so that a panel which has just been shown is not seen at full
  // size before the first step of the tween.
  pose(0);
  motion_ = tween::Run(this, InnerPanelAnimationDuration, pose).SetEase(InnerPanelAnimationType).Then([this, then] {
    // Emptied before `then` runs, so that a motion started from there is not wiped out.
    motion_ = {};
    then();
  });
}

// The three switches go together: the cover over the screen, the leave to show hints and the close
// button. Each path that blocks has to come to an unblocking call.
void InnerPanelManager::SetBlocked(bool blocked) {
  Hub().SetFullScreenCanvasState(blocked);
  Hub().SetCanShowHint(!blocked);
  innerPanelFrame.canClick = !blocked;
}

void InnerPanelManager::FindZSandActive(int uniqueID) {
  if (InnerPanels* panel = Require(uniqueID)) panel->ViewClue(Hub(), Hub().Record().JSONInnerClickEnable);
}

void InnerPanelManager::OnInnerPanelProcessed(int innerPanelUniqueID, bool callOnNext) {
  if (InnerPanels* panel = FindInnerPanel(innerPanelUniqueID)) panel->Process(Hub(), callOnNext);
}

void InnerPanelManager::OnInnerPanelCompleted(int innerPanelUniqueID) {
  InnerPanels* panel = FindInnerPanel(innerPanelUniqueID);
  // Completing by id works only for a panel with a trigger, whereas one that counts its
  // collectables completes without one.
  if (panel && panel->TriggerButton) panel->Complete(Hub(), true);
}

}  // namespace tolv::level
