#include "puzzles/turning_board.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "level/interaction/frames/frame.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

TurningBoardRules TurningBoardRules::FromRows(std::vector<std::string> rows) {
  TurningBoardRules rules{.rows = std::move(rows)};
  for (int cell = 0; cell < rules.Size() * rules.Size(); ++cell) {
    if (rules.IsSound() && rules.At(cell) == 'S') rules.at = cell;
  }
  return rules;
}

char TurningBoardRules::At(int cell) const {
  const int size = Size();
  if (cell < 0 || cell >= size * size) return ' ';
  const std::string& row = rows[cell / size];
  return cell % size < std::ssize(row) ? row[cell % size] : ' ';
}

int TurningBoardRules::Beside(Way way) const {
  const int size = Size();
  const int row = at / size;
  const int column = at % size;
  int next = -1;
  switch (way) {
    case Way::kUp: next = row > 0 ? at - size : -1; break;
    case Way::kDown: next = row + 1 < size ? at + size : -1; break;
    case Way::kLeft: next = column > 0 ? at - 1 : -1; break;
    case Way::kRight: next = column + 1 < size ? at + 1 : -1; break;
  }
  return IsPoint(next) ? next : -1;
}

bool TurningBoardRules::CanStep(Way way) const {
  const int next = Beside(way);
  return next >= 0 && At(next) != 'L';
}

bool TurningBoardRules::Step(Way way) {
  if (!CanStep(way)) return false;
  at = Beside(way);
  return true;
}

int TurningBoardRules::TurnedTo(bool clockwise) const {
  const int size = Size();
  const int row = at / size;
  const int column = at % size;
  const int next = clockwise ? column * size + (size - 1 - row) : (size - 1 - column) * size + row;
  return IsPoint(next) ? next : -1;
}

bool TurningBoardRules::Turn(bool clockwise) {
  const int next = TurnedTo(clockwise);
  if (next < 0) return false;
  at = next;
  return true;
}

bool TurningBoardRules::IsSound() const {
  const int size = Size();
  if (size == 0 || std::ranges::any_of(rows, [size](const std::string& row) { return std::ssize(row) != size; }))
    return false;
  int starts = 0;
  int keys = 0;
  for (const std::string& row : rows) {
    starts += static_cast<int>(std::ranges::count(row, 'S'));
    keys += static_cast<int>(std::ranges::count(row, 'K'));
  }
  return starts == 1 && keys >= 1;
}

