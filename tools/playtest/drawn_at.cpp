/*
 * Finds what is on top at a point of the world by walking the draw order backwards, so that the
 * first thing drawn there wins. TopAt asks DrawnAt whether an image has paint at the point, and
 * DrawnAt looks that up in coarse bitmaps that Samples keeps between calls. A lens is looked
 * through instead: ThroughLens turns the point into one on its stage, and the search starts again
 * there.
 */
#include "playtest/drawn_at.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "level/format/lens.h"

namespace tolv::playtest {
namespace {

// How finely a picture's layers are sampled, in its own units per sample.
constexpr float kUnitsPerSample = 4;
constexpr int kMostSamples = 512;
// Out of 255, so paint less than about 38% opaque counts as a gap.
constexpr std::uint32_t kDrawnAlpha = 96;

// The name of a piece of a picture that the layer belongs to, by the path of its groups; empty for its body.
std::string PieceOf(const Picture& picture, int layer) {
  // Climbs from the layer's parent and puts each name in front, so the outermost comes first: a
  // layer in `lid` within `box` gives "box.lid". Piece 0, the whole picture, is not named.
  std::vector<std::string> names;
  for (int at = picture.Pieces()[layer].parent; at > 0; at = picture.Pieces()[at].parent) {
    if (!picture.Pieces()[at].id.empty()) names.insert(names.begin(), picture.Pieces()[at].id);
  }
  return Join(names, ".");
}

bool HasNamedPieces(const Picture& picture) {
  return std::ranges::any_of(picture.Pieces(), [](const Picture::Piece& piece) { return !piece.id.empty(); });
}

}  // namespace

// `where` is a fraction of the art from its top left corner. The bitmap is made at the first
// question and kept by the art's id, so a later size does not change it.
bool Samples::IsDrawn(const Artwork& art, Vec2 size, Vec2 where) {
  if (where.x < 0 || where.y < 0 || where.x >= 1 || where.y >= 1) return false;
  auto found = samples_.find(art.Id());
  if (found == samples_.end()) {
    // Art 100 units wide and 2 high becomes 25 by 2 samples, as neither side goes below 2.
    const int width = std::clamp(RoundToInt(size.x / kUnitsPerSample), 2, kMostSamples);
    const int height = std::clamp(RoundToInt(size.y / kUnitsPerSample), 2, kMostSamples);
    found = samples_.emplace(art.Id(), art.Rasterize({}, width, height)).first;
  }
  const Bitmap& bitmap = found->second;
  if (bitmap.width == 0 || bitmap.height == 0) return false;
  const int x = std::min(bitmap.width - 1, static_cast<int>(where.x * static_cast<float>(bitmap.width)));
  const int y = std::min(bitmap.height - 1, static_cast<int>(where.y * static_cast<float>(bitmap.height)));
  return (bitmap.At(x, y) >> 24) >= kDrawnAlpha;
}

// Nothing means no paint at the point, while an empty string means paint that belongs to no named
// piece.
std::optional<std::string> DrawnAt(const DrawContext& shown, const Image& image, Vec2 point, Samples& samples) {
  if (image.additive || shown.alpha * image.color.a < 0.3f || !shown.clip.Contains(point)) return std::nullopt;
  const Rect rect =
      image.area ? Rect{shown.rect.Center() + image.area->min, shown.rect.Center() + image.area->max} : shown.rect;
  const Vec2 local = shown.toWorld.Inverse().Apply(point);
  if (rect.IsEmpty() || !rect.Contains(local)) return std::nullopt;
  const std::shared_ptr<const Picture> picture = image.GetPicture();
  // A plain colour or a texture covers its whole rectangle. A sliced panel or frame is sampled as if stretched, which
  // is near enough to tell its open middle.
  if (!picture) return std::string();
  // y is turned over, since the world's grows upwards and a bitmap's rows run down: a point on the
  // upper edge gives 0.
  Vec2 where{(local.x - rect.min.x) / rect.Size().x, (rect.max.y - local.y) / rect.Size().y};
  if (image.flipX) where.x = 1 - where.x;
  if (image.flipY) where.y = 1 - where.y;
  if (image.layer != 0) {
    const Vec2 size = picture->ArtBounds(image.layer).Size();
    if (samples.IsDrawn(*picture->Art(image.layer, image.colors), size, where)) return std::string();
    return std::nullopt;
  }
  if (!HasNamedPieces(*picture)) {
    if (samples.IsDrawn(*picture->Art(0, image.colors), picture->Size(), where)) return std::string();
    return std::nullopt;
  }
  // One picture that draws named pieces of its own: the layers, front first.
  const Rect whole = picture->Pieces()[0].bounds;
  // Back from a fraction to the picture's own units, in which each layer's bounds are given.
  const Vec2 at{whole.min.x + where.x * whole.Size().x, whole.max.y - where.y * whole.Size().y};
  for (int layer = static_cast<int>(picture->Pieces().size()) - 1; layer > 0; --layer) {
    const Picture::Piece& piece = picture->Pieces()[layer];
    if (!piece.layer || piece.hidden) continue;
    const Rect art = picture->ArtBounds(layer);
    if (!art.Contains(at)) continue;
    const Vec2 inside{(at.x - art.min.x) / art.Size().x, (art.max.y - at.y) / art.Size().y};
    if (samples.IsDrawn(*picture->Art(layer, image.colors), art.Size(), inside)) return PieceOf(*picture, layer);
  }
  return std::nullopt;
}

std::optional<Vec2> ThroughLens(const DrawContext& shown, const level::Lens& lens, Vec2 point) {
  if (!lens.stage || !shown.clip.Contains(point)) return std::nullopt;
  const Vec2 local = shown.toWorld.Inverse().Apply(point);
  if (!shown.rect.Contains(local)) return std::nullopt;
  const Rect stage = lens.stage->LocalRect();
  const Rect shownAt = lens.Project(*lens.stage);
  if (shownAt.IsEmpty()) return std::nullopt;
  // If the stage is projected from x = -100 to 300, a point at 100 is 0.5 of the way across, and
  // so the middle of the stage itself.
  const Vec2 fraction{(local.x - shownAt.min.x) / shownAt.Size().x, (local.y - shownAt.min.y) / shownAt.Size().y};
  return lens.stage->ToWorld().Apply(stage.At(fraction));
}

// `under` limits the search to one object's tree, and `depth` is 1 once a lens has been looked
// through, so a lens seen inside another is not followed.
Hit TopAt(Vec2 point, Samples& samples, const Object* under, int depth) {
  const std::vector<DrawContext>& order = World::Get().DrawOrder();
  for (auto shown = order.rbegin(); shown != order.rend(); ++shown) {
    const Object& object = *shown->object;
    if (under && !object.IsUnder(*under)) continue;
    if (const auto* lens = object.Get<level::Lens>(); lens && depth == 0) {
      // Returned even when the stage has nothing there, so what lies behind the lens is not
      // reported in its place.
      if (const auto seen = ThroughLens(*shown, *lens, point)) return TopAt(*seen, samples, lens->stage.Get(), 1);
      continue;
    }
    // A label counts over its whole bounds, gaps between the letters included.
    if (object.Get<Label>() && shown->toWorld.Bounds(shown->rect).Contains(point) && shown->alpha > 0.3f) {
      return {&object, {}, {}};
    }
    const Image* image = object.Get<Image>();
    if (!image) continue;
    if (const auto piece = DrawnAt(*shown, *image, point, samples)) return {&object, *piece, image->picture};
  }
  return {};
}

}  // namespace tolv::playtest
