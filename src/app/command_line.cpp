/*
 * Turns the command line's window size and the environment into values that the start-up code can
 * use, or into a refusal.
 */
#include "app/command_line.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/strings.h"

namespace tolv::app {

std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
  const std::vector<std::string> sides = engine::Split(text, "x");
  if (sides.size() != 2) return std::nullopt;
  // A side that is not a number becomes 0, which the range check below refuses along with sizes
  // such as 1280x100.
  const int width = engine::ParseInt(sides[0]).value_or(0);
  const int height = engine::ParseInt(sides[1]).value_or(0);
  if (std::min(width, height) < 160 || std::max(width, height) > 8192) return std::nullopt;
  return std::pair(width, height);
}

std::filesystem::path DefaultDataFolder() {
  // A relative path is passed over like an empty one, and HOME is tried next.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
    return std::filesystem::path(data) / "tolv";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/tolv";
  throw std::runtime_error("there is no home folder; name a data folder with --data");
}

}  // namespace tolv::app
