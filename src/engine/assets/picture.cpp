/*
 * Looks up pictures by name, describes their pieces and hands out their artwork. Picture::Find
 * reads a file and passes it to FromSvg or FromPng, which fill in the pieces, converting from the
 * file's coordinates (origin at a corner, y down) to the picture's (origin in the middle, y up).
 * Art creates an SVG layer's artwork on first request and keeps it by piece and recolouring.
 * Pixels are drawn when an Artwork is rasterized.
 */
#include "engine/assets/picture.h"

#include <cairo.h>

#include <algorithm>
#include <unordered_map>

#include "engine/assets/content.h"
#include "engine/assets/painter.h"
#include "engine/assets/svg_document.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace tolv::engine {
namespace {

using Box = SvgDocument::Box;

constexpr float kLayerMargin = 2;

class SvgArtwork : public Artwork {
 public:
  // Shares ownership of the document, so the artwork stays usable after its Picture is gone.
  SvgArtwork(std::shared_ptr<const SvgDocument> svg, int node, SvgDocument::Recoloring recoloring, const Box& box)
      : svg_(std::move(svg)), node_(node), recoloring_(std::move(recoloring)), box_(box) {}

  Bitmap Rasterize(const Region& region, int width, int height) const override {
    // The region is in fractions of the box: with the box at x 10 and 40 wide, a left of 0.25
    // starts at 20.
    const Box part{box_.x + region.left * box_.width, box_.y + region.top * box_.height, region.Width() * box_.width,
                   region.Height() * box_.height};
    return svg_->Rasterize(node_, recoloring_, part, width, height);
  }
  bool IsSoft() const override { return svg_->IsSoft(); }

 private:
  std::shared_ptr<const SvgDocument> svg_;
  int node_;
  SvgDocument::Recoloring recoloring_;
  Box box_;
};

class BitmapArtwork : public Artwork {
 public:
  explicit BitmapArtwork(Bitmap bitmap) : bitmap_(std::move(bitmap)) {}

  Bitmap Rasterize(const Region& region, int width, int height) const override {
    Painter painter(width, height);
    // Scales so that the region fills the output: half of a 200 pixel wide bitmap drawn 100 wide
    // has scale 1. The translation comes second, so it counts in source pixels.
    cairo_scale(painter.Context(), width / (region.Width() * bitmap_.width),
                height / (region.Height() * bitmap_.height));
    cairo_translate(painter.Context(), -region.left * bitmap_.width, -region.top * bitmap_.height);
    painter.Paint(bitmap_);
    return painter.Finish();
  }

