#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolv::platform {

// What makes these bytes unfit to mount: not a plain zip, or an entry that is a link or leads out of the pack.
std::optional<std::string> FindZipFault(std::string_view zip);

// Whether a name from outside may be used as one component of a path or an address.
bool IsPlainName(std::string_view name);

}  // namespace tolv::platform
