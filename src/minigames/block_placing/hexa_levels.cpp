#include "minigames/block_placing/hexa_levels.h"

#include <algorithm>
#include <random>
#include <set>

#include <fmt/format.h>

namespace tolv::minigames {
namespace {

constexpr int kTrayColumns = 12;
constexpr int kTrayRows = 10;

struct WorldShape {
  int minCols, maxCols, minRows, maxRows;
  int minPiece, maxPiece;
  int maxStones, maxExtras;
};

constexpr WorldShape kWorlds[kHexaWorlds] = {
    {4, 5, 3, 4, 2, 4, 0, 0},
    {5, 6, 4, 5, 3, 5, 1, 0},
    {6, 7, 4, 5, 3, 5, 2, 1},
    {7, 7, 5, 6, 4, 6, 3, 1},
};

// Odd columns stand half a cell lower.
std::vector<HexCell> Neighbours(HexCell cell) {
  const int side = cell.col % 2 == 0 ? -1 : 0;
  return {{cell.col, cell.row - 1},        {cell.col, cell.row + 1},
          {cell.col - 1, cell.row + side}, {cell.col - 1, cell.row + side + 1},
          {cell.col + 1, cell.row + side}, {cell.col + 1, cell.row + side + 1}};
}

class Maker {
 public:
  Maker(int world, int level, int attempt)
      : shape_(kWorlds[world - 1]), rng_(static_cast<unsigned>(world * 100003 + level * 1009 + attempt * 7)) {
    // Harder as the world goes on: the later half reaches the largest boards.
    late_ = level > kHexaLevelsAWorld / 2;
  }

  std::optional<GameLevel> Make() {
    const int cols = late_ ? shape_.maxCols : Range(shape_.minCols, shape_.maxCols);
    const int rows = late_ ? shape_.maxRows : Range(shape_.minRows, shape_.maxRows);
    std::set<HexCell> cells;
    for (int col = 0; col < cols; ++col) {
      for (int row = 0; row < rows; ++row) cells.insert({col, row});
    }
    // Round off some corners, so that boards differ in outline.
    for (int cut = Range(0, 3); cut > 0; --cut) {
      const HexCell corner{Range(0, 1) * (cols - 1), Range(0, 1) * (rows - 1)};
      cells.erase(corner);
    }
    std::set<HexCell> stones;
    for (int stone = Range(0, shape_.maxStones); stone > 0; --stone) {
      const HexCell at{Range(1, cols - 2), Range(1, rows - 2)};
      if (cells.erase(at)) stones.insert(at);
    }
    if (!Connected(cells)) return std::nullopt;
    std::vector<std::vector<HexCell>> pieces = Cut(cells);
    if (pieces.empty()) return std::nullopt;
    std::vector<PieceShape> shapes;
    for (std::vector<HexCell>& piece : pieces) {
      std::ranges::sort(piece);  // By column, then row: the first cell lies in the leftmost column.
      shapes.push_back({piece, {}, false});
    }
    for (int extra = Range(0, shape_.maxExtras); extra > 0; --extra) {
      const HexCell start{Range(0, cols - 1), Range(0, rows - 1)};
      const int size = Range(2, 3);
      std::vector<HexCell> piece = Grow(start, size, nullptr);
      // The text has no room for a minus sign; moved by whole pairs of columns, the shape stays as it is.
      const int left = std::ranges::min(piece, {}, &HexCell::col).col;
      const int top = std::ranges::min(piece, {}, &HexCell::row).row;
      for (HexCell& cell : piece)
        cell = {cell.col + (left < 0 ? 2 * ((1 - left) / 2) : 0), cell.row - std::min(top, 0)};
      std::ranges::sort(piece);
      shapes.push_back({piece, {}, true});
    }
    Shuffle(shapes);
    if (!LayOutTray(shapes)) return std::nullopt;

    GameLevel level;
    std::vector<std::pair<HexCell, bool>> board;
    for (const HexCell& cell : cells) board.emplace_back(cell, false);
    for (const HexCell& cell : stones) board.emplace_back(cell, true);
    std::ranges::sort(board);
    for (const auto& [cell, stone] : board) {
      if (!level.positions.empty()) level.positions += '|';
      level.positions += stone ? fmt::format("{},{},1", cell.col, cell.row) : fmt::format("{},{}", cell.col, cell.row);
    }
    for (const PieceShape& piece : shapes) {
      if (!level.pieces.empty()) level.pieces += '|';
      level.pieces += PieceText(piece);
    }
    return level;
  }

 private:
  int Range(int low, int high) { return high <= low ? low : low + static_cast<int>(rng_() % (high - low + 1)); }

  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (size_t index = items.size(); index > 1; --index) std::swap(items[index - 1], items[rng_() % index]);
  }

