#include "puzzles/turning_maze.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "puzzles/puzzle.h"

namespace tolv::puzzles {

void TurningMazeRules::Turn(int turn) { quarters = ((quarters + turn) % 4 + 4) % 4; }

char TurningMazeRules::At(int cell) const {
  const int width = Width();
  if (width == 0 || cell < 0 || cell >= width * static_cast<int>(rows.size())) return kWall;
  return rows[cell / width][cell % width];
}

bool TurningMazeRules::Drop() {
  // The screen's down, in the maze's rows and columns, for each quarter turn anticlockwise.
  static constexpr std::array<std::array<int, 2>, 4> kDown = {{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}};
  const int width = Width();
  if (width == 0) return false;
  const int height = static_cast<int>(rows.size());
  int row = ball / width;
  int column = ball % width;
  int rest = -1;
  while (true) {
    row += kDown[quarters][0];
    column += kDown[quarters][1];
    if (row < 0 || row >= height || column < 0 || column >= width) break;
    const char cell = rows[row][column];
    if (cell == kWall) break;
    if (cell == kPlace || cell == kGoal) rest = row * width + column;
    if (cell == kPeg) rest = -1;
  }
  if (rest < 0) return false;
  ball = rest;
  return true;
}

bool TurningMazeRules::IsSound() const {
  const int width = Width();
  if (width == 0) return false;
  const bool even = std::ranges::all_of(rows, [width](const std::string& row) {
    return static_cast<int>(row.size()) == width && row.find_first_not_of("#.Eo ") == std::string::npos;
  });
  return even && (At(ball) == kPlace || At(ball) == kGoal);
}

namespace {

using MazeState = std::pair<int, int>;  // The ball's cell and the maze's quarters.

// Every state reachable from `from` by quarter turns, each with the turns that reach it first.
std::map<MazeState, std::vector<int>> Reachable(const TurningMazeRules& from) {
  std::map<MazeState, std::vector<int>> reached{{{from.ball, from.quarters}, {}}};
  std::vector<MazeState> queue{{from.ball, from.quarters}};
  for (std::size_t next = 0; next < queue.size(); ++next) {
    for (const int turn : {1, -1}) {
      TurningMazeRules rules = from;
      rules.ball = queue[next].first;
      rules.quarters = queue[next].second;
      rules.Turn(turn);
      rules.Drop();
      const MazeState state{rules.ball, rules.quarters};
      if (reached.contains(state)) continue;
      std::vector<int> turns = reached.at(queue[next]);
      turns.push_back(turn);
      reached.emplace(state, std::move(turns));
      queue.push_back(state);
    }
  }
  return reached;
}

}  // namespace

std::vector<int> TurningMazeRules::Solution() const {
  std::vector<int> best;
  for (const auto& [state, turns] : Reachable(*this)) {
    if (At(state.first) == kGoal && !turns.empty() && (best.empty() || turns.size() < best.size())) best = turns;
  }
  return best;
}

bool TurningMazeRules::NeverTraps() const {
  return std::ranges::all_of(Reachable(*this), [this](const auto& entry) {
    TurningMazeRules rules = *this;
    rules.ball = entry.first.first;
    rules.quarters = entry.first.second;
    return rules.IsSolved() || !rules.Solution().empty();
  });
}

namespace {

// Lays out a TurningMazeRules board on `wheel`: a `wall`, `place`, `goal` or `peg` for each cell, and the `ball`, a
// child of the wheel that turns with it. Rotate(angle), from a button, turns the wheel by `angle` degrees (a multiple
// of 90; anticlockwise if positive), then lets the ball fall; the button stays as it is, so its arrow keeps saying
// which way it turns. A board on which some run of turns leaves the ball where the goal is out of reach
// is refused.
class TurningMaze : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(rows, start, wheel, ball, wall, place, goal, peg, pitch, turnSpeed, fallSpeed, turnSound, fallSound);
    TOLV_OPERATIONS(Rotate);
  }

  std::vector<std::string> rows;
  int start = 0;
  Ref<Object> wheel;
  Ref<Object> ball;
  Blueprint wall, place, goal, peg;
  float pitch = 90;
  float turnSpeed = 100;  // Degrees a second.
  float fallSpeed = 600;  // Units a second.
  SoundName turnSound = "wheel_tick";
  SoundName fallSound = "slide";

  void Rotate(int angle) {
    if (!CanPlay()) return WhenStill([this, angle] { Rotate(angle); });
    if (!CanPlay() || angle == 0 || angle % 90 != 0) return;
    Play(turnSound);
    const float seconds = std::abs(angle) / turnSpeed;
    rules_.Turn(angle / 90);
    ++turning_;
    tween::RotateBy(this, wheel.Get(), static_cast<float>(angle), seconds).SetEase(Ease::kLinear);
    Busy(seconds, [this] {
      --turning_;
      wheel->angle = 90.0f * rules_.quarters;
      Fall();
    });
  }

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    if (!wheel || !ball || ball->Parent() != wheel.Get() || !TurningMazeRules{rows, start}.IsSound()) {
      return problems.Add(Self().where,
                          "needs a wheel, a ball that is its child, even rows of '#', '.', 'E', 'o' and ' ', and a "
                          "start on a resting place");
    }
    if (!TurningMazeRules{rows, start}.NeverTraps()) {
      return problems.Add(Self().where, "has turns that leave the ball where no further turns bring it to the goal");
    }
    const TurningMazeRules board{rows, start};
    for (int cell = 0; cell < board.Width() * static_cast<int>(rows.size()); ++cell) {
      Blueprint* made = nullptr;
      switch (board.At(cell)) {
        case TurningMazeRules::kWall: made = &wall; break;
        case TurningMazeRules::kPlace: made = &place; break;
        case TurningMazeRules::kGoal: made = &goal; break;
        case TurningMazeRules::kPeg: made = &peg; break;
        default: break;
      }
      if (made && !made->IsEmpty()) made->Make(*wheel).position = PlaceOf(cell);
    }
    // Drawn over the cells.
    ball->BringToFront();
  }

  void ResetBoard() override {
    rules_ = {rows, start};
    turning_ = 0;
    wheel->angle = 0;
    ball->position = PlaceOf(start);
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    const auto goal = std::ranges::find_if(
        rows, [](const std::string& row) { return row.find(TurningMazeRules::kGoal) != std::string::npos; });
    if (goal == rows.end()) return;
    const int row = static_cast<int>(goal - rows.begin());
    ball->position = PlaceOf(row * rules_.Width() + static_cast<int>(goal->find(TurningMazeRules::kGoal)));
  }

  Vec2 PlaceOf(int cell) const {
    const int width = static_cast<int>(rows[0].size());
    return Vec2(cell % width - (width - 1) / 2.0f, (rows.size() - 1) / 2.0f - cell / width) * pitch;
  }

  void Fall() {
    const int from = rules_.ball;
    if (!rules_.Drop()) return EndMove();
    Play(fallSound);
    const float seconds = (PlaceOf(rules_.ball) - PlaceOf(from)).Length() / fallSpeed;
    MovePiece(*ball, PlaceOf(rules_.ball), seconds, [this] { EndMove(); });
  }

  TurningMazeRules rules_;
  int turning_ = 0;
};

TOLV_COMPONENT(TurningMaze);

}  // namespace
}  // namespace tolv::puzzles
