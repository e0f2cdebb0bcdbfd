#include "engine/render/raster_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolv::engine {
namespace {

constexpr float kLongestSide = 4096;
// Of an artwork that would cover more screens than this, only the part in view is rasterised.
constexpr float kMostScreens = 1.5f;
// The bar is lower for one that is mostly out of view, like the furniture at the edge of a close-up.
constexpr float kShareIfMostlyUnseen = 0.2f;
// That part is rounded outwards to this grid, so that a small move does not need a new texture.
constexpr float kCropGrid = 32;
// A picture within this ratio of the size shown counts as sharp. Text has to match to the pixel.
constexpr float kSharpRatio = 1.04f;
// Beyond this ratio a new texture is made even while the size is still changing.
constexpr float kBlurredRatio = 1.5f;
// The rest of the cache is for what is on the screen, and for its sharper textures.
constexpr float kWarmShareOfLarge = 0.5f;
constexpr float kWarmShareOfSmall = 0.27f;
// How many times fewer pixels across and down a picture that is kept warm has once half its room is taken.
constexpr int kCoarseness = 2;
// The text of hidden labels has room of its own.
constexpr float kWarmShareOfText = 0.06f;
// A texture of less than this share of the screen takes long to make for the room it needs, so it is favoured.
constexpr float kSmallShare = 1.0f / 8;
constexpr std::uint64_t kFramesOfFavour = 3600;
constexpr RasterOrder kSoftOrder{{}, 320, 320};
// What rasterising text and uploading a texture are taken to cost until they have been seen.
constexpr double kFirstSecondsPerTextPixel = 40e-9;
constexpr double kFirstSecondsPerUploadedByte = 1.5e-9;
constexpr std::size_t kPixelsToLearnFrom = 64 * 64;
// How much each new sight of a cost counts for.
constexpr double kWeightOfLastCost = 0.3;
// A texture that does not fit into the spare time of so many frames in a row is taken in anyway.
constexpr int kSpareTimesToWait = 20;

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

void Learn(double& perUnit, double seconds, std::size_t units) {
  if (units > 0) perUnit += kWeightOfLastCost * (seconds / static_cast<double>(units) - perUnit);
}

bool FitsBefore(RasterCache::Deadline deadline, double seconds) {
  return SteadyClock::now() +
             std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds)) <=
         deadline;
}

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

RasterOrder Coarse(const RasterOrder& order) {
  return {order.region, std::max(1, order.width / kCoarseness), std::max(1, order.height / kCoarseness)};
}

// Whether a texture is so far from the size shown that a new one is made even while the size is still changing. Text
// that is finer stands in, as while a close-up opens, since text is made on the main thread and holds up the frame.
bool IsTooFar(const RasterCache::Want& want, const RasterOrder& have, const RasterOrder& need) {
  if (Mismatch(have, need) <= kBlurredRatio) return false;
  const float x = (have.width / have.region.Width()) / (need.width / need.region.Width());
  const float y = (have.height / have.region.Height()) / (need.height / need.region.Height());
  return !want.artwork->IsText() || x < 1 || y < 1;
}

}  // namespace

RasterCache::RasterCache(SDL_Renderer* renderer, float screens)
    : renderer_(renderer),
      screens_(screens),
      secondsPerTextPixel_(kFirstSecondsPerTextPixel),
      secondsPerUploadedByte_(kFirstSecondsPerUploadedByte) {}

void RasterCache::SetScreen(int pixels) {
  screenBytes_ = RasterOrder{{}, pixels, 1}.Bytes();
  largestUncropped_ = kMostScreens * static_cast<float>(pixels);
}

RasterOrder RasterCache::Plan(const Want& want) const {
  if (want.artwork->IsSoft()) return kSoftOrder;
  Region region;
  const Region& visible = want.visible;
  const float pixels = want.width * want.height;
  const bool mostlyUnseen = visible.Width() * visible.Height() < 0.5f && !want.artwork->IsText();
  if (pixels > largestUncropped_ * (mostlyUnseen ? kShareIfMostlyUnseen : 1) ||
      std::max(want.width, want.height) > kLongestSide) {
    region = {std::floor(visible.left * kCropGrid) / kCropGrid, std::floor(visible.top * kCropGrid) / kCropGrid,
              std::ceil(visible.right * kCropGrid) / kCropGrid, std::ceil(visible.bottom * kCropGrid) / kCropGrid};
  }
  return Limited(region, want.width * region.Width(), want.height * region.Height(), 2 * largestUncropped_);
}

