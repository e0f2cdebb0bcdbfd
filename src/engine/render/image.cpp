/*
 * Turns an image's picture, colours and layer into artwork, draws it, and answers whether a point
 * falls on it. Resolve is the hub: it keeps its outcome in resolved_ and looks again only when one
 * of those three fields differs, so they can be assigned without notice. Loading and the picture
 * setters also fill in a size that the object lacks. Draw and DrawsAt each work out the picture's
 * rectangle for themselves, so a change to one usually concerns the other.
 */
#include "engine/render/image.h"

#include "engine/core/log.h"
#include "engine/render/render_texture.h"
#include "engine/scene/loader.h"

namespace tolv::engine {

TOLV_COMPONENT(Image);

[[maybe_unused]] static const bool kPicturesChecked = SetNameCheck(NameKind::kPicture, Picture::Exists);

void Image::Describe(Description& d) {
  Graphic::Describe(d);
  TOLV_FIELDS(picture, colors, fill, fillAmount, keepAspect, borderScale, cornerRadius, flipX, flipY, additive, texture,
              layer, area);
  d.Shorthand("picture");
  TOLV_OPERATIONS(SetPicture, SetNativeSize, SetFillAmount);
}

void Image::OnLoad(Problems& problems) {
  if (layer != 0) return;
  if (const std::shared_ptr<const Picture> shown = GetPicture()) CheckColors(*shown, colors, Self().where, problems);
  TakeMissingSize();
}

void Image::SetPicture(PictureName name) {
  picture = std::move(name);
  layer = 0;
  area.reset();
  // Fills in only sides that are zero, so a size taken from an earlier picture stays;
  // SetNativeSize replaces it.
  TakeMissingSize();
}

void Image::SetLoadedPicture(std::shared_ptr<const Picture> loaded) {
  loaded_ = std::move(loaded);
  // Resolve does not compare loaded_, so without this it could go on returning the previous loaded
  // picture.
  resolved_.reset();
  SetPicture({});
}

std::shared_ptr<const Picture> Image::GetPicture() const { return Resolve().picture; }

void Image::SetNativeSize() {
  if (const std::shared_ptr<const Picture> shown = GetPicture()) Self().SetSize(shown->Size());
}

void Image::TakeMissingSize() {
  const std::shared_ptr<const Picture> shown = GetPicture();
  if (!shown) return;
  Object& self = Self();
  const Vec2 natural = shown->Size();
  // Zero counts as missing only where the anchors coincide; between anchors that are apart it is a
  // valid size.
  const bool needsWidth = self.size.x == 0 && self.anchorMin.x == self.anchorMax.x;
  const bool needsHeight = self.size.y == 0 && self.anchorMin.y == self.anchorMax.y;
  float scale = 1;
  // The side that is given scales the other: a 200 by 100 picture on an object 50 high becomes 100
  // wide. A sliced picture takes its natural measure for the missing side instead.
  if (needsWidth != needsHeight && !self.IsStretched() && !shown->IsSliced()) {
    scale = needsWidth ? self.size.y / natural.y : self.size.x / natural.x;
  }
  if (needsWidth) self.size.x = natural.x * scale;
  if (needsHeight) self.size.y = natural.y * scale;
}

const Image::Resolved& Image::Resolve() const {
  if (resolved_ && resolved_->name == picture && resolved_->colors == colors && resolved_->layer == layer) {
    return *resolved_;
  }
  Resolved& fresh =
      resolved_.emplace(Resolved{picture, colors, layer, picture.empty() ? loaded_ : Picture::Find(picture)});
  if (fresh.picture && layer >= 0 && layer < std::ssize(fresh.picture->Pieces())) {
    fresh.artwork = fresh.picture->Art(layer, colors);
  } else if (!picture.empty()) {
    // The failed lookup is cached as well, so this is logged once until a field changes and not on
    // every frame.
    Log::Error("{}: unknown picture '{}'", Self().Path(), fresh.name);
  }
  return fresh;
}

void Image::Draw(DrawList& list, const DrawContext& context) const {
  const Resolved& shown = Resolve();
  // A named picture without artwork draws nothing, while an image with neither name nor artwork
  // goes on to draw plain colour.
  if (!shown.artwork && !picture.empty()) return;
  // Turned back on a mirrored page, while a bar still fills from the mirrored side. A round fill runs as a clock's
  // hands do in every language.
  const bool keepsFace = context.mirrored && shown.picture && shown.picture->KeepsFace();
  const Fill across = fill == Fill::kLeft ? Fill::kRight : fill == Fill::kRight ? Fill::kLeft : fill;
  const Fill round = fill == Fill::kClockwise       ? Fill::kAnticlockwise
                     : fill == Fill::kAnticlockwise ? Fill::kClockwise
                                                    : fill;
  // A mirrored page reverses clockwise, so round fills are swapped to cancel that. Where flipX
  // turns the picture back, the two reflections undo each other: round fills stay, and kLeft
  // becomes kRight to fill from the mirrored side.
  const Fill shownFill = keepsFace ? across : context.mirrored ? round : fill;
  Sprite sprite{.artwork = shown.artwork,
                .borderScale = borderScale,
                .color = ColorIn(context),
                .fill = shownFill,
                .fillAmount = fillAmount,
                .flipX = flipX != keepsFace,
                .flipY = flipY,
                .additive = additive};
  if (texture) {
    sprite.naturalSize = texture->Self().Size();
  } else if (shown.picture && layer == 0) {
    sprite.naturalSize = shown.picture->Size();
    // Fitting keeps the proportions, so the borders need no protection from stretching.
    if (!keepAspect) sprite.slice = shown.picture->Slice();
  }

  Rect rect = area ? Rect{context.rect.Center() + area->min, context.rect.Center() + area->max} : context.rect;
  if (keepAspect) rect = FitInside(rect, sprite.naturalSize);
  if (cornerRadius > 0) list.PushClip(context.toWorld, rect, cornerRadius);
  if (texture) {
    texture->DrawInto(list, context.toWorld, rect, sprite.color);
  } else {
    sprite.Draw(list, context.toWorld, rect);
  }
  if (cornerRadius > 0) list.PopClip();
}

bool Image::DrawsAt(Vec2 local) const {
  if (additive || color.a < 0.5f) return false;
  const Rect own = Self().LocalRect();
  if (texture) return own.Contains(local);
  const Resolved& shown = Resolve();
  // True for plain colour only; a named picture that was not found hides nothing.
  if (!shown.picture) return picture.empty() && !loaded_ && own.Contains(local);
  if (shown.picture->IsSoft()) return false;
  const Vec2 natural = layer == 0 ? shown.picture->Size() : Vec2{};
  Rect rect = area ? Rect{own.Center() + area->min, own.Center() + area->max} : own;
  if (keepAspect && layer == 0) rect = FitInside(rect, natural);
  // Must come before the divisions below, which need a width and a height above zero.
  if (rect.IsEmpty() || !rect.Contains(local)) return false;
  // A sliced picture stretches its middle: its rectangle is what it covers.
  if (layer == 0 && shown.picture->IsSliced()) return true;
  Vec2 fraction{(local.x - rect.min.x) / rect.Size().x, (local.y - rect.min.y) / rect.Size().y};
  if (flipX) fraction.x = 1 - fraction.x;
  if (flipY) fraction.y = 1 - fraction.y;
  const Rect drawn = layer == 0 ? shown.picture->Pieces()[0].bounds : shown.picture->ArtBounds(layer);
  // From the rectangle to the picture's own units: x = 50 in a rectangle from 0 to 200 is 0.25, or
  // 0.75 when flipped, and with bounds from -10 to 90 that lands on 65.
  const Vec2 at{drawn.min.x + fraction.x * drawn.Size().x, drawn.min.y + fraction.y * drawn.Size().y};
  return shown.picture->Draws(layer, at);
}

void CheckColors(const Picture& picture, const Palette& colors, const Location& where, Problems& problems) {
  for (const auto& [name, color] : colors) {
    if (!picture.HasColor(name)) problems.Add(where, fmt::format("'{}' has no colour '{}'", picture.Name(), name));
  }
}

}  // namespace tolv::engine
