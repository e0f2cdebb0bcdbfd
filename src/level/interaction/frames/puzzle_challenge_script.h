#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Label;
}

namespace tolv::level {

class GameFrame;

// A budget of moves or of time for the game in the frame at or above this object. It follows that frame's pauses,
// resets and out-of-moves options by itself. With neither budget it does nothing.
class PuzzleChallengeScript : public Component {
 public:
  void Describe(Description& d) override;

  void OnMoveUsed();
  // The move that solves the puzzle: counted, and never the one that runs the budget out.
  void OnWinningMove();
  // Refills the budget and starts the clock.
  void OutOfMovesReset();
  // Five moves, or the whole time once more.
  void AddExtraMoves();
  void AddExtraTime(float seconds);
  void PauseTime() { pauseTime_ = true; }
  void PlayTime() { pauseTime_ = false; }
  bool IsMovesPuzzle() const { return TotalTime <= 0; }

  int TotalMoves = 0;
  float TotalTime = 0;
  // A puzzle's clock runs only if the player accepts the offer, made at each opening until then.
  bool offered = false;
  Ref<Label> MoveText;
  Ref<Label> TimerText;
  Ref<Object> Clock;
  // Shown while that budget counts.
  std::vector<Ref<Object>> withMoves;
  std::vector<Ref<Object>> withTimer;

  int CurrentMove = 0;
  float CurrentTime = 0;
  bool IsTimerChallengeAccepted = false;

 protected:
  void OnLoad(Problems& problems) override;
  void OnCreate() override;
  void OnUpdate() override;

 private:
  bool IsCounting() const;
  void ShowBudget();
  void Pulse(bool on);

  Ref<GameFrame> frame_;
  bool pauseTime_ = false;
  Tween pulse_;
  TaskHandle ticking_;
};

// "hh:mm:ss".
std::string ClockText(float seconds);

}  // namespace tolv::level
