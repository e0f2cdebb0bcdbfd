#pragma once

#include <vector>

#include "data/records/game_records.h"
#include "engine/engine.h"
#include "platform/online/boards.h"

namespace tolv::engine {
class Label;
}
namespace tolv::meta {
class ScoreList;
}

namespace tolv::minigames {

// A mini game's board on the player-accounts service: the result page adds the player's score with their avatar and
// country, and shows the best, the player's own row among them or after them.
class MinigameLeaderboard : public Component {
 public:
  struct ScoreMetadata {
    int playerAvatar = 0;
    std::string country;
  };
  static constexpr int Count = 100;

  static std::string BoardOf(data::MiniGameName game);
  // Null for none, and for text that is no metadata.
  static std::optional<ScoreMetadata> GetScoreMetadata(const std::string& metadata);

  void Describe(Description& d) override;
  // Shows the board of the last result.
  void Load();

  const std::vector<platform::ScoreEntry>& Top3Players() const { return top3Players; }
  const std::vector<platform::ScoreEntry>& RemainingPlayers() const { return remainingPlayers; }

  Ref<meta::ScoreList> rows;
  Ref<Object> page;
  Ref<Label> notice, title;

 protected:
  void OnStart() override;

 private:
  Routine AddScoreWithMetadata(std::string leaderboardId, int score);
  Routine LoadAndSeparateLeaderboard(std::string leaderboardId);

  std::vector<platform::ScoreEntry> top3Players, remainingPlayers;
  TaskHandle loading_;
};

}  // namespace tolv::minigames
