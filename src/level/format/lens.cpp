#include "level/format/lens.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/likeness.h"

namespace tolv::level {
namespace {

constexpr float kFill = 0.78f;
constexpr float kMaxZoom = 4.5f;
// Anything that would come out larger is background: it keeps the room's texture, and looks out of focus.
constexpr float kLargestSharp = 2600;
constexpr float kCornerRadius = 18;

}  // namespace

TOLV_COMPONENT(Lens);

Rect BoundsIn(const Object& object, const Object& ancestor) {
  Affine transform;
  for (const Object* step = &object; step && step != &ancestor; step = step->Parent()) {
    transform = step->ToParent() * transform;
  }
  return transform.Bounds(object.LocalRect());
}

void Lens::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(stage, focus, shift, zoom);
}

void Lens::OnLoad(Problems& problems) {
  if (!stage || !focus || !focus->IsUnder(*stage))
    return problems.Add(Self().where, "a lens needs a focus on its stage");
  const Rect subject = BoundsIn(*focus, *stage);
  const Vec2 view = Self().Size();
  if (zoom <= 0)
    zoom = std::clamp(kFill * std::min(view.x / subject.Size().x, view.y / subject.Size().y), 1.f, kMaxZoom);

  const Vec2 reach = (stage->Size() - view / zoom) / 2;
  const Vec2 wanted = subject.Center() + shift;
  centre_ = {std::max(-reach.x, std::min(wanted.x, reach.x)), std::max(-reach.y, std::min(wanted.y, reach.y))};
}

Affine Lens::StageToLocal() const { return Affine::Compose(-centre_ * zoom, 0, {zoom, zoom}); }

Rect Lens::Project(const Object& object) const { return StageToLocal().Bounds(BoundsIn(object, *stage)); }

void Lens::Draw(DrawList& list, const DrawContext& context) const {
  DrawList room;
  DrawLikeness(room, {.object = stage, .toWorld = StageToLocal(), .rect = stage->LocalRect(), .alpha = context.alpha});

  list.PushClip(context.toWorld, context.rect, kCornerRadius);
  for (DrawItem item : room.Items()) {
    const Rect bounds = item.transform.Bounds(item.rect);
    if (!bounds.Overlaps(context.rect)) continue;
    if (std::max(bounds.Size().x, bounds.Size().y) > kLargestSharp) {
      item.artworkSize = (item.artworkSize == Vec2{} ? item.rect.Size() : item.artworkSize) / zoom;
    }
    item.transform = context.toWorld * item.transform;
    list.Add(std::move(item));
  }
  list.PopClip();
}

}  // namespace tolv::level
