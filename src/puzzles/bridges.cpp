/*
 * Counts down the numbers on tiles as bridges are laid between permitted pairs, and draws each
 * bridge as a stretched wire. A drag ends in Release, which finds the tile under the pointer, asks
 * the rules to lay a bridge, redraws everything and ends the move. The order of `laid` ties rules
 * and picture together: the wire at an index draws the bridge at that index.
 */
#include "puzzles/bridges.h"

#include <algorithm>
#include <cmath>

#include "engine/render/label.h"
#include "engine/ui/pointer_events.h"
#include "level/core/base_level_manager.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// `numbers` must be filled in first, since the working copy in `left` is taken from it.
void BridgeRules::Reset() {
  left = numbers;
  laid.clear();
}

// Indices are checked against `left`, so nothing can be laid before Reset has filled it, and the
// check has to come before `left` is read.
bool BridgeRules::CanLay(int a, int b) const {
  const auto isTile = [this](int tile) { return tile >= 0 && tile < std::ssize(left); };
  if (a == b || !isTile(a) || !isTile(b) || left[a] == 0 || left[b] == 0) return false;
  return std::ranges::any_of(pairs, [a, b](const std::array<int, 2>& pair) {
    return (pair[0] == a && pair[1] == b) || (pair[0] == b && pair[1] == a);
  });
}

bool BridgeRules::Lay(int a, int b) {
  if (!CanLay(a, b)) return false;
  --left[a];
  --left[b];
  laid.push_back({a, b});
  return true;
}

int BridgeRules::Between(int a, int b) const {
  return static_cast<int>(std::ranges::count_if(laid, [a, b](const std::array<int, 2>& bridge) {
    return (bridge[0] == a && bridge[1] == b) || (bridge[0] == b && bridge[1] == a);
  }));
}

// A board with no tiles isn't solved, though all_of alone would say so.
bool BridgeRules::IsSolved() const {
  return !left.empty() && std::ranges::all_of(left, [](int number) { return number == 0; });
}

namespace {

// Tiles, children of this object, each with PointerEvents, a Label below it for its number and a mark shown once it
// is at 0. A drag from one tile that ends on another lays a bridge: the next of `wires`, stretched between them and
// moved aside by `spacing` for each that lies there already. A drag that lays nothing says `refusedText`.
class Bridges : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(tiles, numbers, pairs, marks, wires, spacing, tileRadius, refusedText);
  }

  std::vector<Ref<Object>> tiles;
  std::vector<int> numbers;
  std::vector<std::vector<int>> pairs;
  std::vector<Ref<Object>> marks;
  std::vector<Ref<Object>> wires;
  float spacing = 22;
  float tileRadius = 70;
  TextKey refusedText;

  const BridgeRules& Rules() const { return rules_; }

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    int total = 0;
    // Each bridge takes one from two tiles, so half the sum is the most that can be laid: tiles of
    // 3, 2 and 1 need three wires.
    for (const int number : numbers) total += std::max(number, 0);
    const auto isTile = [this](int tile) { return tile >= 0 && tile < std::ssize(tiles); };
    const bool pairsGood = std::ranges::all_of(pairs, [&](const std::vector<int>& pair) {
      return pair.size() == 2 && isTile(pair[0]) && isTile(pair[1]) && pair[0] != pair[1];
    });
    if (tiles.empty() || numbers.size() != tiles.size() || marks.size() != tiles.size() || !pairsGood ||
        std::ssize(wires) < total / 2 || std::ranges::any_of(tiles, [](const Ref<Object>& tile) { return !tile; })) {
      return problems.Add(Self().where,
                          "bridges need a number and a mark for each tile, pairs of tiles, and a wire for each bridge");
    }
    for (int tile = 0; tile < std::ssize(tiles); ++tile) {
      auto* events = tiles[tile]->Get<PointerEvents>();
      if (!events || !tiles[tile]->FindBelow<Label>()) {
        return problems.Add(tiles[tile]->where, "a tile needs PointerEvents and a Label for its number");
      }
      // The tile bound here is where the drag began; the position, turned into this object's space
      // like the tiles' own, tells where it ended.
      events->onUp.Add(this, [this, tile](const PointerEvent& event) {
        if (!event.cancelled) Release(tile, Self().WorldToLocal(event.position));
      });
    }
  }

  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override {
    // Rebuilt from the described fields, which leaves `left` and `laid` empty until Reset.
    rules_ = {.numbers = numbers};
    for (const std::vector<int>& pair : pairs) rules_.pairs.push_back({pair[0], pair[1]});
    rules_.Reset();
    Show();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }

  // Where the circles of two tiles overlap, the one listed first is taken.
  int TileAt(Vec2 place) const {
    for (int tile = 0; tile < std::ssize(tiles); ++tile) {
      if ((tiles[tile]->position - place).Length() <= tileRadius) return tile;
    }
    return -1;
  }

  void Release(int from, Vec2 place) {
    if (!CanPlay()) return;
    const int to = TileAt(place);
    // Let go over no tile or over its own, a drag ends silently; only a refused pair gets the
    // sound and the text.
    if (to < 0 || to == from) return;
    if (!rules_.Lay(from, to)) {
      Play("wrong");
      return Hub().ShowAlphaText(refusedText);
    }
    Play("spark");
    Show();
    EndMove();
  }

  // Redraws all the wires, not just the new one, because another bridge between two tiles shifts
  // those already there.
  void Show() {
    for (int tile = 0; tile < std::ssize(tiles); ++tile) {
      tiles[tile]->FindBelow<Label>()->SetText(std::to_string(rules_.left[tile]));
      if (marks[tile]) marks[tile]->SetActive(rules_.left[tile] == 0);
    }
    for (int wire = 0; wire < std::ssize(wires); ++wire) {
      if (wire >= std::ssize(rules_.laid)) {
        wires[wire]->Hide();
        continue;
      }
      // Either way round, the bridges of a pair are spaced from the same end.
      const int a = std::min(rules_.laid[wire][0], rules_.laid[wire][1]);
      // Sorting the ends fixes which way `aside` points; the bridges 2 to 5 and 5 to 2 would
      // otherwise be moved to opposite sides.
      const int b = std::max(rules_.laid[wire][0], rules_.laid[wire][1]);
      // This one's place among those that join the same two tiles.
      int index = 0;
      for (int earlier = 0; earlier < wire; ++earlier) {
        const auto [c, e] = rules_.laid[earlier];
        index += (c == a && e == b) || (c == b && e == a);
      }
      const int count = rules_.Between(a, b);
      const Vec2 start = tiles[a]->position;
      const Vec2 end = tiles[b]->position;
      const Vec2 along = end - start;
      const float length = along.Length();
      // Tiles at the same place give no direction, and the division is skipped.
      const Vec2 unit = length > 0.00001f ? along / length : Vec2();
      // A quarter turn from the bridge's direction, spread evenly about the middle line. At a
      // spacing of 22, two bridges lie at -11 and 11, and three at -22, 0 and 22.
      const Vec2 aside = Vec2(-unit.y, unit.x) * ((index - (count - 1) / 2.0f) * spacing);
      Object& line = *wires[wire];
      line.position = (start + end) / 2 + aside;
      // Only the length is set, so the wire keeps its own thickness.
      line.size.x = length;
      line.angle = std::atan2(along.y, along.x) * 180 / 3.14159265f;
      line.Show();
    }
  }

  BridgeRules rules_;
};

TOLV_COMPONENT(Bridges);

}  // namespace
}  // namespace tolv::puzzles
