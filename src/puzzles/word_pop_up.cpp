#include "puzzles/word_pop_up.h"

#include "engine/render/label.h"

namespace tolv::puzzles {

TOLV_COMPONENT(WordPopUp);

void WordPopUp::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(textcanvas, targetObject, growDuration, frontWaitTime, moveSpeed, smallScale);
}

void WordPopUp::StartText(TextKey key) {
  waiting_.push_back(std::move(key));
  if (!currentRoutine_.IsRunning()) currentRoutine_ = StartRoutine(GrowMoveShrinkRoutine());
}

Routine WordPopUp::GrowMoveShrinkRoutine() {
  const Vec2 startPos = textcanvas->position;
  for (; !waiting_.empty(); waiting_.pop_front()) {
    textcanvas->FindBelow<Label>()->SetKey(waiting_.front());
    textcanvas->scale = {smallScale, smallScale};
    textcanvas->Show();
    Audio::Get().Play("hint");
    co_await tween::Scale(this, textcanvas, 1, growDuration).SetEase(Ease::kOutBack);
    co_await WaitSeconds(frontWaitTime);
    Audio::Get().Play("whoosh");
    const Vec2 target = targetObject->WorldPosition();
    const float seconds = Distance(textcanvas->WorldPosition(), target) / moveSpeed;
    tween::Scale(this, textcanvas, smallScale, seconds);
    co_await tween::MoveInWorld(this, textcanvas, target, seconds).SetEase(Ease::kInQuad);
    tween::Kill(textcanvas);
    tween::Punch(this, targetObject, 0.25f, 0.4f);
    textcanvas->Hide();
    textcanvas->position = startPos;
  }
}

}  // namespace tolv::puzzles
