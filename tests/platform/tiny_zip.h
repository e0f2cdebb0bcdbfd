#pragma once

#include <optional>
#include <string>

namespace tolv::platform {

inline std::string Bytes(size_t value, int width) {
  std::string bytes;
  for (int i = 0; i < width; ++i, value >>= 8) bytes += static_cast<char>(value & 0xff);
  return bytes;
}

// A zip of one stored file. `unpacked` is what it claims to unpack to, if not its size.
inline std::string Zip(const std::string& name, const std::string& text, size_t mode = 0100644,
                       std::optional<size_t> unpacked = std::nullopt) {
  const std::string common = Bytes(10, 2) + Bytes(0, 12) + Bytes(text.size(), 4) +
                             Bytes(unpacked.value_or(text.size()), 4) + Bytes(name.size(), 2) + Bytes(0, 2);
  const std::string file = "PK\x03\x04" + common + name + text;
  const std::string directory =
      "PK\x01\x02" + Bytes(0x030a, 2) + common + Bytes(0, 8) + Bytes(mode, 2) + Bytes(0, 4) + name;
  return file + directory + "PK\x05\x06" + Bytes(0, 4) + Bytes(1, 2) + Bytes(1, 2) + Bytes(directory.size(), 4) +
         Bytes(file.size(), 4) + Bytes(0, 2);
}

}  // namespace tolv::platform
