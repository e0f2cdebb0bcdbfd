/*
 * Keeps a board of lettered blocks twice, as characters in the map and as a list of cell numbers
 * for each block, and lets swipes move a block one cell at a time. The component tries the map on
 * a temporary board at load and builds the one it plays in ResetBoard. A swipe then goes through
 * Step, which changes both forms together, and the picture follows to the place worked out from
 * the new cells.
 */
#include "puzzles/block_slide.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

BlockSlideRules::BlockSlideRules(std::vector<std::string> map, char key) : map_(std::move(map)) {
  // Every return before the last line leaves sound_ false, and Step and IsSolved then refuse the
  // board.
  if (map_.empty() || map_.front().empty()) return;
  width_ = static_cast<int>(map_.front().size());
  int exits = 0;
  for (int row = 0; row < Height(); ++row) {
    if (static_cast<int>(map_[row].size()) != width_) return;
    for (int column = 0; column < width_; ++column) {
      const char cell = map_[row][column];
      const int index = row * width_ + column;
      if (cell == kExit) {
        exit_ = index;
        ++exits;
      } else if (cell >= 'a' && cell <= 'z') {
        const size_t block = static_cast<size_t>(cell - 'a');
        // Letters may turn up in any order, so the list grows to fit the highest. With 'a' and 'c'
        // alone, the entry for 'b' stays empty and the board is refused below.
        if (blocks_.size() <= block) blocks_.resize(block + 1);
        blocks_[block].push_back(index);
      } else if (cell != kFree && cell != kWall) {
        return;
      }
    }
  }
  // A key below 'a' wraps round to a huge number, which the range test on the next line turns
  // away.
  key_ = static_cast<size_t>(key - 'a');
  sound_ = exits == 1 && key_ < blocks_.size() &&
           std::ranges::none_of(blocks_, [](const std::vector<int>& cells) { return cells.empty(); });
}

// Off the board counts as wall, so Step needs no edge test of its own.
char BlockSlideRules::At(int cell) const { return cell < 0 ? kWall : map_[cell / width_][cell % width_]; }

int BlockSlideRules::Next(int cell, Way way) const { return NextCell(cell, way, width_, Height()); }

// Checks every cell before changing anything, so a refused step leaves the board as it was. A
// block's own letter counts as free because its cells move together: a block on cells 3 and 4
// going right takes 4 and 5.
bool BlockSlideRules::Step(size_t block, Way way) {
  if (!sound_ || block >= blocks_.size()) return false;
  const char self = static_cast<char>('a' + block);
  std::vector<int> moved;
  for (const int cell : blocks_[block]) {
    const int next = Next(cell, way);
    const char there = At(next);
    const bool free = there == kFree || there == self || (there == kExit && block == key_);
    if (!free) return false;
    moved.push_back(next);
  }
  // The exit keeps its mark under the key block, so that it is there again when the block leaves or the board restarts.
  for (const int cell : blocks_[block]) map_[cell / width_][cell % width_] = cell == exit_ ? kExit : kFree;
  // Written only after all the old cells are cleared; done cell by cell, the clearing would wipe
  // letters just set.
  for (const int cell : moved) {
    if (cell != exit_) map_[cell / width_][cell % width_] = self;
  }
  blocks_[block] = std::move(moved);
  return true;
}

bool BlockSlideRules::IsSolved() const { return sound_ && std::ranges::count(blocks_[key_], exit_) > 0; }

namespace {

// Lays out a BlockSlideRules board: `blocks` are the blocks' pictures in the order of their letters, each with
// PointerEvents, placed over the middle of its cells; a swipe on one of at least `swipeThreshold` moves it a cell in
// the swipe's main direction.
class BlockSlide : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(map, key, blocks, pitch, slideSeconds, swipeThreshold);
  }

  std::vector<std::string> map;
  std::string key = "a";
  std::vector<Ref<Object>> blocks;
  float pitch = 110;
  float slideSeconds = 0.2f;
  float swipeThreshold = 30;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const BlockSlideRules board(map, key.empty() ? 'a' : key.front());
    if (!board.IsSound() || blocks.size() != board.Blocks() ||
        std::ranges::any_of(blocks, [](const Ref<Object>& block) { return !block || !block->Get<PointerEvents>(); })) {
      return problems.Add(Self().where,
                          "needs even rows of '.', '#', 'E' and blocks from 'a', one exit, the key "
                          "among the blocks, and a picture with PointerEvents for each block");
    }
    for (size_t block = 0; block < blocks.size(); ++block) {
      blocks[block]->Get<PointerEvents>()->onUp.Add(this, [this, block](const PointerEvent& event) {
        if (!event.cancelled) Swipe(block, event.position - event.pressPosition);
      });
    }
  }

  void ResetBoard() override {
    rules_ = BlockSlideRules(map, key.front());
    for (size_t block = 0; block < blocks.size(); ++block) blocks[block]->position = PlaceOf(block);
  }
  bool IsSolved() const override { return rules_.IsSolved(); }

  // The mean of the block's cell centres, measured from the board's middle with y upwards. On a 6
  // by 6 board with a pitch of 110, cells 0 and 1 add up to (-4, 5), and times 110 / 2 that is
  // (-220, 275).
  Vec2 PlaceOf(size_t block) const {
    Vec2 sum;
    const std::vector<int>& cells = rules_.CellsOf(block);
    for (const int cell : cells) {
      sum += Vec2(cell % rules_.Width() - (rules_.Width() - 1) / 2.0f,
                  (rules_.Height() - 1) / 2.0f - cell / rules_.Width());
    }
    return sum * (pitch / static_cast<float>(cells.size()));
  }

  void Swipe(size_t block, Vec2 swipe) {
    if (!CanPlay() || swipe.Length() < swipeThreshold) return;
    const Way way = WayOfSwipe(swipe);
    // Step comes before PlaceOf, which reads the cells the block has just taken. A refused swipe
    // doesn't reach EndMove.
    if (!rules_.Step(block, way)) return Play("wrong");
    Play("slide");
    MovePiece(*blocks[block], PlaceOf(block), slideSeconds, [this] { EndMove(); });
  }

  BlockSlideRules rules_;
};

TOLV_COMPONENT(BlockSlide);

}  // namespace
}  // namespace tolv::puzzles
