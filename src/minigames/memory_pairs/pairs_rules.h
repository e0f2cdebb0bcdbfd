#pragma once

#include <optional>
#include <vector>

namespace tolv::minigames {

// Which of the five picture sets a level draws its faces from.
enum class RandomCatagory { NumberOnly, ColorOnly, NumberColorOnly, SymbolOnly, SymbolColorOnly };

// The rules of the memory pairs game, apart from any scene: ten stages of cards that are turned two at a time.
class PairsRules {
 public:
  static constexpr int kStages = 10;
  enum class Variant { kEasy, kHard };
  enum class Outcome { kRefused, kFirst, kPair, kMismatch };

  explicit PairsRules(Variant variant = Variant::kEasy) : variant_(variant) {}

  // The stage index of a level: its last digit, counted from 1.
  static int StageOfLevel(int level) { return level < 1 ? 0 : (level - 1) % kStages; }
  // How many pairs a stage has.
  int PairsOfStage(int stage) const;
  // Open cards that win a stage: every card.
  int WinningCount(int stage) const { return 2 * PairsOfStage(stage); }
  // The picture set of a level. Above 100 both variants keep to the last set.
  static RandomCatagory CategoryOfLevel(int level);

  // Lays out the stage with the cards' pair ids in the given order (two of each, from 1).
  void Deal(int stage, std::vector<int> pairIds);
  int Stage() const { return stage_; }
  int CardCount() const { return static_cast<int>(ids_.size()); }
  int PairOf(int card) const { return ids_[card]; }
  bool IsOpen(int card) const { return open_[card]; }
  int OpenCount() const;
  bool IsWon() const { return OpenCount() == WinningCount(stage_); }

  // A tap on a card. A mismatch leaves both open: the caller closes them with CloseAfterMismatch, once they have been
  // seen.
  Outcome Turn(int card);
  // The cards that a mismatch closes: the two, or in the hard variant every card of the stage.
  std::vector<int> CloseAfterMismatch(int first, int second);
  // The card turned first in the current try, if any.
  std::optional<int> First() const { return first_; }

 private:
  Variant variant_;
  int stage_ = 0;
  std::vector<int> ids_;
  std::vector<bool> open_;
  std::optional<int> first_;
};

}  // namespace tolv::minigames
