/*
 * Components that change how everything below their object is drawn or reacts. Canvas, Group and
 * Mask do it by rewriting the inherited DrawContext in Affect, while Camera moves and scales its
 * own object late in the update.
 */
#include "engine/scene/layers.h"

namespace tolv::engine {

TOLV_COMPONENT(Canvas);
TOLV_COMPONENT(Group);
TOLV_COMPONENT(Mask);
TOLV_COMPONENT(Camera);

void Canvas::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(order, relative);
  d.Shorthand("order");
}

void Canvas::Affect(DrawContext& context) const {
  context.order = relative ? context.order + order : order;
  // An absolute canvas also drops the inherited clip, so masks above it no longer cut it. Under
  // order 10, an order of 5 gives 15 if relative and 5 if not.
  if (!relative) context.clip = DrawContext().clip;
}

void Group::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(interactable, takesPointer);
  d.Operation("SetInteractable", [this](bool on) { interactable = on; });
  d.Operation("SetTakesPointer", [this](bool on) { takesPointer = on; });
}

void Group::Affect(DrawContext& context) const {
  // Flags can only be switched off on the way down: a group inside a disabled one cannot enable
  // itself again.
  context.interactable &= interactable;
  context.takesPointer &= takesPointer;
}

void Mask::Affect(DrawContext& context) const {
  // Nested masks only narrow the clip. It is an upright rectangle, so a turned mask cuts by its
  // bounds: a 100 x 100 square at 45 degrees lets through about 141 x 141.
  context.clip = context.clip.Intersection(context.toWorld.Bounds(context.rect));
}

void Camera::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(focus, zoom, follow);
}

void Camera::LookAt(Vec2 point, float newZoom) {
  focus = point;
  zoom = newZoom;
  Self().scale = {zoom, zoom};
  // Puts the focus, a point in the object's local space, on the parent's origin if the object is
  // not rotated. Focus (100, 50) at zoom 2 scales to (200, 100), and the position (-200, -100)
  // cancels it.
  Self().position = -focus * zoom;
}

void Camera::OnLateUpdate() { LookAt(follow ? Self().WorldToLocal(follow->WorldPosition()) : focus, zoom); }

}  // namespace tolv::engine
