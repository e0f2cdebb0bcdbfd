/*
 * Runs one stage as a simulation that moves only when Step is called. Open marks gates as standing
 * open and due to let out a ball, and Step then counts the timers down, throws, lands and releases
 * balls, and reports what happened in Events. A ball passes from waiting to falling to a cup, and
 * on by way of Release and Land until it is done. Land ends the try by clearing canPlay_, after
 * which Open refuses and no more balls are thrown until Reset.
 */
#include "minigames/ball_gates/gate_field.h"

#include <algorithm>

namespace tolv::minigames {

GateField::GateField(GateStage stage) : stage_(std::move(stage)) { Reset(); }

void GateField::Reset(bool atOnce) {
  balls_.assign(stage_.balls.size(), {});
  for (size_t i = 0; i < balls_.size(); ++i) balls_[i].colorCode = stage_.balls[i];
  filled_.assign(stage_.buckets.size(), 0);
  open_.assign(stage_.wheels.size(), {0, 0});
  releases_.assign(stage_.wheels.size(), {false, false});
  moving_ = 0;
  thrown_ = 0;
  nextThrow_ = atOnce ? 0 : kFirstThrowSeconds;
  canPlay_ = true;
}

const GateData& GateField::GateOf(int wheel, int side) const {
  return side == 0 ? stage_.wheels[wheel].left : stage_.wheels[wheel].right;
}

bool GateField::Open(int wheel, int side) {
  if (!canPlay_ || IsMoving() || wheel < 0 || wheel >= std::ssize(stage_.wheels) || GateOf(wheel, side).locked) {
    return false;
  }
  std::vector<std::pair<int, int>> opened;
  // The list of gates already opened ends the recursion when links point back at each other.
  OpenOne(wheel, side, opened);
  // Opening, standing open, closing: the buttons wait for all of it.
  moving_ = 2 * kTurnSeconds + stage_.gateWaitingTime;
  return true;
}

void GateField::OpenOne(int wheel, int side, std::vector<std::pair<int, int>>& opened) {
  const GateData& gate = GateOf(wheel, side);
  if (gate.locked || std::ranges::find(opened, std::pair{wheel, side}) != opened.end()) return;
  opened.emplace_back(wheel, side);
  // With the default waiting time of 0.6 a gate counts as open for 0.15 + 0.6 = 0.75 seconds,
  // while moving_ blocks the next Open for 0.9.
  open_[wheel][side] = kTurnSeconds + stage_.gateWaitingTime;
  releases_[wheel][side] = true;
  for (const std::vector<int>& link : gate.links) {
    if (link.size() == 2) OpenOne(link[0], link[1], opened);
  }
}

void GateField::Release(Ball& ball, int side) {
  ball.where = Ball::Where::kFalling;
  ball.side = side;
  ball.to = GateOf(ball.wheel, side).to;
  ball.fell = 0;
}

bool GateField::IsWon() const {
  return std::ranges::all_of(filled_, [](int filled) { return filled == 1; });
}

void GateField::Land(int index, Events& events) {
  Ball& ball = balls_[index];
  if (ball.to.kind == "wheel") {
    ball.where = Ball::Where::kCup;
    ball.wheel = ball.to.index;
    return;
  }
  ball.where = Ball::Where::kDone;
  events.landed.push_back(index);
  // Balls still falling when the try ends land and are reported, but change neither the buckets
  // nor the result.
  if (!canPlay_) return;
  const bool right = ball.to.kind == "bucket" && stage_.buckets[ball.to.index].colorCode == ball.colorCode;
  if (!right) {
    canPlay_ = false;
    events.failed = true;
    return;
  }
  // A second ball makes the bucket count as full no more.
  ++filled_[ball.to.index];
  if (IsWon()) {
    canPlay_ = false;
    events.won = true;
  }
}

GateField::Events GateField::Step(float seconds) {
  Events events;
  moving_ = std::max(0.0f, moving_ - seconds);
  for (auto& gates : open_) {
    for (float& left : gates) left = std::max(0.0f, left - seconds);
  }
  if (canPlay_ && thrown_ < std::ssize(balls_)) {
    nextThrow_ -= seconds;
    if (nextThrow_ <= 0) {
      Ball& ball = balls_[thrown_];
      ball.where = Ball::Where::kFalling;
      ball.to = {"wheel", 0};
      ball.fell = 0;
      events.thrown.push_back(thrown_++);
      nextThrow_ = stage_.BallSpamDelayTime;
    }
  }
  // Landing comes before the releases, so a ball that reaches a cup in this step can leave by a
  // gate still open.
  for (int index = 0; index < std::ssize(balls_); ++index) {
    Ball& ball = balls_[index];
    if (ball.where == Ball::Where::kFalling) {
      ball.fell += seconds;
      if (ball.fell >= kFallSeconds) Land(index, events);
    }
  }
  // Each opening lets out one ball from its cup, the first to have come, also one that comes while it stands open.
  for (int wheel = 0; wheel < std::ssize(stage_.wheels); ++wheel) {
    for (int side = 0; side < 2; ++side) {
      // An opening that met an empty cup lapses when its gate closes.
      if (!IsOpen(wheel, side)) releases_[wheel][side] = false;
      if (!releases_[wheel][side]) continue;
      for (Ball& ball : balls_) {
        if (ball.where == Ball::Where::kCup && ball.wheel == wheel) {
          Release(ball, side);
          releases_[wheel][side] = false;
          events.opened.emplace_back(wheel, side);
          // The released ball is now falling, so if both gates are open the right one needs
          // another ball.
          break;
        }
      }
    }
  }
  return events;
}

}  // namespace tolv::minigames
