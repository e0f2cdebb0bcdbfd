#pragma once

#include "level/core/level_component.h"
#include "level/interaction/closeups/close_up.h"

namespace tolv::level {

// A close-up of part of a room, which grows out of its trigger.
struct ZoomShots : CloseUp {
  void Describe(Description& d);
  // Switching off also hides the glow.
  void SetTriggerButtonState(bool value) override;
  // Sets CanClick, and shows or hides the glow to match.
  void SetClickable(bool value);

  Ref<Object> ZoomShotObject;
  // Where it shrinks back to; left out, the trigger.
  Ref<Object> OriginTransform;
  // Optional: marks the trigger while it can be tapped.
  Ref<Object> glow;
  Event<> OnZoomShotOpened;
  Event<> OnZoomShotClosed;
};

// The frame that all zoom shots share.
struct ZoomShotFramePanel {
  void SetFramePanelState(bool value) const;

  Ref<Object> framePanel;
  Ref<Button> closeButton;
  Ref<Object> backgroundBlurPanel;
  // The close button acts only while this is set.
  bool canClick = true;
  TOLV_RECORD(framePanel, closeButton, backgroundBlurPanel)
};

// Opens and closes the level's zoom shots, and keeps which of them can be tapped.
class ZoomShotManager : public LevelComponent {
 public:
  void Describe(Description& d) override;

  void SetUpZoomShotManager();
  void LoadZoomShotSaveData();

  ZoomShots* FindZoomShot(int uniqueID);
  ZoomShots* FindZoomShot(std::string_view zoomShotName);

  // The first form opens inside the call. The others block taps at once and open after the delay, a frame at least.
  void OpenNewZoomShot(int zoomShotUniqueID);
  void OpenNewZoomShot(int zoomShotUniqueID, bool canPlayAnim) { OpenNewZoomShot(zoomShotUniqueID, 0, canPlayAnim); }
  void OpenNewZoomShot(int zoomShotUniqueID, float delayTime, bool canPlayAnim = true);
  // The same, on top of the open one, to which closing then returns.
  void AddNewZoomShot(int zoomShotUniqueID);
  void AddNewZoomShot(int zoomShotUniqueID, bool canPlayAnim) { AddNewZoomShot(zoomShotUniqueID, 0, canPlayAnim); }
  void AddNewZoomShot(int zoomShotUniqueID, float delayTime, bool canPlayAnim = true);

  void CloseCurrentZoomShot(bool canPlayAnim = true);
  void CloseCurrentZoomShot(float delayTime, bool canPlayAnim = true);
  // None of those below the open one comes back.
  void CloseAllZoomShots(bool canPlayAnim = true);
  void CloseAllZoomShots(float delayTime, bool canPlayAnim = true);

  void OnZoomShotProcessed(int zoomShotUniqueID, bool callOnNext);
  void OnZoomShotCompleted(int zoomShotUniqueID);

  // Both are saved, and after a reload the removal wins.
  void AddClickToZoomShot(int zoomShotUniqueID);
  void RemoveClickToZoomShot(int zoomShotUniqueID);
  // Acts on the zoom shot's clue, if it has one that has not been seen.
  void FindZSandActive(int uniqueID);

  // These three change the save record only: for resetting a room.
  void RemoveClickZoomShotFromSaveData(int removeID);
  void RemoveIsOpenedZoomShotFromSaveData(int removeID);
  void RemoveZoomShotTurnOnZooms(const std::vector<int>& zoomShotUniqueIDs);

  std::vector<ZoomShots> zoomShots;
  ZoomShotFramePanel zoomShotFramePanel;
  // Closing a zoom shot that was opened from inside another returns to that one.
  bool stacked = true;
  float ZoomShotAnimationDuration = 0.4f;
  Ease ZoomShotAnimationType = Ease::kInOutSine;
  bool CanPlayOpenCloseAnimation = true;

  Ref<ZoomShots> OpenedZoomShot;
  // An animated opening or closing has started.
  Event<> OnZoomShotOpening;
  Event<> OnZoomShotClosing;
  // An instant one has.
  Event<> OnZoomShotOpenNew;
  Event<> OnZoomShotCloseNow;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  ZoomShots* Require(int uniqueID);
  // False if the zoom shot cannot be opened now. With `onTop`, closing it returns to the one that is open.
  bool Open(ZoomShots& shot, bool animate, bool onTop);
  void OpenLater(int uniqueID, float delayTime, bool animate, bool onTop);
  void OnOpened(ZoomShots& shot, bool animated);
  void OnZoomShotCloseButtonClicked();
  void OpenPreviousZoomShot();
  void OnClosed();
  // 0 is small and at `origin`, 1 is fully open.
  void Pose(const ZoomShots& shot, Vec2 origin, float openness) const;
  void SetBlocked(bool blocked);
  void MarkSelectedHintOpened();

  // Those to which closing returns, the latest last.
  std::vector<Ref<ZoomShots>> below_;
  Tween motion_;
};

}  // namespace tolv::level
