#include "engine/render/raster_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace tolv::engine {
namespace {

constexpr float kLongestSide = 4096;
// Of an artwork that would cover more screens than this, only the part in view is rasterised.
constexpr float kMostScreens = 1.5f;
// That part is rounded outwards to this grid, so that a small move does not need a new texture.
constexpr float kCropGrid = 32;
// A picture within this ratio of the size shown counts as sharp. Text has to match to the pixel.
constexpr float kSharpRatio = 1.04f;
// Beyond this ratio a new texture is made even while the size is still changing.
constexpr float kBlurredRatio = 1.5f;

int WholePixels(float length) { return static_cast<int>(std::lround(std::clamp(length, 1.0f, kLongestSide))); }

RasterOrder Limited(const Region& region, float width, float height, float mostPixels) {
  const float shrink = std::min(1.0f, std::sqrt(mostPixels / std::max(1.0f, width * height)));
  return {region, WholePixels(width * shrink), WholePixels(height * shrink)};
}

// How many times finer or coarser `have` is than `need`; 1 if they are alike.
float Mismatch(const RasterOrder& have, const RasterOrder& need) {
  const float x = (have.width / have.region.Width()) / (need.width / need.region.Width());
  const float y = (have.height / have.region.Height()) / (need.height / need.region.Height());
  return std::max({x, 1 / x, y, 1 / y});
}

}  // namespace

RasterCache::RasterCache(SDL_Renderer* renderer, std::size_t byteLimit)
    : renderer_(renderer), byteLimit_(byteLimit), largestUncropped_(kMostScreens * 1920 * 1080) {}

RasterOrder RasterCache::Plan(const Want& want) const {
  Region region;
  if (want.width * want.height > largestUncropped_ || std::max(want.width, want.height) > kLongestSide) {
    const Region& visible = want.visible;
    region = {std::floor(visible.left * kCropGrid) / kCropGrid, std::floor(visible.top * kCropGrid) / kCropGrid,
              std::ceil(visible.right * kCropGrid) / kCropGrid, std::ceil(visible.bottom * kCropGrid) / kCropGrid};
  }
  return Limited(region, want.width * region.Width(), want.height * region.Height(), 2 * largestUncropped_);
}

// The first texture is whole, so that it can stand in wherever the artwork moves.
RasterOrder RasterCache::PlanFirst(const Want& want) const {
  return Limited({}, want.width * want.growth, want.height * want.growth, largestUncropped_);
}

void RasterCache::Prepare(std::span<const Want> shown, int screenPixels, bool exact) {
  ++frame_;
  largestUncropped_ = kMostScreens * static_cast<float>(screenPixels);
  settled_ = true;
  Collect();

  std::vector<std::shared_ptr<RasterJob>> awaited;
  decltype(unsharpLastFrame_) unsharp;
  for (const Want& want : shown) {
    const bool text = want.artwork->IsText();
    const RasterOrder order = Plan(want);
    const Raster* best = Find(want);
    const float mismatch = best ? Mismatch(best->order, order) : 0;
    if (best && mismatch <= (text ? 1 : kSharpRatio)) continue;

    const std::tuple key(want.artwork->Id(), order.width, order.height);
    unsharp.insert(key);
    settled_ = exact;
    if (exact) {
      awaited.push_back(Start(want, order));
    } else if (!best) {
      const std::shared_ptr<RasterJob> job = JobFor(want);
      awaited.push_back(job ? job : Start(want, PlanFirst(want)));
    } else if (!JobFor(want) && (mismatch > kBlurredRatio || unsharpLastFrame_.contains(key))) {
      const std::shared_ptr<RasterJob> job = Start(want, order);
      text ? awaited.push_back(job) : workers_.AddFirst(job);
    }
  }
  unsharpLastFrame_ = std::move(unsharp);

  // The workers take the awaited jobs from one end while this thread takes them from the other.
  for (const std::shared_ptr<RasterJob>& job : awaited) {
    if (!job->artwork->IsText()) workers_.AddFirst(job);
  }
  for (const std::shared_ptr<RasterJob>& job : awaited) job->Run();
  for (const std::shared_ptr<RasterJob>& job : awaited) job->Finish();
  Collect();
  Evict();
}

