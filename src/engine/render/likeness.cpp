/*
 * Draws a copy of an object and its children at another place, straight from the live components.
 * Draw shifts the original so that its centre meets that of the likeness, and DrawLikeness then
 * walks down the tree, handing place, rectangle and alpha on in a DrawContext.
 */
#include "engine/render/likeness.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/graphic.h"
#include "engine/scene/layers.h"

namespace tolv::engine {

TOLV_COMPONENT(Likeness);

void Likeness::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(of, without);
  d.Shorthand("of");
}

void Likeness::OnLoad(Problems& problems) {
  // Without an original the names below cannot be looked up, so the check ends here.
  if (!of) return problems.Add(Self().where, "a likeness must be of something");
  for (const std::string& name : without) {
    if (!of->Find(name)) problems.Add(Self().where, "'" + of->name + "' has no '" + name + "' to leave out");
  }
}

void Likeness::Draw(DrawList& list, const DrawContext& context) const {
  if (!of) return;
  DrawContext root = context;
  root.object = of;
  root.rect = of->LocalRect();
  // Moves without scaling, so the copy keeps the original's size whatever the likeness measures.
  root.toWorld = context.toWorld * Affine::Compose(context.rect.Center() - root.rect.Center(), 0, {1, 1});
  DrawLikeness(list, root, without);
}

void DrawLikeness(DrawList& list, const DrawContext& context, const std::vector<std::string>& without) {
  // A mask clips the copy as it clips the original: what it hides stays hidden in a cut scene or a close-up.
  const bool masked = context.object->Get<Mask>() != nullptr;
  if (masked) list.PushClip(context.toWorld, context.rect);
  for (const auto& component : context.object->Components()) {
    if (component->IsEnabled() && dynamic_cast<const Graphic*>(component.get())) component->Draw(list, context);
  }
  for (Object* child : context.object->Children()) {
    // Leaving out an object drops everything below it too, and the names count at every depth.
    if (!child->IsActive() || child->Get<Canvas>() || std::ranges::count(without, child->name) > 0) continue;
    DrawContext below = context;
    below.object = child;
    below.toWorld = context.toWorld * child->ToParent(context.rect);
    below.rect = child->LocalRect(context.rect);
    below.alpha *= Clamp01(child->alpha);
    DrawLikeness(list, below, without);
  }
  // Closed only after the children, so that they are clipped as well.
  if (masked) list.PopClip();
}

}  // namespace tolv::engine
