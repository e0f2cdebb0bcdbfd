#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tolv::content {

// Draws every SVG picture under `content`/`folder` on sheets, one series a folder, each picture captioned with its
// size and the time it takes to rasterise at full screen. times.txt lists the slowest first. Returns the errors.
std::vector<std::string> DrawContactSheets(const std::filesystem::path& content, const std::string& folder,
                                           const std::filesystem::path& output);

}  // namespace tolv::content
