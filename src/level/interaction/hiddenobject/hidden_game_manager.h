#pragma once

#include "level/interaction/frames/game_frame.h"

namespace tolv::level {

class BaseHiddenGameHintManager;
class TolvScrollView;

// One thing to find.
struct HiddenGameObjects {
  // In the picture, with a button.
  Ref<Object> HiddenGameObject;
  // In the list: its icon once it is found, and its outline while its group is sought.
  Ref<Object> SlotGameObject;
  Ref<Object> AlphaSlotObject;
  // The progress flag of this find; none if empty.
  std::string flag;
  TOLV_RECORD(HiddenGameObject, SlotGameObject, AlphaSlotObject, flag)

  Vec2 StartPos;
  Vec2 StartSize;
  bool found = false;
};

// Things that are sought together, by their places in the game's list.
struct HiddenGameSplits {
  std::vector<int> HiddenGameObjectIndex;
  TOLV_RECORD(HiddenGameObjectIndex)
};

// The frame of a picture in which the player finds listed things, group by group.
class HiddenGameManager : public GameFrame {
 public:
  void Describe(Description& d) override;
  FrameKind GetKind() const override { return FrameKind::kHiddenGame; }
  void Open() override;
  void Restore() override;

  void HiddenGameOpen() { Open(); }
  void HiddenGameClose() { Close(); }
  void HiddenGameReset();
  void OnHiddenObjectCollected(int index);
  // `index` is a place in the active group.
  void OnHiddenObjectSplitCollected(int index);
  void CheckAllHiddenGameObjectCollected();
  // The all-found panel's button: ends the game after two seconds, or at once.
  void ShowAllObjectMoveAnimation();
  void ShowDirectCollect();
  // A saved find. One that is already restored is passed over.
  void LoadOnObjectCollected(int index);
  void LoadOnSplitObjectCollected(int index, int splitIndex);
  void RevertTolvScrollViewScale();
  // Not found yet, and in the active group.
  bool IsSought(int index) const;
  int CurrentCount() const;

  // The economy controller's answers.
  void HiddenGameSkip();
  void HiddenOutOfMovesReset();
  void HiddenOutOfMovesUnlimited();
  void HiddenOutOfMovesUseHint();

  int& HiddenGameUniqueID = id;
  std::string& HiddenGameCompletedSaveString = flag;
  std::vector<HiddenGameObjects> hiddenGameObjects;
  // None: all are sought at once.
  std::vector<HiddenGameSplits> hiddenGameSplits;
  int CurrentSplit = 0;
  Ref<BaseHiddenGameHintManager> baseHiddenGameHintManager;
  // The buttons, the list and the miss counter, which go when all is found.
  std::vector<Ref<Object>> controls;
  Ref<Object> CollectObjectPanel;
  // Only if the picture can be zoomed.
  Ref<TolvScrollView> HiddenGameScrollView;

  Event<>& OnOpened = onOpened;
  Event<>& OnCompleted = onCompleted;
  Event<>& OnClosed = onClosed;
  Event<>& OnHiddenReset = onReset;
  Event<>& OnHiddenOutOfMoves = onOutOfMoves;
  Event<>& OnHiddenOutOfMovesUseHint = onMoreMoves;
  Event<>& OnHiddenGameStop = onStop;
  Event<>& OnHiddenGameContinue = onContinue;
  // With the thing's place in the list.
  Event<int> onFound;

 protected:
  void OnLoad(Problems& problems) override;
  void Shut() override;

 private:
  int IndexInSplit(int index, int split) const;
  bool IsInActiveGroup(int index) const;
  Routine Flying(int index);
  void AdvanceSplit();
  void ShowList();
  void ShowAllFound();
};

}  // namespace tolv::level