// The first texture is whole, so that it can stand in wherever the artwork moves.
RasterOrder RasterCache::PlanFirst(const Want& want) const {
  if (want.artwork->IsSoft()) return kSoftOrder;
  return Limited({}, want.width * want.growth, want.height * want.growth, largestUncropped_);
}

void RasterCache::Prepare(std::span<const Want> shown, int screenPixels, bool exact) {
  ++frame_;
  SetScreen(screenPixels);
  settled_ = true;
  for (const Want& want : shown) Find(want);  // So that making room for new textures spares these.
  Collect();

  std::vector<std::shared_ptr<RasterJob>> awaited;
  decltype(unsharpLastFrame_) unsharp;
  for (const Want& want : shown) {
    const bool text = want.artwork->IsText();
    const RasterOrder order = Plan(want);
    const Raster* best = Find(want);
    const float mismatch = best ? Mismatch(best->order, order) : 0;
    if (best && mismatch <= (text ? 1 : kSharpRatio)) continue;

    // A part is worth making only once it has come to rest.
    const Region part = order.region == Region{} ? Region{} : want.visible;
    const std::tuple key(want.artwork->Id(), order.width, order.height, part.left + part.right, part.top + part.bottom);
    unsharp.insert(key);
    settled_ = exact;
    if (exact) {
      awaited.push_back(Start(want, order));
    } else if (!best) {
      const std::shared_ptr<RasterJob> job = JobFor(want);
      awaited.push_back(job ? job : Start(want, PlanFirst(want)));
    } else if (!JobFor(want) && (IsTooFar(want, best->order, order) || unsharpLastFrame_.contains(key))) {
      if (!text && BytesUnderWay() >= screenBytes_) continue;
      const std::shared_ptr<RasterJob> job = Start(want, order);
      text ? awaited.push_back(job) : workers_.AddFirst(job);
    }
  }
  unsharpLastFrame_ = std::move(unsharp);
  // Room is made before the bitmaps exist, so that a new scene is not held together with the whole of the last.
  if (!awaited.empty() && bytes_ + BytesUnderWay() > Limit()) Evict(BytesUnderWay());
  Await(std::move(awaited));
  Evict(0);
}

// The workers take the jobs from one end while this thread takes them from the other. Each bitmap is let go as soon as
// it is a texture, since those of a whole new scene are too much to hold twice.
void RasterCache::Await(std::vector<std::shared_ptr<RasterJob>> awaited) {
  for (const std::shared_ptr<RasterJob>& job : awaited) {
    if (!job->artwork->IsText()) workers_.AddFirst(job);
  }
  while (!awaited.empty()) {
    if (std::ranges::none_of(awaited, [](const auto& job) { return job->Run(); })) awaited.front()->Finish();
    std::erase_if(awaited, [this](const std::shared_ptr<RasterJob>& job) {
      if (!job->IsDone()) return false;
      if (std::erase(jobs_, job) > 0) Upload(*job);
      return true;
    });
  }
}

