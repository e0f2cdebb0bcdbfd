#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tolv::puzzles {

// Picture tiles in places that are joined in six directions on the screen, or in four on a square board; a tile
// slides into an empty neighbouring place, and may be turned a quarter at a time where it lies. The board is solved
// when every tile is in its winning place and unturned. The component PlaceSlide plays it.
struct PlaceSlideRules {
  enum class Way { kUp, kUpLeft, kDownLeft, kDown, kDownRight, kUpRight, kLeft, kRight };
  static constexpr int kWays = 8;
  static constexpr int kSlantingWays = 6;
  static constexpr int kSquareWays = 4;

  // The way of a swipe on the screen (y up), by its angle from straight up: six sectors of 45 degrees, each
  // excluding its lower bound; a swipe within 22.5 degrees of left or right has none. A tap counts as upwards.
  static std::optional<Way> WayOfSwipe(float dx, float dy);
  // On a square board: the way a swipe mostly goes, straight ones included. Of the exact diagonals, up-left goes left
  // and down-right goes right; the other two, and a tap, have none.
  static std::optional<Way> WayOfSquareSwipe(float dx, float dy);
  static Way Opposite(Way way);
  // Each place's neighbours, -1 for none: six numbers in the order of Way, or on a square board four, left, right, up
  // and down.
  static std::optional<std::array<int, kWays>> LinksOf(const std::string& text, bool square = false);

  // Neighbours that exist and are mutual, tiles in distinct places, and a winning place for each.
  bool IsSound() const;
  // The place that the tile moved to, or -1: no neighbour that way, or it holds a tile.
  int Move(size_t tile, Way way);
  // On a square board, the way from the tile into an empty neighbouring place, the first of left, right, up and
  // down; none if it is walled in or there is no such tile. A tap on a tile takes it.
  std::optional<Way> WayToGap(size_t tile) const;
  // The tile in that place a quarter turn further anticlockwise, or -1 for an empty place.
  int Turn(int place);
  bool IsSolved() const;
  bool IsTaken(int place) const;

  std::vector<std::array<int, kWays>> links;
  std::vector<int> at;     // the place of each tile
  std::vector<int> wins;   // the winning place of each tile
  std::vector<int> turns;  // quarter turns of each tile; none if empty
};

}  // namespace tolv::puzzles
