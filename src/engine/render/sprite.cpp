/*
 * Turns a sprite into draw items: one for a plain picture or colour, nine for a picture with
 * borders, repeated for each convex part of a partial fill. Draw() settles mirroring and fill, and
 * leaves borders to AddSliced(). The items only carry their cut, which is applied when the list is
 * laid out for the screen.
 */
#include "engine/render/sprite.h"

#include <algorithm>

namespace tolv::engine {
namespace {

// The convex shapes that together make up the filled part.
std::vector<Polygon> FilledParts(const Rect& rect, Fill fill, float amount) {
  switch (fill) {
    case Fill::kLeft: return {OutlineOf({rect.min, rect.At({amount, 1})})};
    case Fill::kRight: return {OutlineOf({rect.At({1 - amount, 0}), rect.max})};
    case Fill::kBottom: return {OutlineOf({rect.min, rect.At({1, amount})})};
    case Fill::kTop: return {OutlineOf({rect.At({0, 1 - amount}), rect.max})};
    case Fill::kClockwise:
    case Fill::kAnticlockwise: break;
  }
  // A whole diagonal long, so that the straight edges between rim points pass outside the corners:
  // for 3 by 4 the rim is at 5, its edges come as near as 3.5, and the corners lie at 2.5.
  const Vec2 up{0, rect.Size().Length()};
  const float direction = fill == Fill::kClockwise ? -1 : 1;
  const auto rim = [&](float degrees) { return rect.Center() + up.Rotated(direction * degrees); };
  std::vector<Polygon> wedges;
  // One wedge spans at most half a turn, as a wider one would not be convex. An amount of 0.75
  // gives 0 to 180 and 180 to 270 degrees; 0.25 gives the first only, up to 90.
  for (const float from : {0.0f, 180.0f}) {
    const float to = std::min(from + 180, amount * 360);
    if (to > from) wedges.push_back({rect.Center(), rim(from), rim((from + to) / 2), rim(to)});
  }
  return wedges;
}

void AddSliced(DrawList& list, DrawItem item, const Sprite& sprite) {
  const Picture::Borders& slice = sprite.slice;
  const Rect rect = item.rect;
  const Vec2 natural = sprite.naturalSize;
  // Borders that do not fit all shrink alike, which keeps round corners round. An axis without borders (the height of
  // a bar) sets their scale likewise.
  const Vec2 borders{slice.left + slice.right, slice.top + slice.bottom};
  float scale = borders.y == 0   ? rect.Size().y / natural.y
                : borders.x == 0 ? rect.Size().x / natural.x
                                 : sprite.borderScale;
  // Borders of 30 and 30 at a scale of 2 need 120; in a rectangle 90 wide the scale drops to 1.5,
  // where they just meet.
  if (borders.x > 0) scale = std::min(scale, rect.Size().x / borders.x);
  if (borders.y > 0) scale = std::min(scale, rect.Size().y / borders.y);

  const float xs[] = {rect.min.x, rect.min.x + slice.left * scale, rect.max.x - slice.right * scale, rect.max.x};
  // From the top down, since y points up here while the picture's fractions count from its top.
  const float ys[] = {rect.max.y, rect.max.y - slice.top * scale, rect.min.y + slice.bottom * scale, rect.min.y};
  const float us[] = {0, slice.left / natural.x, 1 - slice.right / natural.x, 1};
  const float vs[] = {0, slice.top / natural.y, 1 - slice.bottom / natural.y, 1};
  // The same for all nine, so that they ask for one texture size however far each patch is
  // stretched.
  item.artworkSize = natural * scale;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      item.rect = {{xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}};
      // Borders that meet in the picture leave no middle: a sliver of it is stretched then.
      item.source = {us[column], vs[row], std::max(us[column + 1], us[column] + 0.5f / natural.x),
                     std::max(vs[row + 1], vs[row] + 0.5f / natural.y)};
      list.Add(item);
    }
  }
}

}  // namespace

void Sprite::Draw(DrawList& list, const Affine& transform, const Rect& rect) const {
  if (fillAmount <= 0 || rect.IsEmpty()) return;
  DrawItem item{.transform = transform, .rect = rect, .color = color, .artwork = artwork, .additive = additive};
  if (flipX || flipY) {
    const Vec2 mirror{flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
    // Mirrors about the centre: with x from 10 to 30 the shift is 40, which takes 10 to 30. The
    // cut goes through this transform too, so a fill from the left then starts at the right.
    item.transform = transform * Affine::Compose(rect.Center() - rect.Center() * mirror, 0, mirror);
  }

  const bool sliced = artwork && slice.left + slice.top + slice.right + slice.bottom > 0;
  const auto add = [&] { sliced ? AddSliced(list, item, *this) : list.Add(item); };
  if (fillAmount >= 1) return add();
  for (Polygon& part : FilledParts(rect, fill, fillAmount)) {
    item.cut = std::move(part);
    add();
  }
}

Rect FitInside(const Rect& rect, Vec2 size) {
  // Such a size has no shape to keep, and would be divided by below.
  if (size.x <= 0 || size.y <= 0) return rect;
  // The tighter axis decides: 200 by 100 in a square of 100 is scaled by 0.5, to 100 by 50.
  return Rect::Around(rect.Center(), size * std::min(rect.Size().x / size.x, rect.Size().y / size.y));
}

}  // namespace tolv::engine
