#include "minigames/slide_path/slide_levels.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

namespace tolv::minigames {
namespace {

using Cell = PathBoard::Cell;
using Move = PathBoard::Move;

constexpr int kNorth = PathBoard::kNorth, kEast = PathBoard::kEast, kSouth = PathBoard::kSouth,
              kWest = PathBoard::kWest;

int SideTowards(Cell from, Cell to) {
  if (to.row < from.row) return kNorth;
  if (to.col > from.col) return kEast;
  if (to.row > from.row) return kSouth;
  return kWest;
}

// The kind and turns of a tile whose track leaves by these sides.
std::pair<char, int> TileFor(int sides) {
  for (const char kind : {'S', 'I', 'L'}) {
    for (int turns = 0; turns < 4; ++turns) {
      PathBoard::Tile tile;
      tile.kind = kind;
      tile.turns = turns;
      if (PathBoard::Openings(tile) == sides) return {kind, turns};
    }
  }
  return {'X', 0};
}

class Maker {
 public:
  explicit Maker(int index, int attempt)
      : index_(index), rng_(static_cast<unsigned>(index * 7919 + attempt * 31 + 5)) {}

  std::optional<MadeSlideLevel> Make() {
    const int size = index_ < 40 ? 4 : index_ < 120 ? 5 : 6;
    const int cols = size, rows = size;
    std::vector<Cell> path = Track(cols, rows);
    if (path.size() < static_cast<size_t>(size) || std::ssize(path) > cols * rows - 2) return std::nullopt;

    std::vector<std::string> grid(cols * rows);
    const auto at = [&](Cell cell) -> std::string& { return grid[cell.row * cols + cell.col]; };
    const int stars = Range(1, 3);
    std::vector<size_t> starAt;
    while (std::ssize(starAt) < stars) {
      const size_t pick = 1 + rng_() % (path.size() - 2);
      if (std::ranges::find(starAt, pick) == starAt.end()) starAt.push_back(pick);
    }
    const int turnable = index_ < 20 ? 0 : Range(1, 2 + index_ / 80);
    for (size_t step = 0; step < path.size(); ++step) {
      int sides = 0;
      if (step > 0) sides |= SideTowards(path[step], path[step - 1]);
      if (step + 1 < path.size()) sides |= SideTowards(path[step], path[step + 1]);
      auto [kind, turns] = TileFor(sides);
      if (step == 0) kind = 'S';
      if (step + 1 == path.size()) kind = 'G';
      std::string flags;
      if (step == 0 || step + 1 == path.size()) flags += 'f';
      if (std::ranges::find(starAt, step) != starAt.end()) flags += '*';
      at(path[step]) = fmt::format("{}{}{}", kind, turns, flags);
    }
    // The other cells: loose track and stones, and one free cell.
    std::vector<Cell> rest;
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < cols; ++col) {
        if (at({col, row}).empty()) rest.push_back({col, row});
      }
    }
    const Cell free = rest[rng_() % rest.size()];
    for (const Cell& cell : rest) {
      if (cell == free) {
        at(cell) = ".";
        continue;
      }
      const int roll = Range(0, 9);
      at(cell) = fmt::format("{}{}", roll < 2 ? 'X' : roll < 6 ? 'I' : 'L', Range(0, 3));
      if (at(cell)[0] == 'X' && Range(0, 1) == 0) at(cell) += 'f';
    }
    // Some tiles of the track turn instead of sliding.
    for (int made = 0; made < turnable; ++made) {
      std::string& tile = at(path[1 + rng_() % (path.size() - 2)]);
      if (tile.find('r') == std::string::npos) tile.insert(2, "r");
    }

    SlideLevel level{cols, rows, "", "", 0};
    for (const std::string& tile : grid) level.tiles += (level.tiles.empty() ? "" : " ") + tile;
    for (const Cell& cell : path)
      level.hint += fmt::format("{}{},{}", level.hint.empty() ? "" : "|", cell.col, cell.row);
    std::vector<std::string> errors;
    PathBoard board = PathBoard::Parse(level, errors);
    if (!errors.empty() || !board.IsComplete()) return std::nullopt;

