/*
 * Turns a friend link into the player id and code it carries, and plain text into link tokens and
 * back. Both friend lookups go through FriendRecordOf, which cuts the token out of the link and
 * undoes first the Base32, then the cipher, then the JSON. Nothing is kept between calls, so each
 * lookup deciphers the link anew.
 */
#include "services/link_token.h"

#include "data/save_cipher.h"
#include "data/utility_data.h"
#include "engine/core/log.h"
#include "engine/core/value.h"

namespace tolv::services {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

data::SaveCipher Cipher() { return {data::UtilityData::key(), data::UtilityData::iv()}; }

}  // namespace

std::string ToBase32String(std::string_view bytes) {
  std::string text;
  unsigned buffer = 0;
  int bits = 0;
  for (const char byte : bytes) {
    buffer = buffer << 8 | static_cast<unsigned char>(byte);
    // The letter f is 01100110: 01100 gives M, and the 110 left over is filled up below to 11000,
    // which gives Y. The token is MY, with no padding signs.
    for (bits += 8; bits >= 5;) text += kAlphabet[buffer >> (bits -= 5) & 31];
  }
  if (bits > 0) text += kAlphabet[buffer << (5 - bits) & 31];
  return text;
}

std::optional<std::string> FromBase32String(std::string_view text) {
  std::string bytes;
  unsigned buffer = 0;
  int bits = 0;
  for (const char letter : text) {
    const size_t value = kAlphabet.find(letter);
    if (value == std::string_view::npos) return std::nullopt;
    buffer = buffer << 5 | static_cast<unsigned>(value);
    // MY holds 10 bits: the upper 8 make f again, and the last 2, the encoder's filling, are
    // dropped unchecked.
    if ((bits += 5) >= 8) bytes += static_cast<char>(buffer >> (bits -= 8));
  }
  return bytes;
}

std::string EncryptString(std::string plainText) { return ToBase32String(Cipher().Encrypt(std::move(plainText))); }

std::optional<std::string> DecryptString(std::string_view token) {
  const std::optional<std::string> bytes = FromBase32String(token);
  return bytes ? Cipher().Decrypt(*bytes) : std::nullopt;
}

namespace {

std::optional<engine::Value> FriendRecordOf(std::string_view link) {
  constexpr std::string_view kKey = "addfriends=";
  const size_t at = link.find(kKey);
  if (at == std::string_view::npos) return std::nullopt;
  link.remove_prefix(at + kKey.size());
  // Without a following '&', find gives npos and the token runs to the end of the link.
  const std::optional<std::string> json = DecryptString(link.substr(0, link.find('&')));
  if (!json) engine::Log::Warning("Failed to decrypt the token.");
  std::optional<engine::Value> record = engine::Value::ParseJson(json.value_or(""));
  if (!record || !record->IsMap() || (*record)["playerId"].Text().empty()) return std::nullopt;
  return record;
}

}  // namespace

std::optional<std::string> FriendOfLink(std::string_view link) {
  const std::optional<engine::Value> record = FriendRecordOf(link);
  if (!record) return std::nullopt;
  return (*record)["playerId"].Text();
}

std::string FriendLinkCodeOf(std::string_view link) {
  const std::optional<engine::Value> record = FriendRecordOf(link);
  return record && (*record)["code"].IsString() ? (*record)["code"].Text() : std::string();
}

}  // namespace tolv::services
