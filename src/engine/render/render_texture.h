#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace tolv::engine {

// Takes its subtree off the screen, for Images to show through their `texture`. It keeps the drawing rather than
// pixels, so it is sharp at any size. While it is hidden its last frame stays.
class RenderTexture : public Component {
 public:
  void Affect(DrawContext& context) const override;

  // Stretches the object's rectangle over `rect`, and shows nothing outside it.
  void DrawInto(DrawList& list, const Affine& transform, const Rect& rect, Color tint) const;

 private:
  friend class Stage;

  mutable DrawList frame_;  // in world space
  mutable Affine worldToLocal_;
  mutable Rect rect_;
};

}  // namespace tolv::engine
