#pragma once

#include <algorithm>
#include <vector>

#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// A car on a road of three lanes (-1 left, 0 the middle, 1 right), with cars coming the other way, one at a time,
// down a lane of their own. A swipe moves the car one lane, which takes `laneSeconds`. The driver must keep clear of
// them until the countdown has run out; meeting one starts the countdown again in full, with the car in the middle
// lane and the next oncoming car `firstCarSeconds` later. The component LaneDrive plays it.
class LaneDriveRules {
 public:
  struct Oncoming {
    bool active = false;
    int lane = 0;
    // How far along its run it is, from the far end (0) to the near one (1).
    float run = 0;
  };
  enum class Event { kNone, kCarDue, kCrash, kWon };

  LaneDriveRules(float seconds = 30, int pool = 3) : seconds(seconds), cars_(static_cast<size_t>(pool)) { Reset(); }

  // One way or the other: -1 or 1. A swipe that would leave the road does nothing. A swipe during a change starts the
  // next from where the car is.
  bool Steer(int way);
  // Time goes on. kCarDue asks for a car down one of the lanes (Send); the countdown's end is a win, once.
  Event Step(float seconds);
  void Send(int lane);
  void Reset();

  int Lane() const { return lane_; }
  // Where the car is across the road, in lanes: -1 to 1.
  float Across() const { return from_ + (static_cast<float>(lane_) - from_) * Progress(); }
  bool Changing() const { return changed_ < laneSeconds; }
  // Seconds left, never below zero.
  float Left() const { return left_ < 0 ? 0 : left_; }
  bool Won() const { return won_; }
  const std::vector<Oncoming>& Cars() const { return cars_; }

  float seconds;
  float laneSeconds = 0.5f;
  // From the far end of the road to the near one.
  float runSeconds = 2.5f;
  float firstCarSeconds = 2;
  // The part of its run in which an oncoming car is level with the driver's, and how near across a lane counts as
  // meeting it.
  float meetFrom = 0.82f;
  float meetTo = 0.96f;
  float meetAcross = 0.6f;

 private:
  float Progress() const { return laneSeconds <= 0 ? 1 : std::min(changed_ / laneSeconds, 1.0f); }
  bool Meets(const Oncoming& car) const;

  std::vector<Oncoming> cars_;
  int lane_ = 0;
  float from_ = 0;
  float changed_ = 0;
  float left_ = 0;
  // Until the next car is due; below zero, none is waited for.
  float due_ = 0;
  bool won_ = false;
};

// The mini game. The driver's `car`, with PointerEvents, takes the swipes: a release right of the press steers right,
// and any other, a tap too, left. Its picture is `carPictures` [turning right, straight, turning left]. `oncoming`
// are the pictures of the other cars (as many as the pool), which go from `starts` to `ends` of their lane, growing
// from `startScale` to `endScale`. `lamps` of `lampSides` stand along the road and run from their side's start to its
// end, without end. The countdown is drawn in `digits` pictures, made from `digit` under `timer`.
class LaneDrive : public Puzzle {
 public:
  void Describe(Description& d) override;

  const LaneDriveRules& Rules() const { return rules_; }
  void Swipe(float across);

  float seconds = 30;
  float runSeconds = 2.5f;
  Ref<Object> car;
  std::vector<PictureName> carPictures;
  // The middle of each lane at the driver's car, left to right.
  std::vector<float> laneX;
  std::vector<Ref<Object>> oncoming;
  std::vector<PictureName> oncomingPictures;
  std::vector<Vec2> starts;
  std::vector<Vec2> ends;
  float startScale = 0.15f;
  float endScale = 1;
  // Each side's lamps, run from `lampStarts` to `lampEnds` at `lampSeconds` a run, growing from `lampScale` to 1.
  std::vector<Ref<Object>> lamps;
  std::vector<int> lampSides;
  std::vector<Vec2> lampStarts;
  std::vector<Vec2> lampEnds;
  float lampSeconds = 1.6f;
  float lampScale = 0.2f;
  std::vector<PictureName> digits;
  Blueprint digit;
  Ref<Object> timer;
  float digitSpacing = 70;
  // Shown for a moment when a car is met, so that the clock's going back is seen for what it is. Optional.
  Ref<Object> crashNotice;
  float crashNoticeSeconds = 1.5f;

 private:
  void OnLoad(Problems& problems) override;
  void OnUpdate() override;
  void ResetBoard() override;
  bool IsSolved() const override { return rules_.Won(); }
  void ShowSolution() override;
  void ShowCountdown();
  void Lay();
  void RunLamps(float seconds);

  LaneDriveRules rules_;
  std::vector<float> lampRuns_;
  std::vector<Ref<Object>> shownDigits_;
  int shownValue_ = -1;
};

}  // namespace tolv::puzzles
