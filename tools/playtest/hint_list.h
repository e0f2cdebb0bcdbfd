#pragma once

#include <optional>

#include "level/interaction/hints/hint_records.h"

namespace tolv::level {
class BaseLevelManager;
}

namespace tolv::playtest {

// Builds hint records from a walkthrough written a hint a line (docs/level-scripts.md).
class HintListBuilder {
 public:
  // The level is asked for the steps and panels that lines name.
  explicit HintListBuilder(level::BaseLevelManager& hub) : hub_(hub) {}

  void HintInitialized(std::string_view text);
  void MoveHintByUniqueID(int id, int position);

  std::vector<level::HintClueObjects> hints;
  // What the steps and panels must be told in turn, in words.
  std::vector<std::string> links;
  int CurrentHintID = 0;
  // Outside the list, it appends.
  int InsertAtIndex = -1;
  // A pick-up also completes the room or panel hint before it. Lines are always appended, and have no CL or SG.
  bool grouped = false;

 private:
  level::HintClueObjects Read(const std::string& line);
  void ApplyParameters(level::HintClueObjects& hint, std::string_view code, std::string_view parameters);
  int CheckBackwardsPutIsLast() const;
  void Renumber();

  level::BaseLevelManager& hub_;
};

struct HintListOptions {
  int firstId = 0;
  int insertAt = -1;
  bool grouped = false;
  // Starts from the level's own list.
  bool merge = false;
  std::optional<std::pair<int, int>> move;
};

// The records as a scene would list them.
std::string WriteHintList(level::BaseLevelManager& hub, std::string_view text, const HintListOptions& options);

}  // namespace tolv::playtest
