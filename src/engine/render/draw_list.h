#pragma once

#include <memory>
#include <vector>

#include "engine/assets/artwork.h"
#include "engine/core/geometry.h"
#include "engine/render/polygon.h"

namespace tolv::engine {

// One rectangle of artwork or of plain colour.
struct DrawItem {
  Affine transform;  // from the item's own units to the view's (1920 x 1080, y up, origin in the middle)
  Rect rect;
  Color color;                             // multiplies the artwork
  std::shared_ptr<const Artwork> artwork;  // none for plain colour
  Region source;                           // the part of the artwork that is stretched over `rect`
  Vec2 artworkSize;                        // how fine to rasterise, in the item's units; zero for the size of `rect`
  Polygon cut;                             // if not empty, only what lies inside it is drawn
  bool additive = false;                   // adds light instead of covering
  int clip = -1;                           // set by the list

  bool operator==(const DrawItem&) const = default;
};

// Everything that one frame shows, back to front. It depends on no window, and equal lists look the same.
class DrawList {
 public:
  // Passes over an item that cannot be seen.
  void Add(DrawItem item);
  void AddRect(const Affine& transform, const Rect& rect, Color color);
  // Adds all of another list, moved by `transform` and tinted.
  void Append(const DrawList& other, const Affine& transform, Color tint = kWhite);

  // Until the matching PopClip(), only what lies inside the rectangle is drawn. Clips nest.
  void PushClip(const Affine& transform, const Rect& rect, float cornerRadius = 0);
  void PopClip();

  void Clear();

  const std::vector<DrawItem>& Items() const { return items_; }
  // In view units; null if nothing clips the item.
  const Polygon* ClipOf(const DrawItem& item) const { return item.clip < 0 ? nullptr : &clips_[item.clip]; }

  bool operator==(const DrawList&) const = default;

  Color background = kBlack;

 private:
  void PushClip(Polygon outline);

  std::vector<DrawItem> items_;
  std::vector<Polygon> clips_;
  std::vector<int> openClips_;
};

}  // namespace tolv::engine
