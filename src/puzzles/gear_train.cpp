#include "puzzles/gear_train.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/render/image.h"
#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

int GearRules::HolderOf(int pin) const {
  for (size_t i = 0; i < gears.size(); ++i) {
    if (gears[i].pin == pin) return static_cast<int>(i);
  }
  return -1;
}

bool GearRules::Drop(size_t gear, engine::Vec2 at, float reach) {
  if (!CanMove(gear)) return false;
  int nearest = kNoPin;
  float best = reach * reach;
  for (size_t pin = 0; pin < pins.size(); ++pin) {
    const engine::Vec2 off = pins[pin] - at;
    const float squared = engine::Dot(off, off);
    if (squared <= best && (nearest == kNoPin || squared < best)) {
      nearest = static_cast<int>(pin);
      best = squared;
    }
  }
  // The nearest pin decides: one that holds a gear, this one too, sends it back where it was.
  if (nearest == kNoPin || HolderOf(nearest) >= 0) return false;
  gears[gear].pin = nearest;
  return true;
}

bool GearRules::Meshes(size_t a, size_t b) const {
  if (a == b || gears[a].pin == kNoPin || gears[b].pin == kNoPin) return false;
  const float apart = engine::Distance(pins[gears[a].pin], pins[gears[b].pin]);
  return std::abs(gears[a].radius + gears[b].radius - apart) < tolerance;
}

std::vector<int> GearRules::Turning() const {
  std::vector<int> turning(gears.size(), 0);
  if (start >= gears.size() || gears[start].pin == kNoPin) return turning;
  // Each gear turns against the one that drives it, the nearest to the start gear first.
  turning[start] = -1;
  std::deque<size_t> driven{start};
  while (!driven.empty()) {
    const size_t driver = driven.front();
    driven.pop_front();
    if (driver == end) continue;  // The end gear drives nothing.
    for (size_t other = 0; other < gears.size(); ++other) {
      if (turning[other] != 0 || !Meshes(driver, other)) continue;
      turning[other] = -turning[driver];
      driven.push_back(other);
    }
  }
  return turning;
}

