/*
 * Lets the player draw coloured paths over a grid, starting from lettered end points. ColourPaths
 * turns pointer positions into cell numbers and passes them to PathRules, which keeps the paint of
 * each cell, the path being drawn and the colours already joined; Show then copies the paint to
 * the scene. A stroke runs through Press, any number of Enter calls and Release, and `drawing` is
 * 0 whenever no path is under way.
 */
#include "puzzles/colour_paths.h"

#include <algorithm>
#include <map>

#include "engine/render/graphic.h"
#include "engine/ui/pointer_events.h"
#include "level/interaction/frames/frame.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

PathRules PathRules::FromRows(std::vector<std::string> rows) {
  PathRules rules{.rows = std::move(rows)};
  rules.paint.assign(static_cast<size_t>(std::max(rules.Cells(), 0)), 0);
  for (int cell = 0; cell < rules.Cells(); ++cell) {
    // An end point carries its own colour from the start, so that Enter finds `paint[last]` right
    // even when the path has not left it yet.
    if (rules.IsEnd(cell)) rules.paint[cell] = rules.At(cell);
  }
  return rules;
}

bool PathRules::AreNeighbours(int a, int b) const {
  const int width = Width();
  if (a < 0 || b < 0 || a >= Cells() || b >= Cells()) return false;
  // Numbers that differ by 1 may still be at opposite edges: in a grid 4 wide, cells 3 and 4 lie
  // in different rows.
  return (a / width == b / width && std::abs(a - b) == 1) || std::abs(a - b) == width;
}

bool PathRules::Press(int cell) {
  if (!IsEnd(cell)) return false;
  // Pressing an end point drops the path its colour had, joined or not. This comes before
  // `drawing` is set, as Wipe would clear it again.
  Wipe(At(cell));
  drawing = At(cell);
  last = cell;
  return true;
}

bool PathRules::Enter(int cell) {
  if (drawing == 0 || !AreNeighbours(last, cell)) return false;
  // Only a bare cell can be painted, so a path can cross neither another one nor itself, and going
  // back along it does not shorten it.
  if (At(cell) == '.' && paint[cell] == 0) {
    paint[cell] = drawing;
    last = cell;
    return true;
  }
  if (At(cell) == drawing && paint[last] == drawing && cell != last) {
    joined += drawing;
    // With `drawing` at 0 the path is finished: Enter takes no more cells, and Release leaves the
    // paint alone.
    drawing = 0;
    last = -1;
    return true;
  }
  return false;
}

void PathRules::Release() {
  // Still drawing means that the path was not finished, so all of it goes.
  if (drawing != 0) Wipe(drawing);
}

void PathRules::Wipe(char colour) {
  for (int cell = 0; cell < Cells(); ++cell) {
    if (At(cell) == '.' && paint[cell] == colour) paint[cell] = 0;
  }
  std::erase(joined, colour);
  if (drawing == colour) {
    drawing = 0;
    last = -1;
  }
}

bool PathRules::IsSolved() const {
  for (int cell = 0; cell < Cells(); ++cell) {
    // Joining all the colours is not enough; every '.' cell must be covered too.
    if (At(cell) == '.' && paint[cell] == 0) return false;
    if (IsEnd(cell) && joined.find(At(cell)) == std::string::npos) return false;
  }
  return true;
}

bool PathRules::IsSound() const {
  if (rows.empty() ||
      std::ranges::any_of(rows, [this](const std::string& row) { return row.size() != rows[0].size(); }))
    return false;
  std::map<char, int> ends;
  for (int cell = 0; cell < Cells(); ++cell) {
    if (IsEnd(cell)) ++ends[At(cell)];
  }
  return !ends.empty() && std::ranges::all_of(ends, [](const auto& end) { return end.second == 2; });
}

