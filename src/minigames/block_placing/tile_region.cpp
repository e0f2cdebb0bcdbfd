/*
 * Turns level text into slots, stones and pieces, then tracks which piece covers which slot.
 * ParseGameLevel feeds the TileRegion constructor, and from there Place and Remove change two maps
 * that must agree: the piece on each slot, and the reference cell of each placed piece. Placement,
 * hints and the solver all get a piece's cells from GetMatchPositions, so a change to the lattice
 * rule reaches all of them. The last functions work out awards and level numbers and need no
 * board.
 */
#include "minigames/block_placing/tile_region.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include <fmt/format.h>

namespace tolv::minigames {
namespace {

constexpr float kRadius = 42;
constexpr float kRowHeight = 72.744f;
constexpr int kWorlds = 4;
constexpr int kLevelsAWorld = 59;

// Keeps empty parts, and an empty text yields one empty part rather than none. The parts are
// views, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(by, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up, so "3x" fails, as does a number too large for int.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<HexCell> CellOf(std::string_view text) {
  const auto parts = Split(text, ',');
  if (parts.size() != 2) return std::nullopt;
  const auto col = Number(parts[0]), row = Number(parts[1]);
  if (!col || !row) return std::nullopt;
  return HexCell{*col, *row};
}

}  // namespace

// Columns lie 63 units apart and odd ones half a row lower: cell (0,0) is centred at (42, 36.372),
// cell (1,0) at (105, 72.744).
std::pair<float, float> HexCentre(HexCell cell) {
  const float x = (1.5f * static_cast<float>(cell.col) + 1) * kRadius;
  const float y = (static_cast<float>(cell.row) + (cell.col % 2 != 0 ? 1.0f : 0.5f)) * kRowHeight;
  return {x, y};
}

ParsedLevel ParseGameLevel(const GameLevel& level) {
  ParsedLevel parsed;
  std::set<HexCell> seen;
  for (const std::string_view entry : Split(level.positions, '|')) {
    const auto parts = Split(entry, ',');
    const auto col = parts.size() >= 2 ? Number(parts[0]) : std::nullopt;
    const auto row = parts.size() >= 2 ? Number(parts[1]) : std::nullopt;
    // The set is shared by slots and stones, so a cell listed twice is reported even if one entry
    // is a stone. A bad entry is skipped and the rest still read.
    if (!col || !row || parts.size() > 3 || !seen.insert({*col, *row}).second) {
      parsed.errors.push_back(fmt::format("the board cell \"{}\" is not a cell of its own", entry));
      continue;
    }
    (parts.size() == 2 ? parsed.slots : parsed.stones).push_back({*col, *row});
  }
  // Without this return, Split would hand over one empty entry and a level with no pieces would
  // report an error.
  if (level.pieces.empty()) return parsed;
  for (const std::string_view entry : Split(level.pieces, '|')) {
    auto parts = Split(entry, '-');
    PieceShape piece;
    if (parts.size() > 1 && parts.back() == "r") {
      piece.isExtra = true;
      parts.pop_back();
    }
    // One cell and the tray cell are the least a piece may have. This keeps cells from being
    // empty, which the later calls to front() rely on. For example, "1,2-2,2-0,0-r" gives cells
    // (1,2) and (2,2), tray (0,0), extra.
    bool good = parts.size() >= 2;
    for (size_t index = 0; good && index < parts.size(); ++index) {
      const std::optional<HexCell> cell = CellOf(parts[index]);
      if (!cell)
        good = false;
      else if (index + 1 == parts.size())
        piece.tray = *cell;
      else
        piece.cells.push_back(*cell);
    }
    if (!good) {
      parsed.errors.push_back(fmt::format("the piece \"{}\" is not cells and a tray cell", entry));
      continue;
    }
    parsed.pieces.push_back(std::move(piece));
  }
  return parsed;
}

std::string PieceText(const PieceShape& piece) {
  std::string text;
  for (const HexCell& cell : piece.cells) text += fmt::format("{},{}-", cell.col, cell.row);
  text += fmt::format("{},{}", piece.tray.col, piece.tray.row);
  if (piece.isExtra) text += "-r";
  return text;
}