namespace {

// Gears (each with PointerEvents, but for the start and end gears) dragged onto `pins`, objects of the board. A gear
// turns once in `turnSeconds`; `radii` are in the board's units, like the pins' places. `startPins` says where each
// gear begins, `winPins` where the skip puts it. `marks`, if given, one a gear, are laid over the gears that turn and
// hidden on those that stand still, so that a still picture tells a driven gear from one that only looks meshed; each
// is drawn turning clockwise and is flipped for a gear that turns the other way.
class GearTrain : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(pins, gears, radii, startPins, winPins, startGear, endGear, tolerance, reach, turnSeconds, lift, marks);
  }

  std::vector<Ref<Object>> pins;
  std::vector<Ref<Object>> gears;
  std::vector<float> radii;
  std::vector<int> startPins;
  std::vector<int> winPins;
  int startGear = 0;
  int endGear = 1;
  float tolerance = 6;
  // How near a pin a gear must be let go.
  float reach = 60;
  float turnSeconds = 3;
  // A dragged gear rides this far above the finger, to stay in sight.
  float lift = 40;
  std::vector<Ref<Object>> marks;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const size_t count = gears.size();
    const auto inRange = [this](int pin) { return pin >= 0 && pin < std::ssize(pins); };
    if (count < 2 || radii.size() != count || startPins.size() != count || winPins.size() != count ||
        !std::ranges::all_of(startPins, inRange) || !std::ranges::all_of(winPins, inRange) || startGear == endGear ||
        startGear < 0 || endGear < 0 || startGear >= std::ssize(gears) || endGear >= std::ssize(gears) ||
        std::ranges::any_of(pins, [](const Ref<Object>& pin) { return !pin; })) {
      return problems.Add(Self().where, "a gear train needs a radius, a start pin and a win pin for each gear");
    }
    if (!marks.empty() &&
        (marks.size() != count || std::ranges::any_of(marks, [](const Ref<Object>& mark) { return !mark; }))) {
      return problems.Add(Self().where, "a gear train's marks, if it has them, are one for each gear");
    }
    for (size_t i = 0; i < count; ++i) {
      if (!gears[i]) return problems.Add(Self().where, "a gear train's gears must be there");
      auto* events = gears[i]->Get<PointerEvents>();
      if (!events) continue;
      events->onBeginDrag.Add(this, [this, i](const PointerEvent&) { PickUp(i); });
      events->onDrag.Add(this, [this, i](const PointerEvent& event) { Drag(i, event); });
      events->onEndDrag.Add(this, [this, i](const PointerEvent&) { Release(i); });
    }
  }
  void OnEnable() override { ResetLevel(); }

  void OnUpdate() override {
    const float step = 360 * Time::Delta() / turnSeconds;
    for (size_t i = 0; i < gears.size(); ++i) {
      if (static_cast<int>(i) != dragged_) gears[i]->angle += step * turning_[i];
    }
  }

  GearRules Board(const std::vector<int>& at) const {
    GearRules rules{
        .start = static_cast<size_t>(startGear), .end = static_cast<size_t>(endGear), .tolerance = tolerance};
    for (const Ref<Object>& pin : pins) rules.pins.push_back(pin->position);
    for (size_t i = 0; i < gears.size(); ++i) rules.gears.push_back({radii[i], at[i]});
    return rules;
  }

  void ResetBoard() override {
    rules_ = Board(startPins);
    dragged_ = -1;
    Place();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    rules_ = Board(winPins);
    Place();
  }

  void Place() {
    for (size_t i = 0; i < gears.size(); ++i) {
      const int pin = rules_.gears[i].pin;
      if (pin != GearRules::kNoPin) gears[i]->position = rules_.pins[pin];
    }
    const std::vector<int> was = turning_;
    turning_ = rules_.Turning();
    for (size_t i = 0; i < marks.size(); ++i) {
      marks[i]->SetActive(turning_[i] != 0);
      if (turning_[i] == 0) continue;
      marks[i]->position = gears[i]->position;
      marks[i]->BringToFront();  // over a gear that was picked up, and so brought to the front
      if (auto* image = marks[i]->Get<Image>()) image->flipX = turning_[i] > 0;
    }
    if (!was.empty() && std::ranges::count_if(turning_, [](int way) { return way != 0; }) >
                            std::ranges::count_if(was, [](int way) { return way != 0; })) {
      Play("wheel_tick");
    }
  }

  // Picking a gear up stops everything it drove; only the start gear keeps turning.
  void PickUp(size_t gear) {
    if (!CanPlay() || !rules_.CanMove(gear)) return;
    dragged_ = static_cast<int>(gear);
    from_ = rules_.gears[gear].pin;
    Play("pickup");
    rules_.gears[gear].pin = GearRules::kNoPin;
    Place();
    gears[gear]->BringToFront();
  }

  void Drag(size_t gear, const PointerEvent& event) {
    if (dragged_ != static_cast<int>(gear)) return;
    gears[gear]->position = gears[gear]->Parent()->WorldToLocal(event.position) + Vec2{0, lift};
  }

  void Release(size_t gear) {
    if (dragged_ != static_cast<int>(gear)) return;
    dragged_ = -1;
    if (!rules_.Drop(gear, gears[gear]->position, reach)) rules_.gears[gear].pin = from_;
    Play("latch");
    Place();
    EndMove();
  }

  GearRules rules_;
  std::vector<int> turning_;
  int dragged_ = -1;
  // The pin that the dragged gear came from.
  int from_ = GearRules::kNoPin;
};

TOLV_COMPONENT(GearTrain);

}  // namespace
}  // namespace tolv::puzzles
