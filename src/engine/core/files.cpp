/*
 * Reads whole files, replaces them through a sibling file and sets damaged ones aside under a free
 * name. Failure comes back as an empty optional or false; replacing and moving also log a warning.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

namespace tolv::engine {
namespace {

// One write may take only part of the bytes, so the loop drops what was taken and goes on. A call
// interrupted by a signal is tried again.
bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string bytes;
  char block[16384];
  while (const size_t count = std::fread(block, 1, sizeof block, file)) bytes.append(block, count);
  // A zero count means the end or an error; only ferror tells which, and it must be asked before
  // fclose.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, FileAccess access) {
  std::error_code ignored;  // A folder that cannot be made shows when the file is opened.
  std::filesystem::create_directories(path.parent_path(), ignored);
  const std::string fresh = path.string() + ".new";
  const mode_t mode = access == FileAccess::kOwnerOnly ? 0600 : 0644;
  const int file = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  // Synced before the rename, or a crash could leave the final name on a file whose bytes never
  // reached the disk.
  bool done = file >= 0 && WriteAll(file, bytes) && fsync(file) == 0;
  // Closing can report a late write error, so it counts as well.
  if (file >= 0 && close(file) != 0) done = false;
  if (done && std::rename(fresh.c_str(), path.c_str()) == 0) return true;
  Log::Warning("cannot write {}: {}", path.string(), std::strerror(errno));
  unlink(fresh.c_str());
  return false;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path aside = path.string() + ".damaged";
  // Tries a.sav.damaged, a.sav.damaged2, a.sav.damaged3 and so on. An error while looking ends the
  // search and leaves the verdict to the rename.
  for (int number = 2; std::filesystem::exists(aside, error); ++number) {
    aside = fmt::format("{}.damaged{}", path.string(), number);
  }
  std::filesystem::rename(path, aside, error);
  if (error) {
    Log::Warning("{} cannot be read, nor moved aside: {}", path.string(), error.message());
    return std::nullopt;
  }
  Log::Warning("{} cannot be read and is kept as {}", path.string(), aside.filename().string());
  return aside;
}

}  // namespace tolv::engine
