#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tolv::engine {

enum class FileAccess { kShared, kOwnerOnly };

// Nothing if the file is absent or cannot be read whole.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes beside the file, syncs and renames, so that the file is always wholly old or wholly new. Makes missing
// folders. A failure is logged as a warning and leaves the old file as it was.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, FileAccess access = FileAccess::kShared);

// Renames an unreadable file to "<name>.damaged" (numbered if that is taken) and gives the new path.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

}  // namespace tolv::engine
