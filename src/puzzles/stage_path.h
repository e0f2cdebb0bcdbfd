#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// A figure that walks along a path of points and stops at five stations, each with a small game that lets it walk on
// once solved: reels turned to their symbols, hidden symbols uncovered in order, lights switched on (twice), and a
// knight's tour. The component StagePath plays it.
struct StagePathRules {
  // Reels that turn one symbol on at a tap.
  struct Reels {
    void Turn(size_t reel) { at.at(reel) = (at[reel] + 1) % faces; }
    // Each reel on a face of chance, but never all on their symbols: a station that is solved before its first tap
    // would never be judged.
    void Deal(engine::Random& random, size_t count);
    bool IsSolved() const { return at == wins; }
    std::vector<int> at;
    std::vector<int> wins;
    int faces = 4;
  };
  // Symbols under covers, to be uncovered in the order of their numbers; a wrong one covers them all again.
  struct HiddenOrder {
    enum class Pick { kRefused, kRight, kWrong };
    // Deals the symbols to the places anew and covers them.
    void Shuffle(engine::Random& random);
    void CoverAll();
    Pick Uncover(size_t place);
    bool IsSolved() const { return next == static_cast<int>(order.size()); }
    std::vector<int> order;  // the number of the symbol at each place
    std::vector<bool> open;
    int next = 0;
  };
  // Lights, each toggling those it is linked with (itself too, where listed).
  struct Lights {
    void Tap(size_t light);
    bool IsSolved() const;
    std::vector<std::vector<int>> links;
    std::vector<bool> on;
  };
  // A knight on a board `columns` wide: it moves only a knight's move; a square it lands on changes between visited
  // and not. Solved when every square is visited at once.
  struct Knight {
    void Start();
    bool CanMoveTo(int square) const;
    void MoveTo(int square);
    std::vector<int> Moves(int from) const;
    bool IsSolved() const;
    int columns = 4;
    int squares = 12;
    int start = 0;
    int at = 0;
    std::vector<bool> visited;
  };
};

// Lays out the path: `points` in walking order, `stops` the station at each (1 to 5, 6 the end, 0 walked past); the
// `figure` walks from point to point in `walkSeconds`. `stageViews` holds one object a station, shown while it is
// current. The stations' pieces: `reels` (each with its faces as children), `covers` over `places` (each with its
// symbols as children), `lights` and `lights2` (each with a child `glow`), and `squares` with the `knight`. Taps are
// wired to TurnReel(i), Uncover(i), Light(i), Light2(i) and Square(i).
class StagePath : public Puzzle {
 public:
  void Describe(Description& d) override;

  void TurnReel(int reel);
  void Uncover(int place);
  void Light(int light) { Switch(1, light); }
  void Light2(int light) { Switch(2, light); }
  void Square(int square);

  int Stage() const { return stage_; }
  bool IsWalking() const { return walking_; }
  const StagePathRules::Reels& ReelsNow() const { return reels_; }
  const StagePathRules::HiddenOrder& OrderNow() const { return order_; }
  const StagePathRules::Lights& LightsNow(int board) const { return board == 1 ? lights_ : lights2_; }
  const StagePathRules::Knight& KnightNow() const { return knight_; }

  Ref<Object> figure;
  std::vector<Ref<Object>> points;
  std::vector<int> stops;
  float walkSeconds = 0.6f;
  std::vector<Ref<Object>> stageViews;
  std::vector<Ref<Object>> reels;
  std::vector<int> reelWins;
  float spinSeconds = 0.4f;
  // How long a wrong symbol stays uncovered.
  float wrongSeconds = 1.6f;
  // How long the hidden symbols show as their station comes up, before they are covered (0: they start covered).
  float peekSeconds = 0;
  // How long a station shows itself solved before the order walks on (0: at once); no tap counts meanwhile.
  float solvedSeconds = 0;
  std::vector<Ref<Object>> covers;
  std::vector<Ref<Object>> places;
  std::vector<Ref<Object>> lights;
  std::vector<std::vector<int>> lightLinks;
  std::vector<Ref<Object>> lights2;
  std::vector<std::vector<int>> lightLinks2;
  std::vector<Ref<Object>> squares;
  int boardColumns = 4;
  int knightStart = 0;
  Ref<Object> knight;
  float knightSeconds = 0.3f;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override { ResetLevel(); }
  void ResetBoard() override;
  bool IsSolved() const override { return stage_ == kEnd; }
  void ShowSolution() override;

 private:
  static constexpr int kEnd = 6;
  TaskHandle hold_;

  bool Accepts(int stage) const { return stage_ == stage && !walking_ && CanPlay(); }
  void Switch(int board, int light);
  void StageSolved();
  void WalkOn();
  void Arrived();
  void ShowStage();
  void ShowPieces();

  StagePathRules::Reels reels_;
  StagePathRules::HiddenOrder order_;
  StagePathRules::Lights lights_, lights2_;
  StagePathRules::Knight knight_;
  int stage_ = 0;
  size_t point_ = 0;
  bool walking_ = false;
  bool spinning_ = false;
};

}  // namespace tolv::puzzles
