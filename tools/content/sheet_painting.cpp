/*
 * Paints the parts of a contact sheet straight onto the painter's cairo context.
 */
#include "content/sheet_painting.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace tolv::content {

void Background(engine::Painter& painter) {
  cairo_set_source_rgb(painter.Context(), 0.36, 0.39, 0.44);
  cairo_paint(painter.Context());
}

void Caption(engine::Painter& painter, double x, double y, const std::string& text) {
  cairo_t* context = painter.Context();
  cairo_select_font_face(context, "Manrope", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(context, 14);
  cairo_set_source_rgb(context, 1, 1, 1);
  // Cairo takes y as the baseline of the text, not its top.
  cairo_move_to(context, x, y);
  cairo_show_text(context, text.c_str());
}

void PaintFitted(engine::Painter& painter, const engine::SvgDocument& picture, double x, double y, double width,
                 double height) {
  const engine::SvgDocument::Box& box = picture.ViewBox();
  // The smaller ratio keeps the proportions: a 200 by 100 picture in a 100 by 100 box is scaled by
  // 0.5 to 100 by 50 and moved down 25.
  const double scale = std::min(width / box.width, height / box.height);
  const int w = static_cast<int>(std::ceil(box.width * scale));
  const int h = static_cast<int>(std::ceil(box.height * scale));
  cairo_t* context = painter.Context();
  cairo_save(context);
  // Whole offsets keep the bitmap's pixels from being blended between neighbours, provided the
  // context has no other scaling or fractional shift.
  cairo_translate(context, std::round(x + (width - w) / 2), std::round(y + (height - h) / 2));
  painter.Paint(picture.Rasterize(0, {}, box, w, h));
  cairo_restore(context);
}

}  // namespace tolv::content
