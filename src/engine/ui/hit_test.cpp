/*
 * Finds which object a pointer position belongs to, and which object then handles the event. The
 * constructor turns the world's draw order into catchers, each with clipped world bounds and a way
 * back to local space, and TopAt searches them from the front. From the object that is hit,
 * FindHandler climbs the parents until one has a live handler of the wanted kind. Catching and
 * handling are separate questions: an object may catch the pointer and leave the event to a
 * parent.
 */
#include "engine/ui/hit_test.h"

#include <algorithm>
#include <ranges>

#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace tolv::engine {
namespace {

template <class Handler>
bool HandlesAs(const Component& component, PointerKind kind) {
  const auto* handler = dynamic_cast<const Handler*>(&component);
  return handler && handler->Handles(kind);
}

bool Handles(const Component& component, PointerKind kind) {
  // In the order of PointerKind.
  static constexpr bool (*kTests[])(const Component&, PointerKind) = {HandlesAs<PressHandler>, HandlesAs<TapHandler>,
                                                                      HandlesAs<DragHandler>,  HandlesAs<DropHandler>,
                                                                      HandlesAs<HoverHandler>, HandlesAs<WheelHandler>};
  // The kind is the index, so a new kind needs its row at the same position in the table.
  return kTests[static_cast<int>(kind)](component, kind);
}

// Gives nothing for an object that lets the pointer through. A live handler that catches, a live
// Blocker or a live shape is enough to make it a catcher.
std::optional<HitTest::Catcher> AsCatcher(const DrawContext& context, const Rect& view) {
  HitTest::Catcher catcher;
  std::optional<float> padding;
  for (const auto& component : context.object->Components()) {
    if (!component->IsLive()) continue;
    if (const auto* shape = dynamic_cast<const HitShape*>(component.get())) catcher.shapes.push_back(shape);
    const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
    if (handler && handler->catchesPointer) {
      // Several handlers on one object share one rectangle, grown by the largest padding: 4 and 10
      // give 10.
      padding = std::max(padding.value_or(handler->hitPadding), handler->hitPadding);
    } else if (!padding && dynamic_cast<const Blocker*>(component.get())) {
      // A Blocker catches on the plain rectangle, and leaves alone a padding that a handler has
      // already set.
      padding = 0;
    }
  }
  if (!padding && catcher.shapes.empty()) return std::nullopt;

  // Not the context's transform: a button that is drawn smaller while pressed must not slip from under the finger.
  const Affine toWorld = context.object->ToWorld();
  // An object scaled to nothing has no inverse transform, and no area to hit.
  if (toWorld.Determinant() == 0) return std::nullopt;
  catcher.object = context.object;
  catcher.toLocal = toWorld.Inverse();
  catcher.rect = context.rect.Grown(padding.value_or(0));
  catcher.bounds = catcher.shapes.empty() ? toWorld.Bounds(catcher.rect) : catcher.shapes[0]->HitBounds();
  for (const HitShape* shape : catcher.shapes) catcher.bounds = catcher.bounds.Union(shape->HitBounds());
  // Clipping is kept only here; the local rectangle and the shapes know nothing of it. Catches
  // must therefore test the bounds as well.
  catcher.bounds = catcher.bounds.Intersection(context.clip).Intersection(view);
  if (catcher.bounds.IsEmpty()) return std::nullopt;
  return catcher;
}

bool Catches(const HitTest::Catcher& catcher, Vec2 point) {
  if (!catcher.bounds.Contains(point)) return false;
  // The bounds are an upright box, which is larger than a rotated rectangle. Taking the point into
  // local space settles the corners.
  if (catcher.shapes.empty()) return catcher.rect.Contains(catcher.toLocal.Apply(point));
  return std::ranges::any_of(catcher.shapes, [&](const HitShape* shape) { return shape->Hits(point); });
}

}  // namespace

HitTest::HitTest() {
  const Rect view = World::Get().Root().WorldBounds();
  for (const DrawContext& context : World::Get().DrawOrder()) {
    if (!context.takesPointer || context.surface) continue;
    if (auto catcher = AsCatcher(context, view)) catchers_.push_back(std::move(*catcher));
  }
}

Object* HitTest::TopAt(Vec2 point, const Object* ignored) const {
  // The catchers are stored back to front, so the first match from the end is the one on top.
  for (const Catcher& catcher : catchers_ | std::views::reverse) {
    if (Catches(catcher, point) && !(ignored && catcher.object->IsUnder(*ignored))) return catcher.object;
  }
  return nullptr;
}

// Tries a few likely points first and returns the first that is exposed; the fine grid is searched
// only when all of them are covered.
std::optional<Vec2> HitTest::ExposedPoint(const Catcher& catcher) const {
  static constexpr float kFractions[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f, 0.06f, 0.94f};
  // Ring by ring from the middle outwards.
  for (size_t ring = 0; ring < std::size(kFractions); ++ring) {
    for (size_t other = 0; other <= ring; ++other) {
      const float a = kFractions[ring];
      const float b = kFractions[other];
      // Both orders of the pair are tried. Ring 0 is the centre alone; ring 1 adds (0.35, 0.5),
      // (0.5, 0.35) and (0.35, 0.35).
      for (const Vec2 point : {catcher.bounds.At({a, b}), catcher.bounds.At({b, a})}) {
        if (TopAt(point) == catcher.object) return point;
      }
    }
  }
  // A thin thing, or one mostly hidden behind another, may show only between those: a finer grid, nearest the middle
  // first.
  static constexpr int kFine = 16;
  std::optional<Vec2> nearest;
  for (int row = 0; row < kFine; ++row) {
    for (int column = 0; column < kFine; ++column) {
      const Vec2 point = catcher.bounds.At({(column + 0.5f) / kFine, (row + 0.5f) / kFine});
      // Distance is compared before TopAt, which walks the catchers, so points that cannot win
      // cost little. On a tie the earlier point stays.
      if (nearest && Distance(point, catcher.bounds.Center()) >= Distance(*nearest, catcher.bounds.Center())) continue;
      if (TopAt(point) == catcher.object) nearest = point;
    }
  }
  return nearest;
}

std::vector<Ref<Component>> HandlersOn(const Object* object, PointerKind kind) {
  std::vector<Ref<Component>> handlers;
  if (!object) return handlers;
  for (const auto& component : object->Components()) {
    if (component->IsLive() && Handles(*component, kind)) handlers.emplace_back(component.get());
  }
  return handlers;
}

// A live Blocker ends the climb. Handlers on the Blocker's own object still get their turn, since
// FindHandler asks an object before it leaves it.
Object* BubbleFrom(const Object& object) {
  const Blocker* blocker = object.Get<Blocker>();
  return blocker && blocker->IsLive() ? nullptr : object.Parent();
}

Object* FindHandler(Object* hit, PointerKind kind) {
  while (hit && HandlersOn(hit, kind).empty()) hit = BubbleFrom(*hit);
  // The nearest handler decides: if a Group has switched it off, the event is dropped and not
  // offered to a parent further up.
  return hit && IsInteractable(*hit) ? hit : nullptr;
}

// Every Group up to the root has a say, so an interactable Group inside one that is switched off
// stays off.
bool IsInteractable(const Object& object) {
  const Group* group = object.Get<Group>();
  if (group && group->IsLive() && !group->interactable) return false;
  return !object.Parent() || IsInteractable(*object.Parent());
}

}  // namespace tolv::engine
