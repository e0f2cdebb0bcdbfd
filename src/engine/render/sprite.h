#pragma once

#include "engine/assets/picture.h"
#include "engine/render/draw_list.h"

namespace tolv::engine {

// Where a partly filled picture starts. The two round ones start at the top.
enum class Fill { kLeft, kRight, kBottom, kTop, kClockwise, kAnticlockwise };

// How to put an artwork, or plain colour, into a rectangle.
struct Sprite {
  std::shared_ptr<const Artwork> artwork;
  Vec2 naturalSize;
  Picture::Borders slice;
  float borderScale = 1;
  Color color;
  Fill fill = Fill::kLeft;
  float fillAmount = 1;
  bool flipX = false;
  bool flipY = false;
  bool additive = false;

  void Draw(DrawList& list, const Affine& transform, const Rect& rect) const;
};

// The largest rectangle of the shape of `size` in the middle of `rect`.
Rect FitInside(const Rect& rect, Vec2 size);

}  // namespace tolv::engine
