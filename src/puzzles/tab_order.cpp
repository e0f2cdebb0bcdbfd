#include <algorithm>
#include <numeric>

#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

struct OrderedTab {
  Ref<Button> button;
  Ref<Object> right;
  // Optional.
  Ref<Object> wrong;
  // Optional: flashes when a press goes unheard while a mark fades in.
  Ref<Object> unheard;
  TOLV_RECORD(button, right, wrong, unheard)
};

// Tabs to be pressed in a certain order. A wrong one starts the row again.
class TabOrder : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(tabs, WinOrder, wrongSeconds, wrongMarksAll, firstFlashSeconds, lightSeconds, unheardText, progress,
                CanPlaySolving);
    TOLV_FIELDS(pointer, angles, turnSeconds, startAngle);
    TOLV_OPERATIONS(SetCanPlaySolving);
  }
  void SetCanPlaySolving(bool value) { CanPlaySolving = value; }

  std::vector<OrderedTab> tabs;
  // Places in `tabs`, which may repeat. Left out, it is the order of the list.
  std::vector<int> WinOrder;
  float wrongSeconds = 0.5f;
  bool wrongMarksAll = false;
  // The first press after each showing lights every tab for this long before it counts. Presses meanwhile go unheard,
  // as while a mark fades in.
  float firstFlashSeconds = 0;
  // A right press's mark fades in for this long, and presses meanwhile go unheard: the tab shakes and ticks, and
  // flashes its `unheard` mark, so that the player sees the press was not taken.
  float lightSeconds = 0;
  // Optional: said when a press goes unheard, so that the reset a later press may bring is not taken for a wrong order.
  TextKey unheardText;
  // Optional: one picture for each count of right presses, the last serving for all above it.
  std::vector<Ref<Object>> progress;
  bool CanPlaySolving = true;
  // Optional: a pointer that turns to each tab pressed, to its angle in `angles`, as the press counts. A press made
  // while it still turns counts at once too, and sends it on.
  Ref<Object> pointer;
  std::vector<float> angles;
  float turnSeconds = 1;
  float startAngle = 0;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    if (WinOrder.empty()) {
      WinOrder.resize(tabs.size());
      std::iota(WinOrder.begin(), WinOrder.end(), 0);
    }
    if (pointer && angles.size() != tabs.size())
      return problems.Add(Self().where, "a pointer needs an angle for each tab");
    if (std::ranges::any_of(WinOrder, [this](int tab) { return tab < 0 || tab >= std::ssize(tabs); })) {
      return problems.Add(Self().where, "the order names a tab that is not there");
    }
    for (int i = 0; i < std::ssize(tabs); ++i) {
      if (!tabs[i].button || !tabs[i].right) return problems.Add(Self().where, "a tab needs a button and a mark");
      tabs[i].button->onClick.Add(this, [this, i] { Press(i); });
    }
  }
  void OnEnable() override {
    flashed_ = false;
    if (pointer) pointer->angle = startAngle;
    ResetLevel();
  }
  void ResetBoard() override {
    fading_ = false;
    waking_ = false;
    ShowPressed(0);
  }
  bool IsSolved() const override { return pressed_ == WinOrder.size(); }
  void ShowSolution() override { ShowPressed(WinOrder.size()); }

  void Press(int tab) {
    if (!IsRunning() || !CanPlaySolving) return;
    if (pointer) {
      if (!CanPlay()) {
        if (fading_) Unheard(tab);
        return;
      }
      Turn(tab);
      return Judge(tab);
    }
    if (!CanPlay()) {
      if (fading_ || waking_) Unheard(tab);
      return;
    }
    if (firstFlashSeconds <= 0 || std::exchange(flashed_, true)) return Judge(tab);
    Play("power_on");
    for (const OrderedTab& each : tabs) each.right->Show();
    waking_ = true;
    Busy(firstFlashSeconds, [this, tab] {
      waking_ = false;
      ResetBoard();
      Judge(tab);
    });
  }

  // From wherever it stands, so that a quick run of presses sweeps it on from tab to tab.
  void Turn(int tab) {
    Play("wheel_tick");
    tween::Kill(&*pointer);
    tween::Rotate(this, &*pointer, angles[tab], turnSeconds);
  }

  void Judge(int tab) {
    if (tab == WinOrder[pressed_]) {
      Play("beep");
      ShowPressed(pressed_ + 1);
      if (lightSeconds <= 0) {
        return EndMove();
      }
      tabs[tab].right->alpha = 0;
      tween::Fade(this, tabs[tab].right, 1, lightSeconds);
      fading_ = true;
      return Busy(lightSeconds, [this] {
        fading_ = false;
        EndMove();
      });
    }
    Play("wrong");
    if (wrongMarksAll) ResetBoard();
    for (int i = 0; i < std::ssize(tabs); ++i) {
      if (tabs[i].wrong) tabs[i].wrong->SetActive(wrongMarksAll || i == tab);
    }
    Busy(wrongSeconds, [this] { ResetBoard(); });
  }

  void Unheard(int tab) {
    Play("tick");
    if (!unheardText.empty()) Hub().ShowAlphaText(unheardText);
    // The tab owns its shake, so that a reset cannot stop it away from its place.
    Object& shaken = tabs[tab].button->Self();
    tween::Shake(&shaken, &shaken, {8, 0}, kUnheardSeconds);
    Object* mark = tabs[tab].unheard;
    if (!mark) return;
    tween::Kill(mark);
    mark->alpha = 1;
    mark->Show();
    tween::Fade(this, mark, 0, kUnheardSeconds).Then([mark] { mark->Hide(); });
  }

  void ShowPressed(size_t count) {
    pressed_ = count;
    for (const OrderedTab& tab : tabs) {
      tab.right->Hide();
      if (tab.wrong) tab.wrong->Hide();
      if (tab.unheard) tab.unheard->Hide();
    }
    for (size_t i = 0; i < count; ++i) {
      tabs[WinOrder[i]].right->alpha = 1;
      tabs[WinOrder[i]].right->Show();
    }
    for (size_t i = 0; i < progress.size(); ++i) progress[i]->SetActive(i == std::min(count, progress.size() - 1));
  }

  static constexpr float kUnheardSeconds = 0.4f;

  size_t pressed_ = 0;
  bool flashed_ = false;
  // A right press's mark is fading in.
  bool fading_ = false;
  // The first press's flash shows the panel is awake.
  bool waking_ = false;
};

TOLV_COMPONENT(TabOrder);

}  // namespace
}  // namespace tolv::puzzles
