/*
 * Takes a subtree's drawing off the screen and replays its recorded list, stretched and clipped,
 * into another rectangle.
 */
#include "engine/render/render_texture.h"

namespace tolv::engine {

TOLV_COMPONENT(RenderTexture);

void RenderTexture::Affect(DrawContext& context) const {
  context.surface = this;
  context.clip = DrawContext().clip;
  context.alpha = 1;
  context.takesPointer = false;
}

void RenderTexture::DrawInto(DrawList& list, const Affine& transform, const Rect& rect, Color tint) const {
  if (rect_.IsEmpty()) return;
  const Vec2 scale{rect.Size().x / rect_.Size().x, rect.Size().y / rect_.Size().y};
  list.PushClip(transform, rect);
  // From the right: world to local, then rect_ onto `rect`, then `transform`. A rect_ 100 wide
  // shown 50 wide is scaled by 0.5.
  list.Append(frame_, transform * Affine::Compose(rect.min - rect_.min * scale, 0, scale) * worldToLocal_, tint);
  list.PopClip();
}

}  // namespace tolv::engine
