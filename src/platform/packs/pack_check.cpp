/*
 * Judges a pack's bytes without unpacking them. The end record at the back of the zip leads to the
 * directory, which is walked entry by entry until the first fault, and that fault's text is the
 * result. Names from outside get a stricter test of their own before they become part of a path.
 * Nothing here keeps state between calls.
 */
#include "platform/packs/pack_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace tolv::platform {
namespace {

constexpr size_t kLongestName = 128;

// The zip format's end record and directory entry: their marks, fixed sizes and the offsets of their fields.
namespace end_record {
constexpr std::string_view kMark = "PK\x05\x06";
constexpr size_t kSize = 22, kEntries = 10, kDirectorySize = 12, kDirectoryStart = 16;
}  // namespace end_record
namespace entry {
constexpr std::string_view kMark = "PK\x01\x02";
constexpr size_t kSize = 46, kPackedSize = 20, kUnpackedSize = 24, kNameSize = 28, kExtraSize = 30, kCommentSize = 32,
                 kMode = 40;
// A size with all bits set says that the true one is in a 64-bit record, which packs never need.
constexpr size_t kSizeElsewhere = 0xffffffff;
constexpr size_t kTypeMask = 0170000, kLinkType = 0120000;
}  // namespace entry

// Builds the value from the highest byte down: the bytes 34 12 give 0x12, then 0x1234. There is no
// range check, so the caller must know that at + width lies within the bytes.
size_t LittleEndian(std::string_view bytes, size_t at, size_t width) {
  size_t value = 0;
  while (width > 0) value = value << 8 | static_cast<unsigned char>(bytes[at + --width]);
  return value;
}

bool StaysInside(std::string_view path) {
  // The length is given because the third character is a NUL, which would otherwise end the text.
  constexpr std::string_view kForbidden("\\:\0", 3);
  // The added slashes let one search find ".." in any position: "a/.." becomes "/a/../" and fails,
  // while "a..b" becomes "/a..b/" and passes.
  return !path.empty() && path.front() != '/' && path.find_first_of(kForbidden) == std::string_view::npos &&
         fmt::format("/{}/", path).find("/../") == std::string::npos;
}

}  // namespace

std::optional<std::string> FindZipFault(std::string_view zip) {
  const size_t end = zip.rfind(end_record::kMark);
  if (end == std::string_view::npos || zip.size() - end < end_record::kSize) return "not a zip file";
  const size_t start = LittleEndian(zip, end + end_record::kDirectoryStart, 4);
  // The directory must end exactly where the end record begins, which also keeps the substr below
  // in range.
  if (start + LittleEndian(zip, end + end_record::kDirectorySize, 4) != end) return "its directory is damaged";

  std::string_view directory = zip.substr(start, end - start);
  std::uint64_t unpacked = 0;
  for (size_t left = LittleEndian(zip, end + end_record::kEntries, 2); left > 0; --left) {
    if (directory.size() < entry::kSize || !directory.starts_with(entry::kMark)) return "its directory is damaged";
    const size_t name_size = LittleEndian(directory, entry::kNameSize, 2);
    const size_t size = entry::kSize + name_size + LittleEndian(directory, entry::kExtraSize, 2) +
                        LittleEndian(directory, entry::kCommentSize, 2);
    if (size > directory.size()) return "its directory is damaged";
    const std::string_view path = directory.substr(entry::kSize, name_size);
    if (!StaysInside(path)) return "an entry leads out of the pack";
    if (path.find("//") != std::string_view::npos) return "a folder has no name";
    // The mode 0120777 masks to 0120000, a link; 0100644 masks to 0100000, an ordinary file.
    if ((LittleEndian(directory, entry::kMode, 2) & entry::kTypeMask) == entry::kLinkType) return "an entry is a link";
    const size_t entry_size = LittleEndian(directory, entry::kUnpackedSize, 4);
    if (entry_size == entry::kSizeElsewhere ||
        LittleEndian(directory, entry::kPackedSize, 4) == entry::kSizeElsewhere || entry_size > kLargestEntry) {
      return fmt::format("an entry unpacks to more than {} MB", kLargestEntry >> 20);
    }
    // Eight entries of 16 MB make exactly 128 MB and pass; one byte more fails.
    if ((unpacked += entry_size) > kLargestUnpacked)
      return fmt::format("it unpacks to more than {} MB", kLargestUnpacked >> 20);
    directory.remove_prefix(size);
  }
  // Bytes left over mean that the end record's count does not cover the whole directory.
  if (!directory.empty()) return "its directory is damaged";
  return std::nullopt;
}

bool IsPlainName(std::string_view name) {
  const auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  };
  // The test for an empty name comes first because front() needs a character. Refusing a leading
  // dot rules out "." and "..".
  return !name.empty() && name.size() <= kLongestName && name.front() != '.' && std::ranges::all_of(name, plain);
}

}  // namespace tolv::platform
