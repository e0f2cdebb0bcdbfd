#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tolv::content {

// Writes what the host offers of the maker's other games into `output`: the two lists as they are, and the picture
// archive "fullpromotionimages", each picture of `source` drawn as a PNG file of its own name. Gives the errors.
std::vector<std::string> BuildPromotion(const std::filesystem::path& source, const std::filesystem::path& output);

}  // namespace tolv::content
