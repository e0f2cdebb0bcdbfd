/*
 * Opens, stacks and closes zoom shots inside one shared frame. Triggers and calls by id meet in
 * Open, which replaces the shot on view and can keep the old one in below_. CloseCurrentZoomShot
 * goes back to the last of those, or else closes the frame through OnClosed. SetBlocked holds off
 * taps and hints while a shot moves or a delay runs, and motion_ holds the tween.
 * SetUpZoomShotManager has to come first, as it hides the shots, wires the triggers and fills in
 * missing origins.
 */
#include "level/interaction/closeups/zoom_shot_manager.h"

#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/core/tolv_audio_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/records.h"

namespace tolv::level {
namespace {

// The place depends on the exact name of the chapter's folder; any name not in the table gets the
// common place at the end.
Vec2 CloseButtonPlace(std::string_view chapter) {
  static constexpr std::pair<std::string_view, Vec2> kPlaces[] = {
      {"Tolv7", {440, 280}}, {"Tolv11", {450, 310}}, {"Tolv43", {475, 325}}, {"Tolv49", {475, 320}}};
  for (const auto& [name, place] : kPlaces) {
    if (name == chapter) return place;
  }
  return {460, 300};
}

// Without an object the shot grows from, or shrinks to, the middle of the screen.
Vec2 MiddleOf(const Object* object) { return object ? object->WorldBounds().Center() : Vec2{}; }

}  // namespace

void ZoomShots::Describe(Description& d) {
  CloseUp::Describe(d);
  TOLV_FIELDS(ZoomShotObject, OriginTransform, glow, OnZoomShotOpened, OnZoomShotClosed);
}

void ZoomShots::SetTriggerButtonState(bool value) {
  CloseUp::SetTriggerButtonState(value);
  // The glow goes off with the trigger but does not come back with it; SetClickable is what turns
  // it on.
  if (glow && !value) glow->Hide();
}

void ZoomShots::SetClickable(bool value) {
  CanClick = value;
  if (glow) glow->SetActive(value);
}

void ZoomShotFramePanel::SetFramePanelState(bool value) const {
  framePanel->SetActive(value);
  backgroundBlurPanel->SetActive(value);
}

TOLV_COMPONENT(ZoomShotManager);

void ZoomShotManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(zoomShots, zoomShotFramePanel, stacked, ZoomShotAnimationDuration, ZoomShotAnimationType,
              CanPlayOpenCloseAnimation);
  TOLV_OPERATIONS(OnZoomShotCompleted, AddClickToZoomShot, RemoveClickToZoomShot, FindZSandActive);
  d.Operation("OpenNewZoomShot", [this](int id) { OpenNewZoomShot(id); });
  d.Operation("OpenNewZoomShot", [this](int id, float delay) { OpenNewZoomShot(id, delay); });
  d.Operation("OpenNewZoomShot", [this](int id, float delay, bool animate) { OpenNewZoomShot(id, delay, animate); });
  d.Operation("AddNewZoomShot", [this](int id) { AddNewZoomShot(id); });
  d.Operation("AddNewZoomShot", [this](int id, float delay) { AddNewZoomShot(id, delay); });
  d.Operation("AddNewZoomShot", [this](int id, float delay, bool animate) { AddNewZoomShot(id, delay, animate); });
  d.Operation("CloseCurrentZoomShot", [this] { CloseCurrentZoomShot(); });
  d.Operation("CloseCurrentZoomShot", [this](float delay) { CloseCurrentZoomShot(delay); });
  d.Operation("CloseCurrentZoomShot", [this](float delay, bool animate) { CloseCurrentZoomShot(delay, animate); });
  d.Operation("CloseAllZoomShots", [this] { CloseAllZoomShots(); });
  d.Operation("CloseAllZoomShots", [this](float delay) { CloseAllZoomShots(delay); });
  d.Operation("CloseAllZoomShots", [this](float delay, bool animate) { CloseAllZoomShots(delay, animate); });
}

