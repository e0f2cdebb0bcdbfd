#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/raster_cache.h"

namespace tolv::engine {

// Draws lists with an SDL renderer. Window is its only user.
class Renderer {
 public:
  // Where the view lies in the output, whose pixels count from the top left.
  struct Viewport {
    Affine fromView;
    Rect pixels;
    bool operator==(const Viewport&) const = default;
  };

  Renderer(SDL_Renderer* device, float cacheScreens);
  ~Renderer();

  // Lays the list out and has its textures made. With `exact` it waits until each is rasterised at the size shown.
  void Prepare(const DrawList& list, const Viewport& viewport, bool exact);
  // Fills the pixels of the list last prepared, which must still be there.
  void Paint();
  // How many items of that list have no texture.
  int CountMissing();
  void Warm(const DrawList& list, const Viewport& viewport);
  // False if the text of the list could not all be made by the deadline.
  bool WarmText(const DrawList& list, const Viewport& viewport, RasterCache::Deadline deadline);

  RasterCache& Cache() { return cache_; }
  const RasterCache& Cache() const { return cache_; }
  bool IsSoftware() const { return software_; }

 private:
  struct Shape;

  Shape Place(const DrawItem& item, const Viewport& viewport) const;
  void DrawAsTriangles(const Shape& shape, const RasterCache::Raster* raster);
  bool DrawAsRectangle(const Shape& shape, const RasterCache::Raster* raster);

  SDL_Renderer* device_;
  bool software_ = false;
  RasterCache cache_;
  std::vector<Shape> shapes_;
  Rect view_;
  Color background_;
};

}  // namespace tolv::engine
