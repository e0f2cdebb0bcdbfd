/*
 * Keeps the cells of the match board: deals them, finds runs and moves, and empties and refills
 * them. In play a swap is followed by Runs, Clear on the cells it returned, and Drop, repeated
 * while new runs appear; then Fill closes the holes, and Deal replaces a board on which HasMove
 * finds nothing. At answers kEmpty for places off the board, so the scans for runs need no bounds
 * checks but must not start from an empty cell. `pick` is handed a count n and must return an
 * index from 0 to n - 1.
 */
#include "puzzles/match_three.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/anim/tween.h"
#include "engine/render/image.h"
#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

std::vector<int> MatchRules::Fill(const std::function<int(int)>& pick) {
  std::vector<int> filled;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (At(row, column) != kEmpty) continue;
      std::vector<int> candidates = kinds;
      const auto without = [&](int kind) { std::erase(candidates, kind); };
      // Filling goes from the top left, so the cells to the left and above are settled by now.
      if (column >= 2 && At(row, column - 1) != kEmpty && At(row, column - 1) == At(row, column - 2)) {
        without(At(row, column - 1));
      }
      if (row >= 2 && At(row - 1, column) != kEmpty && At(row - 1, column) == At(row - 2, column)) {
        without(At(row - 1, column));
      }
      // Boxes already below and to the right (a refill among the fallen ones) may make a run too.
      const auto sameRight = [&](int kind) { return At(row, column + 1) == kind && At(row, column + 2) == kind; };
      const auto sameBelow = [&](int kind) { return At(row + 1, column) == kind && At(row + 2, column) == kind; };
      const auto between = [&](int kind) {
        return (At(row, column - 1) == kind && At(row, column + 1) == kind) ||
               (At(row - 1, column) == kind && At(row + 1, column) == kind);
      };
      std::vector<int> safe;
      for (const int kind : candidates) {
        if (!sameRight(kind) && !sameBelow(kind) && !between(kind)) safe.push_back(kind);
      }
      // Boxes to the right and below only narrow the choice: if they leave no kind, it falls back
      // to those that make no run leftwards or upwards.
      if (!safe.empty()) candidates = safe;
      // Left and up rule out at most two kinds, so three different kinds always leave a candidate.
      if (candidates.empty()) candidates = kinds;
      cells[Cell(row, column)] = candidates[pick(static_cast<int>(candidates.size()))];
      filled.push_back(Cell(row, column));
    }
  }
  return filled;
}

void MatchRules::Deal(const std::function<int(int)>& pick) {
  // Each try starts from an empty board: refilling a full one would change nothing.
  for (int deal = 0; deal < kDeals; ++deal) {
    std::ranges::fill(cells, kEmpty);
    Fill(pick);
    if (HasMove()) return;
  }
}

bool MatchRules::HasRunAt(int cell) const {
  const int kind = cells[cell];
  // Without this the loops below would never end, as At gives kEmpty for every place past the
  // edge.
  if (kind == kEmpty) return false;
  const int row = cell / kColumns;
  const int column = cell % kColumns;
  const auto length = [&](int rowStep, int columnStep) {
    int count = 1;
    for (int r = row + rowStep, c = column + columnStep; At(r, c) == kind; r += rowStep, c += columnStep) ++count;
    for (int r = row - rowStep, c = column - columnStep; At(r, c) == kind; r -= rowStep, c -= columnStep) ++count;
    return count;
  };
  return length(0, 1) >= 3 || length(1, 0) >= 3;
}

int MatchRules::Neighbour(int cell, int way) {
  static constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  const int row = cell / kColumns + kSteps[way][0];
  const int column = cell % kColumns + kSteps[way][1];
  // Row and column are checked apart, so that a step right from cell 6 gives -1 and not cell 7,
  // the start of the next row.
  return OnBoard(row, column) ? Cell(row, column) : -1;
}

std::pair<int, int> MatchRules::FindMove(const std::function<int(const MatchRules&)>& worth) const {
  std::pair<int, int> best{-1, -1};
  int bestWorth = 0;
  MatchRules trial = *this;
  for (int cell = 0; cell < kRows * kColumns; ++cell) {
    // Right and down are enough to try each neighbouring pair once.
    for (const int way : {1, 3}) {
      const int other = Neighbour(cell, way);
      if (other < 0 || cells[cell] == cells[other]) continue;
      trial.Swap(cell, other);
      // A run made by the swap must hold one of the two moved boxes, so no other cell is looked
      // at.
      if (trial.HasRunAt(cell) || trial.HasRunAt(other)) {
        const int value = worth ? worth(trial) : 1;
        // The first swap found is taken whatever its worth, even 0 or less; later ones must beat
        // it, so a tie keeps the earlier.
        if (value > bestWorth || best.first < 0) {
          best = {cell, other};
          bestWorth = value;
          if (!worth) return best;
        }
      }
      trial.Swap(cell, other);
    }
  }
  return best;
}

bool MatchRules::HasMove() const { return FindMove().first >= 0; }

std::vector<int> MatchRules::Runs() const {
  // A box where a row run and a column run cross is kept once.
  std::set<int> matched;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int kind = At(row, column);
      // An empty cell would keep the `while` below running past the edge for ever.
      if (kind == kEmpty) continue;
      for (const auto& [rowStep, columnStep] : {std::pair(0, 1), std::pair(1, 0)}) {
        // Only from the start of a run.
        if (At(row - rowStep, column - columnStep) == kind) continue;
        int length = 1;
        while (At(row + rowStep * length, column + columnStep * length) == kind) ++length;
        if (length < 3) continue;
        for (int i = 0; i < length; ++i) matched.insert(Cell(row + rowStep * i, column + columnStep * i));
      }
    }
  }
  return {matched.begin(), matched.end()};
}

std::vector<int> MatchRules::Clear(const std::vector<int>& matched) {
  std::vector<int> gone;
  for (const int cell : matched) {
    // A cell listed twice is counted once, so `gone` has one entry for each box removed.
    if (cells[cell] == kEmpty) continue;
    gone.push_back(cells[cell]);
    cells[cell] = kEmpty;
  }
  return gone;
}

std::vector<MatchRules::Fall> MatchRules::Drop() {
  std::vector<Fall> falls;
  for (int column = 0; column < kColumns; ++column) {
    int lowestEmpty = -1;
    for (int row = kRows - 1; row >= 0; --row) {
      if (At(row, column) == kEmpty) {
        if (lowestEmpty < 0) lowestEmpty = row;
        continue;
      }
      if (lowestEmpty < 0) continue;
      falls.push_back({Cell(row, column), Cell(lowestEmpty, column)});
      Swap(Cell(row, column), Cell(lowestEmpty, column));
      // The rows from here down to the old hole are all empty now, so the next hole is one row up.
      // With boxes in rows 7 and 5 above an empty row 8, the first falls to 8 and the second to 7.
      --lowestEmpty;
    }
  }
  return falls;
}

namespace {

TOLV_COMPONENT(MatchThree);

}  // namespace
}  // namespace tolv::puzzles
