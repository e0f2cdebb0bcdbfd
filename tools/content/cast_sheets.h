#pragma once

#include <filesystem>
#include <vector>

#include "content/sheet_painting.h"

namespace tolv::content {

// The cast, put together from kit/people by the rules of its README: each character standing and as a portrait, those
// with faces in every expression, and a few in every pose. Throws if kit/people/cast.yaml is faulty.
std::vector<SheetToDraw> CastSheets(const std::filesystem::path& content);

}  // namespace tolv::content
