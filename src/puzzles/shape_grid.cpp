/*
 * Parses a text map into pieces, target sets and winners, then lets swipes slide the pieces over a
 * board drawn turned by 45 degrees. The rules half holds cells as single indexes, row * width +
 * column, and keeps the map's letters and the pieces' cell lists in step with each other. The
 * component checks the board at load and builds a fresh one at each reset. A swipe goes through
 * WayOfSwipe to Step, which changes the rules first; the picture then slides to the place worked
 * out from the new cells, and EndMove follows when it arrives.
 */
#include "puzzles/shape_grid.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/strings.h"
#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// Stops at the first fault and leaves what is parsed so far; Step and IsSolved both refuse while a
// fault is set.
ShapeGridRules::ShapeGridRules(std::vector<std::string> map, const std::vector<std::string>& targets,
                               std::string_view winners)
    : map_(std::move(map)) {
  if (map_.empty() || map_.front().empty()) {
    fault_ = "the map is empty";
    return;
  }
  width_ = static_cast<int>(map_.front().size());
  for (int row = 0; row < Height(); ++row) {
    if (static_cast<int>(map_[row].size()) != width_) {
      fault_ = "the map's rows differ in length";
      return;
    }
    for (int column = 0; column < width_; ++column) {
      const char cell = map_[row][column];
      if (cell >= 'a' && cell <= 'z') {
        const size_t piece = static_cast<size_t>(cell - 'a');
        // Letters may turn up in any order: a 'c' met first makes three lists, and those of 'a'
        // and 'b' stay empty until their cells are read. Hence the search for gaps waits for the
        // whole map.
        if (pieces_.size() <= piece) pieces_.resize(piece + 1);
        pieces_[piece].push_back(row * width_ + column);
      } else if (cell != kFree && cell != kNone) {
        fault_ = std::string("the map holds '") + cell + "'";
        return;
      }
    }
  }
  if (std::ranges::any_of(pieces_, [](const std::vector<int>& cells) { return cells.empty(); })) {
    fault_ = "the pieces' letters leave a gap";
    return;
  }
  for (const std::string& target : targets) {
    std::vector<int>& set = targets_.emplace_back();
    for (const std::string& name : Split(target, " ")) {
      // Doubled or trailing spaces yield empty names, which are skipped rather than reported.
      if (name.empty()) continue;
      const auto cell = CellOfName(name, &fault_);
      if (!cell) return;
      if (cell->first >= Height() || cell->second >= width_) {
        fault_ = "the target cell " + name + " is off the board";
        return;
      }
      // On a map 4 wide, "1,3" becomes 1 * 4 + 3 = 7, the same numbering as the pieces' cells, so
      // IsSolved can compare them directly.
      set.push_back(cell->first * width_ + cell->second);
    }
  }
  for (const char winner : winners) {
    const size_t piece = static_cast<size_t>(winner - 'a');
    if (winner < 'a' || piece >= pieces_.size()) {
      fault_ = std::string("the winner '") + winner + "' is no piece";
      return;
    }
    winners_.push_back(piece);
  }
  if (winners_.empty() || targets_.empty()) fault_ = "it needs winners and targets";
}

std::optional<std::pair<int, int>> ShapeGridRules::CellOfName(std::string_view name, std::string* fault) {
  const auto fail = [&](std::string_view why) -> std::optional<std::pair<int, int>> {
    if (fault)
      *fault = name.empty() ? std::string("a cell's name is empty")
                            : "invalid cell name " + std::string(name) + ": " + std::string(why);
    return std::nullopt;
  };
  if (name.empty()) return fail("");
  const size_t comma = name.find(',');
  if (comma == std::string_view::npos) return fail("it should hold a comma");
  if (name.find(',', comma + 1) != std::string_view::npos) return fail("it should hold exactly one comma");
  // The whole text must be used up: "1x" stops before its end and " 1" does not parse at all. "-1"
  // does parse, so the sign is tested apart.
  const auto number = [](std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() && value >= 0;
  };
  std::pair<int, int> cell;
  if (!number(name.substr(0, comma), cell.first) || !number(name.substr(comma + 1), cell.second)) {
    return fail("both row and column must be whole numbers");
  }
  return cell;
}

// The swipe is scaled to length 1 so that only its direction counts, and each part is rounded. At
// 45 degrees both are 0.71 and round to 1; at 20 degrees they are 0.94 and 0.34, giving 1 and 0,
// which is no way. The signs must agree with PlaceOfCell, or pieces would slide across the swipe.
std::optional<ShapeGridRules::Way> ShapeGridRules::WayOfSwipe(float dx, float dy) {
  const float length = std::hypot(dx, dy);
  if (length < 1e-5f) return std::nullopt;
  // Rounded halves go to the even number, so that 30 and 60 degrees exactly count for neither.
  const int x = static_cast<int>(std::nearbyint(dx / length));
  const int y = static_cast<int>(std::nearbyint(dy / length));
  if (x == 1 && y == 1) return Way::kRight;
  if (x == -1 && y == 1) return Way::kUp;
  if (x == 1 && y == -1) return Way::kDown;
  if (x == -1 && y == -1) return Way::kLeft;
  return std::nullopt;
}

// A negative index reads as no cell, which makes Step refuse the move.
char ShapeGridRules::At(int cell) const { return cell < 0 ? kNone : map_[cell / width_][cell % width_]; }

int ShapeGridRules::Next(int cell, Way way) const { return NextCell(cell, way, width_, Height()); }

