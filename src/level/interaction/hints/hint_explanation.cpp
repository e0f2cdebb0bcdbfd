/*
 * Shows an explanation on its own canvas and moves the panel between the place of the hint button
 * and its resting place. Text and object explanations share one opening animation, which stores
 * the origin that the closing one returns to. Closing ends by hiding the canvas and then raising
 * `onClosed`.
 */
#include "level/interaction/hints/hint_explanation.h"

#include "engine/render/image.h"
#include "engine/render/label.h"

namespace tolv::level {
namespace {

constexpr float kStartScale = 0.1f;

}  // namespace

TOLV_COMPONENT(HintExplanation);

void HintExplanation::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(InterChangePopUpCanvas, ShowPopUpHintGameObject, ShowPopUpHintText, ShowPopUpImageSprite, IsTranstion,
              MovingDuration, onClosed);
  TOLV_OPERATIONS(DeactivateHintDisplay);
}

void HintExplanation::ShowText(const std::string& textKey, const std::string& picture, Vec2 origin) {
  ShowPopUpHintText->Show();
  ShowPopUpHintText->Get<Label>()->SetKey(textKey);
  ShowPopUpImageSprite->Show();
  ShowPopUpImageSprite->Get<Image>()->SetPicture(picture.empty() ? "kit/ui/icons/hint" : picture);
  ShowHintPopupAnimation(origin);
}

void HintExplanation::ShowImage(Object* guide, Vec2 origin) {
  ShowPopUpHintText->Hide();
  ShowPopUpImageSprite->Hide();
  // Kept so that CloseOut can hide it.
  guide_ = guide;
  if (guide) {
    guide->SetParent(*ShowPopUpHintGameObject, Object::Keep::kLocal);
    guide->Show();
  }
  ShowHintPopupAnimation(origin);
}

void HintExplanation::ShowHintPopupAnimation(Vec2 origin) {
  tween::Kill(this);
  origin_ = origin;
  closing_ = false;
  InterChangePopUpCanvas->Show();
  Object& panel = *ShowPopUpHintGameObject;
  // Full size at the centre is the final pose without a transition, and it undoes the scale of 0
  // that an animated close leaves behind.
  panel.scale = {1, 1};
  panel.position = {};
  if (!IsTranstion) return;

  Audio::Get().Play("popup_open");
  panel.scale = {kStartScale, kStartScale};
  panel.SetWorldPosition(origin);
  tween::Move(this, &panel, {}, MovingDuration);
  tween::Scale(this, &panel, 1, MovingDuration);
}

void HintExplanation::DeactivateHintDisplay() {
  // Stays set until the next opening, so a second call neither restarts the animation nor raises
  // `onClosed` again.
  if (std::exchange(closing_, true)) return;
  if (!IsTranstion) return CloseOut();
  tween::Kill(this);
  Audio::Get().Play("popup_close");
  tween::Scale(this, ShowPopUpHintGameObject, 0, MovingDuration);
  tween::MoveInWorld(this, ShowPopUpHintGameObject, origin_, MovingDuration).Then([this] { CloseOut(); });
}

void HintExplanation::CloseOut() {
  if (guide_) guide_->Hide();
  InterChangePopUpCanvas->Hide();
  onClosed.Raise();
}

}  // namespace tolv::level
