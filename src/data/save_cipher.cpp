/*
 * Encrypts and decrypts whole saves in memory with OpenSSL. Encrypt and Decrypt take their text by
 * value and hand that copy to Run, which overwrites it; they differ in how they report failure, by
 * exception or by an empty optional.
 */
#include "data/save_cipher.h"

#include <fmt/core.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "engine/core/settings.h"
#include "engine/core/strings.h"

namespace tolv::data {
namespace {

constexpr std::size_t kBlockSize = 16;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string BlockFromSetting(const std::string& name) {
  const std::string hex = engine::Settings::Get(name);
  // Checked before the conversion because std::stoi would accept a sign or stop quietly at a bad
  // second digit.
  if (hex.size() != 2 * kBlockSize || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    throw std::invalid_argument(
        fmt::format("the setting {} (TOLV_{}) must be 32 hex digits", name, engine::ToUpper(name)));
  }
  std::string block;
  // Two digits make one byte: "1f" gives 31.
  for (std::size_t i = 0; i < hex.size(); i += 2) block += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return block;
}

}  // namespace

SaveCipher::SaveCipher(std::string key, std::string iv) : key_(std::move(key)), iv_(std::move(iv)) {
  // Tests the members, since the parameters have been moved from.
  if (key_.size() != kBlockSize || iv_.size() != kBlockSize) {
    throw std::invalid_argument("a cipher's key and initialisation vector must be 16 bytes each");
  }
}

SaveCipher SaveCipher::FromSettings() { return {BlockFromSetting("save_key"), BlockFromSetting("save_iv")}; }

std::string SaveCipher::Encrypt(std::string text) const {
  if (!Run(text, true)) throw std::runtime_error("encryption failed");
  return text;
}

std::optional<std::string> SaveCipher::Decrypt(std::string bytes) const {
  if (!Run(bytes, false)) return std::nullopt;
  return bytes;
}

bool SaveCipher::Run(std::string& bytes, bool encrypt) const {
  using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
  const Context context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // OpenSSL takes lengths as int, and the padded size must fit as well.
  if (!context || bytes.size() > INT_MAX - kBlockSize) return false;

  const int length = static_cast<int>(bytes.size());
  // Padding adds 1 to 16 bytes, so the buffer grows by a full block before its address is taken.
  bytes.resize(bytes.size() + kBlockSize);
  auto* buffer = reinterpret_cast<unsigned char*>(bytes.data());
  int body = 0;
  int tail = 0;
  const bool succeeded =
      EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Bytes(key_), Bytes(iv_), encrypt) &&
      EVP_CipherUpdate(context.get(), buffer, &body, buffer, length) &&
      EVP_CipherFinal_ex(context.get(), buffer + body, &tail);
  // Cuts the spare room off again. Encrypting 20 bytes gives a body of 16 and a tail of 16, so 32
  // of the 36 bytes stay.
  bytes.resize(body + tail);
  return succeeded;
}

}  // namespace tolv::data
