/*
 * Draws a polyline as an Artwork. The constructor works out the bounds once, and Rasterize maps
 * the requested fraction of them onto a bitmap and strokes the points with cairo.
 */
#include "engine/assets/stroke.h"

#include <cairo.h>

#include "engine/assets/painter.h"

namespace tolv::engine {

Stroke::Stroke(Shape shape) : shape_(std::move(shape)) {
  if (shape_.points.empty() || shape_.width <= 0) return;
  bounds_ = {shape_.points[0], shape_.points[0]};
  for (const Vec2 point : shape_.points) bounds_ = bounds_.Union({point, point});
  // The line reaches half its width past the points. Growing by all of it leaves a margin and
  // gives a flat line an area.
  bounds_ = bounds_.Grown(shape_.width);
}

Bitmap Stroke::Rasterize(const Region& region, int width, int height) const {
  Painter painter(width, height);
  if (bounds_.IsEmpty()) return painter.Finish();
  cairo_t* context = painter.Context();
  const Vec2 size = bounds_.Size();
  // The negative y scale turns the y up points over for cairo, whose rows run down. With
  // region.top at 0, max.y lands on row 0.
  cairo_scale(context, width / (region.Width() * size.x), -height / (region.Height() * size.y));
  cairo_translate(context, -bounds_.min.x - region.left * size.x, -bounds_.max.y + region.top * size.y);
  // Without a current point, the first cairo_line_to only moves there.
  for (const Vec2 point : shape_.points) cairo_line_to(context, point.x, point.y);
  if (shape_.loop) cairo_close_path(context);
  cairo_set_line_width(context, shape_.width);
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(context, 1, 1, 1);
  cairo_stroke(context);
  return painter.Finish();
}

}  // namespace tolv::engine
