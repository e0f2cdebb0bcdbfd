/*
 * Registers PointerEvents and tells, for each kind of pointer event, whether anything listens to
 * it.
 */
#include "engine/ui/pointer_events.h"

namespace tolv::engine {

TOLV_COMPONENT(PointerEvents);

void PointerEvents::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(onDown, onUp, onTap, onBeginDrag, onDrag, onEndDrag, onDrop, onEnter, onExit, onWheel);
  TOLV_FIELDS(catchesPointer, hitPadding);
}

bool PointerEvents::Handles(PointerKind kind) const {
  switch (kind) {
    // A listener on either end claims the whole press: with only onUp in use, the down is taken as
    // well and does not reach a parent.
    case PointerKind::kPress: return !onDown.IsEmpty() || !onUp.IsEmpty();
    case PointerKind::kTap: return !onTap.IsEmpty();
    case PointerKind::kDrag: return !onBeginDrag.IsEmpty() || !onDrag.IsEmpty() || !onEndDrag.IsEmpty();
    case PointerKind::kDrop: return !onDrop.IsEmpty();
    case PointerKind::kHover: return !onEnter.IsEmpty() || !onExit.IsEmpty();
    case PointerKind::kWheel: return !onWheel.IsEmpty();
  }
  return false;
}

}  // namespace tolv::engine
