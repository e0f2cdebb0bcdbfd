#pragma once

#include <string>
#include <vector>

#include "engine/core/describe.h"

namespace tolv::data {

// The player's social identity, stored as "UserData.json".
struct UserData {
  bool IsPlayerAddedToDB = false;
  bool IsPlayerUserCreated = false;
  bool IsPlayerDeviceRegistered = false;
  std::string PlayerID;
  std::string PlayerUserName;
  std::string PlayerUserID;  // The id that friends see.
  int PlayerUserImage = 0;
  int PlayerStarCount = 0;
  int PlayerLevelCount = 0;
  std::string PlayerCountry;
  std::string PlayerState;
  std::string PlayerCity;
  int PlayerCountryVisibility = 1;
  // The digest of the player id and push address last registered, so that a change of either registers again.
  std::string PushRegistration;
  TOLV_RECORD(IsPlayerAddedToDB, IsPlayerUserCreated, IsPlayerDeviceRegistered, PlayerID, PlayerUserName, PlayerUserID,
              PlayerUserImage, PlayerStarCount, PlayerLevelCount, PlayerCountry, PlayerState, PlayerCity,
              PlayerCountryVisibility, PushRegistration)
};

// Which one-time clean-ups have run, stored as "VersionData.json".
struct VersionData {
  bool IsCurrentVersion236 = false;           // The content cache.
  bool IsCurrentVersionEarnedCoins6 = false;  // Downloaded mini games.
  bool IsCurrentFullpromotion = false;        // The old promotion pictures.
  TOLV_RECORD(IsCurrentVersion236, IsCurrentVersionEarnedCoins6, IsCurrentFullpromotion)
};

// The ids of recent chat partners, stored as "ChatData.json".
struct ChatData {
  std::vector<std::string> RecentFriends;
  TOLV_RECORD(RecentFriends)
};

// A level-time challenge, as a shared link carries it.
struct ChallengeData {
  std::string ChallengerName;
  std::string ChallengerID;
  int LevelNumber = 0;
  int Timer = 0;  // Seconds.
  TOLV_RECORD(ChallengerName, ChallengerID, LevelNumber, Timer)
};

}  // namespace tolv::data
