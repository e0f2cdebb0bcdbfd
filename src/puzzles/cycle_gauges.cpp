#include "puzzles/cycle_gauges.h"

#include "engine/render/image.h"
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
  int start = 0;
  int target = 0;
  TOLV_RECORD(button, fill, up, down, start, target)
};

// Plays CycleGaugeRules: a press of a gauge's button moves its level a step in `seconds`, and no other press counts
// meanwhile; each gauge's arrow shows which way its next press goes. Every showing starts the gauges afresh.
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
      if (gauge.start < 0 || gauge.start > top || gauge.target < 0 || gauge.target > top) {
        return problems.Add(Self().where, "a gauge's start and target lie between empty and full");
      }
      gauge.button->onClick.Add(this, [this, i] { Press(i); });
    }
  }
  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override {
    rules_ = {};
    rules_.top = top;
    for (const CycleGauge& gauge : gauges) rules_.gauges.push_back({gauge.start, gauge.target, 1});
    Show(0);
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    for (CycleGaugeRules::Gauge& gauge : rules_.gauges) gauge.level = gauge.target;
    Show(0);
  }

  void Press(size_t gauge) {
    if (!CanPlay()) return WhenStill([this, gauge] { Press(gauge); });
    if (!CanPlay()) return;
    rules_.Press(gauge);
    Play(sound);
    Show(seconds);
    Busy(seconds, [this] { EndMove(); });
  }

  void Show(float over) {
    for (size_t i = 0; i < gauges.size(); ++i) {
      Image& image = *gauges[i].fill->Get<Image>();
      const float level = static_cast<float>(rules_.gauges[i].level) / static_cast<float>(top);
      const bool up = rules_.NextGoesUp(i);
      if (gauges[i].up) gauges[i].up->SetActive(up);
      if (gauges[i].down) gauges[i].down->SetActive(!up);
      if (over <= 0) {
        tween::Kill(&image);
        image.fillAmount = level;
      } else {
        tween::To(this, &image, image.fillAmount, level, over).SetEase(Ease::kLinear);
      }
    }
  }

  CycleGaugeRules rules_;
};

TOLV_COMPONENT(CycleGauges);

}  // namespace
}  // namespace tolv::puzzles
