#include "puzzles/symbol_dial.h"

#include <cmath>

#include "engine/anim/tween.h"
#include "puzzles/press_effect.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

// Plays SymbolDialRules. The scene wires value button i to Choose(i) and arrow i to Turn(i). A value button chooses
// `steps[i]` and shows its first child; an arrow (with a PressEffect) turns `pointer` clockwise for a `directions[i]`
// of +1 and anticlockwise for -1, by `stepAngle` degrees a step, in `turnSeconds`. A turn of half the dial or more goes
// in two parts, so that none is mistaken for the short way round; the stop is judged after the last. Lamp i shows its
// first child while lit.
class SymbolDial : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(pointer, colours, order, lamps, values, steps, arrows, directions, stepAngle, turnSeconds, rightSound,
                wrongSound, turnSound);
    TOLV_OPERATIONS(Choose, Turn);
  }

  void Choose(int value) {
    if (!CanPlay() || Pressing() || value < 0 || value >= std::ssize(values)) return;
    Play("tap");
    chosen_ = steps[value];
    for (int each = 0; each < std::ssize(values); ++each) Glow(*values[each], each == value);
  }

  void Turn(int arrow) {
    if (!CanPlay() || Pressing() || arrow < 0 || arrow >= std::ssize(arrows)) return;
    if (auto* press = arrows[arrow]->Get<PressEffect>()) press->Play();
    const int direction = directions[arrow];
    rules_.Turn(direction, chosen_);
    // A steps' count that takes half the dial or more turns in two parts, the larger first.
    const bool halves = chosen_ * stepAngle >= 180;
    const int first = halves ? (chosen_ + 1) / 2 : chosen_;
    TurnBy(direction, first, [this, direction, rest = chosen_ - first] {
      if (rest == 0) return Judge();
      TurnBy(direction, rest, [this] { Judge(); });
    });
  }

  Ref<Object> pointer;
  std::vector<int> colours;
  std::vector<int> order;
  std::vector<Ref<Object>> lamps;
  std::vector<Ref<Object>> values;
  std::vector<int> steps;
  std::vector<Ref<Object>> arrows;
  std::vector<int> directions;
  float stepAngle = 30;
  float turnSeconds = 0.5f;
  SoundName rightSound = "beep";
  SoundName wrongSound = "wrong";
  SoundName turnSound = "wheel_tick";

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    if (!pointer || colours.empty() || order.empty() || lamps.size() != order.size() || values.size() != steps.size() ||
        arrows.size() != directions.size() || arrows.empty()) {
      problems.Add(Self().where,
                   "a symbol dial needs a pointer, its symbols' colours, a lamp for each colour of the "
                   "order, a step count for each value button and a direction for each arrow");
    }
    if (pointer) rest_ = pointer->angle;
  }
  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override {
    rules_ = SymbolDialRules{.colours = colours, .order = order};
    chosen_ = 0;
    pointer->angle = rest_;
    for (const Ref<Object>& arrow : arrows) {
      if (auto* press = arrow->Get<PressEffect>()) press->Stop();
    }
    for (const Ref<Object>& value : values) Glow(*value, false);
    ShowLamps();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    rules_.lit = static_cast<int>(order.size());
    ShowLamps();
  }

  bool Pressing() const {
    for (const Ref<Object>& arrow : arrows) {
      if (auto* press = arrow->Get<PressEffect>(); press && press->IsRunning()) return true;
    }
    return false;
  }

  void TurnBy(int direction, int count, std::function<void()> then) {
    Play(turnSound);
    tween::RotateBy(this, &*pointer, -direction * count * stepAngle, turnSeconds).SetEase(Ease::kLinear);
    Busy(turnSeconds, std::move(then));
  }

  void Judge() {
    switch (rules_.Check()) {
      case SymbolDialRules::Stop::kNone: return;
      case SymbolDialRules::Stop::kWrong: Play(wrongSound); break;
      case SymbolDialRules::Stop::kRight:
      case SymbolDialRules::Stop::kSolved: Play(rightSound); break;
    }
    ShowLamps();
    EndMove();
  }

  void ShowLamps() {
    for (int lamp = 0; lamp < std::ssize(lamps); ++lamp) Glow(*lamps[lamp], lamp < rules_.lit);
  }
  static void Glow(Object& holder, bool on) {
    if (holder.ChildCount() > 0) holder.Child(0).SetActive(on);
  }

  SymbolDialRules rules_;
  int chosen_ = 0;
  float rest_ = 0;
};

TOLV_COMPONENT(SymbolDial);

}  // namespace
}  // namespace tolv::puzzles
