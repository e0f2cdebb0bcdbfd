#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolv::platform {

// What a pack may unpack to, by what its directory declares, which is all that the reader will give: each entry, and
// all of them together. The build's packs unpack to a tenth of a megabyte at most, and none of their files has one.
inline constexpr std::uint64_t kLargestEntry = 16 << 20;
inline constexpr std::uint64_t kLargestUnpacked = 128 << 20;

// What makes these bytes unfit to mount: not a plain zip, an entry that is a link or leads out of the pack, or one
// that unpacks to more than the limits above.
std::optional<std::string> FindZipFault(std::string_view zip);

// Whether a name from outside may be used as one component of a path or an address.
bool IsPlainName(std::string_view name);

}  // namespace tolv::platform
