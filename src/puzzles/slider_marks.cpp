/*
 * Lets sliders be dragged along a track and judges the whole row at every release. A drag only
 * moves the slider; the release snaps if asked, has SliderRules judge the positions in order,
 * tints by verdict and then checks for a win. The sliders' own x positions are the only record of
 * the board's state, and sliders, marks and starts share one index.
 */
#include "puzzles/slider_marks.h"

#include <algorithm>

#include "engine/render/graphic.h"
#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

// Horizontal sliders (with PointerEvents) dragged along their tracks, from `left` to `right` in their parent's
// space, onto `marks`. At each release they are judged and tinted: `wrongColor` for the first one off its mark,
// `rightColor` for those before it.
class SliderMarks : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(sliders, marks, left, right, radius, wrongColor, rightColor, resetsWhenShown, snaps);
  }

  std::vector<Ref<Object>> sliders;
  // The x of each slider's mark.
  std::vector<float> marks;
  // The ends must not be swapped, as Drag clamps between them; with left above right no mark
  // counts as on the track, so OnLoad reports it.
  float left = -300;
  float right = 300;
  float radius = 10;
  Color wrongColor{1, 0.35f, 0.3f, 1};
  Color rightColor{0.4f, 1, 0.45f, 1};
  bool resetsWhenShown = true;
  // A slider let go on its mark settles exactly on it.
  bool snaps = false;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const auto takesDrags = [](const Ref<Object>& slider) { return slider && slider->Get<PointerEvents>(); };
    const auto onTrack = [this](float mark) { return mark >= left && mark <= right; };
    if (sliders.size() != marks.size() || !std::ranges::all_of(sliders, takesDrags) ||
        !std::ranges::all_of(marks, onTrack)) {
      return problems.Add(Self().where, "a slider board needs a mark on the track for each slider");
    }
    for (size_t i = 0; i < sliders.size(); ++i) {
      starts_.push_back(sliders[i]->position);
      PointerEvents& events = *sliders[i]->Get<PointerEvents>();
      events.onBeginDrag.Add(this, [this](const PointerEvent&) {
        if (CanPlay()) Play("slide");
      });
      events.onDrag.Add(this, [this, i](const PointerEvent& event) { Drag(i, event); });
      events.onEndDrag.Add(this, [this](const PointerEvent&) { Release(); });
    }
  }
  void OnEnable() override {
    if (resetsWhenShown) ResetLevel();
  }

  // Built from the fields at each call, so the judging and the win test use the same marks and
  // radius.
  SliderRules Rules() const { return {marks, radius}; }

  // The slider's x becomes the pointer's, wherever it was gripped, and its y stays. A pointer at
  // 340 on a track ending at 300 leaves it at 300.
  void Drag(size_t slider, const PointerEvent& event) {
    if (!CanPlay()) return;
    Object& moved = *sliders[slider];
    const Vec2 at = moved.Parent()->WorldToLocal(event.position);
    moved.position.x = std::clamp(at.x, left, right);
  }

  void Release() {
    if (!CanPlay()) return;
    Play("latch");
    // Settles every slider, not just the one let go. With radius 10 and a mark at 120, one at 112
    // moves to 120 and one at 109 stays.
    for (size_t i = 0; snaps && i < sliders.size(); ++i) {
      if (SliderRules::OnMark(sliders[i]->position.x, marks[i], radius)) sliders[i]->position.x = marks[i];
    }
    const std::vector<SliderRules::Verdict> verdicts = Rules().Judge(Positions());
    for (size_t i = 0; i < verdicts.size(); ++i) {
      // Sliders after the first wrong one keep the tint they had, even one from an earlier
      // release.
      if (verdicts[i] == SliderRules::Verdict::kUnjudged) continue;
      Tint(i, verdicts[i] == SliderRules::Verdict::kRight ? rightColor : wrongColor);
    }
    WinCheck();
  }

  std::vector<float> Positions() const {
    std::vector<float> at;
    for (const Ref<Object>& slider : sliders) at.push_back(slider->position.x);
    return at;
  }

  void ResetBoard() override {
    for (size_t i = 0; i < sliders.size(); ++i) {
      sliders[i]->position = starts_[i];
      Tint(i, kWhite);
    }
  }
  bool IsSolved() const override { return Rules().IsSolved(Positions()); }
  // Colours here follow the mark's place on the track, not a verdict: a mark at the left end gets
  // wrongColor, one at the right end rightColor, and one at 0 between -300 and 300 an even mix.
  void ShowSolution() override {
    for (size_t i = 0; i < sliders.size(); ++i) {
      sliders[i]->position.x = marks[i];
      Tint(i, Mix(wrongColor, rightColor, SliderRules::Share(marks[i], left, right)));
    }
  }

  static Color Mix(Color a, Color b, float share) {
    return {a.r + (b.r - a.r) * share, a.g + (b.g - a.g) * share, a.b + (b.b - a.b) * share, a.a + (b.a - a.a) * share};
  }
  void Tint(size_t slider, Color color) {
    if (Graphic* graphic = sliders[slider]->Get<Graphic>()) graphic->color = color;
  }

  // Where each slider stood at load, for ResetBoard to put it back.
  std::vector<Vec2> starts_;
};

TOLV_COMPONENT(SliderMarks);

}  // namespace
}  // namespace tolv::puzzles
