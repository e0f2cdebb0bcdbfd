// Any bytes as a downloaded pack: what passes the check is mounted, listed and read, and unpacks to no more than the
// check allows.

#include "engine/assets/content.h"
#include "engine/core/files.h"
#include "fuzz/fuzzer.h"
#include "platform/packs/pack_check.h"
#include "platform/tiny_zip.h"

namespace tolv::fuzz {

using engine::Content;

std::vector<std::string> Seeds() {
  std::vector<std::string> seeds = {platform::Zip("levels/1/level.yaml", "rooms: []"), platform::Zip("a/../b", "x"),
                                    platform::Zip("link", "/etc", 0120777),
                                    platform::Zip("levels/1/level.yaml", "rooms: []", 0100644, platform::kLargestEntry),
                                    platform::Zip("levels/1/level.yaml", "rooms: []", 0100644, size_t{1} << 30)};
  // The build's small packs, for their compressed entries.
  for (const auto& pack : std::filesystem::directory_iterator(Content::ProgramFolder().parent_path() / "packs")) {
    if (pack.path().extension() != ".zip" || pack.file_size() > 16 << 10) continue;
    seeds.push_back(engine::ReadFile(pack).value());
  }
  return seeds;
}

void Run(std::string_view input) {
  Content::Unmount(Content::BuiltInPack());  // Only the input's files are to be read.
  if (platform::FindZipFault(input)) return;
  const std::filesystem::path pack = Scratch() / "pack.zip";
  engine::ReplaceFile(pack, input);
  if (!Content::Mount(pack)) return;
  std::uint64_t unpacked = 0;
  for (const std::string& path : Content::Find("")) {
    Require(("/" + path + "/").find("/../") == std::string::npos, "no path leads out of the pack");
    const std::uint64_t size = Content::Read(path).value_or("").size();
    Require(size <= platform::kLargestEntry, "no entry unpacks to more than the check allows");
    Require((unpacked += size) <= platform::kLargestUnpacked, "no pack unpacks to more than the check allows");
  }
  Content::Unmount(pack);
  Require(!Content::IsMounted(pack), "a pack can be unmounted");
}

}  // namespace tolv::fuzz
