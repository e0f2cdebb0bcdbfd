#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/render/image.h"
#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// A board of coloured boxes, 9 rows of 7 from the top left. A box swapped with its neighbour stays there only if that
// makes a run of three or more of a kind in a row or column; runs vanish, the boxes above fall, and once nothing more
// matches the empty cells are filled. A board is dealt, and filled, without runs of its own, and always with a move.
// The component MatchThree plays it.
struct MatchRules {
  static constexpr int kRows = 9;
  static constexpr int kColumns = 7;
  static constexpr int kEmpty = 0;
  // A fresh board is dealt so many times at most to find one with a move.
  static constexpr int kDeals = 50;

  struct Fall {
    int from;
    int to;
  };

  // Kind numbers, above 0.
  std::vector<int> kinds;
  std::vector<int> cells = std::vector<int>(kRows * kColumns, kEmpty);

  static int Cell(int row, int column) { return row * kColumns + column; }
  static bool OnBoard(int row, int column) { return row >= 0 && row < kRows && column >= 0 && column < kColumns; }
  int At(int row, int column) const { return OnBoard(row, column) ? cells[Cell(row, column)] : kEmpty; }

  // Fills every empty cell, row by row, with a kind that makes no run with the two before it; `pick` chooses among n.
  // The cells it filled.
  std::vector<int> Fill(const std::function<int(int)>& pick);
  // Clears the board and fills it until it has a move, each try from empty.
  void Deal(const std::function<int(int)>& pick);
  bool HasRunAt(int cell) const;
  bool HasMove() const;
  // The cell that a swipe from `cell` reaches, or -1 at the edge. Ways: 0 left, 1 right, 2 up, 3 down.
  static int Neighbour(int cell, int way);
  void Swap(int cell, int other) { std::swap(cells[cell], cells[other]); }
  // Every box that stands in a run of three or more, anywhere on the board.
  std::vector<int> Runs() const;
  // Empties those cells; the kinds that went.
  std::vector<int> Clear(const std::vector<int>& matched);
  // Boxes drop into the empty cells below them.
  std::vector<Fall> Drop();
  // A swap that makes a run, or none: {-1, -1}.
  std::pair<int, int> FindMove(const std::function<int(const MatchRules&)>& worth = {}) const;
};

struct BoxKindPicture {
  int kind = 0;
  PictureName picture;
  TOLV_RECORD(kind, picture)
};

// A bar that the boxes of one kind fill as they vanish; `fill` is an image whose fill amount shows it.
struct KindBar {
  int kind = 0;
  int target = 10;
  Ref<Object> fill;
  TOLV_RECORD(kind, target, fill)
};

