/*
 * Turns horizontal drags into steps round a ring of pictures; the start and each accepted swipe
 * end in the same routine, which shows one picture, plays a sound and raises the event on a match.
 */
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"

namespace tolv::puzzles {
namespace {

// A ring of pictures, one shown at a time, that the player swipes through.
class SwipeSelector : public Component, public engine::DragHandler {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(ChangingObjects, swipeThreshold, currentIndex, wantedIndex, sceneEventOnComplete);
  }

  void OnEndDrag(const engine::PointerEvent& event) override {
    const float distance = event.position.x - event.pressPosition.x;
    // Only sideways travel from press to release counts, and a drag of exactly the threshold is
    // still ignored.
    if (event.cancelled || std::abs(distance) <= swipeThreshold) return;
    const int count = static_cast<int>(ChangingObjects.size());
    // Adding count - 1 steps back without a negative remainder: with four pictures, a left swipe
    // from 0 gives 3 % 4 = 3.
    currentIndex = (currentIndex + (distance > 0 ? 1 : count - 1)) % count;
    ShowCurrent();
  }

  std::vector<Ref<Object>> ChangingObjects;
  float swipeThreshold = 50;
  int currentIndex = 0;
  int wantedIndex = 3;
  // At every arrival on the wanted picture.
  Event<> sceneEventOnComplete;

 protected:
  void OnLoad(Problems& problems) override {
    if (std::max(currentIndex, wantedIndex) >= std::ssize(ChangingObjects)) {
      problems.Add(Self().where, "a swipe selector lacks its first or its wanted picture");
    }
  }
  // Raises the event at once if the starting picture is the wanted one.
  void OnStart() override { ShowCurrent(); }

 private:
  void ShowCurrent() {
    for (int i = 0; i < std::ssize(ChangingObjects); ++i) ChangingObjects[i]->SetActive(i == currentIndex);
    Audio::Get().Play("slide");
    if (currentIndex == wantedIndex) sceneEventOnComplete.Raise();
  }
};

TOLV_COMPONENT(SwipeSelector);

}  // namespace
}  // namespace tolv::puzzles
