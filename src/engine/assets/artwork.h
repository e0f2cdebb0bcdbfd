#pragma once

#include <atomic>
#include <cstdint>

#include "engine/assets/bitmap.h"

namespace tolv::engine {

// A part of an artwork, in fractions of its size from the top left corner.
struct Region {
  float left = 0;
  float top = 0;
  float right = 1;
  float bottom = 1;

  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  bool Contains(const Region& other) const {
    return left <= other.left && top <= other.top && right >= other.right && bottom >= other.bottom;
  }
  bool operator==(const Region&) const = default;
};

// Something that never changes and can be turned into pixels at any size: a layer of a picture, a block of text.
class Artwork {
 public:
  Artwork(const Artwork&) = delete;
  Artwork& operator=(const Artwork&) = delete;
  virtual ~Artwork() = default;

  // Never used twice, unlike an address.
  std::uint64_t Id() const { return id_; }

  virtual Bitmap Rasterize(const Region& region, int width, int height) const = 0;
  // Text is rasterised on the main thread and set on whole pixels. All else may be rasterised on any thread.
  virtual bool IsText() const { return false; }
  // It has no edges, so that a coarse texture will do at any size.
  virtual bool IsSoft() const { return false; }

 protected:
  Artwork() = default;

 private:
  static inline std::atomic<std::uint64_t> lastId_ = 0;
  const std::uint64_t id_ = ++lastId_;
};

}  // namespace tolv::engine
