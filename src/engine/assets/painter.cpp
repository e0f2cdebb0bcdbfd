/*
 * Runs cairo over a bitmap's own memory and converts between two pixel forms. Cairo works with
 * colours multiplied by their alpha, while the bitmaps that go in and come out hold them undivided
 * from it. Paint therefore multiplies a copy of its source, and Finish divides the result and then
 * colours the clear pixels along the edges, in that order.
 */
#include "engine/assets/painter.h"

#include <cairo.h>

#include <algorithm>

namespace tolv::engine {
namespace {

constexpr std::uint32_t kColorBits = 0x00ffffff;

cairo_surface_t* SurfaceOver(Bitmap& bitmap) {
  // The surface borrows the pixels, so the bitmap must outlive it and keep its storage.
  return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.pixels.data()),
                                             CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.width * 4);
}

// Multiplies the colour channels by `factor` / 65536.
std::uint32_t ScaleColor(std::uint32_t pixel, std::uint32_t factor) {
  const auto channel = [&](int shift) {
    return std::min(255u, ((pixel >> shift & 255) * factor + 0x8000) >> 16) << shift;
  };
  return (pixel & ~kColorBits) | channel(16) | channel(8) | channel(0);
}

void DivideByAlpha(Bitmap& bitmap) {
  for (std::uint32_t& pixel : bitmap.pixels) {
    const std::uint32_t alpha = pixel >> 24;
    // With alpha 128 the factor is 130560, and a channel of 64 comes out as 128. Clear pixels are
    // skipped, as they would divide by zero.
    if (alpha != 0 && alpha != 255) pixel = ScaleColor(pixel, (255u << 16) / alpha);
  }
}

// Smooth scaling mixes in the colour of clear pixels. Left black, they would give every shape a dark fringe.
void SpreadEdgeColors(Bitmap& bitmap) {
  const std::size_t row = bitmap.width;
  const std::size_t count = bitmap.pixels.size();
  std::uint32_t* pixels = bitmap.pixels.data();
  for (std::size_t i = 0; i < count; ++i) {
    if (pixels[i] > kColorBits) continue;
    // Alpha is the top byte, so the largest value is the most opaque neighbour. Filled pixels keep
    // alpha 0 and so pass nothing on: the colour spreads by one pixel.
    const std::uint32_t mostOpaque = std::max({i >= 1 ? pixels[i - 1] : 0, i + 1 < count ? pixels[i + 1] : 0,
                                               i >= row ? pixels[i - row] : 0, i + row < count ? pixels[i + row] : 0});
    if (mostOpaque > kColorBits) pixels[i] = mostOpaque & kColorBits;
  }
}

}  // namespace

Painter::Painter(int width, int height)
    : bitmap_{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)} {
  cairo_surface_t* surface = SurfaceOver(bitmap_);
  context_ = cairo_create(surface);
  // The context holds its own reference to the surface.
  cairo_surface_destroy(surface);
}

Painter::~Painter() { cairo_destroy(context_); }

void Painter::Paint(const Bitmap& source) {
  Bitmap multiplied = source;
  for (std::uint32_t& pixel : multiplied.pixels) pixel = ScaleColor(pixel, ((pixel >> 24) << 16) / 255);
  cairo_surface_t* surface = SurfaceOver(multiplied);
  cairo_save(context_);
  cairo_set_source_surface(context_, surface, 0, 0);
  // Past its edge the source repeats its border pixels. Otherwise scaling would blend the border
  // with transparency.
  cairo_pattern_set_extend(cairo_get_source(context_), CAIRO_EXTEND_PAD);
  cairo_rectangle(context_, 0, 0, source.width, source.height);
  cairo_fill(context_);
  cairo_restore(context_);
  cairo_surface_destroy(surface);
}

Bitmap Painter::Finish() {
  // Completes pending drawing and detaches cairo from the pixels before they are changed and moved
  // out.
  cairo_surface_finish(cairo_get_target(context_));
  DivideByAlpha(bitmap_);
  SpreadEdgeColors(bitmap_);
  return std::move(bitmap_);
}

}  // namespace tolv::engine
