/*
 * Gives the time in seconds from a replaceable source, or from the system clock while there is
 * none.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <mutex>

namespace tolv::engine {
namespace {

std::mutex mutex;
std::function<double()> currentSource;

}  // namespace

double Clock::Now() {
  // The source runs under this lock, so it must not call Clock itself.
  const std::lock_guard lock(mutex);
  if (currentSource) return currentSource();
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Clock::SetSource(std::function<double()> source) {
  const std::lock_guard lock(mutex);
  currentSource = std::move(source);
}

}  // namespace tolv::engine
