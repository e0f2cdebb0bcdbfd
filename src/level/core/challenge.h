#pragma once

#include <string>

namespace tolv::level {

// A friend's challenge to beat their time in a level. The statuses are the receiver's: "Victory" means that the
// receiver beat the time.
struct ChallengeFriends {
  std::string ChallengeID;
  float TargetTimer = 0;  // Seconds.
  std::string TargetType;
  std::string TargetName;
  std::string ChallengeDescription;
  std::string ChallengerID;
  std::string ChallengerName;
  int LevelNo = 0;
  std::string ChallengeStatus;
  int ChallengerImage = -1;  // The challenger's avatar, once known; never stored.
};

}  // namespace tolv::level
