#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/assets/bitmap.h"
#include "engine/core/geometry.h"

namespace tolv::engine {
class Artwork;
class Image;
class Object;
struct DrawContext;
}  // namespace tolv::engine

namespace tolv::level {
class Lens;
}

namespace tolv::playtest {

using namespace engine;

// Which parts of the pictures' layers are drawn, sampled coarsely once for each.
class Samples {
 public:
  // `where` is measured in fractions of the artwork from its top left corner; `size` is its size in its own units.
  bool IsDrawn(const Artwork& art, Vec2 size, Vec2 where);

 private:
  std::map<std::uint64_t, Bitmap> samples_;
};

// What is drawn on top at a point: the object, and the named piece of its picture where one picture draws several.
struct Hit {
  const Object* object = nullptr;
  std::string piece;
  std::string picture;
};

// Whether the image draws at the world point, and if so which piece of its picture.
std::optional<std::string> DrawnAt(const DrawContext& shown, const Image& image, Vec2 point, Samples& samples);
// The room point that a lens shows at a world point.
std::optional<Vec2> ThroughLens(const DrawContext& shown, const level::Lens& lens, Vec2 point);
// What is on top at a point, among the objects under `under` if it is given. A lens is looked through.
Hit TopAt(Vec2 point, Samples& samples, const Object* under = nullptr, int depth = 0);

}  // namespace tolv::playtest
