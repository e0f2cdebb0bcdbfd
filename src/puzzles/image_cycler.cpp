#include "puzzles/image_cycler.h"

#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

// Each of `groups` holds its pictures as children, one shown at a time; the scene wires button i to Press(i). Until
// the clue has been seen (`clueViewed`, or ClueViewed()) a press does nothing but raise onRefused.
class ImageCycler : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(groups, answers, starts, clueViewed, resetsWhenShown, sound, onRefused);
    TOLV_OPERATIONS(Press, ClueViewed);
  }

  void Press(int group) {
    if (!CanPlay()) return;
    if (!clueViewed) return onRefused.Raise();
    if (group < 0 || group >= std::ssize(groups)) return;
    Play(sound);
    rules_.Step(static_cast<size_t>(group));
    Show();
    WinCheck();
  }
  void ClueViewed() { clueViewed = true; }

  std::vector<Ref<Object>> groups;
  // The picture each group must show, counted from 0.
  std::vector<int> answers;
  // The picture each group starts on and comes back to after its last; by default the first.
  std::vector<int> starts;
  bool clueViewed = true;
  // Closing the frame loses what was set.
  bool resetsWhenShown = false;
  SoundName sound = "wheel_tick";
  Event<> onRefused;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    if (!Rules().IsSound())
      problems.Add(Self().where,
                   "an image cycler needs a start and an answer among the pictures of each group, the answer not "
                   "before the start");
  }
  void OnEnable() override {
    if (resetsWhenShown) ResetLevel();
  }

  CyclerRules Rules() const {
    std::vector<int> counts;
    for (const Ref<Object>& group : groups) counts.push_back(group ? group->ChildCount() : 0);
    return {counts, answers, starts};
  }

  void ResetBoard() override {
    rules_ = Rules();
    Show();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    rules_.shown = rules_.answers;
    Show();
  }

  void Show() {
    for (size_t i = 0; i < groups.size(); ++i) {
      for (int picture = 0; picture < groups[i]->ChildCount(); ++picture) {
        groups[i]->Child(picture).SetActive(picture == rules_.shown[i]);
      }
    }
  }

  CyclerRules rules_;
};

TOLV_COMPONENT(ImageCycler);

}  // namespace
}  // namespace tolv::puzzles
