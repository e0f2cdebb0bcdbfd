/*
 * Draws its points as one stroke artwork, which is kept between frames and made again only when
 * points, width or loop have changed.
 */
#include "engine/render/line.h"

#include "engine/assets/stroke.h"
#include "engine/render/draw_list.h"

namespace tolv::engine {

TOLV_COMPONENT(Line);

void Line::Describe(Description& d) {
  Graphic::Describe(d);
  TOLV_FIELDS(points, width, loop, additive);
  TOLV_OPERATIONS(Clear);
}

void Line::Draw(DrawList& list, const DrawContext& context) const {
  if (points.size() < 2) return;
  Stroke::Shape shape{points, width, loop};
  // Colour and transform are no part of the shape, so they can change without a new stroke.
  if (!stroke_ || stroke_->GetShape() != shape) stroke_ = std::make_shared<Stroke>(std::move(shape));
  list.Add({.transform = context.toWorld,
            .rect = stroke_->ArtBounds(),
            .color = ColorIn(context),
            .artwork = stroke_,
            .additive = additive});
}

}  // namespace tolv::engine