namespace {

using Way = TurningBoardRules::Way;

// The points are laid out `pitch` apart round the board's middle, in `points`, one object for each point of the
// rows in their order; `file` stands on one and shows its child `locked` while it is locked. The scene wires the
// arrows to Step(0..3) (up, down, left, right) and the turn buttons to Turn(true) (clockwise) and Turn(false); an
// arrow is shown only where a point lies beside the file, and faint where that point is locked. The turn buttons in
// `turns` (clockwise, then anticlockwise) are faint where a turn would carry the file over no point. A refused move
// shakes the file, and the lock it ran into. While the frame holds its input after a reset the arrows are away and
// the turn buttons faint, so that nothing looks ready to take a tap. `disc`, if given, turns with the board.
class TurningBoard : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(rows, pitch, points, file, arrows, turns, disc, stepSeconds, turnSeconds, resetsWhenShown);
    TOLV_OPERATIONS(Step, Turn);
  }

  void Step(int way) {
    if (!CanPlay()) return WhenStill([this, way] { Step(way); });
    if (!CanPlay() || way < 0 || way > 3) return;
    const int beside = rules_.Beside(static_cast<Way>(way));
    if (!rules_.Step(static_cast<Way>(way))) return Refuse(beside >= 0 ? PointAt(beside) : nullptr);
    StillFile();
    Play("slide");
    ShowArrows(false);
    MovePiece(*file, PlaceOf(rules_.at), stepSeconds, [this] { Arrive(); });
  }

  void Turn(bool clockwise) {
    if (!CanPlay()) return WhenStill([this, clockwise] { Turn(clockwise); });
    if (!CanPlay()) return;
    if (rules_.TurnedTo(clockwise) < 0) return Refuse(nullptr);
    StillFile();
    const Vec2 from = file->position;
    rules_.Turn(clockwise);
    Play("wheel_tick");
    ShowArrows(false);
    const float sign = clockwise ? -1.0f : 1.0f;
    if (disc) tween::RotateBy(this, &*disc, sign * 90, turnSeconds).SetEase(Ease::kInOutQuad);
    // The file rides round the middle with the board.
    tween::Run(this, turnSeconds, [this, from, sign](float done) {
      const float radians = sign * done * 3.14159265f / 2;
      file->position = Vec2(from.x * std::cos(radians) - from.y * std::sin(radians),
                            from.x * std::sin(radians) + from.y * std::cos(radians));
    });
    Busy(turnSeconds, [this] {
      file->position = PlaceOf(rules_.at);
      Arrive();
    });
  }

  std::vector<std::string> rows;
  float pitch = 150;
  std::vector<Ref<Object>> points;
  Ref<Object> file;
  // Up, down, left and right.
  std::vector<Ref<Object>> arrows;
  // Optional: clockwise, then anticlockwise.
  std::vector<Ref<Object>> turns;
  Ref<Object> disc;
  float stepSeconds = 0.25f;
  float turnSeconds = 0.5f;
  bool resetsWhenShown = false;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const TurningBoardRules rules = TurningBoardRules::FromRows(rows);
    int count = 0;
    for (int cell = 0; cell < rules.Size() * rules.Size(); ++cell) count += rules.IsPoint(cell);
    if (!rules.IsSound() || !file || arrows.size() != 4 || std::ssize(points) != count ||
        std::ranges::any_of(points, [](const Ref<Object>& point) { return !point; }) ||
        (!turns.empty() && turns.size() != 2)) {
      return problems.Add(Self().where,
                          "a turning board needs square rows with one start and a key, an object for each point, a "
                          "file, four arrows and, if any, two turn buttons");
    }
    PlacePoints();
  }
  void OnEnable() override {
    if (resetsWhenShown) ResetLevel();
  }
  void OnUpdate() override {
    const bool held = frame->FullBlockCanvas && frame->FullBlockCanvas->IsActive();
    if (held != held_) {
      held_ = held;
      DrawWays();
    }
  }

  void ResetBoard() override {
    rules_ = TurningBoardRules::FromRows(rows);
    // A lock may have been cut short in its shake.
    PlacePoints();
    if (disc) disc->angle = 0;
    file->position = PlaceOf(rules_.at);
    Arrive();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    for (int cell = 0; cell < rules_.Size() * rules_.Size(); ++cell) {
      if (rules_.At(cell) == 'K') rules_.at = cell;
    }
    file->position = PlaceOf(rules_.at);
    ShowState();
    ShowArrows(false);
  }

  void PlacePoints() {
    const TurningBoardRules rules = TurningBoardRules::FromRows(rows);
    int point = 0;
    for (int cell = 0; cell < rules.Size() * rules.Size(); ++cell) {
      if (rules.IsPoint(cell)) points[point++]->position = PlaceOf(cell);
    }
  }

  Vec2 PlaceOf(int cell) const {
    const int size = static_cast<int>(rows.size());
    return Vec2(cell % size - (size - 1) / 2.0f, (size - 1) / 2.0f - cell / size) * pitch;
  }

  void Arrive() {
    ShowState();
    if (IsSolved()) {
      ShowArrows(false);
      WinCheck();
      return;
    }
    ShowArrows(true);
    EndMove();
  }

  void ShowState() {
    if (Object* locked = file->Find("locked")) locked->SetActive(!rules_.IsSolved());
    if (Object* open = file->Find("open")) open->SetActive(rules_.IsSolved());
  }

  void ShowArrows(bool shown) {
    arrowsShown_ = shown;
    DrawWays();
  }

  void DrawWays() {
    const bool ready = arrowsShown_ && !held_;
    for (int way = 0; way < 4; ++way) {
      if (!arrows[way]) continue;
      arrows[way]->SetActive(ready && rules_.Beside(static_cast<Way>(way)) >= 0);
      arrows[way]->alpha = rules_.CanStep(static_cast<Way>(way)) ? 1 : kFaint;
    }
    for (int turn = 0; turn < std::ssize(turns); ++turn) {
      if (turns[turn]) turns[turn]->alpha = ready && rules_.TurnedTo(turn == 0) >= 0 ? 1 : kFaint;
    }
  }

  Object* PointAt(int cell) {
    int point = 0;
    for (int before = 0; before < cell; ++before) point += rules_.IsPoint(before);
    return point < std::ssize(points) ? points[point].Get() : nullptr;
  }

  // Ends a shake that is still going, so that the next one or a move starts from where the file stands.
  void StillFile() {
    tween::Finish(file.Get());
    file->position = PlaceOf(rules_.at);
  }

  void Refuse(Object* lock) {
    Play("wrong");
    StillFile();
    tween::Shake(this, file.Get(), kShake, kShakeSeconds).Then([this] { file->position = PlaceOf(rules_.at); });
    if (!lock) return;
    tween::Finish(lock);
    const Vec2 rest = lock->position;
    tween::Shake(this, lock, kShake, kShakeSeconds).Then([lock, rest] { lock->position = rest; });
  }

  static constexpr float kFaint = 0.35f;
  static constexpr Vec2 kShake{12, 0};
  static constexpr float kShakeSeconds = 0.35f;

  TurningBoardRules rules_;
  bool arrowsShown_ = false;
  bool held_ = false;
};

TOLV_COMPONENT(TurningBoard);

}  // namespace
}  // namespace tolv::puzzles
