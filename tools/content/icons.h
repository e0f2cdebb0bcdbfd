#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tolv::content {

// The sizes at which desktops look for an application's icon.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Draws the game's icon (kit/ui/window_icon under `source`) into `output` as a desktop icon theme expects it:
// hicolor/NxN/apps/NAME.png at each size, and hicolor/scalable/apps/NAME.svg. Gives the errors.
std::vector<std::string> DrawIcons(const std::filesystem::path& source, const std::filesystem::path& output,
                                   const std::string& name);

}  // namespace tolv::content
