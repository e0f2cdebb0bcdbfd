/*
 * Hashes all the bytes in one call and writes the 32 digest bytes as 64 digits, so 10 becomes 0a.
 */
#include "platform/core/digest.h"

#include <fmt/format.h>
#include <openssl/sha.h>

#include <array>

namespace tolv::platform {

std::string Sha256(std::string_view bytes) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace tolv::platform
