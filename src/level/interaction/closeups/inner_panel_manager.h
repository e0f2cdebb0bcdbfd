#pragma once

#include "level/core/level_component.h"
#include "level/interaction/closeups/close_up.h"

namespace tolv::level {

// A close-up laid over the room, most often of an item in hand.
struct InnerPanels : CloseUp {
  void Describe(Description& d);

  Ref<Object> InnerPanel;
  // Reported to the hint engine whenever the panel opens.
  int InnerPanelHintID = -1;
  // The kind of item out of whose slot it grows; with -1 it grows out of its trigger. Only a panel that grows out of
  // a slot acts on its clue by itself.
  int InventoryObjectUniqueID = -1;
  bool ShowAnimation = true;
  Event<> OnInnerPanelOpened;
  Event<> OnInnerPanelClosed;
};

// The frame that all inner panels share.
struct InnerPanelFrame {
  Ref<Object> innerPanelFrame;
  Ref<Button> closeButton;
  // The close button acts only while this is set.
  bool canClick = true;
  TOLV_RECORD(innerPanelFrame, closeButton)
};

// Opens and closes the level's inner panels, one at a time.
class InnerPanelManager : public LevelComponent {
 public:
  void Describe(Description& d) override;

  void SetUpInnerPanelManager();
  void LoadInnerShotSaveData();

  InnerPanels* FindInnerPanel(int uniqueID);
  InnerPanels* FindInnerPanel(std::string_view name);

  // The first form opens inside the call. The others block taps at once and open after the delay, a frame at least.
  void OpenNewInnerPanel(int innerPanelUniqueID);
  void OpenNewInnerPanel(int innerPanelUniqueID, bool canUseAnim) {
    OpenNewInnerPanel(innerPanelUniqueID, 0, canUseAnim);
  }
  void OpenNewInnerPanel(int innerPanelUniqueID, float delayTime, bool canUseAnim = true);
  void CloseCurrentInnerPanel(bool canUseAnim = true);
  void CloseCurrentInnerPanel(float delayTime);

  void OnInnerPanelProcessed(int innerPanelUniqueID, bool callOnNext);
  void OnInnerPanelCompleted(int innerPanelUniqueID);
  // Acts on the panel's clue, if it has one that has not been seen.
  void FindZSandActive(int uniqueID);

  std::vector<InnerPanels> innerPanels;
  InnerPanelFrame innerPanelFrame;
  float InnerPanelAnimationDuration = 0.4f;
  Ease InnerPanelAnimationType = Ease::kInOutSine;
  // Off: every panel opens and closes at once.
  bool CanPlayOpenCloseAnimation = true;

  Ref<InnerPanels> OpenedInnerPanel;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  InnerPanels* Require(int uniqueID);
  // False if the panel cannot be opened now, or is open already.
  bool Open(InnerPanels& panel, bool animate);
  void OnOpened(InnerPanels& panel);
  void OnInnerPanelCloseButtonClicked();
  void OnClosed();
  // What the panel grows out of; null if it appears at once.
  Object* OriginOf(const InnerPanels& panel, bool animate) const;
  // Moves the open panel between two degrees of openness, with taps blocked.
  void Grow(const Object& origin, float from, float to, std::function<void()> then);
  void SetBlocked(bool blocked);

  Tween motion_;
};

}  // namespace tolv::level
