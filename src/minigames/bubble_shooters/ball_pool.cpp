#include "minigames/bubble_shooters/ball_pool.h"

namespace tolv::minigames {

BallPool::BallPool(int colours, int amountToPool) : kinds_(colours) {
  for (int colour = 0; colour < colours; ++colour) colours_.insert(colours_.end(), amountToPool, colour);
  inUse_.assign(colours_.size(), false);
}

void BallPool::Grow() {
  for (int colour = 0; colour < kinds_; ++colour) colours_.push_back(colour);
  inUse_.resize(colours_.size(), false);
}

// Each free ball but the last is as likely as any other, so the colours come by the share of free balls of each.
int BallPool::Draw(engine::Random& random) {
  std::vector<int> free;
  while (true) {
    for (int ball = 0; ball + 1 < Size(); ++ball) {
      if (!inUse_[ball]) free.push_back(ball);
    }
    if (!free.empty() || kinds_ == 0) break;
    Grow();
  }
  if (free.empty()) return -1;
  const int ball = free[random.Range(0, static_cast<int>(free.size()))];
  inUse_[ball] = true;
  return ball;
}

void BallPool::ReleaseAll() { inUse_.assign(inUse_.size(), false); }

}  // namespace tolv::minigames
