#pragma once

#include <optional>
#include <vector>

#include "engine/engine.h"

namespace tolv::puzzles {

// Pieces on the points of a board of straight lines and rings round one middle. A swipe from a piece towards a
// neighbouring point either slides every piece of the piece's line one point that way, each as far as a free point
// lets it, or turns the whole ring of that neighbour by one point, pieces and gaps alike. Which of the two is told by
// the angle between the step and the way to the middle: a chord of a ring of 5 to 35 even points meets the radius at
// 54 to 85 degrees, a line through the middle at 0 or 180. Solved when every piece stands on its own target. Points
// are numbered as the scene lists them; lines and rings list them in order, rings clockwise. The component LineRing
// plays it.
struct LineRingRules {
  struct Move {
    enum class Kind { kNone, kSlide, kTurn };
    Kind kind = Kind::kNone;
    int which = -1;  // the line or ring
    int way = 0;     // +1 towards a line's end or clockwise round a ring, -1 back
    bool operator==(const Move&) const = default;
  };

  std::vector<Vec2> points;
  Vec2 middle;
  std::vector<std::vector<int>> lines;
  std::vector<std::vector<int>> rings;
  // The point each piece stands on, and each piece's target.
  std::vector<int> at;
  std::vector<int> targets;

  // Lines of two points or more and rings of 5 to 35, over points that exist; a target and a free start for each piece.
  bool IsSound() const;
  // The move that a swipe from `from` to the neighbouring point `to` makes; none unless `from` is on a line and `to` is
  // its neighbour on that line or on one of its rings.
  Move Decide(int from, int to) const;
  // The neighbour of `from` that a swipe that way reaches first: within `reach` along it and `radius` of it.
  std::optional<int> Reached(int from, Vec2 way, float reach, float radius) const;
  // Plays a move; the pieces that changed point.
  std::vector<int> Apply(const Move& move);
  bool IsSolved() const { return at == targets; }
  int PieceOn(int point) const;
  bool IsOnALine(int point) const { return LineOf(point) >= 0; }

 private:
  int LineOf(int point) const;
  std::optional<size_t> PlaceIn(const std::vector<int>& list, int point) const;
};

}  // namespace tolv::puzzles