// Only slots get an entry, which is how IsSlot tells them from stones and from cells off the
// board.
TileRegion::TileRegion(ParsedLevel level) : level_(std::move(level)) {
  for (const HexCell& slot : level_.slots) covered_[slot] = -1;
}

bool TileRegion::IsCovered(HexCell cell) const {
  const auto found = covered_.find(cell);
  return found != covered_.end() && found->second >= 0;
}

std::vector<HexCell> TileRegion::GetMatchPositions(int id, HexCell cell) const {
  const std::vector<HexCell>& own = level_.pieces[id].cells;
  const HexCell origin = own.front();
  const bool shiftOdd = (cell.col - origin.col) % 2 != 0;
  std::vector<HexCell> cells;
  for (const HexCell& at : own) {
    const int dx = at.col - origin.col, dy = at.row - origin.row;
    // A piece moved by an odd number of columns meets the half-cell step of its odd offsets the other way round.
    int adjust = 0;
    // Example: a piece on (2,3) and (3,3) moved to (3,3) has dx 1 and an odd shift. The target
    // column is odd, so the second cell becomes (4,4), still half a cell below the first.
    if (shiftOdd && dx > 0 && dx % 2 != 0) adjust = cell.col % 2 == 0 ? -1 : 1;
    cells.push_back({cell.col + dx, cell.row + dy + adjust});
  }
  return cells;
}

bool TileRegion::Fits(int id, HexCell cell) const {
  // A piece already on the board fits nowhere, so it has to be removed before it can be placed
  // again. The range check comes first because GetMatchPositions indexes by id.
  if (id < 0 || id >= PieceCount() || placed_.contains(id)) return false;
  return std::ranges::all_of(GetMatchPositions(id, cell), [&](HexCell at) { return IsSlot(at) && !IsCovered(at); });
}

bool TileRegion::Place(int id, HexCell cell) {
  if (!Fits(id, cell)) return false;
  for (const HexCell& at : GetMatchPositions(id, cell)) covered_[at] = id;
  placed_[id] = cell;
  return true;
}

void TileRegion::Remove(int id) {
  if (!placed_.erase(id)) return;
  for (auto& [cell, by] : covered_) {
    if (by == id) by = -1;
  }
}

std::optional<HexCell> TileRegion::PlaceOf(int id) const {
  const auto found = placed_.find(id);
  return found == placed_.end() ? std::nullopt : std::optional(found->second);
}

bool TileRegion::IsComplete() const {
  return std::ranges::all_of(covered_, [](const auto& slot) { return slot.second >= 0; });
}

// Sorting both lists makes the order of cells irrelevant. Extra pieces can appear in the result
// too.
std::vector<int> TileRegion::FindSamePieces(int id) const {
  std::vector<int> same{id};
  const HexCell reference = level_.pieces[id].cells.front();
  std::vector<HexCell> own = level_.pieces[id].cells;
  std::ranges::sort(own);
  for (int other = 0; other < PieceCount(); ++other) {
    if (other == id || level_.pieces[other].cells.size() != own.size()) continue;
    std::vector<HexCell> moved = GetMatchPositions(other, reference);
    std::ranges::sort(moved);
    if (moved == own) same.push_back(other);
  }
  return same;
}

