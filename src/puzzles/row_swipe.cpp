#include "puzzles/row_swipe.h"

#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

// Stages of a row-and-column swipe board. The cells are swiped (each needs PointerEvents); the blocks of stage s are
// the next `starts[s].size()` of `blocks`, and only the current stage's board and blocks are shown. A cleared stage
// plays its sound and shows `light` for the stage's pause, then the next stage is dealt; the last one wins.
class RowSwipe : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(cells, boards, blocks, starts, goals, rows, columns, light, pauses, shortest, moveSeconds);
    TOLV_OPERATIONS(Swipe);
  }

  // Also what a scene may bind to buttons: way 1 left, 2 right, 3 up, 4 down.
  void Swipe(int cell, int way) {
    if (!CanPlay() || way < 1 || way > 4) return;
    const std::vector<int> moved = rules_.Shift(cell, static_cast<RowSwipeRules::Way>(way));
    if (moved.empty()) return;
    Play("slide");
    for (const int block : moved) {
      MovePiece(*blocks[first_ + block], cells[rules_.cells[block]]->position, moveSeconds);
    }
    // Judged once the last block has arrived.
    Busy(moveSeconds + 0.05f, [this] { Arrived(); });
  }

  std::vector<Ref<Object>> cells;
  std::vector<Ref<Object>> boards;
  std::vector<Ref<Object>> blocks;
  std::vector<std::vector<int>> starts;
  std::vector<std::vector<int>> goals;
  int rows = 3;
  int columns = 2;
  Ref<Object> light;
  // After each stage but the last.
  std::vector<float> pauses = {2.5f, 2};
  float shortest = 60;
  float moveSeconds = 0.4f;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    size_t count = 0;
    bool fits = static_cast<int>(cells.size()) == rows * columns && starts.size() == goals.size() &&
                boards.size() == starts.size() && pauses.size() + 1 >= starts.size() && !starts.empty();
    for (size_t s = 0; fits && s < starts.size(); ++s) {
      fits = starts[s].size() == goals[s].size();
      count += starts[s].size();
    }
    if (!fits || count != blocks.size()) {
      return problems.Add(Self().where,
                          "a swipe board needs rows x columns cells, and a board, starts and goals "
                          "for each stage that account for every block");
    }
    for (size_t cell = 0; cell < cells.size(); ++cell) {
      if (auto* events = cells[cell]->Get<PointerEvents>()) {
        events->onUp.Add(this, [this, cell](const PointerEvent& event) {
          const Vec2 moved = event.position - event.pressPosition;
          Swipe(static_cast<int>(cell), static_cast<int>(RowSwipeRules::WayOf(moved.x, moved.y, shortest)));
        });
      }
    }
  }
  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override { Deal(0); }
  bool IsSolved() const override { return stage_ + 1 == starts.size() && rules_.IsSolved(); }
  void ShowSolution() override {
    rules_.cells = rules_.goals;
    Place();
  }

  void Deal(size_t stage) {
    stage_ = stage;
    first_ = 0;
    for (size_t s = 0; s < stage; ++s) first_ += starts[s].size();
    rules_ = {.rows = rows, .columns = columns, .cells = starts[stage], .goals = goals[stage]};
    if (light) light->SetActive(false);
    for (size_t s = 0; s < boards.size(); ++s) boards[s]->SetActive(s == stage);
    for (size_t b = 0; b < blocks.size(); ++b) {
      blocks[b]->SetActive(b >= first_ && b < first_ + rules_.cells.size());
    }
    Place();
  }
  void Place() {
    for (size_t b = 0; b < rules_.cells.size(); ++b) blocks[first_ + b]->position = cells[rules_.cells[b]]->position;
  }

  void Arrived() {
    if (!rules_.IsSolved() || stage_ + 1 == starts.size()) return EndMove();
    CountMove();
    Play("success");
    if (light) light->SetActive(true);
    const size_t next = stage_ + 1;
    Busy(pauses[stage_], [this, next] { Deal(next); });
  }

  RowSwipeRules rules_;
  size_t stage_ = 0;
  size_t first_ = 0;
};

TOLV_COMPONENT(RowSwipe);

}  // namespace
}  // namespace tolv::puzzles