 private:
  Bitmap bitmap_;
};

// In a view of 0 0 100 50 the file's point (10, 5) becomes (-40, 20).
Vec2 FromFile(const Box& view, float x, float y) { return {x - view.x - view.width / 2, view.y + view.height / 2 - y}; }

// The file's y runs down, so the box's bottom edge, y + height, gives the lower corner.
Rect FromFile(const Box& view, const Box& box) {
  return {FromFile(view, box.x, box.y + box.height), FromFile(view, box.x + box.width, box.y)};
}

Box ToFile(const Box& view, const Rect& rect) {
  return {view.x + view.width / 2 + rect.min.x, view.y + view.height / 2 - rect.max.y, rect.Size().x, rect.Size().y};
}

std::uint32_t ToRgb(Color color) {
  const auto channel = [](float value) { return static_cast<std::uint32_t>(RoundToInt(Clamp01(value) * 255)); };
  return channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

// Pictures by name. After a mount or unmount each is read again when asked for, and kept if its file is the same.
struct Known {
  std::shared_ptr<const Picture> picture;
  std::size_t hash = 0;
  // Unset until the first lookup, so a new entry never passes for a current one.
  std::optional<std::uint64_t> revision;
};

}  // namespace

std::shared_ptr<const Picture> Picture::Find(std::string_view name) {
  static std::unordered_map<std::string, Known> all;
  if (name.empty()) return nullptr;
  const std::string path(name);
  Known& known = all[path];
  if (known.revision == Content::Revision()) return known.picture;
  // Set before reading, so that a missing or broken file is also remembered and not read and
  // logged again at the same revision.
  known.revision = Content::Revision();

  const bool svg = Content::Exists(path + ".svg");
  std::optional<std::string> bytes = Content::Read(path + (svg ? ".svg" : ".png"));
  if (!bytes) return known.picture = nullptr;
  const std::size_t hash = std::hash<std::string>()(*bytes);
  // Handing back the same object keeps the artwork it has gathered. After a failure there is no
  // picture, so even unchanged bytes are parsed again.
  if (known.picture && known.hash == hash) return known.picture;
  known.hash = hash;

  try {
    known.picture = svg ? FromSvg(path, std::move(*bytes)) : FromPng(*bytes);
    // FromPng reports failure with null and FromSvg by throwing. This brings both to the one
    // handler that logs.
    if (!known.picture) throw PictureError(path + ".png: not a valid PNG picture");
    std::const_pointer_cast<Picture>(known.picture)->name_ = path;
  } catch (const PictureError& error) {
    Log::Error("{}", error.what());
    known.picture = nullptr;
  }
  return known.picture;
}

bool Picture::Exists(std::string_view name) { return Find(name) != nullptr; }

std::shared_ptr<const Picture> Picture::FromPng(std::string_view bytes) {
  std::optional<Bitmap> bitmap = Bitmap::FromPng(bytes);
  if (!bitmap) return nullptr;
  const auto picture = std::make_shared<Picture>();
  const Rect bounds = Rect::Around({}, {static_cast<float>(bitmap->width), static_cast<float>(bitmap->height)});
  picture->pieces_.push_back({.bounds = bounds, .box = bounds});
  // The key is piece 0 without recolouring. Art arrives at it with any palette, since a PNG
  // picture has no named colours.
  picture->art_[{}] = std::make_shared<BitmapArtwork>(std::move(*bitmap));
  return picture;
}

std::shared_ptr<const Picture> Picture::FromSvg(const std::string& name, std::string source) {
  const std::string file = name + ".svg";
  const auto picture = std::make_shared<Picture>();
  picture->svg_ = std::make_shared<SvgDocument>(file, std::move(source));
  const SvgDocument& svg = *picture->svg_;
  const Box& view = svg.ViewBox();

  for (const SvgDocument::Node& node : svg.Nodes()) {
    Piece piece{node.id, node.parent, node.layer, node.hidden, FromFile(view, node.bounds)};
    // The order matters: the box falls back to the bounds, and the pivot to the middle of
    // whichever box was chosen.
    piece.box = node.box ? FromFile(view, *node.box) : piece.bounds;
    piece.pivot = node.pivot ? FromFile(view, node.pivot->x, node.pivot->y) : piece.box.Center();
    piece.columns = node.shape.columns;
    piece.rows = node.shape.rows;
    piece.cells = node.shape.cells;
    picture->pieces_.push_back(std::move(piece));
  }
  picture->slice_ = {svg.Slice().left, svg.Slice().top, svg.Slice().right, svg.Slice().bottom};
  picture->keepsFace_ = svg.KeepsFace();

  if (!Trim(svg.Metadata()).empty()) {
    Problems problems;
    picture->clips_ = Value::ParseYaml(std::string(svg.MetadataLine() - 1, '\n') + svg.Metadata(), file, problems);
    if (!problems.IsEmpty()) throw PictureError(problems.Text());
  }
  return picture;
}

bool Picture::HasColor(const std::string& name) const { return svg_ && svg_->Colors().contains(name); }

const Picture::Piece* Picture::FindPiece(std::string_view path) const {
  int index = 0;
  for (const std::string& id : Split(path, ".")) {
    // Indices into pieces_ serve as parent links, so each step looks for a child of the piece
    // found last. Of siblings with the same id the first wins.
    const auto child = std::ranges::find_if(
        pieces_, [&](const Piece& piece) { return !piece.layer && piece.parent == index && piece.id == id; });
    if (child == pieces_.end()) return nullptr;
    index = static_cast<int>(child - pieces_.begin());
  }
  return &pieces_[index];
}

// A layer answers from its own cells, and index 0 asks the visible layers in turn. A named piece
// gives false.
bool Picture::Draws(int piece, Vec2 at) const {
  if (piece < 0 || piece >= std::ssize(pieces_)) return false;
  const Piece& shown = pieces_[piece];
  if (!shown.layer) {
    if (piece != 0) return false;
    // What Art(0) leaves out: the pieces that start hidden, and all within them.
    std::vector<bool> hidden(pieces_.size());
    // One pass is enough because parents come before their children. Whether the picture itself is
    // marked hidden plays no part.
    for (int i = 1; i < std::ssize(pieces_); ++i) {
      hidden[i] = pieces_[i].hidden || (pieces_[i].parent > 0 && hidden[pieces_[i].parent]);
      if (!hidden[i] && pieces_[i].layer && Draws(i, at)) return true;
    }
    // A picture without layers, such as a photograph, draws all of itself.
    return pieces_.size() == 1 && shown.bounds.Contains(at);
  }
  if (shown.bounds.IsEmpty() || !shown.bounds.Contains(at)) return false;
  if (shown.cells.empty()) return true;
  const Vec2 size = shown.bounds.Size();
  // A point on the far edge would give an index equal to the number of columns, hence the clamp.
  // Rows count from the top, so they are measured down from max.y.
  const int column =
      std::clamp(static_cast<int>((at.x - shown.bounds.min.x) / size.x * shown.columns), 0, shown.columns - 1);
  const int row = std::clamp(static_cast<int>((shown.bounds.max.y - at.y) / size.y * shown.rows), 0, shown.rows - 1);
  return shown.cells[static_cast<std::size_t>(row * shown.columns + column)];
}

bool Picture::IsSoft() const { return svg_ && svg_->IsSoft(); }

Rect Picture::ArtBounds(int piece) const {
  const Rect& bounds = pieces_.at(piece).bounds;
  // The margin stops at the picture's own edge. The picture as a whole gets none.
  if (piece == 0 || bounds.IsEmpty()) return bounds;
  return bounds.Grown(kLayerMargin).Intersection(pieces_[0].bounds);
}

std::shared_ptr<const Artwork> Picture::Art(int piece, const Palette& palette) const {
  SvgDocument::Recoloring recoloring;
  for (const auto& [name, color] : palette) {
    // Names unknown to this picture are left out, so palettes that differ in nothing else share
    // one artwork.
    if (HasColor(name)) recoloring[name] = ToRgb(color);
  }
  // Creates an empty entry if there is none. Without an SVG document to draw from it stays null.
  std::shared_ptr<const Artwork>& art = art_[{piece, recoloring}];
  if (!art && svg_)
    art = std::make_shared<SvgArtwork>(svg_, piece, recoloring, ToFile(svg_->ViewBox(), ArtBounds(piece)));
  return art;
}

}  // namespace tolv::engine