void RasterCache::Warm(std::span<const Want> wanted, int screenPixels) {
  SetScreen(screenPixels);
  toWarm_.clear();
  warming_.clear();
  warmTextBytes_ = 0;
  for (auto& [id, entry] : entries_) {
    for (Raster& raster : entry.rasters) raster.warm = false;
  }

  // Large and small each have their own room, so that neither backdrops nor buttons crowd the others out. Without a
  // graphics card textures are in the game's own memory, so what the screen shows beyond its part of the cache, as in a
  // cut scene, takes from both.
  const float limit = static_cast<float>(Limit());
  const float shown = static_cast<float>(ShownBytes());
  const float fit = std::clamp((limit - shown) / ((kWarmShareOfLarge + kWarmShareOfSmall) * limit), 0.0f, 1.0f);
  float roomForLarge = fit * kWarmShareOfLarge * limit;
  float roomForSmall = fit * kWarmShareOfSmall * limit;
  warmOrder_.clear();
  std::unordered_set<std::uint64_t> seen;
  const float halfOfLarge = roomForLarge / 2;
  const float halfOfSmall = roomForSmall / 2;
  for (const Want& want : wanted) {
    if (want.artwork->IsText() || !seen.insert(want.artwork->Id()).second) continue;
    Raster* made = Best(want);
    RasterOrder order = made ? made->order : PlanFirst(want);
    const bool small = IsSmall(order.Bytes());
    float& room = small ? roomForSmall : roomForLarge;
    // Once half the room is taken, the rest are made coarse, to stand in until a sharp one is made: so four times as
    // many fit, and a room that the player goes to next is seldom waited for.
    if (!made && room < (small ? halfOfSmall : halfOfLarge)) order = Coarse(order);
    const std::size_t bytes = order.Bytes();
    if (static_cast<float>(bytes) > room) continue;
    room -= static_cast<float>(bytes);
    warmOrder_.push_back(want.artwork->Id());
    if (made) {
      made->warm = true;
    } else {
      toWarm_.push_back({want, order});
    }
  }
  GoOnWarming();
}

bool RasterCache::WarmText(const Want& want, Deadline deadline) {
  const RasterOrder order = Plan(want);
  // One that is folded away or larger than the screen will be shown at another size.
  if (order.region != Region{} || want.growth != 1) return true;
  Raster* made = Best(want);
  const bool exact = made && Mismatch(made->order, order) <= 1;
  if (exact && made->warm) return true;
  const std::size_t bytes = order.Bytes();
  if (static_cast<float>(warmTextBytes_ + bytes) > kWarmShareOfText * static_cast<float>(Limit())) return true;
  // Text is warmed last, so it is the first of what is warm to go when the screen needs the room.
  warmOrder_.push_back(want.artwork->Id());
  if (exact) {
    made->warm = true;
    warmTextBytes_ += bytes;
    return true;
  }
  const auto pixels = static_cast<std::size_t>(order.width) * order.height;
  if (!FitsBefore(deadline, secondsPerTextPixel_ * static_cast<double>(pixels))) return false;

  const SteadyClock::time_point start = SteadyClock::now();
  const std::shared_ptr<RasterJob> job = Start(want, order);
  job->Finish();
  // Small text costs mostly what any text costs, which says little of larger text.
  if (pixels >= kPixelsToLearnFrom) Learn(secondsPerTextPixel_, SecondsSince(start), pixels);
  std::erase(jobs_, job);
  warming_.insert(job.get());
  Upload(*job);
  warmTextBytes_ += bytes;
  return true;
}

void RasterCache::GoOnWarming() {
  for (; !toWarm_.empty() && BytesUnderWay() < screenBytes_ / 2; toWarm_.pop_front()) {
    const auto& [want, order] = toWarm_.front();
    if (Raster* made = Best(want)) {
      made->warm = true;
      continue;
    }
    std::shared_ptr<RasterJob> job = JobFor(want);
    if (!job) workers_.Add(job = Start(want, order));
    warming_.insert(job.get());
  }
}

// This is kept low, or the bitmaps that wait to become textures would double the memory.
std::size_t RasterCache::BytesUnderWay() const {
  std::size_t bytes = 0;
  for (const std::shared_ptr<RasterJob>& job : jobs_) bytes += job->order.Bytes();
  return bytes;
}

bool RasterCache::IsSmall(std::size_t bytes) const {
  return static_cast<float>(bytes) < kSmallShare * static_cast<float>(screenBytes_);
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
  std::size_t taken = 0;
  std::erase_if(jobs_, [&](const std::shared_ptr<RasterJob>& job) {
    if (!job->IsDone() || taken >= screenBytes_ / 2) return false;
    // Given spare time, a large texture waits for that.
    if (spareTimeGiven_ && !IsSmall(job->order.Bytes())) return false;
    taken += job->order.Bytes();
    Upload(*job);
    return true;
  });
  GoOnWarming();
}

