#pragma once

#include <vector>

#include "engine/assets/artwork.h"
#include "engine/core/geometry.h"

namespace tolv::engine {

// A white line through points, with round ends and joints.
class Stroke : public Artwork {
 public:
  struct Shape {
    std::vector<Vec2> points;
    float width = 1;
    bool loop = false;
    bool operator==(const Shape&) const = default;
  };

  explicit Stroke(Shape shape);

  const Shape& GetShape() const { return shape_; }
  Rect ArtBounds() const { return bounds_; }
  Bitmap Rasterize(const Region& region, int width, int height) const override;

 private:
  Shape shape_;
  Rect bounds_;
};

}  // namespace tolv::engine
