#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tolv::puzzles {

// Picture tiles in places that are joined in six directions on the screen; a tile slides into an empty neighbouring
// place, and the board is solved when every tile is in its winning place. The component PlaceSlide plays it.
struct PlaceSlideRules {
  enum class Way { kUp, kUpLeft, kDownLeft, kDown, kDownRight, kUpRight };
  static constexpr int kWays = 6;

  // The way of a swipe on the screen (y up), by its angle from straight up: six sectors of 45 degrees, each
  // excluding its lower bound; a swipe within 22.5 degrees of left or right has none. A tap counts as upwards.
  static std::optional<Way> WayOfSwipe(float dx, float dy);
  // Each place's neighbours, in the order of Way, -1 for none.
  static std::optional<std::array<int, kWays>> LinksOf(const std::string& text);

  // Neighbours that exist and are mutual, tiles in distinct places, and a winning place for each.
  bool IsSound() const;
  // The place that the tile moved to, or -1: no neighbour that way, or it holds a tile.
  int Move(size_t tile, Way way);
  bool IsSolved() const { return at == wins; }
  bool IsTaken(int place) const;

  std::vector<std::array<int, kWays>> links;
  std::vector<int> at;    // the place of each tile
  std::vector<int> wins;  // the winning place of each tile
};

}  // namespace tolv::puzzles
