#pragma once

#include "puzzles/puzzle.h"

namespace tolv::engine {
class Button;
}

namespace tolv::puzzles {

// One wheel of a StagedWheelLock.
struct StagedWheel {
  Ref<Button> ChangingBTN;
  std::vector<Ref<Object>> ChangeObjects;
  // The right symbol at each stage.
  std::vector<int> WinIds;
  int CurrentID = 0;
  TOLV_RECORD(ChangingBTN, ChangeObjects, WinIds)

  int Next() const { return (CurrentID + 1) % static_cast<int>(ChangeObjects.size()); }
  // Past the last stage every symbol will do.
  bool IsRightAt(int stage) const { return stage >= std::ssize(WinIds) || CurrentID == WinIds[stage]; }
};

// A lock that wants one combination after another. It reports each, and the level's script moves it on to the next
// stage. The last combination cannot be dialled until the frame may show its buttons.
class StagedWheelLock : public Puzzle {
 public:
  void Describe(Description& d) override;

  void SetStage(int stage);
  bool CheckCorrectOrder() const;
  // Says why the wheels do not turn, if they do not.
  bool RefuseIfBarred();
  // Opens the lock once every stage is passed, for a level that opens it with the last code rather than a further
  // press of its button.
  void OpenIfPassed();

  std::vector<StagedWheel> wheels;
  Ref<Button> lockbtn;
  // One for each stage, shown once it is passed.
  std::vector<Ref<Object>> stageLamps;
  Ref<Object> flash;
  TextKey barredText;
  // By stage. A wrong try at a later stage gets `attemptText`, as an accepted one does.
  std::vector<TextKey> wrongTexts;
  TextKey attemptText;
  Event<> onAccepted;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;
  void ResetBoard() override;
  void ShowSolution() override;

 private:
  int StageCount() const { return static_cast<int>(wheels.front().WinIds.size()); }
  void Turn(StagedWheel& wheel);
  void Try();

  int stage_ = 0;
  // Set once the board has been shown, so that putting it away and bringing it up again keeps its wheels.
  bool shown_ = false;
};

}  // namespace tolv::puzzles
