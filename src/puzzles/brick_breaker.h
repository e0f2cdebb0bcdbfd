#pragma once

#include <vector>

#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// A ball that flies about a field, off its walls, a paddle and blocks; every block it touches breaks. The component
// BrickBreaker plays it.
class BrickRules {
 public:
  struct Box {
    Vec2 centre;
    Vec2 half;
  };
  struct Setup {
    Vec2 lowerLeft{-5, -4};
    Vec2 upperRight{5, 4};
    Vec2 ball{0, -2};
    float speed = 6;
    float radius = 0.2f;
    Box paddle{{0, -3}, {1, 0.15f}};
    float paddleSpeed = 6;
    // How far below the paddle's middle the ball must come to set the board back.
    float loseMargin = 0;
    std::vector<Box> blocks;
  };
  struct Events {
    int bounces = 0;
    std::vector<int> broken;
    bool lost = false;  // The board is back at its start.
    bool cleared = false;
  };
  static constexpr Vec2 kStartDirection{0.70710677f, 0.70710677f};
  // Off the paddle the ball leans the way it landed from the paddle's middle, a full half of the paddle turning it by
  // kAim, and never leaves it steeper than kLeastSlant from the upright, nor flatter than kMostSlant: a ball can't be
  // stuck going straight up and down, nor crawl from wall to wall.
  static constexpr float kAim = 0.5f;
  static constexpr float kLeastSlant = 0.26f;
  static constexpr float kMostSlant = 0.8f;

  BrickRules() : BrickRules(Setup{}) {}
  explicit BrickRules(Setup setup);

  // One fixed step: the walls turn it, it moves, a touch breaks a block or turns it, and at the paddle's height the
  // board starts again unless it is won.
  Events Step(float seconds);
  // -1 left, 1 right, 0 still, for `seconds`. A step that would take it past a wall is refused whole.
  bool MovePaddle(float way, float seconds);
  void SetDirection(Vec2 direction);
  void Reset();
  void Clear();

  Vec2 ball;
  Vec2 direction = kStartDirection;
  float paddleX = 0;
  std::vector<bool> standing;
  bool won = false;

  const Setup& Board() const { return setup_; }
  Box Paddle() const { return {{paddleX, setup_.paddle.centre.y}, setup_.paddle.half}; }
  int Standing() const;

 private:
  bool Touches(const Box& box) const;
  void Reflect(const Box& box);
  void Aim();

  Setup setup_;
  std::vector<bool> touching_;  // The blocks' and, last, the paddle's: a touch counts as it begins.
};

// The mini game, in a frame. The paddle answers the buttons `left` and `right` while they are held (or Steer, from a
// stick), and a press as short as a tap moves it for `tapSeconds` all the same; the hit effect `burst` is made under
// `effects` where a block breaks and lasts `burstSeconds`.
class BrickBreaker : public Puzzle {
 public:
  void Describe(Description& d) override;

  void Steer(float way) {
    steering_ = way;
    held_ = way != 0;
  }
  const BrickRules& Rules() const { return rules_; }

  Vec2 lowerLeft{-360, -300};
  Vec2 upperRight{360, 300};
  float ballSpeed = 6;
  float ballRadius = 0.2f;
  float paddleSpeed = 6;
  float loseMargin = 0;
  float fixedStep = 0.02f;
  float burstSeconds = 0.6f;
  float tapSeconds = 0.1f;
  SoundName bounceSound = "click";
  SoundName breakSound = "glass_break";
  Ref<Object> ball;
  Ref<Object> paddle;
  std::vector<Ref<Object>> blocks;
  Ref<Object> left;
  Ref<Object> right;
  Ref<Object> effects;
  Blueprint burst;

 private:
  void OnLoad(Problems& problems) override;
  void OnUpdate() override;
  void ResetBoard() override;
  bool IsSolved() const override { return rules_.won; }
  void ShowSolution() override;
  void Place();
  void Hold(const Ref<Object>& button, float way);

  BrickRules rules_;
  float steering_ = 0;
  bool held_ = false;
  float nudge_ = 0;  // What is left of a press's least move.
  float owed_ = 0;
  std::vector<Ref<Object>> bursts_;
};

}  // namespace tolv::puzzles
