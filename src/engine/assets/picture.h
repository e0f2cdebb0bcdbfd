#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/artwork.h"
#include "engine/core/geometry.h"
#include "engine/core/value.h"

namespace tolv::engine {

// New colours by the names that a picture's data-colors gives them.
using Palette = std::map<std::string, Color>;

// An SVG or PNG picture of the content, as docs/art.md describes it. Asking about one draws nothing. All places are
// measured from the picture's middle, y up. Main thread only.
class Picture {
 public:
  // The picture itself (index 0), a named piece, or a layer: the unnamed shapes that lie between pieces.
  struct Piece {
    std::string id;  // empty for the picture itself and for layers
    int parent = -1;
    bool layer = false;
    bool hidden = false;
    Rect bounds;  // what it draws, children included
    Rect box;     // its tap area
    Vec2 pivot;
    // Of a layer: where within `bounds` it draws, in cells row by row from the top. Empty: all of `bounds`.
    int columns = 0;
    int rows = 0;
    std::vector<bool> cells;
  };
  struct Borders {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
  };

  // `name` is a content path without its ending: "kit/props/locker". Null if there is no such picture, and also,
  // after logging an error, if it cannot be read.
  static std::shared_ptr<const Picture> Find(std::string_view name);
  static bool Exists(std::string_view name);
  // A picture that is not part of the content, such as a downloaded one. Null if the bytes are not a PNG file.
  static std::shared_ptr<const Picture> FromPng(std::string_view bytes);

  const std::string& Name() const { return name_; }
  Vec2 Size() const { return pieces_[0].bounds.Size(); }
  // The borders that are not stretched.
  const Borders& Slice() const { return slice_; }
  bool IsSliced() const { return slice_.left + slice_.top + slice_.right + slice_.bottom > 0; }
  bool HasColor(const std::string& name) const;
  // Shown as it is on a page that is mirrored for a right-to-left language, as a clock, a logo or a photograph is.
  // Pictures that do not come from the content, which are photographs, always keep it.
  bool KeepsFace() const { return keepsFace_; }

  // In drawing order, parents first.
  const std::vector<Piece>& Pieces() const { return pieces_; }
  // By path from the picture: "door.lock". Null if there is none.
  const Piece* FindPiece(std::string_view path) const;
  // The clips of <metadata> as a map, with the places that they have in the SVG file; null if there are none.
  const Value& Clips() const { return clips_; }

  // The layer, or any layer of the picture as Art(0) shows it, draws at this place. Known from the content build, so
  // asking draws nothing.
  bool Draws(int piece, Vec2 at) const;
  // The picture is all gentle gradients, a glow or a vignette, which stands over things without hiding them.
  bool IsSoft() const;

  // The artwork of a layer, or for index 0 of the picture as a viewer shows it.
  std::shared_ptr<const Artwork> Art(int piece = 0, const Palette& palette = {}) const;
  // What Art(piece) covers: a little more than a layer's bounds, to leave room for soft edges.
  Rect ArtBounds(int piece) const;

 private:
  static std::shared_ptr<const Picture> FromSvg(const std::string& name, std::string source);

  std::string name_;
  std::shared_ptr<const class SvgDocument> svg_;
  std::vector<Piece> pieces_;
  Borders slice_;
  bool keepsFace_ = true;
  Value clips_;
  // Kept, so that all who show the same thing share its textures.
  mutable std::map<std::pair<int, std::map<std::string, std::uint32_t>>, std::shared_ptr<const Artwork>> art_;
};

}  // namespace tolv::engine
