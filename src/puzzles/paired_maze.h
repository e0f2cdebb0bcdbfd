#pragma once

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/pointer_events.h"
#include "puzzles/grid.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// A maze of places on a grid with figures that move in pairs: the figure that is led steps one place and its partner
// takes the same step if it can. A figure on its goal stays there, also when its partner moves. A key opens its lock
// when a figure steps onto it; guards walk a beat to and fro and, meeting a figure, send the whole maze back to the
// start. Solved when every figure stands on its goal. Cells are numbered row by row from the top left. The component
// PairedMaze plays it.
class PairedMazeRules {
 public:
  using Way = puzzles::Way;
  static constexpr char kWall = '#';

  struct Figure {
    int start = 0;
    int goal = 0;
    // The figure that copies its steps, or -1.
    int partner = -1;
  };
  struct Key {
    int cell = 0;
    // The place it opens; locked until then.
    int lock = 0;
  };
  struct Guard {
    int from = 0;
    int to = 0;
    // For each step, and again as it waits at either end.
    float stepSeconds = 1;
    float waitSeconds = 1;
  };

  PairedMazeRules() = default;
  PairedMazeRules(std::vector<std::string> rows, std::vector<Figure> figures, std::vector<Key> keys = {},
                  std::vector<Guard> guards = {});

  // Where a figure may try to go: the neighbouring places, locked or not.
  bool HasWay(size_t figure, Way way) const;
  // Leads a figure a step; false if it has arrived, or the place is missing or locked. Its partner follows where it
  // can. Keys under the figures open at once.
  bool Move(size_t figure, Way way);
  // Lets the guards walk; true if one of them now meets a figure.
  bool Advance(float seconds);
  bool Caught() const;
  void Restart();

  bool IsSolved() const;
  bool HasArrived(size_t figure) const { return figures_.at(figure).at == figures_.at(figure).goal; }
  int CellOf(size_t figure) const { return figures_.at(figure).at; }
  int GuardCell(size_t guard) const { return guards_.at(guard).at; }
  // The place the guard steps into next: on along his beat, or back from its end once his wait there is over.
  int GuardNext(size_t guard) const;
  // How far the guard is through his step or his wait, from 0 to 1: at 1 he steps.
  float GuardReadiness(size_t guard) const;
  bool IsLocked(int cell) const;
  bool IsKeyTaken(size_t key) const { return keys_.at(key).taken; }
  bool IsPlace(int cell) const;
  int Neighbour(int cell, Way way) const;
  int Width() const { return width_; }
  int Height() const { return static_cast<int>(rows_.size()); }
  size_t Figures() const { return figures_.size(); }
  size_t Keys() const { return keys_.size(); }
  size_t Guards() const { return guards_.size(); }

 private:
  struct FigureState : Figure {
    int at = 0;
  };
  struct KeyState : Key {
    bool taken = false;
  };
  struct GuardState : Guard {
    int at = 0;
    int heading = 0;
    float clock = 0;
  };
  bool Step(FigureState& figure, Way way);
  void TakeKeys();
  int NextFrom(int at, int heading) const;
  void WalkOn(GuardState& guard);

  std::vector<std::string> rows_;
  int width_ = 0;
  std::vector<FigureState> figures_;
  std::vector<KeyState> keys_;
  std::vector<GuardState> guards_;
};

