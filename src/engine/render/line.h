#pragma once

#include "engine/render/graphic.h"

namespace tolv::engine {

class Stroke;

// A line with round ends through points in its object's space: wires, routes, strings.
class Line : public Graphic {
 public:
  void Describe(Description& d) override;
  void Draw(DrawList& list, const DrawContext& context) const override;
  void Clear() { points.clear(); }

  std::vector<Vec2> points;
  float width = 8;
  bool loop = false;
  bool additive = false;

 private:
  mutable std::shared_ptr<const Stroke> stroke_;
};

}  // namespace tolv::engine
