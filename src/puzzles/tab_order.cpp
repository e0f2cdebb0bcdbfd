#include "engine/ui/button.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

constexpr float kWrongSeconds = 0.5f;

struct OrderedTab {
  Ref<Button> button;
  Ref<Object> right;
  Ref<Object> wrong;
  TOLV_RECORD(button, right, wrong)
};

// Tabs to be pressed in the order in which they are listed. A wrong one starts the row again.
class TabOrder : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(tabs);
  }

  std::vector<OrderedTab> tabs;

 protected:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    for (size_t i = 0; i < tabs.size(); ++i) {
      const OrderedTab& tab = tabs[i];
      if (!tab.button || !tab.right || !tab.wrong)
        return problems.Add(Self().where, "a tab needs a button and two marks");
      tab.button->onClick.Add(this, [this, i] { Press(i); });
    }
  }
  void OnEnable() override { ResetLevel(); }
  void ResetBoard() override { ShowPressed(0); }
  bool IsSolved() const override { return pressed_ == tabs.size(); }
  void ShowSolution() override { ShowPressed(tabs.size()); }

 private:
  void Press(size_t tab) {
    if (!CanPlay()) return;
    if (tab == pressed_) {
      Play("beep");
      ShowPressed(pressed_ + 1);
      return EndMove();
    }
    Play("wrong");
    tabs[tab].wrong->Show();
    Busy(kWrongSeconds, [this] { ResetBoard(); });
  }

  void ShowPressed(size_t count) {
    pressed_ = count;
    for (size_t i = 0; i < tabs.size(); ++i) {
      tabs[i].right->SetActive(i < count);
      tabs[i].wrong->Hide();
    }
  }

  size_t pressed_ = 0;
};

TOLV_COMPONENT(TabOrder);

}  // namespace
}  // namespace tolv::puzzles
