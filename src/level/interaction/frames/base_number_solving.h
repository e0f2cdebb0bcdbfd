#pragma once

#include <set>

#include "level/core/level_component.h"

namespace tolv::engine {
class Button;
}

namespace tolv::level {

class SolvingManager;

// The symbols of one wheel, of which one is shown.
struct EachNumbers {
  int winIndex = 0;
  int currentIndex = 0;
  std::vector<Ref<Object>> objectsToChange;
  TOLV_RECORD(winIndex, objectsToChange)

  // Wraps around at both ends.
  void Show(int index);
  bool CheckCorrect() const { return currentIndex == winIndex; }
};

// One wheel with its buttons.
class ClickingButton : public Component {
 public:
  void Describe(Description& d) override;

  Ref<Button> upButton;
  Ref<Button> downButton;
  // The wheel's own window: a tap on it turns the wheel on, as the up button does.
  Ref<Button> windowButton;
  EachNumbers thisObjects;
};

// A row of symbol wheels and a lock button. The wheels only turn once the player has seen every clue.
class BaseNumberSolving : public LevelComponent {
 public:
  void Describe(Description& d) override;

  void ClueViewed(int index);
  void ShowSideHintClue();
  // Whether the code is dialled.
  bool CheckShowLock() const;
  void SetCanClick(bool value) { canClick_ = value; }
  void OnClickLockButton();
  void AutoSolveSolving();
  // Says that clues are missing, if they are.
  void ShowAlphaText();
  // Brings the lock in line with the saved game. Called when the level starts, even if the lock is hidden.
  void Restore();

  // Recorded when the lock opens. Clues seen and the side clue are recorded under names derived from it.
  std::string SaveCompleteString;
  // By default all the wheels below this object.
  std::vector<Ref<ClickingButton>> ObjButtons;
  TextKey KeyClueNotViewed = "Lock_CluesMissing";
  TextKey KeyLockButtonPress = "Lock_WrongCode";
  Ref<Object> LockButton;
  Ref<Object> LockImage;
  Ref<Object> UnlockImage;
  Ref<Object> AutoSolveButton;
  Ref<Object> SideHint;
  // By default the one at or above this object.
  Ref<SolvingManager> SideSolvingManager;
  // The path in the scene of the lock as the room draws it (a `Symbols` row over its picture): its labels show the
  // wheels' first symbols, and the code once the lock is open, also in a reopened level. None if empty.
  std::string readout;
  int NumberOfClues = 0;
  // The wheels' buttons are drawn faint while clues are missing, so that the lock reads as locked.
  bool DimsLockedWheels = false;
  int HintUniqueID = -1;
  bool IsAllCluesViewed = false;
  bool IsSideHintViewed = false;
  bool IsCompleted = false;

  Event<> OnClueViewed, OnSideClueViewed, OnCompleted;
  // In place of OnCompleted when the level opens with the flag recorded.
  Event<> onRestored;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;

 private:
  void ShowReadout();
  void Turn(size_t wheel, int by, Object& button);
  void ShowFirstSymbols();
  void Unlock();
  // What the opening sets off once it has been seen, or as the level goes on after a game dropped in between.
  void FinishOpening();
  void Refresh();
  void Record(std::string_view suffix) const;
  bool IsRecorded(std::string_view suffix) const;

  std::set<int> cluesSeen_;
  bool canClick_ = true;
  bool clearedAway_ = false;
};

}  // namespace tolv::level
