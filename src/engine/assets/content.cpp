#include "engine/assets/content.h"

#include <fmt/format.h>
#include <physfs.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <shared_mutex>

namespace tolv::engine {
namespace {

// PhysicsFS refuses to unmount a pack while one of its files is open, so unmounting waits for the readers.
std::shared_mutex mounts;
std::atomic<std::uint64_t> revision = 0;

void Start() {
  static std::once_flag once;
  std::call_once(once, [] { PHYSFS_init(nullptr); });
}

std::string MountName(const std::filesystem::path& pack) {
  return std::filesystem::absolute(pack).lexically_normal().string();
}

std::optional<PHYSFS_FileType> TypeOf(std::string_view path) {
  Start();
  PHYSFS_Stat stat;
  if (!PHYSFS_stat(std::string(path).c_str(), &stat)) return std::nullopt;
  return stat.filetype;
}

void Collect(const std::string& folder, std::string_view ending, std::vector<std::string>& found) {
  for (const std::string& name : Content::List(folder)) {
    const std::string path = folder.empty() || folder.ends_with('/') ? folder + name : folder + '/' + name;
    if (Content::IsFolder(path)) {
      Collect(path, ending, found);
    } else if (name.ends_with(ending)) {
      found.push_back(path);
    }
  }
}

}  // namespace

bool Content::Mount(const std::filesystem::path& pack, std::string* error) { return MountAt(pack, {}, error); }

bool Content::MountAt(const std::filesystem::path& pack, std::string_view at, std::string* error) {
  Start();
  const std::string name = MountName(pack);
  const std::string point(at);
  const std::unique_lock lock(mounts);
  if (!PHYSFS_mount(name.c_str(), point.empty() ? nullptr : point.c_str(), /*appendToPath=*/0)) {
    const char* reason = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    if (error) *error = fmt::format("cannot open the content pack {}: {}", name, reason);
    return false;
  }
  ++revision;
  return true;
}

bool Content::MountBuiltIn(std::string* error) { return Mount(BuiltInPack(), error); }

void Content::Unmount(const std::filesystem::path& pack) {
  Start();
  const std::unique_lock lock(mounts);
  if (PHYSFS_unmount(MountName(pack).c_str())) ++revision;
}

bool Content::IsMounted(const std::filesystem::path& pack) {
  Start();
  return PHYSFS_getMountPoint(MountName(pack).c_str()) != nullptr;
}

std::filesystem::path Content::ProgramFolder() {
  Start();
  return std::filesystem::path(PHYSFS_getBaseDir()).parent_path();
}

std::filesystem::path Content::BuiltInPack() { return ProgramFolder().parent_path() / "share/tolv/builtin.zip"; }

bool Content::Exists(std::string_view path) { return TypeOf(path).has_value(); }

bool Content::IsFolder(std::string_view path) { return TypeOf(path) == PHYSFS_FILETYPE_DIRECTORY; }

std::optional<std::string> Content::Read(std::string_view path) {
  const std::shared_lock lock(mounts);
  if (TypeOf(path) != PHYSFS_FILETYPE_REGULAR) return std::nullopt;
  PHYSFS_File* file = PHYSFS_openRead(std::string(path).c_str());
  if (!file) return std::nullopt;

  // Read in steps: the length that a damaged pack states cannot be trusted with an allocation.
  std::string bytes;
  char step[32 * 1024];
  for (PHYSFS_sint64 count; (count = PHYSFS_readBytes(file, step, sizeof step)) > 0;) bytes.append(step, count);
  const bool whole = std::ssize(bytes) == PHYSFS_fileLength(file);
  PHYSFS_close(file);
  if (!whole) return std::nullopt;
  return bytes;
}

std::vector<std::string> Content::List(std::string_view folder) {
  Start();
  std::vector<std::string> names;
  if (char** list = PHYSFS_enumerateFiles(std::string(folder).c_str())) {
    for (char** name = list; *name; ++name) names.emplace_back(*name);
    PHYSFS_freeList(list);
  }
  std::ranges::sort(names);
  return names;
}

std::vector<std::string> Content::Find(std::string_view folder, std::string_view ending) {
  std::vector<std::string> found;
  Collect(std::string(folder), ending, found);
  std::ranges::sort(found);
  return found;
}

std::uint64_t Content::Revision() { return revision; }

}  // namespace tolv::engine
