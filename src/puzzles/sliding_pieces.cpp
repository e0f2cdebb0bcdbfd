#include "puzzles/sliding_pieces.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

// Columns and rows, in the order of Way.
constexpr float kFenceAngles[] = {180, 0, 90, 270};

// One board of several played in turn: its cells are laid out under `board`, which is shown while it is played.
struct SlideStage {
  std::vector<std::string> rows;
  std::vector<int> starts;
  std::vector<int> targets;
  Ref<Object> board;
  TOLV_RECORD(rows, starts, targets, board)
};

// Lays out a SlideRules board under its child `cells`, and slides the pieces (which have PointerEvents) at a swipe, or
// the first piece at a press of a way's button (`Push`). With `stages`, each board in turn: reaching the targets of one
// brings on the next.
class SlidingPieces : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(rows, starts, targets, pieces, marks, floor, wall, fence, openEdges, sharedTargets, reach);
    TOLV_FIELDS(pitch, moveSpeed, swipeThreshold, resetDelay, resetsWhenShown, freeMisses, stages, stageDelay);
    TOLV_OPERATIONS(Push);
  }

  // Ways as in Way: 0 left, 1 right, 2 up, 3 down. A press toward what blocks the piece does nothing.
  void Push(int way) {
    if (!CanPlay()) return WhenStill([this, way] { Push(way); });
    if (!CanPlay() || pieces.empty() || way < 0 || way > 3) return;
    Slide(0, static_cast<Way>(way), /*quietIfStuck*/ true);
  }
  std::vector<SlideStage> stages;
  float stageDelay = 0.5f;

  std::vector<std::string> rows;
  std::vector<int> starts;
  std::vector<int> targets;
  std::vector<Ref<Object>> pieces;
  // One for each target, moved there.
  std::vector<Ref<Object>> marks;
  Blueprint floor, wall;
  // Drawn along the right side of a cell, and turned.
  Blueprint fence;
  bool openEdges = false;
  bool sharedTargets = false;
  int reach = 0;
  float pitch = 120;
  // Cells a second.
  float moveSpeed = 8;
  float swipeThreshold = 50;
  float resetDelay = 1.5f;
  bool resetsWhenShown = true;
  // A touch, or a swipe that moves nothing, costs no move and makes no sound.
  bool freeMisses = false;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    if (!stages.empty()) {
      for (const SlideStage& stage : stages) {
        if (!stage.board) return problems.Add(Self().where, "each stage needs a board");
        TakeStage(stage);
        if (!IsSound())
          return problems.Add(Self().where, "a stage needs even rows, and a start and target for each piece");
        LayOut(*stage.board);
      }
      TakeStage(stages.front());
    } else {
      if (!IsSound()) return problems.Add(Self().where, "needs even rows, and a start, target and mark for each piece");
      LayOut(Self().At("cells"));
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
      pieces[i]->Get<PointerEvents>()->onUp.Add(this, [this, i](const PointerEvent& event) {
        if (!event.cancelled) Swipe(i, event.position - event.pressPosition);
      });
    }
  }

  void TakeStage(const SlideStage& stage) {
    rows = stage.rows;
    starts = stage.starts;
    targets = stage.targets;
  }

  void LayOut(Object& parent) {
    const std::string cells = Join(rows, "");
    for (int cell = 0; cell < std::ssize(cells); ++cell) {
      (cells[cell] == SlideRules::kWall ? wall : floor).Make(parent).position = PlaceOf(cell);
      if (const size_t way = SlideRules::kFences.find(cells[cell]); way != std::string_view::npos) {
        Object& made = fence.Make(parent);
        made.position = PlaceOf(cell);
        made.angle = kFenceAngles[way];
      }
    }
  }

  void OnEnable() override {
    if (resetsWhenShown) ResetLevel();
  }

  bool IsSound() const {
    const auto isEven = [this](const std::string& row) { return row.size() == rows[0].size(); };
    const auto onBoard = [this](int cell) { return cell >= 0 && cell < std::ssize(rows) * std::ssize(rows[0]); };
    const auto takesDrags = [](const Ref<Object>& piece) { return piece && piece->Get<PointerEvents>(); };
    return !rows.empty() && std::ranges::all_of(rows, isEven) && std::ranges::all_of(starts, onBoard) &&
           std::ranges::all_of(targets, onBoard) && std::ranges::all_of(pieces, takesDrags) &&
           starts.size() == pieces.size() && targets.size() == pieces.size() &&
           (marks.size() == pieces.size() || (!stages.empty() && marks.empty()));
  }

  void ResetBoard() override { BeginStage(0); }
  void BeginStage(size_t stage) {
    stage_ = stage;
    if (!stages.empty()) {
      TakeStage(stages[stage]);
      for (size_t i = 0; i < stages.size(); ++i) stages[i].board->SetActive(i == stage);
    }
    rules_ = {rows, starts, targets, openEdges, sharedTargets, reach};
    for (size_t i = 0; i < marks.size() && i < targets.size(); ++i) marks[i]->position = PlaceOf(targets[i]);
    Place(starts);
  }
  bool IsLastStage() const { return stages.empty() || stage_ + 1 == stages.size(); }
  bool IsSolved() const override { return IsLastStage() && rules_.IsSolved(); }
  void ShowSolution() override {
    if (!stages.empty()) BeginStage(stages.size() - 1);
    Place(targets);
  }

  void Place(const std::vector<int>& cells) {
    for (size_t i = 0; i < pieces.size(); ++i) pieces[i]->position = PlaceOf(cells[i]);
  }

  Vec2 PlaceOf(int cell) const {
    const int width = static_cast<int>(rows[0].size());
    return Vec2(cell % width - (width - 1) / 2.0f, (rows.size() - 1) / 2.0f - cell / width) * pitch;
  }

  void Swipe(size_t piece, Vec2 swipe) {
    if (!CanPlay()) return;
    // Where moves are counted, a mere touch costs one too.
    if (swipe.Length() < swipeThreshold) return freeMisses ? void() : CountMove();
    Slide(piece, WayOfSwipe(swipe), freeMisses);
  }

  void Slide(size_t piece, Way way, bool quietIfStuck) {
    const SlideRules::Slide slide = rules_.Move(piece, way);
    if (quietIfStuck && slide.cells == 0 && !slide.fellOff) return;
    Play("slide");
    Vec2 end = PlaceOf(rules_.pieces[piece]);
    if (slide.fellOff) {
      const auto [column, row] = StepOf(way);
      end += Vec2(column, -row) * pitch;
    }
    MovePiece(*pieces[piece], end, (slide.cells + slide.fellOff) / moveSpeed, [this, slide] {
      Play(slide.fellOff ? "wrong" : "latch");
      if (slide.fellOff) return Busy(resetDelay, [this] { ResetLevel(); });
      if (!IsLastStage() && rules_.IsSolved()) {
        Play("success");
        return Busy(stageDelay, [this] { BeginStage(stage_ + 1); });
      }
      EndMove();
    });
  }

  SlideRules rules_;
  size_t stage_ = 0;
};

TOLV_COMPONENT(SlidingPieces);

}  // namespace

SlideRules::Slide SlideRules::Move(size_t piece, Way way) {
  const auto [columnStep, rowStep] = StepOf(way);
  Slide slide;
  for (int& cell = pieces.at(piece);; ++slide.cells) {
    if (rows[cell / Width()][cell % Width()] == kFences[static_cast<int>(way)]) return slide;
    if (sharedTargets && IsSolved()) return slide;
    if (reach > 0 && slide.cells == reach) return slide;
    const int column = cell % Width() + columnStep;
    const int row = cell / Width() + rowStep;
    if (column < 0 || column >= Width() || row < 0 || row >= std::ssize(rows)) return {slide.cells, openEdges};
    const int next = row * Width() + column;
    if (rows[row][column] == kWall || std::ranges::count(pieces, next) > 0) return slide;
    cell = next;
  }
}

bool SlideRules::IsSolved() const {
  return sharedTargets ? std::ranges::is_permutation(pieces, targets) : pieces == targets;
}

}  // namespace tolv::puzzles
