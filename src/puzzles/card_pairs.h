#pragma once

#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// Cards are turned two at a time. A pair stays face up; any other two go back.
class PairRules {
 public:
  enum class Outcome { kRefused, kFirst, kPair, kMismatch };
  struct Turn {
    Outcome outcome = Outcome::kRefused;
    int other = -1;  // The first card of the two.
  };

  explicit PairRules(std::vector<std::string> symbols = {}) : symbols_(std::move(symbols)), faceUp_(symbols_.size()) {}

  Turn Flip(int card);
  bool AllMatched() const;

 private:
  std::vector<std::string> symbols_;
  std::vector<bool> faceUp_;
  std::optional<int> first_;
};

// The memory game. It makes a `card` (with the parameters `face` and `index`, and a child `face`) for each of `faces`,
// named card1, card2... and leaves their places to a layout on the same object.
class CardPairs : public Puzzle {
 public:
  void Describe(Description& d) override;
  void Press(int index);

  std::vector<PictureName> faces;
  Blueprint card;

 protected:
  void OnLoad(Problems& problems) override;
  void ResetBoard() override;
  bool IsSolved() const override { return rules_.AllMatched(); }
  void ShowSolution() override;

 private:
  void Turn(int index, bool up);
  static void ShowFace(Object& turned, bool up);

  PairRules rules_;
  std::vector<Ref<Object>> cards_;
};

}  // namespace tolv::puzzles
