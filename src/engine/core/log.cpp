/*
 * Passes each line to the installed sink, or to standard error if there is none, under one lock;
 * errors are also counted in an atomic, readable without it.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace tolv::engine {
namespace {

// Recursive, so that a sink may itself log on the same thread without a deadlock.
std::recursive_mutex mutex;
Log::Sink currentSink;
std::atomic<int> errors = 0;

}  // namespace

void Log::Write(Level level, std::string_view line) {
  static const bool verbose = std::getenv("TOLV_VERBOSE") != nullptr;
  static constexpr const char* kPrefixes[] = {"", "warning: ", "error: "};
  if (level == Level::kError) ++errors;
  const std::lock_guard lock(mutex);
  if (currentSink) {
    currentSink(level, line);
  } else if (level != Level::kInfo || verbose) {
    std::fprintf(stderr, "%s%.*s\n", kPrefixes[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
  }
}

Log::Sink Log::SetSink(Sink sink) {
  const std::lock_guard lock(mutex);
  return std::exchange(currentSink, std::move(sink));
}

int Log::ErrorCount() { return errors; }

}  // namespace tolv::engine
