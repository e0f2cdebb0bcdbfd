#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/value.h"

namespace tolv::platform {

// Where analytics events go: a file with one JSON object a line. A full file becomes "<name>.old", in place of the one
// before it. Nothing leaves the machine, and an event that cannot be written is dropped.
class Analytics {
 public:
  static constexpr std::uintmax_t kLargestFile = 512 << 10;

  explicit Analytics(std::filesystem::path file) : file_(std::move(file)) {}

  // LogEvent("LEVEL_START", Value::Map({{"LEVEL", 1091}}))
  void LogEvent(std::string_view name, engine::Value parameters = engine::Value::Map());

  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace tolv::platform
