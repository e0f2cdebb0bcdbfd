#pragma once

#include <string>

namespace tolv::level {

// A friend's challenge to beat their time in a level.
struct ChallengeFriends {
  std::string ChallengeID;
  float TargetTimer = 0;  // Seconds.
  std::string TargetType;
  std::string TargetName;
  std::string ChallengeDescription;
  std::string ChallengerID;
  int LevelNo = 0;
  std::string ChallengeStatus;
};

}  // namespace tolv::level