void ZoomShotManager::OnLoad(Problems& problems) {
  NumberRecords(zoomShots, "zoom shots", Self().where, problems);
  for (const ZoomShots& shot : zoomShots) {
    if (!shot.ZoomShotObject)
      problems.Add(Self().where, fmt::format("zoom shot '{}' has no ZoomShotObject", shot.Name));
    // An unknown id is reported at load, before a player can come to the clue.
    for (const int id : shot.TurnOnNewZooms) {
      if (FindZoomShot(id)) continue;
      problems.Add(Self().where, fmt::format("the clue of '{}' turns on the unknown zoom shot {}", shot.Name, id));
    }
  }
}

void ZoomShotManager::SetUpZoomShotManager() {
  for (ZoomShots& shot : zoomShots) {
    shot.ZoomShotObject->Hide();
    // Called only for shots that can't be clicked, to put out their glow. A clickable shot keeps
    // its glow as the scene has it.
    if (!shot.CanClick) shot.SetClickable(false);
    if (!shot.TriggerButton) continue;
    // Opens on top, so a trigger inside a shot can lead back to that shot when the new one closes.
    // The handler refers to the element, so zoomShots must not grow or be reordered after this.
    shot.TriggerButton->onClick.Add(this, [this, &shot] { Open(shot, true, true); });
    // A shot closes towards OriginTransform, so without one of its own it goes back to its
    // trigger.
    if (!shot.OriginTransform) shot.OriginTransform = &shot.TriggerButton->Self();
  }
  zoomShotFramePanel.closeButton->onClick.Add(this, [this] { OnZoomShotCloseButtonClicked(); });
  zoomShotFramePanel.closeButton->Self().position = CloseButtonPlace(Hub().GetFolderName());
}

ZoomShots* ZoomShotManager::FindZoomShot(int uniqueID) { return FindById(zoomShots, uniqueID); }

ZoomShots* ZoomShotManager::FindZoomShot(std::string_view zoomShotName) { return FindByName(zoomShots, zoomShotName); }

ZoomShots* ZoomShotManager::Require(int uniqueID) {
  ZoomShots* shot = FindZoomShot(uniqueID);
  if (!shot) Log::Error("NEW ZOOM SHOT VALUE IS NULL: {}", uniqueID);
  return shot;
}

void ZoomShotManager::OpenNewZoomShot(int zoomShotUniqueID) {
  // Opening anew forgets the shots underneath, even if the id turns out to be unknown or the shot
  // can't be opened.
  below_.clear();
  if (ZoomShots* shot = Require(zoomShotUniqueID)) Open(*shot, true, false);
}

void ZoomShotManager::OpenNewZoomShot(int zoomShotUniqueID, float delayTime, bool canPlayAnim) {
  below_.clear();
  OpenLater(zoomShotUniqueID, delayTime, canPlayAnim, false);
}

void ZoomShotManager::AddNewZoomShot(int zoomShotUniqueID) {
  if (ZoomShots* shot = Require(zoomShotUniqueID)) Open(*shot, true, true);
}

void ZoomShotManager::AddNewZoomShot(int zoomShotUniqueID, float delayTime, bool canPlayAnim) {
  OpenLater(zoomShotUniqueID, delayTime, canPlayAnim, true);
}

// The id is looked up before the wait, so an unknown one is logged at once and never blocks taps.
// The block is lifted here only if Open refuses; otherwise OnOpened lifts it.
void ZoomShotManager::OpenLater(int uniqueID, float delayTime, bool animate, bool onTop) {
  ZoomShots* shot = Require(uniqueID);
  if (!shot) return;
  SetBlocked(true);
  After(delayTime, [=, this] {
    if (!Open(*shot, animate, onTop)) SetBlocked(false);
  });
}

