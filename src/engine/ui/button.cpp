#include "engine/ui/button.h"

#include "engine/render/image.h"

namespace tolv::engine {

TOLV_COMPONENT(Button);

void Button::Describe(Description& d) {
  Control::Describe(d);
  TOLV_FIELDS(onClick, pressedPicture, disabledPicture);
  d.Shorthand("onClick");
}

void Button::OnTap(const PointerEvent&) {
  if (!clickable) return onRefused.Raise();
  PlaySound();
  onClick.Raise();
}

void Button::OnLateUpdate() {
  Control::OnLateUpdate();
  Image* image = Self().Get<Image>();
  if (!image) return;
  // Whatever the game has put there meanwhile is the picture to come back to.
  if (shownPicture_.empty() || image->picture != shownPicture_) restingPicture_ = image->picture;
  shownPicture_ = !clickable ? disabledPicture : IsPressed() ? pressedPicture : PictureName();
  image->picture = shownPicture_.empty() ? restingPicture_ : shownPicture_;
}

}  // namespace tolv::engine