void RasterCache::Warm(const Want& want) {
  if (want.artwork->IsText() || entries_.contains(want.artwork->Id()) || JobFor(want)) return;
  const RasterOrder order = PlanFirst(want);
  std::size_t promised = bytes_ + order.Bytes();
  for (const std::shared_ptr<RasterJob>& job : jobs_) promised += job->order.Bytes();
  if (promised <= byteLimit_) workers_.Add(Start(want, order));
}

std::shared_ptr<RasterJob> RasterCache::JobFor(const Want& want) const {
  const auto found = std::ranges::find_if(jobs_, [&](const std::shared_ptr<RasterJob>& job) {
    return job->artwork == want.artwork && job->order.region.Contains(want.visible);
  });
  return found == jobs_.end() ? nullptr : *found;
}

std::shared_ptr<RasterJob> RasterCache::Start(const Want& want, const RasterOrder& order) {
  for (const std::shared_ptr<RasterJob>& job : jobs_) {
    if (job->artwork == want.artwork && job->order == order) return job;
  }
  return jobs_.emplace_back(std::make_shared<RasterJob>(want.artwork, order));
}

void RasterCache::Collect() {
  std::erase_if(jobs_, [this](const std::shared_ptr<RasterJob>& job) {
    if (!job->IsDone()) return false;
    Upload(*job);
    return true;
  });
}

void RasterCache::Upload(const RasterJob& job) {
  const Bitmap& bitmap = job.Result();
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
  if (!texture) return;
  SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), bitmap.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

  Entry& entry = entries_[job.artwork->Id()];
  entry.artwork = job.artwork;
  entry.rasters.push_back({{texture, SDL_DestroyTexture}, job.order, frame_});
  bytes_ += job.order.Bytes();
}

const RasterCache::Raster* RasterCache::Find(const Want& want) {
  const auto entry = entries_.find(want.artwork->Id());
  if (entry == entries_.end()) return nullptr;
  const RasterOrder order = Plan(want);
  Raster* best = nullptr;
  for (Raster& raster : entry->second.rasters) {
    if (!raster.order.region.Contains(want.visible)) continue;
    if (!best || Mismatch(raster.order, order) < Mismatch(best->order, order)) best = &raster;
  }
  if (best) best->lastFrame = frame_;
  return best;
}

void RasterCache::Evict() {
  // Everything last used before `oldestKept` goes. What this frame shows stays, whatever the limit.
  std::uint64_t oldestKept = 0;
  if (bytes_ > byteLimit_) {
    std::vector<std::pair<std::uint64_t, std::size_t>> byAge;
    for (const auto& [id, entry] : entries_) {
      for (const Raster& raster : entry.rasters) byAge.emplace_back(raster.lastFrame, raster.order.Bytes());
    }
    std::ranges::sort(byAge);
    std::size_t left = bytes_;
    for (const auto& [frame, bytes] : byAge) {
      if (left <= byteLimit_ || frame == frame_) break;
      left -= bytes;
      oldestKept = frame + 1;
    }
  }

  for (auto& [id, entry] : entries_) {
    const bool orphaned = entry.artwork.expired();
    std::erase_if(entry.rasters, [&](const Raster& raster) {
      const bool goes = orphaned || raster.lastFrame < oldestKept;
      if (goes) bytes_ -= raster.order.Bytes();
      return goes;
    });
  }
  std::erase_if(entries_, [](const auto& item) { return item.second.rasters.empty(); });
}

void RasterCache::Clear() {
  entries_.clear();
  bytes_ = 0;
  settled_ = false;
}

}  // namespace tolv::engine
