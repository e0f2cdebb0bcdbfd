#pragma once

#include <vector>

#include "engine/core/random.h"

namespace tolv::minigames {

// The endless shooter's balls: so many of each colour, drawn at random from those not in play. A draw never takes the
// last ball of the pool. When every other ball is in play the pool grows by one of each colour, so a draw always gives
// a ball.
class BallPool {
 public:
  BallPool() = default;
  BallPool(int colours, int amountToPool);

  int Size() const { return static_cast<int>(colours_.size()); }
  int ColourOf(int ball) const { return colours_[ball]; }
  bool InUse(int ball) const { return inUse_[ball]; }
  int Draw(engine::Random& random);
  void Release(int ball) { inUse_[ball] = false; }
  void ReleaseAll();

 private:
  void Grow();

  int kinds_ = 0;
  std::vector<int> colours_;
  std::vector<bool> inUse_;
};

}  // namespace tolv::minigames
