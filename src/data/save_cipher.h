#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolv::data {

// AES-128 in CBC mode with PKCS#7 padding, and nothing around it: the same text always gives the same bytes.
class SaveCipher {
 public:
  // Both are 16 bytes; anything else throws std::invalid_argument.
  SaveCipher(std::string key, std::string iv);
  // From the settings `save_key` and `save_iv`. Throws std::invalid_argument unless each is 32 hex digits.
  static SaveCipher FromSettings();

  std::string Encrypt(std::string_view text) const;
  // Nothing if the bytes are not whole blocks or are wrongly padded.
  std::optional<std::string> Decrypt(std::string_view bytes) const;

 private:
  std::optional<std::string> Run(std::string_view input, bool encrypt) const;

  std::string key_;
  std::string iv_;
};

}  // namespace tolv::data
