#pragma once

#include <map>

#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// A board to paint. A colour is a letter, and kBare is none. Paint does not cover paint: it must be erased first.
class PaintRules {
 public:
  static constexpr char kBare = '.';

  explicit PaintRules(std::string target = "") : target_(std::move(target)), board_(target_.size(), kBare) {}

  void Paint(size_t place, char colour) {
    if (colour == kBare || board_.at(place) == kBare) board_.at(place) = colour;
  }
  const std::string& Board() const { return board_; }
  bool IsSolved() const { return board_ == target_; }

 private:
  std::string target_;
  std::string board_;
};

// The player picks a colour and taps places. It makes a `place` (with the parameter `index` and a child `paint`) for
// each letter of `target`, named place1, place2... and leaves their positions to a layout on the same object.
class ColourPlaces : public Puzzle {
 public:
  void Describe(Description& d) override;
  void Press(int index);
  // The eraser is ".".
  void Pick(const std::string& colour);

  std::vector<std::string> target;  // Row by row.
  std::map<std::string, Color> colors;
  Blueprint place;
  // Optional: moves to the button named "pick_<colour>", or "eraser".
  Ref<Object> marker;

 protected:
  void OnLoad(Problems& problems) override;
  void ResetBoard() override;
  bool IsSolved() const override { return rules_.IsSolved(); }

 private:
  void Show();

  PaintRules rules_;
  char brush_ = PaintRules::kBare;
  std::vector<Ref<Object>> places_;
};

}  // namespace tolv::puzzles
