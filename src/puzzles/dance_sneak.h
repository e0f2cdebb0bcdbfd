#pragma once

#include <vector>

#include "puzzles/puzzle.h"

namespace tolv::engine {
class Animator;
class Image;
}  // namespace tolv::engine

namespace tolv::puzzles {

// One arrow at a time travels down a lane; the player presses its direction while it is inside the circle. Each right
// press keeps the dance going and takes the sneaking figure a stride further; after `strides` of them it is at its
// jump, and the right press made then wins. A wrong press, a press with no arrow in the circle, or an arrow that
// reaches the end of the lane gets the figure caught. The component DanceSneak plays it.
struct BeatRules {
  enum class Direction { kNone, kLeft, kRight, kUp, kDown };
  enum class Press { kIgnored, kRight, kWon, kCaught };

  // Where the arrow is along the lane, from 0 to 1.
  float Along() const { return travelSeconds > 0 ? std::min(elapsed / travelSeconds, 1.f) : 1; }
  bool InCircle() const { return Along() >= circleFrom && Along() <= circleTo; }
  bool InJump() const { return rightPresses >= strides; }
  // True when the arrow has just reached the end of the lane.
  bool Advance(float seconds);
  // `next` is the direction of the arrow that starts after a right press.
  Press Pressed(Direction direction, Direction next);
  // The arrow sets off at once, or, given a lead, stands at the lane's start for that long first.
  void Start(Direction first, float lead = 0);

  float travelSeconds = 2.4f;
  float circleFrom = 0.72f;
  float circleTo = 0.92f;
  int strides = 8;

  Direction arrow = Direction::kNone;
  float elapsed = 0;
  float waiting = 0;
  int rightPresses = 0;
  bool caught = false;
  bool won = false;
};

// Plays BeatRules in a mini game. `arrows` are one picture for each direction (left, right, up, down), which travel
// from `laneStart` to `laneEnd`; the buttons call Press(1) to Press(4). `dancer` dances while the beat is kept, `hero`
// walks from where it stands to `heroGoal` and jumps (its clip `jump`), `torch` points at the dancer and, when the hero
// is caught, at him, while `shade` darkens.
class DanceSneak : public Puzzle {
 public:
  void Describe(Description& d) override;
  void Press(int direction);
  const BeatRules& Rules() const { return rules_; }
  // The button of the travelling arrow's direction, for a player who keeps the beat.
  Object* ButtonFor(BeatRules::Direction direction) const;

  std::vector<Ref<Object>> arrows;
  std::vector<Ref<Object>> buttons;
  Ref<Object> laneStart;
  Ref<Object> laneEnd;
  Ref<engine::Animator> dancer;
  Ref<Object> hero;
  Ref<Object> heroGoal;
  Ref<Object> torch;
  Ref<engine::Image> shade;
  Ref<Object> caughtMark;
  float travelSeconds = 2.4f;
  float circleFrom = 0.72f;
  float circleTo = 0.92f;
  int strides = 8;
  float caughtSeconds = 1.5f;
  // How long the first arrow of each go waits at the lane's start, so that the player sees the lane before it moves.
  float leadSeconds = 0;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override { ResetLevel(); }
  void OnUpdate() override;
  void ResetBoard() override;
  bool IsSolved() const override { return rules_.won; }
  void ShowSolution() override;

 private:
  void ShowArrow();
  void PointTorch(const Object& at);
  void GetCaught();
  static BeatRules::Direction Draw();

  BeatRules rules_;
  Vec2 heroStart_;
  float shadeElapsed_ = -1;
};

}  // namespace tolv::puzzles