// Puts a shot on view in place of the present one. The state and the frame are set before the
// motion starts, and OnOpened follows either at the end of the motion or within this call.
bool ZoomShotManager::Open(ZoomShots& shot, bool animate, bool onTop) {
  if (!shot.CanClick) return false;
  std::exchange(motion_, {}).Finish();
  animate = animate && CanPlayOpenCloseAnimation;
  // Measured before anything is hidden, as the trigger may lie inside the shot that is about to
  // go. Here the trigger goes before OriginTransform; when closing, only OriginTransform counts.
  const Vec2 origin = MiddleOf(shot.TriggerButton ? &shot.TriggerButton->Self() : shot.OriginTransform.Get());

  if (Hub().GetIsInInnerPanel()) Hub().innerPanelManager->CloseCurrentInnerPanel();
  // Has to be read before OpenedZoomShot changes. The blur fades in only when coming from the
  // room; between two shots it stays at 1, so the background does not flicker.
  const bool fromRoom = !OpenedZoomShot;
  if (!fromRoom) {
    OpenedZoomShot->ZoomShotObject->Hide();
    // Opening the shot that is already on view does not stack it on itself, or closing it would
    // bring it up again.
    if (stacked && onTop && OpenedZoomShot != &shot) below_.push_back(OpenedZoomShot);
  }
  OpenedZoomShot = &shot;
  shot.ZoomShotObject->Show();
  zoomShotFramePanel.SetFramePanelState(true);
  Hub().SetIsInZoomShot(true);
  SetBlocked(true);
  if (const auto sounds = TolvAudioManager::Instance()) sounds->PlayZoomShotOpenSound();

  const auto pose = [this, &shot, origin, fromRoom](float openness) {
    Pose(shot, origin, openness);
    zoomShotFramePanel.backgroundBlurPanel->alpha = fromRoom ? openness : 1;
  };
  // Without a motion this is the final pose; with one it is the first, set before the tween has
  // taken a step.
  pose(animate ? 0 : 1);
  if (animate) {
    motion_ = tween::Run(this, ZoomShotAnimationDuration, pose).SetEase(ZoomShotAnimationType).Then([this, &shot] {
      // Emptied before OnOpened, whose listeners may start another motion.
      motion_ = {};
      OnOpened(shot, true);
    });
    OnZoomShotOpening.Raise();
  } else {
    OnZoomShotOpenNew.Raise();
    OnOpened(shot, false);
  }
  return true;
}

// The place of the hub's event depends on the motion. After a motion it is raised before the clue
// and the shot's own event; without one it is raised after both. The block is lifted first in
// either case.
void ZoomShotManager::OnOpened(ZoomShots& shot, bool animated) {
  SetBlocked(false);
  if (animated) Hub().OnZoomShotFullyOpened.Raise();
  FindZSandActive(shot.UniqueID);
  shot.OnZoomShotOpened.Raise();
  if (animated) {
    MarkSelectedHintOpened();
  } else {
    Hub().OnZoomShotFullyOpened.Raise();
  }
}

void ZoomShotManager::OnZoomShotCloseButtonClicked() {
  if (!OpenedZoomShot || !zoomShotFramePanel.canClick) return;
  if (const auto sounds = TolvAudioManager::Instance()) sounds->PlayZoomShotCloseSound();
  CloseCurrentZoomShot();
}

// Has three ways out. With shots underneath, the last one comes back at once, whatever canPlayAnim
// says. Without a motion the shot closes inside the call, and otherwise OnClosed runs at the end
// of the tween.
void ZoomShotManager::CloseCurrentZoomShot(bool canPlayAnim) {
  std::exchange(motion_, {}).Finish();
  if (!OpenedZoomShot) return SetBlocked(false);
  if (!below_.empty()) return OpenPreviousZoomShot();
  if (!canPlayAnim || !CanPlayOpenCloseAnimation) {
    OnZoomShotCloseNow.Raise();
    return OnClosed();
  }
  SetBlocked(true);
  // The origin is followed, as the room shrinks back meanwhile.
  const auto pose = [this, shot = OpenedZoomShot](float closedness) {
    // The tween runs from 0 to 1 as closedness, so at 0.25 the shot is posed at openness 0.75.
    Pose(*shot, MiddleOf(shot->OriginTransform), 1 - closedness);
    zoomShotFramePanel.backgroundBlurPanel->alpha = 1 - closedness;
  };
  motion_ = tween::Run(this, ZoomShotAnimationDuration, pose).SetEase(ZoomShotAnimationType).Then([this] {
    motion_ = {};
    OnClosed();
  });
  OnZoomShotClosing.Raise();
}

