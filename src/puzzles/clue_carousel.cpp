/*
 * Turns a ring of pictures by one place for each swipe, and keeps count of which have been in the
 * middle. OnStart and OnEndDrag both go through Turn, which sets every picture's place and size
 * anew from `current_`; `moving_` refuses swipes until that has finished.
 */
#include <cmath>
#include <set>

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"

namespace tolv::puzzles {
namespace {

// A ring of pictures to swipe through: one in the middle, its neighbours small at its sides, and the rest out of sight.
class ClueCarousel : public Component, public DragHandler {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(ChangingObjects, sideOffset, sideScale, swipeThreshold, transitionTime, onSwipe, onAllViewed);
  }

  std::vector<Ref<Object>> ChangingObjects;
  float sideOffset = 270;
  float sideScale = 0.5f;
  float swipeThreshold = 50;
  float transitionTime = 0.3f;
  Event<> onSwipe;
  // After every swipe from the one that shows the last unseen picture.
  Event<> onAllViewed;

 private:
  void OnLoad(Problems& problems) override {
    if (ChangingObjects.empty()) problems.Add(Self().where, "a carousel needs pictures");
  }
  // A turn by nothing in no time lays out the ring and counts the first picture as viewed.
  void OnStart() override { Turn(0, 0); }

  void OnEndDrag(const PointerEvent& event) override {
    const float distance = event.position.x - event.pressPosition.x;
    if (moving_ || std::abs(distance) <= swipeThreshold) return;
    Audio::Get().Play("whoosh");
    onSwipe.Raise();
    // Dragging to the right brings in the picture from the left, which is the previous one.
    Turn(distance > 0 ? -1 : 1, transitionTime);
  }

  int Wrap(int index) const {
    const int count = static_cast<int>(ChangingObjects.size());
    // The remainder of a negative number is negative in C++, hence the added count: with 5
    // pictures, -1 gives (-1 + 5) % 5 = 4.
    return (index % count + count) % count;
  }

  void Turn(int by, float seconds) {
    current_ = Wrap(current_ + by);
    moving_ = true;
    for (int i = 0; i < std::ssize(ChangingObjects); ++i) {
      // With only two pictures the other one is both neighbours, and the first test puts it on the
      // left. Those out of sight shrink to nothing in the middle.
      const float side = i == current_ ? 0 : i == Wrap(current_ - 1) ? -1 : i == Wrap(current_ + 1) ? 1 : 0;
      const float scale = i == current_ ? 1 : side != 0 ? sideScale : 0;
      tween::MoveX(this, ChangingObjects[i], side * sideOffset, seconds).SetEase(Ease::kLinear);
      tween::Scale(this, ChangingObjects[i], scale, seconds).SetEase(Ease::kLinear);
    }
    After(seconds, [this] {
      moving_ = false;
      // A set, so a picture seen twice counts once.
      viewed_.insert(current_);
      if (viewed_.size() == ChangingObjects.size()) onAllViewed.Raise();
    });
  }

  int current_ = 0;
  bool moving_ = false;
  std::set<int> viewed_;
};

TOLV_COMPONENT(ClueCarousel);

}  // namespace
}  // namespace tolv::puzzles
