#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <span>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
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
  using Deadline = std::chrono::steady_clock::time_point;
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
    bool warm = false;  // Kept for when it is shown, however old it gets, while the screen leaves room for it.
  };

  // The limit is so many screens full of pixels.
  RasterCache(SDL_Renderer* renderer, float screens);

  // Begins a frame, after which Find() answers for all of `shown`. With `exact` nothing stands in.
  void Prepare(std::span<const Want> shown, int screenPixels, bool exact);
  // Makes and keeps a texture for as many of these as there is room for, from the first on, in place of the last lot.
  void Warm(std::span<const Want> wanted, int screenPixels);
  // Rasterises the text of `want` on this thread and keeps it for when it is shown, if there is room for it. Returns
  // false if that could not be done by the deadline, so that it may be asked again.
  bool WarmText(const Want& want, Deadline deadline);
  // Takes in what the workers have finished, a frame's worth at a time. Once spare time is given, large textures
  // are left to that.
  void Collect();
  // The same in spare time, as much as can be done by the deadline.
  void Collect(Deadline deadline);
  // The best texture for `want`; null only if the device refused to make one.
  const Raster* Find(const Want& want);
  void Clear();

  // False while the last frame could be drawn sharper.
  bool IsSettled() const { return settled_; }
  bool IsBusy() const { return !jobs_.empty(); }
  std::size_t Limit() const { return static_cast<std::size_t>(screens_ * static_cast<float>(screenBytes_)); }
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Entry {
    std::weak_ptr<const Artwork> artwork;
    std::vector<Raster> rasters;
  };

  Raster* Best(const Want& want);
  RasterOrder Plan(const Want& want) const;
  RasterOrder PlanFirst(const Want& want) const;
  std::shared_ptr<RasterJob> JobFor(const Want& want) const;
  std::shared_ptr<RasterJob> Start(const Want& want, const RasterOrder& order);
  void SetScreen(int pixels);
  void Await(std::vector<std::shared_ptr<RasterJob>> awaited);
  void Upload(RasterJob& job);
  void GoOnWarming();
  std::size_t BytesUnderWay() const;
  // Of the textures of the frame last prepared.
  std::size_t ShownBytes() const;
  bool IsSmall(std::size_t bytes) const;
  // Makes room for so many more bytes.
  void Evict(std::size_t coming);
  void Drop(Raster& raster);

  SDL_Renderer* renderer_;
  float screens_;
  std::size_t screenBytes_ = 0;
  std::size_t bytes_ = 0;
  float largestUncropped_ = 0;
  std::uint64_t frame_ = 0;
  bool settled_ = true;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::set<std::tuple<std::uint64_t, int, int, float, float>> unsharpLastFrame_;
  std::vector<std::shared_ptr<RasterJob>> jobs_;
  std::deque<std::pair<Want, RasterOrder>> toWarm_;
  std::vector<std::uint64_t> warmOrder_;          // The artworks given room to be warm, the first first.
  std::unordered_set<const RasterJob*> warming_;  // Those of the jobs whose textures will be warm.
  std::size_t warmTextBytes_ = 0;
  // What rasterising text and uploading textures have been seen to cost, to plan the spare time by.
  double secondsPerTextPixel_;
  double secondsPerUploadedByte_;
  bool spareTimeGiven_ = false;
  int passedOver_ = 0;  // how many spare times in a row had to leave a finished texture for later
  RasterWorkers workers_;
};

}  // namespace tolv::engine
