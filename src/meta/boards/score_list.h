#pragma once

#include "engine/engine.h"
#include "platform/online/boards.h"

namespace tolv::meta {

// The rows of any score board, as the children of its object.
class ScoreList : public Component {
 public:
  void Describe(Description& d) override;

  void Clear() { Self().DestroyChildren(); }
  // By rank, with the player's own entry marked, and added at the end if it is not among them. `firstRank` is what the
  // service calls the best.
  void Show(std::vector<platform::ScoreEntry> entries, const platform::Result<platform::ScoreEntry>& own,
            int firstRank);

  Blueprint row;
  bool showsTimes = true;  // Scores are milliseconds, not counts.
  bool addsOwn = true;
};

}  // namespace tolv::meta
