#include "level/core/hud/alpha_text_manager.h"

#include "engine/render/label.h"
#include "engine/ui/pointer.h"

namespace tolv::level {

TOLV_COMPONENT(AlphaTextManager);

void AlphaTextManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(AlphaTextObject, AlphaText, ShowHideTime, Duration, padding, maxWidth, clearance, otherEdge);
  TOLV_OPERATIONS(ShowAlphaText, ShowAlphaTextOnce, ShowAlphaTextHeld, HideAlphaText);
}

void AlphaTextManager::OnLoad(Problems& problems) {
  Component::OnLoad(problems);
  const Object& line = *AlphaTextObject;
  if (line.IsStretched()) problems.Add(Self().where, "the line of remarks must not stretch");
  anchor_ = line.anchorMin;
  pivot_ = line.pivot;
  position_ = line.position;
}

void AlphaTextManager::ShowAlphaText(const TextKey& text) {
  SetText(text);
  if (IsShowingText()) return HideAlphaText();
  StartRoutine(Showing(true));
}

void AlphaTextManager::ShowAlphaTextOnce(const TextKey& text) {
  if (!IsShowingText()) ShowAlphaText(text);
}

void AlphaTextManager::ShowAlphaTextHeld(const TextKey& text) {
  SetText(text);
  if (IsShowingText()) return StopRoutines();
  StartRoutine(Showing(false));
}

void AlphaTextManager::HideAlphaText() {
  if (!IsShowingText()) return;
  StopRoutines();
  StartRoutine(Hiding());
}

void AlphaTextManager::Withdraw(const TextKey& text) {
  if (shown_ == text) Withdraw();
}

void AlphaTextManager::Withdraw() {
  if (!IsShowingText()) return;
  StopRoutines();
  AlphaTextObject->Hide();
}

void AlphaTextManager::SetText(const TextKey& text) {
  shown_ = text;
  AlphaText->SetKey(text);
  // A text that wraps is wrapped as narrow as it can be on as many lines, so that no word stands alone on the last.
  const Vec2 widest = AlphaText->PreferredSize(maxWidth);
  float narrow = widest.x / 2;
  float wide = widest.x;
  if (AlphaText->PreferredSize().x > maxWidth) {
    while (wide - narrow > 8) {
      const float middle = (narrow + wide) / 2;
      (AlphaText->PreferredSize(middle).y > widest.y ? narrow : wide) = middle;
    }
  }
  // A little spare width, lest rounding wrap the last word.
  AlphaTextObject->SetSize(AlphaText->PreferredSize(wide) + padding * 2 + Vec2{4, 2});
  Place();
}

void AlphaTextManager::Place() {
  Object& line = *AlphaTextObject;
  line.anchorMin = line.anchorMax = anchor_;
  line.pivot = pivot_;
  line.position = position_;
  const Vec2 touched = line.WorldToLocal(Pointer::Get().Position());
  if (clearance <= 0 || !line.LocalRect().Grown(clearance).Contains(touched)) return;
  line.anchorMin.y = line.anchorMax.y = 1 - anchor_.y;
  line.pivot.y = 1 - pivot_.y;
  line.position.y = (anchor_.y < 0.5f ? -1 : 1) * otherEdge;
}

Routine AlphaTextManager::Fading(float from, float to) {
  for (float elapsed = 0; elapsed < Duration; elapsed += Time::Delta()) {
    AlphaTextObject->alpha = Lerp(from, to, elapsed / Duration);
    co_await WaitFrame();
  }
  AlphaTextObject->alpha = to;
}

Routine AlphaTextManager::Showing(bool thenHide) {
  AlphaTextObject->Show();
  co_await Fading(0, 1);
  if (thenHide) co_await Hiding();
}

Routine AlphaTextManager::Hiding() {
  AlphaTextObject->alpha = 1;
  co_await WaitSeconds(ShowHideTime);
  co_await Fading(1, 0);
  AlphaTextObject->Hide();
}

}  // namespace tolv::level
