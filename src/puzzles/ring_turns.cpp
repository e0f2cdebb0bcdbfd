#include "puzzles/ring_turns.h"

#include "engine/anim/tween.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

// The scene wires ring i's control to Press(i). Each block starts on the place that `start` gives it, or else on the
// place nearest to where the scene puts it. A turn's blocks glide together; the board is judged once they have all
// arrived, so a layout passed on the way never counts.
class RingTurns : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(places, blocks, rings, wanted, kinds, start, controls, countsMoves, moveSeconds, pulse, pulseSeconds,
                sound, resetsWhenShown);
    TOLV_OPERATIONS(Press);
  }

  void Press(int ring) {
    if (!CanPlay()) return WhenStill([this, ring] { Press(ring); });
    if (!CanPlay() || ring < 0 || ring >= std::ssize(rings)) return;
    if (ring < std::ssize(controls) && controls[ring]) Pulse(*controls[ring]);
    std::vector<int> moved;
    for (const int place : rings[ring]) {
      if (rules_.at[place] != RingTurnRules::kEmpty) moved.push_back(rules_.at[place]);
    }
    rules_.Turn(static_cast<size_t>(ring));
    for (size_t place = 0; place < rules_.at.size(); ++place) {
      const int block = rules_.at[place];
      if (block == RingTurnRules::kEmpty || std::ranges::find(moved, block) == moved.end()) continue;
      Play(sound);
      MovePiece(*blocks[block], positions_[place], moveSeconds);
    }
    Busy(moveSeconds + 0.05f, [this] {
      if (countsMoves) {
        EndMove();
      } else {
        WinCheck();
      }
    });
  }

  std::vector<Ref<Object>> places;
  std::vector<Ref<Object>> blocks;
  std::vector<std::vector<int>> rings;
  // A letter for each place: the kind of block it wants, or '.'.
  std::string wanted;
  // A letter for each block.
  std::string kinds;
  // For each block, the place it starts on; by default the nearest.
  std::vector<int> start;
  // For each ring, what pulses as it turns (optional).
  std::vector<Ref<Object>> controls;
  // Each turn is a move of the frame's budget.
  bool countsMoves = false;
  float moveSeconds = 0.5f;
  float pulse = 1.3f;
  float pulseSeconds = 0.4f;
  SoundName sound = "slide";
  bool resetsWhenShown = false;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    for (const Ref<Object>& place : places) positions_.push_back(place ? place->position : Vec2{});
    for (const Ref<Object>& block : blocks) origins_.push_back(block ? block->position : Vec2{});
    const RingTurnRules rules = Starting();
    if (!rules.IsSound() || (!start.empty() && start.size() != blocks.size()) || kinds.size() != blocks.size()) {
      problems.Add(Self().where,
                   "a ring board needs one kind for each block, one wish for each place, each block "
                   "on a place of its own, and rings of two places or more that it has");
    }
  }
  void OnEnable() override {
    if (resetsWhenShown) ResetLevel();
  }

  RingTurnRules Starting() const {
    RingTurnRules rules{rings, wanted, kinds, std::vector<int>(places.size(), RingTurnRules::kEmpty)};
    for (size_t block = 0; block < blocks.size(); ++block) {
      int place = block < start.size() ? start[block] : Nearest(origins_[block]);
      if (place < 0 || place >= std::ssize(places)) continue;
      // A second block on a place leaves the board unsound, and says so.
      if (rules.at[place] != RingTurnRules::kEmpty) return {};
      rules.at[place] = static_cast<int>(block);
    }
    return rules;
  }
  int Nearest(Vec2 point) const {
    int nearest = -1;
    for (int place = 0; place < std::ssize(positions_); ++place) {
      if (nearest < 0 || Distance(point, positions_[place]) < Distance(point, positions_[nearest])) nearest = place;
    }
    return nearest;
  }

  void ResetBoard() override {
    rules_ = Starting();
    Place();
    for (const Ref<Object>& control : controls) {
      if (control) control->scale = {1, 1};
    }
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    rules_.at = rules_.Solution();
    Place();
  }

  void Place() {
    for (size_t place = 0; place < rules_.at.size(); ++place) {
      if (const int block = rules_.at[place]; block != RingTurnRules::kEmpty)
        blocks[block]->position = positions_[place];
    }
  }
  void Pulse(Object& control) {
    tween::Scale(this, &control, pulse, pulseSeconds);
    After(pulseSeconds, [this, target = Ref<Object>(&control)] {
      if (target) tween::Scale(this, target.Get(), 1, pulseSeconds);
    });
  }

  RingTurnRules rules_;
  std::vector<Vec2> positions_;
  std::vector<Vec2> origins_;
};

TOLV_COMPONENT(RingTurns);

}  // namespace
}  // namespace tolv::puzzles
