#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/describe.h"

namespace tolv::minigames {

// Where a channel leads: the cup of a wheel, a bucket, or the spikes.
struct GateTarget {
  std::string kind;  // "wheel", "bucket" or "spikes".
  int index = 0;
  TOLV_RECORD(kind, index)
};

// One of a wheel's two gates. Opening it opens its linked gates too; a locked one never opens.
struct GateData {
  GateTarget to;
  bool locked = false;
  std::vector<std::vector<int>> links;  // [wheel, side]: 0 left, 1 right.
  TOLV_RECORD(to, locked, links)
};

struct WheelData {
  int row = 0;
  float column = 0;  // From the middle; half steps are allowed.
  GateData left, right;
  TOLV_RECORD(row, column, left, right)
};

struct BucketData {
  float column = 0;
  int colorCode = 0;
  TOLV_RECORD(column, colorCode)
};

// One stage: the cannon drops its balls one after another into wheel 0.
struct GateStage {
  std::vector<int> balls;  // Colour codes, in throwing order.
  float BallSpamDelayTime = 3;
  float gateWaitingTime = 0.6f;
  std::vector<WheelData> wheels;
  std::vector<BucketData> buckets;
  float spikes = 99;  // The column of the spikes, if a channel leads there.
  TOLV_RECORD(balls, BallSpamDelayTime, gateWaitingTime, wheels, buckets, spikes)
};

// The rules of one stage of ball gates, apart from any scene. Balls wait in a wheel's cup until one of its gates
// opens; then they roll out that side, down the channel to what lies below. A try fails when a ball lands in a bucket
// of another colour or on the spikes, and is won when every bucket holds one ball of its colour.
class GateField {
 public:
  static constexpr float kFirstThrowSeconds = 0.5f;
  static constexpr float kFallSeconds = 0.7f;   // Down one channel.
  static constexpr float kTurnSeconds = 0.15f;  // Of a gate, each way.

  struct Ball {
    int colorCode = 0;
    enum class Where { kWaiting, kCup, kFalling, kDone } where = Where::kWaiting;
    int wheel = 0;  // The cup it is in, or whose gate it left.
    int side = 0;
    GateTarget to;
    float fell = 0;  // Seconds of its fall.
  };
  struct Events {
    std::vector<int> thrown, landed;          // Balls.
    std::vector<std::pair<int, int>> opened;  // [wheel, side].
    bool failed = false, won = false;
  };

  GateField() = default;
  explicit GateField(GateStage stage);

  // A fresh try: after kFirstThrowSeconds the first ball, unless `atOnce`.
  void Reset(bool atOnce = false);
  // Opens a gate of a wheel and its links; false if a gate is still turning, the try is over or the gate is locked.
  bool Open(int wheel, int side);
  Events Step(float seconds);

  const GateStage& Stage() const { return stage_; }
  const std::vector<Ball>& Balls() const { return balls_; }
  const std::vector<int>& Filled() const { return filled_; }
  bool CanPlay() const { return canPlay_; }
  bool IsMoving() const { return moving_ > 0; }
  bool IsWon() const;
  // Whether a gate stands open now.
  bool IsOpen(int wheel, int side) const { return open_[wheel][side] > 0; }
  float NextThrow() const { return nextThrow_; }

 private:
  void OpenOne(int wheel, int side, std::vector<std::pair<int, int>>& opened);
  void Release(Ball& ball, int side);
  void Land(int index, Events& events);
  const GateData& GateOf(int wheel, int side) const;

  GateStage stage_;
  std::vector<Ball> balls_;
  std::vector<int> filled_;
  std::vector<std::array<float, 2>> open_;     // Seconds each gate stays open.
  std::vector<std::array<bool, 2>> releases_;  // The opening has yet to let out its ball.
  float moving_ = 0;
  float nextThrow_ = 0;
  int thrown_ = 0;
  bool canPlay_ = false;
};

}  // namespace tolv::minigames