    // Scrambled by moves that the rules allow; the solution undoes them.
    std::vector<Move> undo;
    const int moves = 6 + index_ / 8;
    std::optional<Move> last;  // Not undone at once.
    for (int tries = 0; (std::ssize(undo) < moves || board.IsComplete()) && tries < 4000; ++tries) {
      std::vector<Move> choices;
      for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
          const Cell cell{col, row};
          if (board.CanTurn(cell)) choices.push_back({cell, true, cell});
          for (const Cell& to : {Cell{col + 1, row}, Cell{col - 1, row}, Cell{col, row + 1}, Cell{col, row - 1}}) {
            if (board.CanSlide(cell, to) && !(last && last->to == cell && last->from == to))
              choices.push_back({cell, false, to});
          }
        }
      }
      if (choices.empty()) return std::nullopt;
      const Move move = choices[rng_() % choices.size()];
      board.Apply(move);
      if (move.turn) {
        for (int turn = 0; turn < 3; ++turn) undo.push_back(move);
      } else {
        undo.push_back({move.to, false, move.from});
        last = move;
      }
    }
    if (board.IsComplete()) return std::nullopt;
    std::ranges::reverse(undo);
    level.tiles = board.Text();
    level.moves = static_cast<int>(undo.size()) + 10;
    return MadeSlideLevel{level, undo};
  }

 private:
  int Range(int low, int high) { return high <= low ? low : low + static_cast<int>(rng_() % (high - low + 1)); }

  // A track that never touches itself, from the left side to the right.
  std::vector<Cell> Track(int cols, int rows) {
    std::vector<Cell> path{{0, Range(0, rows - 1)}};
    std::vector<bool> used(cols * rows, false);
    used[path[0].row * cols] = true;
    while (path.back().col < cols - 1) {
      std::vector<Cell> next;
      const Cell here = path.back();
      for (const Cell& to :
           {Cell{here.col + 1, here.row}, Cell{here.col, here.row + 1}, Cell{here.col, here.row - 1}}) {
        if (to.col < 0 || to.row < 0 || to.col >= cols || to.row >= rows || used[to.row * cols + to.col]) continue;
        // Not beside an earlier cell of the track, but for the one it comes from.
        int touching = 0;
        for (const Cell& by :
             {Cell{to.col + 1, to.row}, Cell{to.col - 1, to.row}, Cell{to.col, to.row + 1}, Cell{to.col, to.row - 1}}) {
          if (by.col >= 0 && by.row >= 0 && by.col < cols && by.row < rows && used[by.row * cols + by.col]) ++touching;
        }
        if (touching == 1) next.push_back(to);
      }
      if (next.empty()) return {};
      const Cell chosen = next[rng_() % next.size()];
      used[chosen.row * cols + chosen.col] = true;
      path.push_back(chosen);
    }
    return path;
  }

  int index_;
  std::mt19937 rng_;
};

}  // namespace

MadeSlideLevel MakeSlideLevel(int index) {
  for (int attempt = 0; attempt < 500; ++attempt) {
    if (std::optional<MadeSlideLevel> made = Maker(index, attempt).Make()) return *made;
  }
  return {};
}

std::string SlideLevelsYaml(std::vector<std::string>& errors) {
  std::string yaml =
      "# Made by the content build (tolv-content pack) from src/minigames/slide_path/slide_levels.cpp: do not edit.\n"
      "SlidePath:\n  allLevels:\n";
  for (int index = 0; index < kSlideLevels; ++index) {
    const MadeSlideLevel made = MakeSlideLevel(index);
    std::vector<std::string> problems;
    PathBoard board = PathBoard::Parse(made.level, problems);
    for (const PathBoard::Move& move : made.solution) {
      if (!board.Apply(move)) problems.push_back("a move of its solution is refused");
    }
    if (!problems.empty() || !board.IsComplete())
      errors.push_back(fmt::format("level {} of the slide-tile path is not solved by its solution", index + 1));
    yaml += fmt::format("    - {{cols: {}, rows: {}, moves: {}, tiles: \"{}\", hint: \"{}\"}}\n", made.level.cols,
                        made.level.rows, made.level.moves, made.level.tiles, made.level.hint);
  }
  return yaml;
}

}  // namespace tolv::minigames
