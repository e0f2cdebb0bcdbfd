#pragma once

#include "engine/assets/bitmap.h"

struct _cairo;

namespace tolv::engine {

// A cairo context over a transparent bitmap, for the code that turns pictures and text into pixels.
class Painter {
 public:
  Painter(int width, int height);
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  ~Painter();

  _cairo* Context() const { return context_; }
  // Draws `source` with its top left corner at the origin, one unit a pixel.
  void Paint(const Bitmap& source);
  // Hands over what was drawn. The context may not be used afterwards.
  Bitmap Finish();

 private:
  Bitmap bitmap_;
  _cairo* context_;
};

}  // namespace tolv::engine
