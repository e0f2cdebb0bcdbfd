#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string_view>

namespace tolv::engine {

// The program's log. An error is a fault of the program or its content, and fails a playtest; trouble that comes
// from outside (a damaged save, a dead server, a full disk) is a warning. Any thread may write.
class Log {
 public:
  enum class Level { kInfo, kWarning, kError };
  using Sink = std::function<void(Level, std::string_view)>;

  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::kInfo, fmt::vformat(format, fmt::make_format_args(args...)));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::kWarning, fmt::vformat(format, fmt::make_format_args(args...)));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::kError, fmt::vformat(format, fmt::make_format_args(args...)));
  }
  static void Write(Level level, std::string_view line);

  // Returns the sink that it replaces. With none, warnings and errors go to standard error, and information too
  // when TOLV_VERBOSE is set.
  static Sink SetSink(Sink sink);
  static int ErrorCount();
};

// Runs game code so that its failure is logged and ends it alone, not the frame.
template <class Function>
void Guarded(Function&& function) {
  try {
    function();
  } catch (const std::exception& failure) {
    Log::Write(Log::Level::kError, failure.what());
  }
}

}  // namespace tolv::engine
