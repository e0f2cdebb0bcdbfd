#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/assets/artwork.h"

namespace tolv::engine {

// Which part of an artwork to rasterise, and into how many pixels.
struct RasterOrder {
  Region region;
  int width = 1;
  int height = 1;

  std::size_t Bytes() const { return std::size_t{4} * width * height; }
  bool operator==(const RasterOrder&) const = default;
};

// One rasterisation, done once by whichever thread comes to it first.
class RasterJob {
 public:
  RasterJob(std::shared_ptr<const Artwork> source, const RasterOrder& wanted)
      : artwork(std::move(source)), order(wanted) {}

  // Returns false at once if it has been begun before.
  bool Run();
  void Finish();
  bool IsDone() const { return done_; }
  Bitmap TakeResult() { return std::move(result_); }

  const std::shared_ptr<const Artwork> artwork;
  const RasterOrder order;

 private:
  std::atomic<bool> begun_ = false;
  std::atomic<bool> done_ = false;
  Bitmap result_;
};

// The threads that rasterise pictures.
class RasterWorkers {
 public:
  RasterWorkers();

  void Add(std::shared_ptr<RasterJob> job);
  // Puts a job, queued or not, ahead of all others.
  void AddFirst(std::shared_ptr<RasterJob> job);

 private:
  void Work(const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any added_;
  std::deque<std::shared_ptr<RasterJob>> queue_;
  std::vector<std::jthread> threads_;
};

}  // namespace tolv::engine