void ZoomShotManager::CloseCurrentZoomShot(float delayTime, bool canPlayAnim) {
  // With no shot open this only lifts the block.
  SetBlocked(OpenedZoomShot);
  if (OpenedZoomShot) After(delayTime, [this, canPlayAnim] { CloseCurrentZoomShot(canPlayAnim); });
}

void ZoomShotManager::CloseAllZoomShots(bool canPlayAnim) {
  // Has to be emptied first, or the call below would bring back the shot underneath instead of
  // closing.
  below_.clear();
  CloseCurrentZoomShot(canPlayAnim);
}

void ZoomShotManager::CloseAllZoomShots(float delayTime, bool canPlayAnim) {
  // The stack is emptied now and not after the delay.
  below_.clear();
  CloseCurrentZoomShot(delayTime, canPlayAnim);
}

// Needs at least one shot in below_. The frame, the blur and the hub's zoom shot state stay as
// they are, since only the content of the frame changes. The clue of the shot that comes back is
// not looked at again.
void ZoomShotManager::OpenPreviousZoomShot() {
  const Ref<ZoomShots> previous = below_.back();
  below_.pop_back();
  const Ref<ZoomShots> closed = std::exchange(OpenedZoomShot, previous);
  closed->ZoomShotObject->Hide();
  previous->ZoomShotObject->Show();
  SetBlocked(false);
  closed->OnZoomShotClosed.Raise();
  previous->OnZoomShotOpened.Raise();
  Hub().OnZoomShotFullyOpened.Raise();
}

void ZoomShotManager::OnClosed() {
  // Cleared before the event, so that a listener sees no open shot; the local reference keeps the
  // closed one at hand.
  const Ref<ZoomShots> closed = std::exchange(OpenedZoomShot, nullptr);
  zoomShotFramePanel.SetFramePanelState(false);
  closed->ZoomShotObject->Hide();
  // Hints measure what lies inside, even while it is closed.
  Pose(*closed, {}, 1);
  Hub().SetIsInZoomShot(false);
  SetBlocked(false);
  // Last, so that a listener is free to open another.
  closed->OnZoomShotClosed.Raise();
}

// The shot and its frame get the same scale and place, so that they move as one.
void ZoomShotManager::Pose(const ZoomShots& shot, Vec2 origin, float openness) const {
  PoseCloseUp(*shot.ZoomShotObject, origin, openness);
  PoseCloseUp(*zoomShotFramePanel.framePanel, origin, openness);
}

void ZoomShotManager::SetBlocked(bool blocked) {
  Hub().SetFullScreenCanvasState(blocked);
  Hub().SetCanShowHint(!blocked);
  zoomShotFramePanel.canClick = !blocked;
}

void ZoomShotManager::OnZoomShotProcessed(int zoomShotUniqueID, bool callOnNext) {
  // An id without a shot is passed over without a message, unlike in Require.
  if (ZoomShots* shot = FindZoomShot(zoomShotUniqueID)) shot->Process(Hub(), callOnNext);
}

void ZoomShotManager::OnZoomShotCompleted(int zoomShotUniqueID) {
  // Works for a shot without a trigger as well, as switching the trigger off does nothing when
  // there is none.
  if (ZoomShots* shot = FindZoomShot(zoomShotUniqueID)) shot->Complete(Hub(), true);
}

}  // namespace tolv::level
