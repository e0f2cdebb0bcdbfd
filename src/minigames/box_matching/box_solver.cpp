/*
 * Searches breadth first for drags that win a board, trying shorter sequences before longer ones.
 * Each drag is played on a copy, which is settled before it is compared or queued, so positions in
 * mid-fall are never stored. No answer means a failed start, or no win found within the depth and
 * position limits.
 */
#include "minigames/box_matching/box_solver.h"

#include <deque>
#include <unordered_map>

namespace tolv::minigames {
namespace {

constexpr int kMostPositions = 400000;
using Way = BoxBoard::Way;

}  // namespace

std::optional<std::vector<BoxMove>> SolveBoxes(const BoxBoard& start, int most) {
  struct Node {
    BoxBoard board;
    int parent;
    BoxMove move;
    int depth;
  };
  BoxBoard settled = start;
  if (settled.Settle() != BoxBoard::Failure::kNone) return std::nullopt;
  if (settled.IsWon()) return std::vector<BoxMove>{};
  std::vector<Node> nodes{{settled, -1, {}, 0}};
  std::unordered_map<std::string, int> seen{{settled.Key(), 0}};
  std::deque<int> queue{0};
  // The cap is tested between expansions, so one position's moves can overshoot it.
  while (!queue.empty() && std::ssize(nodes) < kMostPositions) {
    const int at = queue.front();
    queue.pop_front();
    // With `most` at 2, positions two drags deep are kept but not expanded.
    if (nodes[at].depth >= most) continue;
    const int count = static_cast<int>(nodes[at].board.Pieces().size());
    for (int piece = 0; piece < count; ++piece) {
      if (!nodes[at].board.CanDrag(piece)) continue;
      for (const Way way : {Way::kLeft, Way::kRight, Way::kDown}) {
        BoxBoard next = nodes[at].board;
        const BoxBoard::Piece& box = next.Pieces()[piece];
        // Copied before the drag, since `box` refers into `next` and its cell changes with the
        // move.
        const BoxMove move{box.row, box.column, way};
        BoxBoard::Step step;
        if (!next.Drag(piece, way, step)) continue;
        if (next.Settle() != BoxBoard::Failure::kNone) continue;
        if (!seen.emplace(next.Key(), static_cast<int>(nodes.size())).second) continue;
        // Read before `next` is moved into the node.
        const bool won = next.IsWon();
        nodes.push_back({std::move(next), at, move, nodes[at].depth + 1});
        if (won) {
          std::vector<BoxMove> moves;
          // Walks back to the root, whose parent is -1; inserting in front puts the first drag
          // first.
          for (int node = static_cast<int>(nodes.size()) - 1; nodes[node].parent >= 0; node = nodes[node].parent)
            moves.insert(moves.begin(), nodes[node].move);
          return moves;
        }
        queue.push_back(static_cast<int>(nodes.size()) - 1);
      }
    }
  }
  return std::nullopt;
}

}  // namespace tolv::minigames