void RasterCache::Collect(Deadline deadline) {
  spareTimeGiven_ = true;
  // So that a texture that never fits into the time left does not wait for ever.
  const bool late = passedOver_ >= kSpareTimesToWait;
  bool passedOver = false;
  std::erase_if(jobs_, [&](const std::shared_ptr<RasterJob>& job) {
    if (!job->IsDone()) return false;
    const std::size_t bytes = job->order.Bytes();
    if (!late && !FitsBefore(deadline, secondsPerUploadedByte_ * static_cast<double>(bytes))) {
      passedOver = true;
      return false;
    }
    const SteadyClock::time_point start = SteadyClock::now();
    Upload(*job);
    Learn(secondsPerUploadedByte_, SecondsSince(start), bytes);
    return true;
  });
  passedOver_ = passedOver ? passedOver_ + 1 : 0;
  GoOnWarming();
}

void RasterCache::Upload(RasterJob& job) {
  if (bytes_ + job.order.Bytes() > Limit()) Evict(job.order.Bytes());
  const bool warm = warming_.erase(&job) > 0;
  const Bitmap bitmap = job.TakeResult();
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
  if (!texture) return;
  SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), bitmap.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

  Entry& entry = entries_[job.artwork->Id()];
  entry.artwork = job.artwork;
  entry.rasters.push_back({{texture, SDL_DestroyTexture}, job.order, frame_, warm});
  bytes_ += job.order.Bytes();
}

const RasterCache::Raster* RasterCache::Find(const Want& want) {
  Raster* best = Best(want);
  if (!best) return nullptr;
  best->lastFrame = frame_;
  // The least move may leave a part behind, and then the whole has to stand in.
  if (best->order.region != Region{}) Find({want.artwork, want.width, want.height});
  return best;
}

RasterCache::Raster* RasterCache::Best(const Want& want) {
  const auto entry = entries_.find(want.artwork->Id());
  if (entry == entries_.end()) return nullptr;
  const RasterOrder order = Plan(want);
  Raster* best = nullptr;
  for (Raster& raster : entry->second.rasters) {
    if (!raster.order.region.Contains(want.visible)) continue;
    if (!best || Mismatch(raster.order, order) < Mismatch(best->order, order)) best = &raster;
  }
  return best;
}

void RasterCache::Evict(std::size_t coming) {
  // What is shown stays, whatever the limit. Of the rest the oldest go first, and what is warm only after all else, the
  // last warmed first, once the screen has come to show more than it did when they were given room.
  if (bytes_ + coming > Limit()) {
    std::vector<Raster*> spare;
    for (auto& [id, entry] : entries_) {
      for (Raster& raster : entry.rasters) {
        if (!raster.warm && raster.lastFrame != frame_) spare.push_back(&raster);
      }
    }
    std::ranges::sort(spare, {}, [this](const Raster* raster) {
      return raster->lastFrame + (IsSmall(raster->order.Bytes()) ? kFramesOfFavour : 0);
    });
    for (auto next = spare.begin(); next != spare.end() && bytes_ + coming > Limit(); ++next) Drop(**next);
    for (auto id = warmOrder_.rbegin(); id != warmOrder_.rend() && bytes_ + coming > Limit(); ++id) {
      const auto entry = entries_.find(*id);
      if (entry == entries_.end()) continue;
      for (Raster& raster : entry->second.rasters) {
        if (raster.warm && raster.lastFrame != frame_) Drop(raster);
      }
    }
  }

  for (auto& [id, entry] : entries_) {
    if (entry.artwork.expired()) {
      for (Raster& raster : entry.rasters) Drop(raster);
    }
    std::erase_if(entry.rasters, [](const Raster& raster) { return !raster.texture; });
  }
  std::erase_if(entries_, [](const auto& item) { return item.second.rasters.empty(); });
}

std::size_t RasterCache::ShownBytes() const {
  std::size_t bytes = 0;
  for (const auto& [id, entry] : entries_) {
    for (const Raster& raster : entry.rasters) bytes += raster.lastFrame == frame_ ? raster.order.Bytes() : 0;
  }
  return bytes;
}

void RasterCache::Drop(Raster& raster) {
  if (std::exchange(raster.texture, nullptr)) bytes_ -= raster.order.Bytes();
}

void RasterCache::Clear() {
  entries_.clear();
  bytes_ = 0;
  settled_ = false;
}

}  // namespace tolv::engine
