/*
 * Works out which part of a stage to enlarge and draws it clipped to this object's rectangle.
 * Loading settles the zoom and the offset from a carrier object, and Follow then keeps `centre_`
 * near that carrier. StageToLocal turns centre and zoom into the one mapping that Project and Draw
 * share, so measured bounds agree with the picture.
 */
#include "level/format/lens.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/likeness.h"
#include "engine/render/prop.h"

namespace tolv::level {
namespace {

constexpr float kFill = 0.78f;
constexpr float kMaxZoom = 4.5f;
constexpr float kCornerRadius = 18;
// In the room's units: more than any prop rattles.
constexpr float kShudder = 30;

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
  // An 800 by 600 view of a 200 by 100 focus gives 0.78 * min(4, 6) = 3.12.
  if (zoom <= 0)
    zoom = std::clamp(kFill * std::min(view.x / subject.Size().x, view.y / subject.Size().y), 1.f, kMaxZoom);

  const Prop* prop = focus->FindAbove<Prop>();
  carrier_ = prop ? &prop->Self() : focus.Get();
  offset_ = subject.Center() + shift - BoundsIn(*carrier_, *stage).Center();
  Follow(0);
}

void Lens::OnLateUpdate() { Follow(kShudder); }

void Lens::Follow(float slack) {
  if (!carrier_) return;
  // How far the centre may lie from the stage's middle before the view passes its edge: a stage
  // 1920 wide in a view of 960 at zoom 2 gives 720.
  const Vec2 reach = (stage->Size() - Self().Size() / zoom) / 2;
  const Vec2 wanted = BoundsIn(*carrier_, *stage).Center() + offset_;
  // With slack 30, a centre at 0 stays there for a goal of 20 and moves to 20 for a goal of 50.
  // The limit is applied last, so the stage's edge wins over the goal.
  const auto follow = [slack](float centre, float goal, float limit) {
    return std::max(-limit, std::min(std::clamp(centre, goal - slack, goal + slack), limit));
  };
  centre_ = {follow(centre_.x, wanted.x, reach.x), follow(centre_.y, wanted.y, reach.y)};
}

Affine Lens::StageToLocal() const { return Affine::Compose(-centre_ * zoom, 0, {zoom, zoom}); }

Rect Lens::Project(const Object& object) const { return StageToLocal().Bounds(BoundsIn(object, *stage)); }

void Lens::Draw(DrawList& list, const DrawContext& context) const {
  DrawList room;
  DrawLikeness(room, {.object = stage, .toWorld = StageToLocal(), .rect = stage->LocalRect(), .alpha = context.alpha});

  list.PushClip(context.toWorld, context.rect, kCornerRadius);
  for (DrawItem item : room.Items()) {
    // Tested before the step to world space, while the item is still in the same space as
    // `context.rect`.
    const Rect bounds = item.transform.Bounds(item.rect);
    if (!bounds.Overlaps(context.rect)) continue;
    item.transform = context.toWorld * item.transform;
    list.Add(std::move(item));
  }
  list.PopClip();
}

}  // namespace tolv::level
