/*
 * Plays the board of numbered blocks: a tap changes the rules at once, and the scene then follows
 * with tint, slide and glow. OnLoad checks the wired lists against each other, because the later
 * methods index them by block or cell without checks of their own. ResetBoard copies the lists
 * into fresh rules and places the blocks. Here `cells` holds the scene's cell objects, while
 * `rules_.cells` holds the cell number of each block.
 */
#include "puzzles/neighbour_count.h"

#include <utility>

#include "engine/render/graphic.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

// The scene wires cell i's button to Tap(i). Block b starts on cell `starts[b]` and shows `glows[b]` while it glows;
// the picked block is tinted `picked` until it moves.
class NeighbourCount : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(cells, near, blocks, numbers, starts, glows, picked, moveSeconds);
    TOLV_OPERATIONS(Tap);
  }

  void Tap(int cell) {
    if (!CanPlay() || cell < 0 || cell >= std::ssize(cells)) return;
    // Read before the tap, which frees or changes the pick; the old block could not be untinted
    // afterwards.
    const int before = rules_.picked;
    const auto pick = rules_.Tap(cell);
    if (pick == NeighbourCountRules::Pick::kNothing) return;
    Play("tap");
    if (before >= 0) Tint(before, kWhite);
    // Tapping the picked block again also ends here: it turns white above and is tinted anew, so
    // it stays picked.
    if (pick == NeighbourCountRules::Pick::kPicked) return Tint(rules_.picked, picked);
    Play("slide");
    // A swap moves two blocks and a move to an empty cell one; comparing positions finds them in
    // either case.
    for (size_t block = 0; block < blocks.size(); ++block) {
      const Vec2 to = cells[rules_.cells[block]]->position;
      if (blocks[block]->position != to) {
        blocks[block]->BringToFront();
        MovePiece(*blocks[block], to, moveSeconds);
      }
    }
    // The studs answer the move at once, so that the glow is seen with the move that earned it; the win is judged
    // once every block has arrived.
    Glow();
    Busy(moveSeconds + 0.05f, [this] { EndMove(); });
  }

  std::vector<Ref<Object>> cells;
  // A link is read one way: for two cells to count each other, each must be in the other's list.
  std::vector<std::vector<int>> near;
  std::vector<Ref<Object>> blocks;
  // The count must match exactly: a 2 with three held neighbours does not glow.
  std::vector<int> numbers;
  std::vector<int> starts;
  std::vector<Ref<Object>> glows;
  Color picked{1, 0.85f, 0.4f, 1};
  float moveSeconds = 0.5f;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const auto inRange = [this](int cell) { return cell >= 0 && cell < std::ssize(cells); };
    bool fits = near.size() == cells.size() && numbers.size() == blocks.size() && starts.size() == blocks.size() &&
                glows.size() == blocks.size() && std::ranges::all_of(starts, inRange);
    for (const auto& list : near) fits = fits && std::ranges::all_of(list, inRange);
    NeighbourCountRules check{.cells = starts};
    // BlockAt gives the first block on a cell, so a shared start shows up: with starts 4, 7, 4,
    // block 2 gets 0 back.
    for (size_t b = 0; fits && b < starts.size(); ++b) fits = check.BlockAt(starts[b]) == static_cast<int>(b);
    if (!fits) {
      problems.Add(Self().where,
                   "a neighbour board needs neighbours for each cell, and a number, a glow and a cell "
                   "of its own for each block");
    }
  }
  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override {
    // `picked` falls back to -1 here, so a pick does not outlive a reset.
    rules_ = {.near = near, .numbers = numbers, .cells = starts};
    Place();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    for (const Ref<Object>& glow : glows) glow->Show();
  }

  void Place() {
    for (size_t b = 0; b < blocks.size(); ++b) {
      blocks[b]->position = cells[rules_.cells[b]]->position;
      Tint(static_cast<int>(b), kWhite);
    }
    Glow();
  }
  // Asks anew for every block, since one move changes the counts around both the cell left and the
  // cell reached.
  void Glow() {
    for (size_t b = 0; b < blocks.size(); ++b) glows[b]->SetActive(rules_.Glows(static_cast<int>(b)));
  }
  void Tint(int block, Color color) {
    if (Graphic* graphic = blocks[block]->Get<Graphic>()) graphic->color = color;
  }

  NeighbourCountRules rules_;
};

TOLV_COMPONENT(NeighbourCount);

}  // namespace
}  // namespace tolv::puzzles
