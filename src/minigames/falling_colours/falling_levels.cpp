/*
 * Makes a level by scattering its pieces over the lattice from a seed and keeping the first layout
 * whose shortest solution has the wanted length. That length comes from a breadth-first search,
 * which plays the three turns on copies of the board and remembers the positions it has met.
 */
#include "minigames/falling_colours/falling_levels.h"

#include <algorithm>
#include <deque>
#include <random>
#include <unordered_map>

namespace tolv::minigames {
namespace {

using Turn = ColourBoard::Turn;

constexpr int kTries = 3000;
constexpr Turn kTurns[] = {Turn::kLeft, Turn::kRight, Turn::kOver};

// Counts the steps from the nearest corner. At size 5, row 0 and column 1 give 0 + 1 = 1, so the
// cell is cut for 3 corners but not for 1. A value of 2 cuts nothing.
bool IsCut(int row, int column, int size, int corners) {
  const int last = size - 1;
  const int fromEdge = std::min(row, last - row) + std::min(column, last - column);
  return corners == 1 ? fromEdge == 0 : corners >= 3 ? fromEdge <= 1 : false;
}

}  // namespace

std::optional<std::vector<Turn>> SolveFalling(const ColourBoard& board, int most) {
  if (board.ColouredLeft() == 0) return std::vector<Turn>{};
  struct Node {
    ColourBoard board;
    int parent;
    Turn turn;
    int depth;
  };
  std::vector<Node> nodes{{board, -1, Turn::kLeft, 0}};
  std::unordered_map<std::string, int> seen{{board.Key(), 0}};
  std::deque<int> queue{0};
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop_front();
    if (nodes[at].depth >= most) continue;
    for (const Turn turn : kTurns) {
      ColourBoard next = nodes[at].board;
      next.Apply(turn);
      next.Settle();
      // A position met before was reached in as few turns or fewer, so dropping it loses no
      // shorter solution.
      if (!seen.emplace(next.Key(), static_cast<int>(nodes.size())).second) continue;
      nodes.push_back({std::move(next), at, turn, nodes[at].depth + 1});
      if (nodes.back().board.ColouredLeft() == 0) {
        std::vector<Turn> turns;
        // Walks the parents back to the root, whose own turn is a filler and is not read.
        for (int node = static_cast<int>(nodes.size()) - 1; nodes[node].parent >= 0; node = nodes[node].parent)
          turns.push_back(nodes[node].turn);
        std::ranges::reverse(turns);
        return turns;
      }
      queue.push_back(static_cast<int>(nodes.size()) - 1);
    }
  }
  return std::nullopt;
}

std::optional<MadeLevel> MakeFallingLevel(const FallingLevel& level) {
  std::vector<bool> points;
  for (int row = 0; row < level.size; ++row) {
    for (int column = 0; column < level.size; ++column)
      points.push_back(!IsCut(row, column, level.size, level.corners));
  }
  std::vector<int> free;
  for (int cell = 0; cell < std::ssize(points); ++cell) {
    if (points[cell]) free.push_back(cell);
  }
  const int pieces = level.colours * level.threes * 3 + level.blocks;
  if (level.size < 3 || level.colours < 1 || level.threes < 1 || pieces > std::ssize(free) || level.depth < 1)
    return std::nullopt;
  // Its own generator, so that a level is the same on every machine and in every run.
  std::mt19937 random(static_cast<unsigned>(level.seed));
  for (int attempt = 0; attempt < kTries; ++attempt) {
    std::vector<int> cells = free;
    // Shuffled by hand, because the order std::shuffle gives may differ between standard
    // libraries. The generator runs on from one attempt to the next, so an extra draw here would
    // change the levels.
    for (int i = std::ssize(cells) - 1; i > 0; --i) std::swap(cells[i], cells[random() % (i + 1)]);
    ColourBoard board(level.size, points);
    int next = 0;
    for (int colour = 1; colour <= level.colours; ++colour) {
      for (int piece = 0; piece < level.threes * 3; ++piece) board.Put(cells[next++], {colour, false});
    }
    for (int block = 0; block < level.blocks; ++block) board.Put(cells[next++], {ColourBoard::kBlock, true});
    board.FallDown();
    if (!board.Matches().empty()) continue;
    // Breadth first, so a solution found is one of the shortest.
    auto solution = SolveFalling(board, level.depth);
    // The search goes no deeper than the wanted depth, so this comparison turns down layouts that
    // clear sooner.
    if (solution && std::ssize(*solution) == level.depth) return MadeLevel{std::move(board), std::move(*solution)};
  }
  return std::nullopt;
}

}  // namespace tolv::minigames
