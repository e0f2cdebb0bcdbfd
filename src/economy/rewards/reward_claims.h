#pragma once

#include "data/completion_rewards.h"
#include "engine/engine.h"

namespace tolv::economy {

// Pays the rewards for finishing things inside a level, each at most once, whether the hub, the reward list or an ad
// claims it. There is one, kept across scenes.
class RewardClaims : public Component {
 public:
  using Kind = data::CompletionRewards::Kind;
  struct Reward {
    Kind kind = Kind::kTask;
    int number = 0;  // Of its level or day.
    int position = -1;
  };

  static RewardClaims& Get() { return *InstanceOf<RewardClaims>(); }
  static int GoldOf(const Reward& reward);

  void Claim(const Reward& reward);
  // The one that was offered or tapped last.
  void ClaimCurrent() { Claim(current_); }

 protected:
  void OnCreate() override;

 private:
  void Offer(Kind kind, int number);

  Reward current_;
};

}  // namespace tolv::economy
