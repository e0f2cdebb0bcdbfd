#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "puzzles/puzzle.h"

namespace tolv::engine {
class Image;
class Label;
}  // namespace tolv::engine

namespace tolv::puzzles {

// A car driven along a road to its finish, across its lanes and over what lies on it. A broken wall is jumped at a
// speed of 16 or more and crashed into below that; a landmine or a hole is always a crash. A car that has crashed
// rolls on to a stop and moves no more.
class DriveRules {
 public:
  enum class Kind { kWall, kMine, kHole };
  enum class Impact { kNone, kRamp, kBlast, kDig };
  static constexpr float kJumpSpeed = 16;

  struct Obstacle {
    float x = 0;
    float y = 0;
    Kind kind = Kind::kWall;
  };
  struct Controls {
    bool accelerate = false;
    bool brake = false;
    // Up 1, down -1.
    int lane = 0;
  };
  struct Events {
    Impact impact = Impact::kNone;
    // What was met, by its place in `obstacles`.
    int obstacle = -1;
    bool jumped = false;
    bool finished = false;
  };

  static Kind KindOf(std::string_view name);
  // The height of road in view, 5 at a standstill and up to 7 at top speed.
  static float ViewSize(float speed, float maxSpeed);

  Events Step(float seconds, Controls controls);
  // A press on a lane arrow: the car makes for the next lane that way, and gets there even if the arrow is let go at
  // once. Held on, it goes on across; let go, it settles in the lane it was making for.
  void PressLane(int way);
  void Reset();
  bool Crashed() const { return !canMove; }
  // Where the car is in a jump over a broken wall, for a jump `span` of road long centred on the wall: from -1 as it
  // takes off to 1 as it lands; none on the road. A car coming up to a wall in its lane at jumping speed takes off.
  std::optional<float> Airborne(float span) const;

  float acceleration = 10;
  float brakeForce = 10;
  float maxSpeed = 20;
  float deceleration = 2;
  // Road travelled in a second at a speed of 1.
  float unitsPerSpeed = 40;
  float laneSpeed = 300;
  // From one lane's middle to the next; the lanes lie from `bottom` to `top`.
  float laneGap = 120;
  float top = 120;
  float bottom = -120;
  // How near in height a car must be to meet something.
  float reach = 60;
  float finish = 4000;
  std::vector<Obstacle> obstacles;

  float x = 0;
  float y = 0;
  float speed = 0;
  bool canMove = true;
  bool won = false;

 private:
  // The lane that the car makes for, once a lane arrow has been pressed.
  float Lane(float from, int way, bool beyond) const;
  float drag_ = 0;
  std::optional<float> goal_;
  std::vector<bool> met_;
  std::vector<bool> jumped_;
};

// Scenery beside the road, a fixed set of pieces recycled: a piece that passes `end` comes back one spacing of its
// kind to the right of the rightmost piece of that kind.
struct SceneryRules {
  struct Piece {
    float x = 0;
    int kind = 0;
  };

  void Advance(float distance);

  std::vector<Piece> pieces;
  // By kind.
  std::vector<float> spacing;
  float end = -700;
};

// Plays DriveRules in a mini game's frame. `road` holds the obstacles, named for their kind (wall..., mine...,
// hole...), and `finish`; it scrolls under `car`, which keeps its place on the screen. The buttons `up`, `down`,
// `accelerator` and `brake` act while they are held. A crash loses 3 seconds later. The pieces of `scenery` pass
// at the road's pace and those of `farScenery` at `farPace` of it, each recycled by SceneryRules past `sceneryEnd`; a
// piece's kind is its name without its number, and a kind's spacing is that of its pieces as they are laid out.
// A mine's `lamp` blinks every `blinkInterval`; when it goes off its `body` and lamp go and its `crater` shows. A car
// that crashes into a wall noses up by `crashTilt`, and one that falls into a hole tips down by it and sinks. The
// car that jumps a wall flies over it in an arc `jumpSpan` of road long and `jumpHeight` high, nose up by `jumpTilt`
// as it takes off and down as it lands, over its `shadow`, shown on the road only while it flies. The car's `wheels`
// turn as it rolls, `wheelTurn` degrees for each unit of road. `lens` holds the road, the scenery and the car, and
// draws back as the speed rises (DriveRules::ViewSize), trembling by `shake`. At a crash `why` says what ended the
// drive: `wallLine` for a wall met too slowly, `mineLine` or `holeLine`, on `whyCard` when there is one; it stays
// until the next run.
// A pedal that is already held when the run comes back on screen, with the frame's hands-off cover still over it or
// just lifted, answers at once: the finger need not be lifted and pressed again.
class EscapeDrive : public Puzzle {
 public:
  void Describe(Description& d) override;
  const DriveRules& Rules() const { return rules_; }

  Ref<Object> car;
  Ref<Object> road;
  Ref<Object> finish;
  std::vector<Ref<Object>> obstacles;
  Ref<Object> up;
  Ref<Object> down;
  Ref<Object> accelerator;
  Ref<Object> brake;
  Ref<Object> needle;
  Ref<engine::Image> progress;
  std::vector<Ref<Object>> scenery;
  std::vector<Ref<Object>> farScenery;
  float farPace = 0.35f;
  float blinkInterval = 0.5f;
  float crashTilt = 10;
  float jumpSpan = 320;
  float jumpHeight = 70;
  float jumpTilt = 9;
  Ref<Object> shadow;
  std::vector<Ref<Object>> wheels;
  Ref<Object> lens;
  float shake = 3;
  float wheelTurn = 0.9f;
  float sceneryEnd = -700;
  float fixedStep = 1.f / 120;
  float lossDelay = 3;
  Ref<engine::Label> why;
  Ref<Object> whyCard;
  TextKey wallLine;
  TextKey mineLine;
  TextKey holeLine;

 protected:
  void OnLoad(Problems& problems) override;
  void OnUpdate() override;
  void ResetBoard() override;
  void ShowSolution() override;

 private:
  void Hold(const Ref<Object>& button, bool DriveRules::Controls::*pedal, int lane);
  void Place();
  void Blink();
  void ShowImpact(const DriveRules::Events& events);
  void Explain(DriveRules::Impact impact);
  // Pedals held down by a touch that their own press never heard of.
  void TakeHeldPedals();

  struct Layer {
    std::vector<Ref<Object>> objects;
    std::vector<Vec2> starts;
    SceneryRules rules;
    float pace = 1;
  };
  void LayOut(Layer& layer, const std::vector<Ref<Object>>& objects, float pace);
  void Reset(Layer& layer);

  DriveRules rules_;
  Layer near_;
  Layer far_;
  float sceneryAt_ = 0;
  DriveRules::Controls held_;
  float roadStart_ = 0;
  float carY_ = 0;
  float owed_ = 0;
  float blinkClock_ = 0;
  float carAngle_ = 0;
  // By pedal: accelerator, brake.
  bool taken_[2] = {false, false};
  Vec2 shadowOffset_;
  Vec2 lensAt_;
  float shakeSeed_ = 0;
};

}  // namespace tolv::puzzles
