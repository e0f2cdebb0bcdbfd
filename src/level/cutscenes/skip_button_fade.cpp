/*
 * Runs the fade as a routine and accepts clicks just once the button has its full alpha.
 */
#include "level/cutscenes/skip_button_fade.h"

#include "engine/ui/button.h"

namespace tolv::level {

TOLV_COMPONENT(SkipButtonFade);

void SkipButtonFade::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(delayBeforeFade, fadeDuration);
}

void SkipButtonFade::OnLoad(Problems& problems) {
  if (!Self().Get<Button>()) problems.Add(Self().where, "SkipButtonFade needs a Button on its object");
}

Routine SkipButtonFade::FadeInAfterDelay() {
  const Ref<Button> button = Self().Get<Button>();
  button->clickable = false;
  Self().alpha = 0;
  co_await WaitSeconds(delayBeforeFade);
  for (float elapsed = 0; elapsed < fadeDuration;) {
    elapsed += Time::Delta();
    Self().alpha = Clamp01(elapsed / fadeDuration);
    co_await WaitFrame();
  }
  // With a fadeDuration of 0 the loop never runs, so without this the button would stay invisible.
  Self().alpha = 1;
  button->clickable = true;
}

}  // namespace tolv::level
