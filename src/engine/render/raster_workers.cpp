/*
 * Shares rasterisation between a few background threads and any thread that cannot wait, with the
 * job itself making sure that it is done once.
 */
#include "engine/render/raster_workers.h"

#include <algorithm>

namespace tolv::engine {
namespace {

constexpr int kMostThreads = 4;

}  // namespace

bool RasterJob::Run() {
  if (begun_.exchange(true)) return false;
  result_ = artwork->Rasterize(order.region, order.width, order.height);
  done_ = true;
  done_.notify_all();
  return true;
}

void RasterJob::Finish() {
  // Does the work here if nobody has begun it; otherwise this returns at once and the wait lasts
  // until the other thread is done.
  Run();
  done_.wait(false);
}

RasterWorkers::RasterWorkers() {
  // Eight cores give 4 threads and two give 1; an unknown count, reported as 0, also gives 1.
  const int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, kMostThreads);
  for (int i = 0; i < count; ++i) threads_.emplace_back([this](const std::stop_token& stop) { Work(stop); });
}

void RasterWorkers::Add(std::shared_ptr<RasterJob> job) {
  const std::lock_guard lock(mutex_);
  queue_.push_back(std::move(job));
  added_.notify_one();
}

void RasterWorkers::AddFirst(std::shared_ptr<RasterJob> job) {
  const std::lock_guard lock(mutex_);
  queue_.push_front(std::move(job));
  added_.notify_one();
}

void RasterWorkers::Work(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  while (added_.wait(lock, stop, [this] { return !queue_.empty(); }) && !stop.stop_requested()) {
    const std::shared_ptr<RasterJob> job = std::move(queue_.front());
    queue_.pop_front();
    // Rasterising with the lock held would keep others from adding or taking jobs.
    lock.unlock();
    job->Run();
    lock.lock();
  }
}

}  // namespace tolv::engine
