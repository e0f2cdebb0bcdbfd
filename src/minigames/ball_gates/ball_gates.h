#pragma once

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"
#include "minigames/ball_gates/gate_field.h"
#include "minigames/core/mini_game.h"

namespace tolv::engine {
class Image;
class Label;
}  // namespace tolv::engine

namespace tolv::minigames {

class EarnedCoinsPuzzleManager;

// Ball gates: twenty stages played in order and again from the first. The cannon drops balls into the wheels; the
// player taps a wheel and then the left or the right button to swing that gate open. A stage pays 3, 2 or 1 after
// 0, 1 or 2 and more failed tries.
class BallGates : public MiniGame {
 public:
  void Describe(Description& d) override;
  // What the meta game says through the bridge (see MiniGame).
  unsigned Answers() const override;
  void OnReset() override;
  void OnContinue() override;

  void SelectWheel(int wheel);
  void PressLeft() { Press(0); }
  void PressRight() { Press(1); }
  // After a failed try, the same stage again; after a won one, the next, and its result.
  void StageReset();
  void LevelDone();
  void ChangeStage();

  int StageIndex() const { return stageIndex; }
  const GateField& Field() const { return field_; }
  std::optional<int> Selected() const { return selected_; }
  int ResetCount() const { return resetCount; }
  // Where a wheel, a bucket and the spikes are drawn, in the game's space.
  Vec2 WheelPlace(int wheel) const;
  Vec2 BucketPlace(int bucket) const;

  std::vector<GateStage> stages;
  Ref<Label> timerText, levelText;
  // Optional: the ball beside the countdown, drawn in the colour of the ball that comes next.
  Ref<engine::Image> nextBall;
  // Optional: the note that a side button needs a wheel picked first.
  Ref<Object> pickFirst;
  Blueprint wheel, bucket, ball, spikes;
  std::vector<Color> colors;  // By colour code.
  float columnWidth = 260, rowHeight = 190, topY = 250, bucketY = -330;

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Press(int side);
  void AskForAWheel();
  void Build();
  void Show();
  Vec2 TargetPlace(const GateTarget& to) const;

  int stageIndex = 0;
  int resetCount = 0;
  GateField field_;
  std::optional<int> selected_;
  std::vector<Ref<Object>> wheels_, buckets_, balls_;
  Ref<Object> board_;
  double started_ = 0;
  TaskHandle pickFirstHide_;
};

// A wheel: a tap selects it.
class GateWheel : public Component, public TapHandler {
 public:
  void Describe(Description& d) override;
  void OnTap(const PointerEvent& event) override;

  int index = 0;
  Ref<BallGates> game;
};

}  // namespace tolv::minigames