// Plays MatchRules. It makes a box of `box` for each cell under the child `cells`; a swipe on one swaps it with its
// neighbour. Solved when every bar is full.
class MatchThree : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(box, kinds, bars, pitch, swapSeconds, fallSeconds, swipeThreshold, resetsWhenShown);
  }

  const MatchRules& Rules() const { return rules_; }
  const std::vector<int>& Counts() const { return counts_; }
  Object& BoxAt(int cell) const { return *boxes_.at(cell); }

  Blueprint box;
  std::vector<BoxKindPicture> kinds;
  std::vector<KindBar> bars;
  float pitch = 96;
  float swapSeconds = 0.2f;
  // A cell.
  float fallSeconds = 0.08f;
  float swipeThreshold = 30;
  bool resetsWhenShown = true;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    if (kinds.size() < 3 || box.IsEmpty())
      return problems.Add(Self().where, "a match board needs a box and three kinds");
    for (const KindBar& bar : bars) {
      if (!bar.fill || !bar.fill->Get<Image>() || bar.target < 1) {
        return problems.Add(Self().where, "a bar needs a target and an image to fill");
      }
    }
    rules_.kinds.clear();
    for (const BoxKindPicture& kind : kinds) rules_.kinds.push_back(kind.kind);
    Object& parent = Self().At("cells");
    for (int cell = 0; cell < MatchRules::kRows * MatchRules::kColumns; ++cell) {
      Object& made = box.Make(parent);
      made.position = PlaceOf(cell);
      boxes_.push_back(&made);
      if (PointerEvents* events = made.Get<PointerEvents>()) {
        events->onUp.Add(this, [this, cell](const PointerEvent& event) {
          if (!event.cancelled) Swipe(cell, event.position - event.pressPosition);
        });
      }
    }
  }
  void OnEnable() override {
    if (resetsWhenShown) ResetLevel();
  }

  void ResetBoard() override {
    counts_.assign(bars.size(), 0);
    rules_.Deal(Pick());
    ShowAll();
    ShowBars();
  }
  bool IsSolved() const override {
    for (size_t i = 0; i < bars.size(); ++i) {
      if (counts_[i] < bars[i].target) return false;
    }
    return true;
  }
  void ShowSolution() override {
    for (size_t i = 0; i < bars.size(); ++i) counts_[i] = bars[i].target;
    ShowBars();
  }

  static std::function<int(int)> Pick() {
    return [](int count) { return Random::Get().Range(0, count); };
  }

  Vec2 PlaceOf(int cell) const {
    const int row = cell / MatchRules::kColumns;
    const int column = cell % MatchRules::kColumns;
    return Vec2(column - (MatchRules::kColumns - 1) / 2.0f, (MatchRules::kRows - 1) / 2.0f - row) * pitch;
  }

  void Show(int cell) {
    Object& shown = *boxes_[cell];
    const int kind = rules_.cells[cell];
    shown.SetActive(kind != MatchRules::kEmpty);
    shown.position = PlaceOf(cell);
    shown.scale = Vec2(1, 1);
    for (const BoxKindPicture& each : kinds) {
      if (each.kind == kind) shown.Get<Image>()->SetPicture(each.picture);
    }
  }
  void ShowAll() {
    for (int cell = 0; cell < std::ssize(boxes_); ++cell) Show(cell);
  }
  void ShowBars() {
    for (size_t i = 0; i < bars.size(); ++i) {
      const float share = std::min(1.0f, static_cast<float>(counts_[i]) / static_cast<float>(bars[i].target));
      Image& image = *bars[i].fill->Get<Image>();
      tween::To(this, this, image.fillAmount, share, 0.6f);
    }
  }

  // Dominant axis; a tie goes up or down.
  static int WayOf(Vec2 swipe) {
    if (std::abs(swipe.x) > std::abs(swipe.y)) return swipe.x > 0 ? 1 : 0;
    return swipe.y > 0 ? 2 : 3;
  }

  void Swipe(int cell, Vec2 swipe) {
    if (swipe.Length() < swipeThreshold) return;
    // A swipe made while boxes still slide or fall is made once they stand, on what lies in its cell then.
    if (!CanPlay()) return WhenStill([this, cell, swipe] { Swipe(cell, swipe); });
    const int other = MatchRules::Neighbour(cell, WayOf(swipe));
    if (other < 0) return;
    Exchange(cell, other);
    Play("slide");
    Busy(swapSeconds + 0.05f, [this, cell, other] {
      if (!rules_.Runs().empty()) return Vanish();
      // No run: both go back.
      Play("wrong");
      Exchange(cell, other);
      Busy(swapSeconds + 0.05f);
    });
  }

  // The two boxes swap places on the board, and are seen to slide there.
  void Exchange(int cell, int other) {
    rules_.Swap(cell, other);
    for (const auto& [to, from] : {std::pair(cell, other), std::pair(other, cell)}) {
      Show(to);
      boxes_[to]->position = PlaceOf(from);
      boxes_[to]->BringToFront();
      MovePiece(*boxes_[to], PlaceOf(to), swapSeconds);
    }
  }

  void Vanish() {
    const std::vector<int> matched = rules_.Runs();
    std::map<int, int> gone;
    for (const int kind : rules_.Clear(matched)) ++gone[kind];
    for (const int cell : matched) tween::Scale(this, boxes_[cell], 0.1f, 0.2f);
    Play("glass_break");
    bool fed = false;
    for (size_t i = 0; i < bars.size(); ++i) {
      if (const auto found = gone.find(bars[i].kind); found != gone.end()) {
        counts_[i] = std::min(bars[i].target, counts_[i] + found->second);
        fed = true;
      }
    }
    if (fed) {
      Play("star");
      ShowBars();
    }
    Busy(0.25f, [this] { Fall(); });
  }

  void Fall() {
    const std::vector<MatchRules::Fall> falls = rules_.Drop();
    float longest = 0;
    for (int cell = 0; cell < std::ssize(boxes_); ++cell) Show(cell);
    for (const MatchRules::Fall& fall : falls) {
      const float seconds = fallSeconds * static_cast<float>((fall.to - fall.from) / MatchRules::kColumns);
      boxes_[fall.to]->position = PlaceOf(fall.from);
      MovePiece(*boxes_[fall.to], PlaceOf(fall.to), seconds);
      longest = std::max(longest, seconds);
    }
    Busy(longest + 0.05f, [this] {
      if (!rules_.Runs().empty()) return Vanish();
      for (const int cell : rules_.Fill(Pick())) {
        Show(cell);
        boxes_[cell]->scale = Vec2(0.2f, 0.2f);
        tween::Scale(this, boxes_[cell], 1, 0.3f);
      }
      // A board without a move is dealt again, so that play can go on.
      if (!rules_.HasMove()) {
        rules_.Deal(Pick());
        ShowAll();
      }
      Busy(0.3f, [this] { EndMove(); });
    });
  }

  MatchRules rules_;
  std::vector<int> counts_;
  std::vector<Ref<Object>> boxes_;
};

}  // namespace tolv::puzzles