// Lays out a PairedMazeRules board: `figures` (with PointerEvents) stand on their places, `keys` on theirs, `locks`
// over the places that keys open, and `guards` walk their beats. A tap on a figure leads it, and shows the four
// `arrows` (buttons, in the order left, right, up, down) round it where it has a way that is not locked; a tap on one
// moves it. The arrows stand round the place it is stepping to, and taps on them during a step are played after it,
// each in its turn.
class PairedMaze : public Puzzle {
  using Way = PairedMazeRules::Way;
  static constexpr Way kWays[] = {Way::kLeft, Way::kRight, Way::kUp, Way::kDown};
  static constexpr float kStepSeconds = 0.1f;

 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(rows, figures, starts, goals, partners, goalMarks, keys, keyCells, locks, lockCells, guards, beats);
    TOLV_FIELDS(guardSeconds, waitSeconds, guardMarks, arrows, arrowDistance, pitch, floor, wall, caughtSound,
                caughtMark, caughtLine, caughtSeconds, howLine);
    TOLV_OPERATIONS(Left, Right, Up, Down);
  }

  void Left() { Lead(Way::kLeft); }
  void Right() { Lead(Way::kRight); }
  void Up() { Lead(Way::kUp); }
  void Down() { Lead(Way::kDown); }

  const PairedMazeRules& Rules() const { return rules_; }
  int Selected() const { return selected_; }

  std::vector<std::string> rows;
  std::vector<Ref<Object>> figures;
  std::vector<int> starts;
  std::vector<int> goals;
  // Each figure's partner, or -1.
  std::vector<int> partners;
  std::vector<Ref<Object>> goalMarks;
  std::vector<Ref<Object>> keys;
  std::vector<int> keyCells;
  // Shown while its place is locked, one for each key.
  std::vector<Ref<Object>> locks;
  std::vector<int> lockCells;
  std::vector<Ref<Object>> guards;
  // Each guard's two ends.
  std::vector<std::vector<int>> beats;
  float guardSeconds = 0.8f;
  float waitSeconds = 1;
  // Optional, one for each guard: stands on the place he steps into next, turned the way he goes (drawn pointing
  // right), and grows from faint to full as his step or his wait at an end runs out, so that a pause reads as one.
  std::vector<Ref<Object>> guardMarks;
  std::vector<Ref<Object>> arrows;
  float arrowDistance = 90;
  float pitch = 120;
  Blueprint floor, wall;
  SoundName caughtSound = "alarm";
  // Both optional. After a catch, while the maze is already back at its start and playable: the mark stands on the
  // place where the figure was caught, and the line is shown where it is.
  Ref<Object> caughtMark;
  Ref<Object> caughtLine;
  float caughtSeconds = 2;
  // Optional: shown as long as the line of a catch when a floor cell that can take taps (its blueprint has
  // PointerEvents) is tapped, to say how figures are led.
  Ref<Object> howLine;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const bool even = !rows.empty() && std::ranges::all_of(rows, [this](const std::string& row) {
      return row.size() == rows[0].size();
    });
    const auto present = [](const std::vector<Ref<Object>>& list) {
      return std::ranges::all_of(list, [](const Ref<Object>& object) { return static_cast<bool>(object); });
    };
    if (!even || figures.empty() || starts.size() != figures.size() || goals.size() != figures.size() ||
        partners.size() != figures.size() || keyCells.size() != keys.size() || lockCells.size() != keys.size() ||
        locks.size() != keys.size() || beats.size() != guards.size() || arrows.size() != 4 || !present(figures) ||
        !present(keys) || !present(guards) || !present(arrows) ||
        std::ranges::any_of(beats, [](const std::vector<int>& beat) { return beat.size() != 2; })) {
      return problems.Add(Self().where,
                          "needs even rows; for each figure a start, goal and partner; for each key its cell, lock and "
                          "lock's cell; for each guard a beat of two cells; and four arrows");
    }
    std::vector<PairedMazeRules::Figure> made;
    for (size_t i = 0; i < figures.size(); ++i) made.push_back({starts[i], goals[i], partners[i]});
    std::vector<PairedMazeRules::Key> madeKeys;
    for (size_t i = 0; i < keys.size(); ++i) madeKeys.push_back({keyCells[i], lockCells[i]});
    std::vector<PairedMazeRules::Guard> madeGuards;
    for (const std::vector<int>& beat : beats) madeGuards.push_back({beat[0], beat[1], guardSeconds, waitSeconds});
    rules_ = PairedMazeRules(rows, made, madeKeys, madeGuards);
    for (int cell = 0; cell < rules_.Width() * rules_.Height(); ++cell) {
      if (Object* parent = Self().Find("cells")) {
        Object& made = (rules_.IsPlace(cell) ? floor : wall).Make(*parent);
        made.position = PlaceOf(cell);
        if (auto* events = made.Get<PointerEvents>(); events && howLine) {
          events->onUp.Add(this, [this](const PointerEvent& event) {
            if (!event.cancelled) ShowHow();
          });
        }
      }
    }
    for (size_t i = 0; i < goalMarks.size() && i < goals.size(); ++i) {
      if (goalMarks[i]) goalMarks[i]->position = PlaceOf(goals[i]);
    }
    for (size_t i = 0; i < keys.size(); ++i) {
      keys[i]->position = PlaceOf(keyCells[i]);
      if (locks[i]) locks[i]->position = PlaceOf(lockCells[i]);
    }
    for (size_t i = 0; i < figures.size(); ++i) {
      if (auto* events = figures[i]->Get<PointerEvents>()) {
        events->onUp.Add(this, [this, i](const PointerEvent& event) {
          if (!event.cancelled) Select(static_cast<int>(i));
        });
      }
    }
  }

  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override {
    rules_.Restart();
    selected_ = -1;
    queued_.clear();
    ShowCatch(false);
    Place();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }

  void OnUpdate() override {
    // The guards walk on through pauses too; only a finished maze stops them.
    if (IsGameWin()) {
      for (Ref<Object>& mark : guardMarks) {
        if (mark) mark->SetActive(false);
      }
      return;
    }
    if (rules_.Advance(Time::Delta())) return Caught();
    PlaceGuards();
    if (!queued_.empty() && CanPlay()) {
      const Way way = queued_.front();
      queued_.pop_front();
      Lead(way);
    }
  }

  Vec2 PlaceOf(int cell) const {
    const int width = rules_.Width();
    const int height = rules_.Height();
    return Vec2(cell % width - (width - 1) / 2.0f, (height - 1) / 2.0f - cell / width) * pitch;
  }

  void Place() {
    for (size_t i = 0; i < figures.size(); ++i) figures[i]->position = PlaceOf(rules_.CellOf(i));
    ShowKeys();
    PlaceGuards();
    ShowArrows();
  }

  void PlaceGuards() {
    for (size_t i = 0; i < guards.size(); ++i) {
      const Vec2 target = PlaceOf(rules_.GuardCell(i));
      Vec2& at = guards[i]->position;
      // A step is walked, not jumped; a turn of the beat is sudden enough. The walk takes a third of the step, so that
      // the guard is drawn on the cell where it catches nearly all the time, not a cell behind it.
      const Vec2 way = target - at;
      const float most = pitch / std::max(0.05f, guardSeconds / 3) * Time::Delta();
      at = way.Length() <= most || way.Length() > pitch * 1.5f ? target : at + way * (most / way.Length());
      if (i >= guardMarks.size() || !guardMarks[i]) continue;
      Object& mark = *guardMarks[i];
      const int next = rules_.GuardNext(i);
      mark.SetActive(next >= 0);
      if (next < 0) continue;
      const Vec2 step = PlaceOf(next) - PlaceOf(rules_.GuardCell(i));
      mark.position = PlaceOf(next);
      mark.angle = std::atan2(step.y, step.x) * 180 / std::numbers::pi_v<float>;
      mark.alpha = 0.3f + 0.7f * rules_.GuardReadiness(i);
    }
  }

  void ShowKeys() {
    for (size_t i = 0; i < keys.size(); ++i) {
      keys[i]->SetActive(!rules_.IsKeyTaken(i));
      if (locks[i]) locks[i]->SetActive(!rules_.IsKeyTaken(i));
    }
  }

  void ShowArrows() {
    const bool shown = selected_ >= 0 && IsRunning() && !rules_.HasArrived(selected_);
    const int cell = selected_ >= 0 ? rules_.CellOf(selected_) : -1;
    for (size_t way = 0; way < 4; ++way) {
      // A locked place would only turn the figure away.
      const bool has =
          shown && rules_.HasWay(selected_, kWays[way]) && !rules_.IsLocked(rules_.Neighbour(cell, kWays[way]));
      arrows[way]->SetActive(has);
      if (!has) continue;
      static constexpr Vec2 kOffsets[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
      arrows[way]->position = PlaceOf(cell) + kOffsets[way] * arrowDistance;
    }
  }

  void Select(int figure) {
    if (!CanPlay()) return;
    selected_ = figure;
    if (!rules_.HasArrived(figure)) Play("tap");
    ShowArrows();
  }

  void Lead(Way way) {
    // Taps during a step are kept for when it ends, and played in the order they came.
    if (IsRunning() && !CanPlay() && selected_ >= 0) {
      if (queued_.size() < kMostQueued) queued_.push_back(way);
      return;
    }
    if (!CanPlay() || selected_ < 0) return;
    std::vector<int> before;
    for (size_t i = 0; i < figures.size(); ++i) before.push_back(rules_.CellOf(i));
    if (!rules_.Move(selected_, way)) return Play("locked");
    Play("footsteps");
    if (rules_.Caught()) return Caught();
    for (size_t i = 0; i < figures.size(); ++i) {
      if (rules_.CellOf(i) != before[i]) MovePiece(*figures[i], PlaceOf(rules_.CellOf(i)), kStepSeconds);
    }
    ShowArrows();
    // The key goes, and its barrier with it, as the figure is drawn arriving on it.
    Busy(kStepSeconds, [this] {
      ShowKeys();
      if (!WinCheck()) return ShowArrows();
      queued_.clear();
      for (Ref<Object>& arrow : arrows) arrow->SetActive(false);
    });
  }

  // The maze goes back to its start at once, as it always has; the sign of the catch stays a while on top.
  void Caught() {
    Play(caughtSound);
    int place = -1;
    for (size_t guard = 0; guard < rules_.Guards() && place < 0; ++guard) {
      for (size_t figure = 0; figure < rules_.Figures(); ++figure) {
        if (rules_.CellOf(figure) == rules_.GuardCell(guard)) place = rules_.GuardCell(guard);
      }
    }
    ResetLevel();
    if (place >= 0 && caughtMark) caughtMark->position = PlaceOf(place);
    ShowCatch(true);
    catchShown_ = After(caughtSeconds, [this] { ShowCatch(false); });
  }

  // A tap on the floor, not on a figure or an arrow. While the line of a catch stands, it says what went wrong, and the
  // tip would cover it.
  void ShowHow() {
    if (!CanPlay() || (caughtLine && caughtLine->IsActive())) return;
    howLine->SetActive(true);
    howShown_.Stop();
    howShown_ = After(caughtSeconds, [this] { howLine->SetActive(false); });
  }

  void ShowCatch(bool shown) {
    if (!shown) catchShown_.Stop();
    if (shown && howLine) {
      howShown_.Stop();
      howLine->SetActive(false);
    }
    if (caughtMark) caughtMark->SetActive(shown);
    if (caughtLine) caughtLine->SetActive(shown);
  }

  PairedMazeRules rules_;
  int selected_ = -1;
  // The ways tapped during a step, led one by one once it ends.
  std::deque<Way> queued_;
  static constexpr size_t kMostQueued = 8;
  TaskHandle catchShown_;
  TaskHandle howShown_;
};

}  // namespace tolv::puzzles
