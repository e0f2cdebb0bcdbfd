#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolv::engine {
namespace {

constexpr Rect kUnitSquare{{0, 0}, {1, 1}};
constexpr float kSmallestArea = 0.05f;
// What is drawn at less than this scale is taken to be growing into view.
constexpr float kFoldedScale = 0.2f;
// SDL's software triangles overflow their sums, and read far outside the texture, once a triangle's area times its
// texture's size passes about 2^28: a picture of 1920x1080 over a good part of the screen crashes them. Textured
// triangles are cut until they stay within a quarter of that.
constexpr float kSoftwareTriangleBudget = 1 << 26;

float TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
  return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// Cuts the triangle into `pieces` times `pieces` smaller ones of its shape, with their corners on the pixel grid. An
// edge that two triangles share is cut at the same points from both sides as long as both start at the same corner, so
// the triangles of a fan still meet without cracks.
template <class Draw>
void Subdivide(Vec2 a, Vec2 b, Vec2 c, int pieces, const Draw& draw) {
  if (pieces == 1) return draw(a, b, c);
  const auto at = [&](int i, int j) {
    const float s = static_cast<float>(i) / static_cast<float>(pieces);
    const float t = static_cast<float>(j) / static_cast<float>(pieces);
    const Vec2 point = a + (b - a) * s + (c - a) * t;
    return Vec2{std::round(point.x), std::round(point.y)};
  };
  for (int i = 0; i < pieces; ++i) {
    for (int j = 0; i + j < pieces; ++j) {
      draw(at(i, j), at(i + 1, j), at(i, j + 1));
      if (i + j + 1 < pieces) draw(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
  }
}

SDL_Color ToSdl(Color color) {
  const auto channel = [](float value) { return static_cast<Uint8>(RoundToInt(Clamp01(value) * 255)); };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

SDL_Rect ToSdl(const Rect& rect) {
  const int x = RoundToInt(rect.min.x);
  const int y = RoundToInt(rect.min.y);
  return {x, y, RoundToInt(rect.max.x) - x, RoundToInt(rect.max.y) - y};
}

bool IsUpright(const Affine& transform) { return transform.xAxis.y == 0 && transform.yAxis.x == 0; }

bool IsRectangle(const Polygon& polygon) {
  const Vec2 size = BoundsOf(polygon).Size();
  return size.x * size.y - AreaOf(polygon) < 1;
}

// A plain, opaque rectangle over the whole of the view.
bool CoversAll(const DrawItem& item, const Polygon& visible, const Polygon& screen) {
  return !item.artwork && !item.additive && ToSdl(item.color).a == 255 && AreaOf(screen) - AreaOf(visible) < 1;
}

// From the unit square to the region.
Affine Onto(const Region& region) { return {{region.Width(), 0}, {0, region.Height()}, {region.left, region.top}}; }

// Rounding both ends closes the seams between neighbours. Text rounds its length, to keep its texture as it moves.
void SnapToPixels(float& start, float& length, bool text) {
  // Edges often lie on half pixels, where the least error would send two neighbours opposite ways.
  const auto edge = [](float at) { return std::round(at + 0.013f); };
  const float snapped = text ? std::round(length) : edge(start + length) - edge(start);
  length = snapped == 0 ? std::copysign(1.0f, length) : snapped;
  start = edge(start);
}

}  // namespace

// An item on its way to the screen.
struct Renderer::Shape {
  const DrawItem* item;
  Affine fromUnit;  // from the unit square (y down) to the item's rectangle in pixels
  Polygon visible;  // in pixels
  RasterCache::Want want;

  // From pixels to the fractions of a texture.
  Affine ToTexture(const RasterOrder& order) const {
    return Onto(order.region).Inverse() * Onto(item->source) * fromUnit.Inverse();
  }
};

Renderer::Renderer(SDL_Renderer* device, float cacheScreens) : device_(device), cache_(device, cacheScreens) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(device, &info);
  software_ = info.flags & SDL_RENDERER_SOFTWARE;
}

Renderer::~Renderer() = default;

Renderer::Shape Renderer::Place(const DrawItem& item, const Viewport& viewport) const {
  const Affine toPixels = viewport.fromView * item.transform;
  const Vec2 size = item.rect.Size();
  Affine fromUnit = toPixels * Affine{{size.x, 0}, {0, -size.y}, item.rect.At({0, 1})};
  const bool text = item.artwork && item.artwork->IsText();
  if (IsUpright(fromUnit) && (software_ || text || item.source != Region{})) {
    SnapToPixels(fromUnit.origin.x, fromUnit.xAxis.x, text);
    SnapToPixels(fromUnit.origin.y, fromUnit.yAxis.y, text);
  }

  const Vec2 pixels = item.artworkSize == Vec2{}
                          ? Vec2{fromUnit.xAxis.Length(), fromUnit.yAxis.Length()}
                          : item.artworkSize * Vec2{toPixels.xAxis.Length(), toPixels.yAxis.Length()};
  const float scale = std::max(item.transform.xAxis.Length(), item.transform.yAxis.Length());
  return {
      &item,
      fromUnit,
      Transformed(OutlineOf(kUnitSquare), fromUnit),
      {.artwork = item.artwork, .width = pixels.x, .height = pixels.y, .growth = scale < kFoldedScale ? 1 / scale : 1}};
}

void Renderer::Prepare(const DrawList& list, const Viewport& viewport, bool exact) {
  const Polygon screen = OutlineOf(viewport.pixels);
  view_ = viewport.pixels;
  background_ = list.background;
  shapes_.clear();
  std::vector<RasterCache::Want> wants;
  for (const DrawItem& item : list.Items()) {
    Shape shape = Place(item, viewport);
    Polygon& visible = shape.visible;
    visible = Intersection(std::move(visible), screen);
    if (!item.cut.empty()) visible = Intersection(visible, Transformed(item.cut, viewport.fromView * item.transform));
    if (const Polygon* clip = list.ClipOf(item)) visible = Intersection(visible, Transformed(*clip, viewport.fromView));
    if (!(AreaOf(visible) > kSmallestArea)) continue;
    if (CoversAll(item, visible, screen)) {
      // What lies under it can be neither seen nor waited for, as under a scene's first, black frame.
      wants.clear();
      shapes_.clear();
    }
    if (item.artwork) {
      const Rect part = BoundsOf(Transformed(visible, shape.ToTexture({}))).Intersection(kUnitSquare);
      if (part.IsEmpty()) continue;
      // The patches of a sliced picture share one whole texture.
      if (item.source == Region{}) shape.want.visible = {part.min.x, part.min.y, part.max.x, part.max.y};
      wants.push_back(shape.want);
    }
    shapes_.push_back(std::move(shape));
  }
  const SDL_Rect view = ToSdl(viewport.pixels);
  cache_.Prepare(wants, view.w * view.h, exact);
}

int Renderer::CountMissing() {
  const auto isMissing = [this](const Shape& shape) { return shape.want.artwork && !cache_.Find(shape.want); };
  return static_cast<int>(std::ranges::count_if(shapes_, isMissing));
}

void Renderer::Paint() {
  SDL_SetRenderDrawBlendMode(device_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(device_, 0, 0, 0, 255);
  SDL_RenderClear(device_);
  if (background_ != kBlack) {
    const SDL_Rect view = ToSdl(view_);
    const SDL_Color background = ToSdl(background_);
    SDL_SetRenderDrawColor(device_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(device_, &view);
  }

  for (const Shape& shape : shapes_) {
    const RasterCache::Raster* raster = shape.item->artwork ? cache_.Find(shape.want) : nullptr;
    if (shape.item->artwork && !raster) continue;
    const SDL_BlendMode blend = shape.item->additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    raster ? SDL_SetTextureBlendMode(raster->texture.get(), blend) : SDL_SetRenderDrawBlendMode(device_, blend);
    if (!software_ || !DrawAsRectangle(shape, raster)) DrawAsTriangles(shape, raster);
  }
}

void Renderer::Warm(const DrawList& list, const Viewport& viewport) {
  std::vector<RasterCache::Want> wants;
  for (const DrawItem& item : list.Items()) {
    if (item.artwork) wants.push_back(Place(item, viewport).want);
  }
  const SDL_Rect view = ToSdl(viewport.pixels);
  cache_.Warm(wants, view.w * view.h);
}

bool Renderer::WarmText(const DrawList& list, const Viewport& viewport, RasterCache::Deadline deadline) {
  for (const DrawItem& item : list.Items()) {
    if (item.artwork && item.artwork->IsText() && !cache_.WarmText(Place(item, viewport).want, deadline)) return false;
  }
  return true;
}

void Renderer::DrawAsTriangles(const Shape& shape, const RasterCache::Raster* raster) {
  const Affine toTexture = raster ? shape.ToTexture(raster->order) : Affine{};
  const SDL_Color color = ToSdl(shape.item->color);
  const auto vertex = [&](Vec2 point) {
    const Vec2 texel = toTexture.Apply(point);
    return SDL_Vertex{{point.x, point.y}, color, {Clamp01(texel.x), Clamp01(texel.y)}};
  };
  // Left to itself the software renderer rounds down, which opens seams beside rectangles.
  const auto onGrid = [this](Vec2 point) { return software_ ? Vec2{std::round(point.x), std::round(point.y)} : point; };
  const Polygon& visible = shape.visible;
  int pieces = 1;
  if (software_ && raster) {
    float largest = 0;
    for (std::size_t i = 2; i < visible.size(); ++i) {
      largest = std::max(largest, TriangleArea(visible[0], visible[i - 1], visible[i]));
    }
    const float size = static_cast<float>(std::max(raster->order.width, raster->order.height));
    pieces = std::max(1, static_cast<int>(std::ceil(std::sqrt(largest * size / kSoftwareTriangleBudget))));
  }
  std::vector<SDL_Vertex> fan;
  for (std::size_t i = 2; i < visible.size(); ++i) {
    Subdivide(onGrid(visible[0]), onGrid(visible[i - 1]), onGrid(visible[i]), pieces, [&](Vec2 a, Vec2 b, Vec2 c) {
      fan.insert(fan.end(), {vertex(a), vertex(b), vertex(c)});
    });
  }
  SDL_RenderGeometry(device_, raster ? raster->texture.get() : nullptr, fan.data(), static_cast<int>(fan.size()),
                     nullptr, 0);
}

// SDL's software triangles are slow and unfiltered, so what can be is drawn as a rectangle, upright or turned.
bool Renderer::DrawAsRectangle(const Shape& shape, const RasterCache::Raster* raster) {
  const Affine& place = shape.fromUnit;
  const SDL_Color color = ToSdl(shape.item->color);
  const SDL_Rect target = ToSdl(BoundsOf(shape.visible));
  const bool upright = IsUpright(place) && IsRectangle(shape.visible);
  if (!raster) {
    if (!upright) return false;
    SDL_SetRenderDrawColor(device_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(device_, &target);
    return true;
  }

  const Vec2 texels{static_cast<float>(raster->order.width), static_cast<float>(raster->order.height)};
  const Affine toTexels = Affine::Compose({}, 0, texels) * shape.ToTexture(raster->order);
  const Polygon whole = Transformed(OutlineOf(kUnitSquare), place);
  SDL_Rect source = ToSdl(BoundsOf(Transformed(upright ? shape.visible : whole, toTexels)));
  source.w = std::max(source.w, 1);
  source.h = std::max(source.h, 1);
  if (!upright) {
    // A turned rectangle can be trimmed to its bounds only, and cannot be sheared.
    const bool trimmedToBounds =
        AreaOf(Intersection(whole, OutlineOf(BoundsOf(shape.visible)))) - AreaOf(shape.visible) < 1;
    const bool sheared = std::abs(Dot(place.xAxis.Normalized(), place.yAxis.Normalized())) > 0.01f;
    // The patches of a sliced picture would each be rounded their own way, and come apart.
    const bool isPatch = shape.item->source != Region{};
    if (!trimmedToBounds || sheared || isPatch || raster->order.region != Region{}) return false;
  }

  SDL_Texture* texture = raster->texture.get();
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  if (!upright) {
    const Rect turned = Rect::Around(place.Apply({0.5f, 0.5f}), {place.xAxis.Length(), place.yAxis.Length()});
    const SDL_Rect unturned = ToSdl(turned);
    SDL_RenderSetClipRect(device_, &target);
    if (!SDL_RectEmpty(&target)) {
      SDL_RenderCopyEx(device_, texture, &source, &unturned, place.xAxis.Angle(), nullptr,
                       place.Determinant() < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
    SDL_RenderSetClipRect(device_, nullptr);
  } else if (!SDL_RectEmpty(&target)) {
    const int flip = (place.xAxis.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (place.yAxis.y < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(device_, texture, &source, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return true;
}

}  // namespace tolv::engine
