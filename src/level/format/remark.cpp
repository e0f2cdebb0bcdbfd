#include "level/format/remark.h"

#include "level/core/base_level_manager.h"

namespace tolv::level {

TOLV_COMPONENT(Remark);

void Remark::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(text, sound, wrong, hitPadding);
}

void Remark::OnTap(const PointerEvent&) {
  // Whatever else the tap set going speaks first.
  if (Hub().IsBlocked()) return;
  if (!sound.empty()) Audio::Get().Play(sound);
  if (!text.empty()) Hub().ShowAlphaText(text);
}

}  // namespace tolv::level
