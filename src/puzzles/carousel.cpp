#include <cmath>
#include <set>

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"

namespace tolv::puzzles {
namespace {

// A ring of pictures to swipe through: one in the middle, its neighbours small at its sides, and the rest hidden.
// With `checked`, arriving decides nothing: Check asks whether the wanted picture is in the middle, shows `rightMark`
// or `wrongMark` and holds the ring still for `checkSeconds`, then raises onRight or onWrong. A ring that has been
// checked right turns no more.
class Carousel : public Component, public DragHandler {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(ChangingObjects, currentIndex, wantedIndex, sideOffset, sideScale, rightIsNext, swipeThreshold);
    TOLV_FIELDS(transitionTime, sound, onSwipe, sceneEventOnComplete);
    TOLV_FIELDS(checked, checkSeconds, rightMark, wrongMark, rightSound, wrongSound, onRight, onWrong);
    TOLV_OPERATIONS(SwipeLeft, SwipeRight, Check);
  }

  // For arrows beside the pictures: the one on the right does what a swipe to the left does.
  void SwipeLeft() { Swipe(StepToTheRight()); }
  void SwipeRight() { Swipe(-StepToTheRight()); }

  std::vector<Ref<Object>> ChangingObjects;
  int currentIndex = 0;
  // Left out, every picture is wanted.
  std::optional<int> wantedIndex;
  float sideOffset = 270;
  // Zero hides the neighbours too.
  float sideScale = 0.5f;
  // A swipe to the right brings the next picture, which then waits on the left.
  bool rightIsNext = false;
  float swipeThreshold = 50;
  float transitionTime = 0.3f;
  SoundName sound = "whoosh";
  Event<> onSwipe;
  // At every arrival on the wanted picture; without one, at every arrival once all have been seen.
  Event<> sceneEventOnComplete;
  bool checked = false;
  float checkSeconds = 1.3f;
  Ref<Object> rightMark;
  Ref<Object> wrongMark;
  SoundName rightSound = "success";
  SoundName wrongSound = "wrong";
  // After the hold; the right one once.
  Event<> onRight;
  Event<> onWrong;

  void Check() {
    if (moving_ || right_ || !checked) return;
    const bool right = wantedIndex && currentIndex == *wantedIndex;
    right_ = right;
    moving_ = true;
    Audio::Get().Play(right ? rightSound : wrongSound);
    if (Ref<Object> mark = right ? rightMark : wrongMark) mark->Show();
    After(checkSeconds, [this, right] {
      moving_ = false;
      if (wrongMark) wrongMark->Hide();
      (right ? onRight : onWrong).Raise();
    });
  }

 private:
  void OnLoad(Problems& problems) override {
    if (std::max(currentIndex, wantedIndex.value_or(0)) >= Count()) {
      problems.Add(Self().where, "a carousel lacks its first or its wanted picture");
    }
  }
  void OnStart() override {
    if (rightMark) rightMark->Hide();
    if (wrongMark) wrongMark->Hide();
    Turn(0, 0);
  }

  void OnEndDrag(const PointerEvent& event) override {
    const float distance = event.position.x - event.pressPosition.x;
    if (event.cancelled || std::abs(distance) <= swipeThreshold) return;
    distance > 0 ? SwipeRight() : SwipeLeft();
  }

  void Swipe(int by) {
    if (moving_ || right_) return;
    Audio::Get().Play(sound);
    onSwipe.Raise();
    Turn(by, transitionTime);
  }

  int Count() const { return static_cast<int>(ChangingObjects.size()); }
  int StepToTheRight() const { return rightIsNext ? -1 : 1; }
  int Wrap(int index) const { return (index % Count() + Count()) % Count(); }

  // -1 on the left, 1 on the right, and otherwise 0.
  int SideOf(int index) const {
    if (index == currentIndex) return 0;
    if (index == Wrap(currentIndex - StepToTheRight())) return -1;
    return index == Wrap(currentIndex + StepToTheRight()) ? 1 : 0;
  }
  float ScaleOf(int index) const { return index == currentIndex ? 1 : SideOf(index) != 0 ? sideScale : 0; }

  void Turn(int by, float seconds) {
    currentIndex = Wrap(currentIndex + by);
    moving_ = true;
    for (int i = 0; i < Count(); ++i) {
      if (ScaleOf(i) > 0) ChangingObjects[i]->Show();
      tween::MoveX(this, ChangingObjects[i], SideOf(i) * sideOffset, seconds).SetEase(Ease::kLinear);
      tween::Scale(this, ChangingObjects[i], ScaleOf(i), seconds).SetEase(Ease::kLinear);
    }
    After(seconds, [this] { Arrive(); });
  }

  void Arrive() {
    moving_ = false;
    for (int i = 0; i < Count(); ++i) ChangingObjects[i]->SetActive(ScaleOf(i) > 0);
    viewed_.insert(currentIndex);
    if (checked) return;
    if (wantedIndex ? currentIndex == *wantedIndex : std::ssize(viewed_) == Count()) sceneEventOnComplete.Raise();
  }

  bool moving_ = false;
  bool right_ = false;
  std::set<int> viewed_;
};

TOLV_COMPONENT(Carousel);

}  // namespace
}  // namespace tolv::puzzles
