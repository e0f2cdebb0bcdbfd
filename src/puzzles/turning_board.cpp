#include "puzzles/turning_board.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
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
// arrow is shown only where a point lies beside the file. `disc`, if given, turns with the board.
class TurningBoard : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(rows, pitch, points, file, arrows, disc, stepSeconds, turnSeconds, resetsWhenShown);
    TOLV_OPERATIONS(Step, Turn);
  }

  void Step(int way) {
    if (!CanPlay() || way < 0 || way > 3) return;
    if (!rules_.Step(static_cast<Way>(way))) return Play("wrong");
    Play("slide");
    ShowArrows(false);
    MovePiece(*file, PlaceOf(rules_.at), stepSeconds, [this] { Arrive(); });
  }

  void Turn(bool clockwise) {
    if (!CanPlay()) return;
    const Vec2 from = file->position;
    if (!rules_.Turn(clockwise)) return Play("wrong");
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
        std::ranges::any_of(points, [](const Ref<Object>& point) { return !point; })) {
      return problems.Add(Self().where,
                          "a turning board needs square rows with one start and a key, an object for each point, a "
                          "file and four arrows");
    }
    int point = 0;
    for (int cell = 0; cell < rules.Size() * rules.Size(); ++cell) {
      if (rules.IsPoint(cell)) points[point++]->position = PlaceOf(cell);
    }
  }
  void OnEnable() override {
    if (resetsWhenShown) ResetLevel();
  }

  void ResetBoard() override {
    rules_ = TurningBoardRules::FromRows(rows);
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
    for (int way = 0; way < 4; ++way) {
      if (arrows[way]) arrows[way]->SetActive(shown && rules_.Beside(static_cast<Way>(way)) >= 0);
    }
  }

  TurningBoardRules rules_;
};

TOLV_COMPONENT(TurningBoard);

}  // namespace
}  // namespace tolv::puzzles
