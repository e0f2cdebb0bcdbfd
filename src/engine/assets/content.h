#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolv::engine {

// The read-only tree of everything the game ships with or has downloaded: zip packs and plain folders laid over one
// another. Paths use '/' and have no leading slash ("levels/1091/level.yaml"). Any thread may call any function.
class Content {
 public:
  Content() = delete;

  // Lays a zip file or a folder over what is mounted already. On failure `error`, if given, says why.
  [[nodiscard]] static bool Mount(const std::filesystem::path& pack, std::string* error = nullptr);
  // The same, but its files appear under the folder `at` alone, so that it cannot stand in for anything else.
  [[nodiscard]] static bool MountAt(const std::filesystem::path& pack, std::string_view at,
                                    std::string* error = nullptr);
  // Mounts the pack at BuiltInPack().
  [[nodiscard]] static bool MountBuiltIn(std::string* error = nullptr);
  static void Unmount(const std::filesystem::path& pack);
  static bool IsMounted(const std::filesystem::path& pack);

  // The folder that holds the running program.
  static std::filesystem::path ProgramFolder();
  // "../share/tolv/builtin.zip", seen from the program.
  static std::filesystem::path BuiltInPack();

  static bool Exists(std::string_view path);
  static bool IsFolder(std::string_view path);
  // Nothing if the file is absent or cannot be read whole.
  static std::optional<std::string> Read(std::string_view path);
  // The names of the files and folders directly inside `folder`, sorted.
  static std::vector<std::string> List(std::string_view folder);
  // The full paths of all files at any depth under `folder` whose names end in `ending`, sorted.
  static std::vector<std::string> Find(std::string_view folder, std::string_view ending = "");

  // Changes with every mount and unmount, so that caches know when to look again.
  static std::uint64_t Revision();
};

}  // namespace tolv::engine
