#include "puzzles/cycle_gauges.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/anim/tween.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

struct CycleGauge {
  Ref<Button> button;
  // An image whose fill amount is the level.
  Ref<Object> fill;
  // Shown while the next press goes up, and while it goes down (either may be left out).
  Ref<Object> up;
  Ref<Object> down;
  // Optional: a label that counts the presses left before the way turns.
  Ref<Object> count;
  int start = 0;
  int target = 0;
  TOLV_RECORD(button, fill, up, down, count, start, target)
};

// Plays CycleGaugeRules: a press of a gauge's button moves its level a step, the water rising or falling to it in
// `seconds`; each gauge's arrow shows which way its next press goes, and its count how many presses go that way
// yet. A press that finds the gauge already full or empty jolts it, so that it is seen to count. Every showing starts
// the gauges afresh.
class CycleGauges : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(gauges, top, seconds, sound);
  }

  std::vector<CycleGauge> gauges;
  int top = 5;
  float seconds = 1;
  SoundName sound = "water";

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    for (size_t i = 0; i < gauges.size(); ++i) {
      const CycleGauge& gauge = gauges[i];
      if (!gauge.button || !gauge.fill || !gauge.fill->Get<Image>()) {
        return problems.Add(Self().where, "a gauge needs a button and an image to fill");
      }
      if (gauge.count && !gauge.count->Get<Label>()) return problems.Add(Self().where, "a gauge's count is a label");
      if (gauge.start < 0 || gauge.start > top || gauge.target < 0 || gauge.target > top) {
        return problems.Add(Self().where, "a gauge's start and target lie between empty and full");
      }
      gauge.button->onClick.Add(this, [this, i] { Press(i); });
      fillPlaces_.push_back(gauge.fill->position);
    }
  }
  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override {
    rules_ = {};
    rules_.top = top;
    for (size_t i = 0; i < gauges.size(); ++i) {
      rules_.gauges.push_back({gauges[i].start, gauges[i].target, 1});
      // A jolt cut short leaves the water where it stood.
      gauges[i].fill->position = fillPlaces_[i];
    }
    Show(0);
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    for (CycleGaugeRules::Gauge& gauge : rules_.gauges) gauge.level = gauge.target;
    Show(0);
  }

  // Taken at once, however quickly the taps come: the arrow and the count turn with the tap, and the water heads
  // for its new mark from wherever it stands, so that what is drawn is never a tap behind.
  void Press(size_t gauge) {
    if (!CanPlay()) return;
    const int before = rules_.gauges[gauge].level;
    if (rules_.Press(gauge) == before) {
      Play("locked");
      tween::Shake(this, &*gauges[gauge].fill, Vec2(0, 10), std::min(seconds, 0.4f));
    } else {
      Play(sound);
    }
    Show(seconds, gauge);
    EndMove();
  }

  // Every gauge's arrow and count; the water of `moved` over `over` seconds, or of all at once.
  void Show(float over, std::optional<size_t> moved = {}) {
    for (size_t i = 0; i < gauges.size(); ++i) {
      const bool up = rules_.NextGoesUp(i);
      if (gauges[i].up) gauges[i].up->SetActive(up);
      if (gauges[i].down) gauges[i].down->SetActive(!up);
      if (gauges[i].count) gauges[i].count->Get<Label>()->SetText(std::to_string(rules_.PressesThisWay(i)));
      if (moved && *moved != i) continue;
      Image& image = *gauges[i].fill->Get<Image>();
      const float level = static_cast<float>(rules_.gauges[i].level) / static_cast<float>(top);
      tween::Kill(&image);
      if (over <= 0) {
        image.fillAmount = level;
      } else {
        tween::To(this, &image, image.fillAmount, level, over).SetEase(Ease::kLinear);
      }
    }
  }

  CycleGaugeRules rules_;
  std::vector<Vec2> fillPlaces_;
};

TOLV_COMPONENT(CycleGauges);

}  // namespace
}  // namespace tolv::puzzles
