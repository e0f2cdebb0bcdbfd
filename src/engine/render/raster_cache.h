#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/assets/artwork.h"
#include "engine/render/raster_workers.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tolv::engine {

// Keeps artworks as textures of the size they are shown at, within a limit of memory. While a size is changing the
// nearest texture stands in; an artwork that has none yet is waited for, so nothing is ever missing from a frame.
class RasterCache {
 public:
  // An artwork as a frame shows it.
  struct Want {
    std::shared_ptr<const Artwork> artwork;
    float width = 0;  // of the whole artwork, in pixels
    float height = 0;
    Region visible;
    // How much larger to make the first texture, for something that is probably still growing into view.
    float growth = 1;
  };
  struct Raster {
    std::shared_ptr<SDL_Texture> texture;
    RasterOrder order;
    std::uint64_t lastFrame = 0;
  };

  RasterCache(SDL_Renderer* renderer, std::size_t byteLimit);

  // Begins a frame, after which Find() answers for all of `shown`. With `exact` nothing stands in.
  void Prepare(std::span<const Want> shown, int screenPixels, bool exact);
  // Starts on something that is hidden now, if there is room for it.
  void Warm(const Want& want);
  // Takes in what the workers have finished.
  void Collect();
  // The best texture for `want`; null only if the device refused to make one.
  const Raster* Find(const Want& want);
  void Clear();

  // False while the last frame could be drawn sharper.
  bool IsSettled() const { return settled_; }
  bool IsBusy() const { return !jobs_.empty(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Entry {
    std::weak_ptr<const Artwork> artwork;
    std::vector<Raster> rasters;
  };

  RasterOrder Plan(const Want& want) const;
  RasterOrder PlanFirst(const Want& want) const;
  std::shared_ptr<RasterJob> JobFor(const Want& want) const;
  std::shared_ptr<RasterJob> Start(const Want& want, const RasterOrder& order);
  void Upload(const RasterJob& job);
  void Evict();

  SDL_Renderer* renderer_;
  std::size_t byteLimit_;
  std::size_t bytes_ = 0;
  float largestUncropped_ = 0;
  std::uint64_t frame_ = 0;
  bool settled_ = true;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::set<std::tuple<std::uint64_t, int, int>> unsharpLastFrame_;
  std::vector<std::shared_ptr<RasterJob>> jobs_;
  RasterWorkers workers_;
};

}  // namespace tolv::engine
