#pragma once

#include "level/interaction/frames/game_frame.h"

namespace tolv::level {

class BaseHiddenGameHintManager;
class TolvScrollView;

// One thing to find.
struct HiddenGameObjects {
  // In the picture, with a button.
  Ref<Object> HiddenGameObject;
  // In the list: its icon once it is found, and its slot while its group is sought.
  Ref<Object> SlotGameObject;
  Ref<Object> AlphaSlotObject;
  // The progress flag of this find; none if empty.
  std::string flag;
  Vec2 StartPos;
  Vec2 StartSize;
  bool found = false;
  // Where it was tapped, while it flies to the list and a moment after it lands there.
  Rect takenFrom;
  bool justTaken = false;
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
  void CheckAllHiddenGameObjectCollected();
  // The all-found panel's button: ends the game after two seconds, or at once.
  void ShowAllObjectMoveAnimation();
  void ShowDirectCollect();
  // A saved find. One that is already restored is passed over.
  void LoadOnObjectCollected(int index);
  void LoadOnSplitObjectCollected(int index, int splitIndex) { LoadOnObjectCollected(splitIndex * groupSize + index); }
  void RevertTolvScrollViewScale();
  // Not found yet, and in the active group.
  bool IsSought(int index) const;
  int CurrentCount() const;
  // A find was tapped there a moment ago: a second tap on the same spot, before its tick is seen, is no miss.
  bool WasJustTakenAt(Vec2 worldPoint) const;

  // The economy controller's answers.
  void HiddenGameHint();
  void HiddenGameSkip();
  void HiddenOutOfMovesReset();
  void HiddenOutOfMovesUnlimited();
  void HiddenOutOfMovesUseHint();

  int& HiddenGameUniqueID = id;
  std::string& HiddenGameCompletedSaveString = flag;
  // Its children are the things to find. With none, the level counts for itself and then asks for the check.
  Ref<Object> finds;
  // A flag for each. Left empty, they are made of the game's flag and the things' names.
  std::vector<std::string> findFlags;
  // So many are sought at a time, in their order; 0 for all at once.
  int groupSize = 0;
  // The list, and what each slot of it is made from.
  Ref<Object> HiddenObjectPanel;
  Blueprint slotTemplate;
  std::vector<HiddenGameObjects> hiddenGameObjects;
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
  void OnDisable() override;

 private:
  Routine Flying(int index);
  void AdvanceSplit();
  void ShowList();
  void ShowAllFound();
  void CancelFlight();
  // The find is in the list, and the game goes on once no other is in the air.
  void Land(int index);
  void Landed();

  std::vector<TaskHandle> flights_;
  int flying_ = 0;
};

}  // namespace tolv::level