std::optional<int> TileRegion::HintFor(const std::vector<int>& shown) const {
  const auto ghosted = [&](int id) { return std::ranges::find(shown, id) != shown.end(); };
  // The solution place of a piece that another piece of the same shape has not taken.
  const auto hintOf = [&](int id) -> std::optional<int> {
    for (const int same : FindSamePieces(id)) {
      if (level_.pieces[same].isExtra || ghosted(same)) continue;
      const HexCell place = level_.pieces[same].cells.front();
      const bool taken = std::ranges::any_of(placed_, [&](const auto& on) { return on.second == place; });
      if (!taken) return same;
    }
    return std::nullopt;
  };
  // Misplaced pieces come before unplaced ones, in order of id. A piece standing on the solution
  // place of an equal piece counts as well placed; hintOf then offers the place still open. If 1
  // stands on the place of its equal 0, the hint for 0 is 1.
  for (const auto& [id, at] : placed_) {
    if (ghosted(id) || level_.pieces[id].isExtra) continue;
    const auto same = FindSamePieces(id);
    const bool wellPlaced =
        std::ranges::any_of(same, [&](int other) { return level_.pieces[other].cells.front() == at; });
    if (!wellPlaced) return hintOf(id);
  }
  for (int id = 0; id < PieceCount(); ++id) {
    if (ghosted(id) || level_.pieces[id].isExtra || placed_.contains(id)) continue;
    return hintOf(id);
  }
  return std::nullopt;
}

namespace {

// Backtracks over the first uncovered slot: some piece must cover it, so each unplaced piece is
// tried there with each of its cells. A failed branch takes its piece off again, leaving region
// and found as they were; pieces that are not needed get no entry.
bool Search(TileRegion& region, std::map<int, HexCell>& found, const std::vector<HexCell>& slots) {
  const auto free = std::ranges::find_if(slots, [&](HexCell slot) { return !region.IsCovered(slot); });
  if (free == slots.end()) return true;
  std::set<std::vector<HexCell>> tried;  // Pieces of one shape are tried once.
  for (int id = 0; id < region.PieceCount(); ++id) {
    if (region.PlaceOf(id)) continue;
    const auto& own = region.Piece(id).cells;
    // Every cell of the piece may be the one on the first free slot.
    for (const HexCell& on : own) {
      const HexCell guess{free->col - (on.col - own.front().col), free->row - (on.row - own.front().row)};
      // The guess ignores the half-cell step of odd columns, so the rows above and below are tried
      // as well.
      for (const int step : {0, -1, 1}) {
        const HexCell reference{guess.col, guess.row + step};
        std::vector<HexCell> cells = region.GetMatchPositions(id, reference);
        if (std::ranges::find(cells, *free) == cells.end() || !region.Fits(id, reference)) continue;
        std::ranges::sort(cells);
        if (!tried.insert(cells).second) continue;
        region.Place(id, reference);
        found[id] = reference;
        if (Search(region, found, slots)) return true;
        region.Remove(id);
        found.erase(id);
      }
    }
  }
  return false;
}

}  // namespace

std::optional<std::map<int, HexCell>> SolveRegion(const TileRegion& region) {
  // Working on a cleared copy leaves the caller's board alone and solves from an empty one,
  // whatever is placed.
  TileRegion copy = region;
  for (int id = 0; id < copy.PieceCount(); ++id) copy.Remove(id);
  std::vector<HexCell> slots = copy.Slots();
  std::ranges::sort(slots);
  std::map<int, HexCell> found;
  if (!Search(copy, found, slots)) return std::nullopt;
  return found;
}

int CoinCalculationBasedOnTime(float seconds, float referenceSeconds) {
  // The percentage is cut to a whole number: against 60 seconds, 15.5 is 25 percent and earns 3,
  // while 31 is 51 percent and earns 1. Without a positive reference the award is 1.
  const int p = referenceSeconds > 0 ? static_cast<int>(seconds / referenceSeconds * 100) : 100;
  return p < 26 ? 3 : p < 51 ? 2 : 1;
}

// Worlds are 60 numbers apart though they have 59 levels: world 1 ends at 59 and world 2 starts at
// 61.
int OverallLevel(int world, int level) { return level + 60 * world - 60; }

NextLevel AfterLevel(int world, int level) {
  // Must come before the other end-of-world case, which would lead on to a fifth world. Elsewhere
  // the saved state is the number of the level just finished.
  if (level >= kLevelsAWorld && world >= kWorlds) return {1, 1, 0, true};
  const int state = OverallLevel(world, level);
  if (level >= kLevelsAWorld) return {world + 1, 1, state, false};
  return {world, level + 1, state, false};
}

}  // namespace tolv::minigames