  static bool Connected(const std::set<HexCell>& cells) {
    if (cells.empty()) return false;
    std::set<HexCell> seen{*cells.begin()};
    std::vector<HexCell> open{*cells.begin()};
    while (!open.empty()) {
      const HexCell at = open.back();
      open.pop_back();
      for (const HexCell& next : Neighbours(at)) {
        if (cells.contains(next) && seen.insert(next).second) open.push_back(next);
      }
    }
    return seen.size() == cells.size();
  }

  // A connected piece of up to `size` cells from `start`, within `free` when given.
  std::vector<HexCell> Grow(HexCell start, int size, std::set<HexCell>* free) {
    std::vector<HexCell> piece{start};
    if (free) free->erase(start);
    while (static_cast<int>(piece.size()) < size) {
      std::vector<HexCell> next;
      for (const HexCell& at : piece) {
        for (const HexCell& by : Neighbours(at)) {
          const bool open = free ? free->contains(by) : std::ranges::find(piece, by) == piece.end();
          if (open && std::ranges::find(next, by) == next.end()) next.push_back(by);
        }
      }
      if (next.empty()) break;
      const HexCell chosen = next[rng_() % next.size()];
      piece.push_back(chosen);
      if (free) free->erase(chosen);
    }
    return piece;
  }

  // Cuts the board into pieces of the world's sizes; a piece left too small joins a neighbour.
  std::vector<std::vector<HexCell>> Cut(const std::set<HexCell>& cells) {
    std::set<HexCell> free = cells;
    std::vector<std::vector<HexCell>> pieces;
    while (!free.empty()) pieces.push_back(Grow(*free.begin(), Range(shape_.minPiece, shape_.maxPiece), &free));
    for (size_t index = 0; index < pieces.size();) {
      if (pieces[index].size() >= 2) {
        ++index;
        continue;
      }
      const HexCell alone = pieces[index].front();
      auto joined = std::ranges::find_if(pieces, [&](const std::vector<HexCell>& other) {
        return &other != &pieces[index] && std::ranges::any_of(other, [&](HexCell at) {
          const auto around = Neighbours(at);
          return std::ranges::find(around, alone) != around.end();
        });
      });
      if (joined == pieces.end()) return {};
      joined->push_back(alone);
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(index));
      index = 0;
    }
    return pieces;
  }

  // Each piece gets a tray cell where it stands clear of the others by a cell.
  bool LayOutTray(std::vector<PieceShape>& shapes) {
    ParsedLevel parsed;
    parsed.pieces = shapes;
    const TileRegion rule(parsed);
    std::set<HexCell> taken;
    for (int id = 0; id < static_cast<int>(shapes.size()); ++id) {
      bool placed = false;
      for (int row = 0; row < kTrayRows && !placed; ++row) {
        for (int col = 0; col < kTrayColumns && !placed; ++col) {
          const std::vector<HexCell> cells = rule.GetMatchPositions(id, {col, row});
          const bool inside = std::ranges::all_of(cells, [](HexCell at) {
            return at.col >= 0 && at.row >= 0 && at.col < kTrayColumns && at.row < kTrayRows;
          });
          const bool clear = inside && std::ranges::none_of(cells, [&](HexCell at) {
                               if (taken.contains(at)) return true;
                               const auto around = Neighbours(at);
                               return std::ranges::any_of(around, [&](HexCell by) { return taken.contains(by); });
                             });
          if (!clear) continue;
          shapes[id].tray = {col, row};
          taken.insert(cells.begin(), cells.end());
          placed = true;
        }
      }
      if (!placed) return false;
    }
    return true;
  }

  WorldShape shape_;
  std::mt19937 rng_;
  bool late_ = false;
};

}  // namespace

GameLevel MakeHexaLevel(int world, int level) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (std::optional<GameLevel> made = Maker(world, level, attempt).Make()) return *made;
  }
  return {};
}

std::string HexaLevelsYaml(std::vector<std::string>& errors) {
  std::string yaml =
      "# Made by the content build (tolv-content pack) from src/minigames/block_placing/hexa_levels.cpp: do not edit.\n"
      "# Four worlds of 59 levels; entry 0 of each list is not played.\n"
      "HexaBlocks:\n";
  for (int world = 1; world <= kHexaWorlds; ++world) {
    yaml += fmt::format("  world{}:\n    - {{positions: \"\", pieces: \"\"}}\n", world);
    for (int level = 1; level <= kHexaLevelsAWorld; ++level) {
      const GameLevel made = MakeHexaLevel(world, level);
      const ParsedLevel parsed = ParseGameLevel(made);
      if (made.positions.empty() || !parsed.errors.empty() || !SolveRegion(TileRegion(parsed)))
        errors.push_back(fmt::format("level {} of world {} of the block puzzle cannot be covered", level, world));
      yaml += fmt::format("    - {{positions: \"{}\", pieces: \"{}\"}}\n", made.positions, made.pieces);
    }
  }
  return yaml;
}

}  // namespace tolv::minigames
