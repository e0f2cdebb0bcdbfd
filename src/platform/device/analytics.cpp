/*
 * Appends each event as one line of JSON, opening and closing the file for every event.
 */
#include "platform/device/analytics.h"

#include <fstream>

#include "engine/core/clock.h"

namespace tolv::platform {

void Analytics::LogEvent(std::string_view name, engine::Value parameters) {
  const auto time = static_cast<std::int64_t>(engine::Clock::Now());
  const std::string line =
      engine::Value::Map({{"time", time}, {"event", name}, {"parameters", std::move(parameters)}}).ToJson() + '\n';

  // A missing file sets the error code, so no rename is tried before the first event.
  std::error_code absent;
  const std::uintmax_t size = std::filesystem::file_size(file_, absent);
  if (!absent && size + line.size() > kLargestFile) std::filesystem::rename(file_, file_.string() + ".old", absent);
  std::ofstream(file_, std::ios::app | std::ios::binary) << line;
}

}  // namespace tolv::platform
