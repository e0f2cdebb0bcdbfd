#pragma once

#include <string>
#include <string_view>

namespace tolv::platform {

// In lower-case hex. The content build names and lists packs by it, and a download is checked against it.
std::string Sha256(std::string_view bytes);

}  // namespace tolv::platform
