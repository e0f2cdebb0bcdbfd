/*
 * Runs the memory pairs game with no drawing of its own. Deal stores a stage's pair ids and closes
 * all its cards; Turn then opens one card per call and judges every second one. A mismatched pair
 * stays open until the caller hands it to CloseAfterMismatch.
 */
#include "minigames/memory_pairs/pairs_rules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tolv::minigames {
namespace {

constexpr std::array kEasyPairs{2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
constexpr std::array kHardPairs{3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

}  // namespace

int PairsRules::PairsOfStage(int stage) const {
  const int index = std::clamp(stage, 0, kStages - 1);
  return variant_ == Variant::kHard ? kHardPairs[index] : kEasyPairs[index];
}

// Both variants show the last set above level 100, so that a hard level there still has faces to draw.
RandomCatagory PairsRules::CategoryOfLevel(int level) {
  if (level > 100 || level < 1) return RandomCatagory::SymbolColorOnly;
  // Level 41 gives 40 / 10 = 4, the last set, and level 51 wraps round to 0, so the cast stays
  // within the five sets.
  const int tens = ((level - 1) % 50) / 10;
  return static_cast<RandomCatagory>(tens);
}

void PairsRules::Deal(int stage, std::vector<int> pairIds) {
  stage_ = std::clamp(stage, 0, kStages - 1);
  ids_ = std::move(pairIds);
  open_.assign(ids_.size(), false);
  first_.reset();
}

int PairsRules::OpenCount() const { return static_cast<int>(std::ranges::count(open_, true)); }

PairsRules::Outcome PairsRules::Turn(int card) {
  if (card < 0 || card >= CardCount() || open_[card]) return Outcome::kRefused;
  open_[card] = true;
  if (!first_) {
    first_ = card;
    return Outcome::kFirst;
  }
  // Emptying first_ before judging makes the next Turn start a new try after a pair as well as
  // after a mismatch.
  const int first = *std::exchange(first_, std::nullopt);
  return ids_[first] == ids_[card] ? Outcome::kPair : Outcome::kMismatch;
}

std::vector<int> PairsRules::CloseAfterMismatch(int first, int second) {
  std::vector<int> closed;
  if (variant_ == Variant::kHard) {
    for (int card = 0; card < CardCount(); ++card) closed.push_back(card);
  } else {
    closed = {first, second};
  }
  for (const int card : closed) open_[card] = false;
  first_.reset();
  return closed;
}

}  // namespace tolv::minigames