// Every cell is tested before anything is written, so a refused step leaves map and piece
// untouched. The piece's own letter counts as free, since its cells all move together.
bool ShapeGridRules::Step(size_t piece, Way way) {
  if (!fault_.empty() || piece >= pieces_.size()) return false;
  const char self = static_cast<char>('a' + piece);
  std::vector<int> moved;
  for (const int cell : pieces_[piece]) {
    const int next = Next(cell, way);
    const char there = At(next);
    if (there != kFree && there != self) return false;
    moved.push_back(next);
  }
  // All old cells are cleared before the new ones are marked. A piece on 4 and 5 going to 5 and 6
  // would otherwise lose its mark on 5.
  for (const int cell : pieces_[piece]) map_[cell / width_][cell % width_] = kFree;
  for (const int cell : moved) map_[cell / width_][cell % width_] = self;
  pieces_[piece] = std::move(moved);
  return true;
}

// Each winner needs a single target set that holds all its cells; lying partly in one set and
// partly in another does not count. The constructor faults a board without winners, so an empty
// list can't pass as solved.
bool ShapeGridRules::IsSolved() const {
  if (!fault_.empty()) return false;
  return std::ranges::all_of(winners_, [this](size_t piece) {
    return std::ranges::any_of(targets_, [&](const std::vector<int>& target) {
      return std::ranges::all_of(pieces_[piece], [&](int cell) { return std::ranges::count(target, cell) > 0; });
    });
  });
}

namespace {

// Lays out a ShapeGridRules board turned by 45 degrees: `pieces` are the pieces' pictures in the order of their
// letters, each with PointerEvents, placed over the middle of its cells; a diagonal swipe of at least
// `swipeThreshold` on one slides it a cell. `cell` is made under the child `cells` for every cell of the board.
class ShapeGrid : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(map, targets, winners, pieces, cell, pitch, slideSeconds, swipeThreshold);
  }

  std::vector<std::string> map;
  std::vector<std::string> targets;
  std::string winners;
  std::vector<Ref<Object>> pieces;
  Blueprint cell;
  // The distance between the middles of neighbouring cells.
  float pitch = 100;
  float slideSeconds = 0.3f;
  float swipeThreshold = 30;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    // A board built only to check the fields and lay out the cells; the one in play is made by
    // ResetBoard.
    const ShapeGridRules board(map, targets, winners);
    if (!board.Fault().empty()) return problems.Add(Self().where, board.Fault());
    if (pieces.size() != board.Pieces() ||
        std::ranges::any_of(pieces, [](const Ref<Object>& piece) { return !piece || !piece->Get<PointerEvents>(); })) {
      return problems.Add(Self().where, "needs a picture with PointerEvents for each piece of the map");
    }
    // Without a child of that name the board plays the same, but no cell pictures are made.
    if (Object* parent = Self().Find("cells")) {
      for (int at = 0; at < board.Width() * board.Height(); ++at) {
        if (map[at / board.Width()][at % board.Width()] != ShapeGridRules::kNone) {
          cell.Make(*parent).position = PlaceOfCell(board, at) * pitch;
        }
      }
    }
    for (size_t piece = 0; piece < pieces.size(); ++piece) {
      PointerEvents& events = *pieces[piece]->Get<PointerEvents>();
      events.onDown.Add(this, [this](const PointerEvent&) {
        if (CanPlay()) Play("tap");
      });
      events.onUp.Add(this, [this, piece](const PointerEvent& event) {
        if (!event.cancelled) Swipe(piece, event.position - event.pressPosition);
      });
    }
  }

  // A fresh board puts every piece back and marks its cells anew, whatever was moving.
  void ResetBoard() override {
    rules_ = ShapeGridRules(map, targets, winners);
    for (size_t piece = 0; piece < pieces.size(); ++piece) pieces[piece]->position = PlaceOf(piece);
  }
  bool IsSolved() const override { return rules_.IsSolved(); }

  // Measured from the board's middle, with neighbouring cells 1 apart. On a 3 x 3 board cell 4
  // lies at (0, 0), cell 5 at (0.71, 0.71) and cell 7, a row down, at (0.71, -0.71).
  static Vec2 PlaceOfCell(const ShapeGridRules& board, int at) {
    const float column = at % board.Width() - (board.Width() - 1) / 2.0f;
    const float row = at / board.Width() - (board.Height() - 1) / 2.0f;
    return Vec2(column + row, column - row) * (1 / std::sqrt(2.0f));
  }

  // The mean of the cells' places times the pitch. The division is sound because the constructor
  // rejects a letter without cells.
  Vec2 PlaceOf(size_t piece) const {
    Vec2 sum;
    const std::vector<int>& cells = rules_.CellsOf(piece);
    for (const int at : cells) sum += PlaceOfCell(rules_, at);
    return sum * (pitch / static_cast<float>(cells.size()));
  }

  // A swipe too short or in no clear direction passes silently; only a blocked one plays "wrong".
  void Swipe(size_t piece, Vec2 swipe) {
    if (!CanPlay() || swipe.Length() < swipeThreshold) return;
    const auto way = ShapeGridRules::WayOfSwipe(swipe.x, swipe.y);
    if (!way) return;
    if (!rules_.Step(piece, *way)) return Play("wrong");
    Play("slide");
    MovePiece(*pieces[piece], PlaceOf(piece), slideSeconds, [this] { EndMove(); });
  }

  // Made from an empty map, it has a fault and so is neither solved nor movable until the first
  // reset.
  ShapeGridRules rules_;
};

TOLV_COMPONENT(ShapeGrid);

}  // namespace
}  // namespace tolv::puzzles
