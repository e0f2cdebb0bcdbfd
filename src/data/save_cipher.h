#pragma once

#include <optional>
#include <string>

namespace tolv::data {

// AES-128 in CBC mode with PKCS#7 padding, and nothing around it: the same text always gives the same bytes.
class SaveCipher {
 public:
  // Both are 16 bytes; anything else throws std::invalid_argument.
  SaveCipher(std::string key, std::string iv);
  // From the settings `save_key` and `save_iv`. Throws std::invalid_argument unless each is 32 hex digits.
  static SaveCipher FromSettings();

  std::string Encrypt(std::string text) const;
  // Nothing if the bytes are not whole blocks or are wrongly padded.
  std::optional<std::string> Decrypt(std::string bytes) const;

 private:
  // In place, which spares a large save a second buffer.
  bool Run(std::string& bytes, bool encrypt) const;

  std::string key_;
  std::string iv_;
};

}  // namespace tolv::data
