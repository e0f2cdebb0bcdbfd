#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace tolv::platform {

class Session;

struct ScoreEntry {
  std::string playerId;
  std::string playerName;
  int rank = 0;
  double score = 0;
  std::string metadata;
  std::int64_t updated = 0;  // seconds since 1970
};

// Score boards, each with every player's best. Less is better, except where a board's name ends in "_MiniGame" or
// "_Total". A name is letters, digits, '_', '-' and '.'; a board exists from its first score on.
class Boards {
 public:
  enum class View { kTop, kAroundPlayer, kFriends };

  explicit Boards(Session& session) : session_(session) {}

  // Gives the player's best entry, which may be an older one.
  Pending<ScoreEntry> Report(const std::string& board, double score, const std::string& metadata = "");
  // Best first.
  Pending<std::vector<ScoreEntry>> Load(const std::string& board, int count = 10, View view = View::kTop);
  // Fails as kNotFound if the player has no score there.
  Pending<ScoreEntry> LoadOwn(const std::string& board);

 private:
  Session& session_;
};

}  // namespace tolv::platform
