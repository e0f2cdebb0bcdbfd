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
  if (hex.size() != 2 * kBlockSize || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    throw std::invalid_argument(
        fmt::format("the setting {} (TOLV_{}) must be 32 hex digits", name, engine::ToUpper(name)));
  }
  std::string block;
  for (std::size_t i = 0; i < hex.size(); i += 2) block += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return block;
}

}  // namespace

SaveCipher::SaveCipher(std::string key, std::string iv) : key_(std::move(key)), iv_(std::move(iv)) {
  if (key_.size() != kBlockSize || iv_.size() != kBlockSize) {
    throw std::invalid_argument("a cipher's key and initialisation vector must be 16 bytes each");
  }
}

SaveCipher SaveCipher::FromSettings() { return {BlockFromSetting("save_key"), BlockFromSetting("save_iv")}; }

std::string SaveCipher::Encrypt(std::string_view text) const {
  std::optional<std::string> bytes = Run(text, true);
  if (!bytes) throw std::runtime_error("encryption failed");
  return std::move(*bytes);
}

std::optional<std::string> SaveCipher::Decrypt(std::string_view bytes) const { return Run(bytes, false); }

std::optional<std::string> SaveCipher::Run(std::string_view input, bool encrypt) const {
  if (input.size() > INT_MAX - kBlockSize) return std::nullopt;
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  std::string output(input.size() + kBlockSize, '\0');
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  int body = 0;
  int tail = 0;
  const bool succeeded =
      context && EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Bytes(key_), Bytes(iv_), encrypt) &&
      EVP_CipherUpdate(context.get(), out, &body, Bytes(input), static_cast<int>(input.size())) &&
      EVP_CipherFinal_ex(context.get(), out + body, &tail);
  if (!succeeded) return std::nullopt;
  output.resize(body + tail);
  return output;
}

}  // namespace tolv::data