namespace {

// Lays out a cell object of `cells` (one for each cell that is not '#', in their order) over the board `grid`, whose
// PointerEvents take the drag; each cell's child `paint` shows its colour, from `colours` ("a" the first letter...).
// An end point's own picture is left as the scene draws it.
class ColourPaths : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(rows, colours, grid, cells, pitch, resetsWhenShown);
  }

  std::vector<std::string> rows;
  std::vector<Color> colours;
  Ref<Object> grid;
  std::vector<Ref<Object>> cells;
  float pitch = 110;
  bool resetsWhenShown = false;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const PathRules rules = PathRules::FromRows(rows);
    int count = 0;
    for (int cell = 0; cell < rules.Cells(); ++cell) count += rules.At(cell) != '#';
    if (!rules.IsSound() || !grid || !grid->Get<PointerEvents>() || std::ssize(cells) != count ||
        std::ranges::any_of(cells, [](const Ref<Object>& cell) { return !cell; })) {
      return problems.Add(Self().where,
                          "colour paths need even rows with two end points of each colour, a board with "
                          "PointerEvents and an object for each cell");
    }
    int index = 0;
    for (int cell = 0; cell < rules.Cells(); ++cell) {
      if (rules.At(cell) == '#') continue;
      cells[index]->position = PlaceOf(rules, cell);
      // Cells marked '#' have no object, so the two numberings drift apart: in the row "a#b", cell
      // 2 has object 1.
      objectOf_[cell] = index++;
    }
    PointerEvents& events = *grid->Get<PointerEvents>();
    events.onDown.Add(this, [this](const PointerEvent& event) { Press(CellAt(event.position)); });
    events.onDrag.Add(this, [this](const PointerEvent& event) { Drag(CellAt(event.position)); });
    events.onUp.Add(this, [this](const PointerEvent&) { Release(); });
  }
  void OnEnable() override {
    if (resetsWhenShown) ResetLevel();
  }

  void ResetBoard() override {
    // Left and opened again, the board keeps the wires laid on it: only the frame's own reset starts it over. A wire
    // still being drawn when the player leaves is let go.
    if (laidOut_ && frame && !frame->IsOpen()) {
      if (rules_.drawing != 0) rules_.Release();
      return Show();
    }
    laidOut_ = true;
    rules_ = PathRules::FromRows(rows);
    Show();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {}

  Vec2 PlaceOf(const PathRules& rules, int cell) const {
    const int width = rules.Width();
    const int height = static_cast<int>(rules.rows.size());
    return Vec2(cell % width - (width - 1) / 2.0f, (height - 1) / 2.0f - cell / width) * pitch;
  }

  int CellAt(Vec2 world) const {
    const Rect bounds = grid->WorldBounds();
    const int width = rules_.Width();
    const int height = static_cast<int>(rules_.rows.size());
    if (width == 0 || bounds.IsEmpty()) return -1;
    // The share of the board's width, scaled to columns: 230 into a board 550 wide with 5 columns
    // gives 2.09, so column 2. Rows are measured from the top edge, since y grows upwards.
    const int column = static_cast<int>((world.x - bounds.min.x) / bounds.Size().x * width);
    const int row = static_cast<int>((bounds.max.y - world.y) / bounds.Size().y * height);
    if (column < 0 || column >= width || row < 0 || row >= height) return -1;
    return row * width + column;
  }

  void Press(int cell) {
    if (!CanPlay()) return;
    if (rules_.Press(cell)) Play("tap");
    Show();
  }
  void Drag(int cell) {
    if (!CanPlay() || cell < 0 || rules_.drawing == 0) return;
    // A quick finger may pass over cells between two events: they are entered in turn, along the longer way first.
    const int width = rules_.Width();
    bool changed = false;
    // In a grid 5 wide, from cell 0 to cell 7 the path takes 1, 2 and 7; a tie goes sideways. It
    // stops at the first cell that refuses, and the next drag event tries again from there.
    while (rules_.drawing != 0 && rules_.last != cell) {
      const int across = cell % width - rules_.last % width;
      const int down = cell / width - rules_.last / width;
      const int next = std::abs(across) >= std::abs(down) ? rules_.last + (across > 0 ? 1 : -1)
                                                          : rules_.last + (down > 0 ? width : -width);
      if (!rules_.Enter(next)) break;
      changed = true;
    }
    if (changed) {
      // Something was entered and yet nothing is being drawn: that last step joined the colour.
      Play(rules_.drawing == 0 ? "success" : "tick");
      Show();
    }
  }
  void Release() {
    if (!CanPlay()) return;
    // An unfinished path is wiped before EndMove, so the move ends on a board with finished paths
    // only.
    rules_.Release();
    Show();
    EndMove();
  }

  void Show() {
    for (const auto& [cell, index] : objectOf_) {
      Object* paint = cells[index]->Find("paint");
      if (!paint || rules_.IsEnd(cell)) continue;
      const char colour = rules_.paint[cell];
      paint->SetActive(colour != 0);
      // Letters index the colours from 'a', so 'c' takes the third. A letter beyond the list
      // leaves the graphic's colour as it is.
      const size_t which = colour == 0 ? 0 : static_cast<size_t>(colour - 'a');
      if (Graphic* graphic = paint->Get<Graphic>(); graphic && which < colours.size()) graphic->color = colours[which];
    }
  }

  PathRules rules_;
  std::map<int, int> objectOf_;
  bool laidOut_ = false;
};

TOLV_COMPONENT(ColourPaths);

}  // namespace
}  // namespace tolv::puzzles
