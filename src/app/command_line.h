#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace tolv::app {

// "1280x720". Nothing unless it is a size that a window can have.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

// $XDG_DATA_HOME/tolv. Throws std::runtime_error if the environment names no home.
std::filesystem::path DefaultDataFolder();

}  // namespace tolv::app
