/*
 * Stores values under their keys, with an optional scrambling step in between. A write derives an
 * operand from the key, adds a number made from that operand and XORs the sum with it; a read
 * undoes both steps in reverse order. Texts also take a hexadecimal form on the way to the store.
 * useXor is looked up again at read time, so a value must be read under the setting, salt and key
 * it was written with.
 */
#include "minigames/block_placing/scrambled_prefs.h"

#include <fmt/format.h>

#include "platform/device/preferences.h"

namespace tolv::minigames {
namespace {

// Keeps the bits of the operand whose lower neighbour is set too: 6 (110) gives 4 (100). Shifting
// unsigned lets the top bit drop out without signed overflow.
int32_t Half(int32_t operand) {
  return static_cast<int32_t>(static_cast<uint32_t>(operand) & (static_cast<uint32_t>(operand) << 1));
}

// A scrambled text keeps its units as four hexadecimal digits each, since the store holds UTF-8.
std::string UnitsText(std::u16string_view units) {
  std::string text;
  for (const char16_t unit : units) text += fmt::format("{:04x}", static_cast<unsigned>(unit));
  return text;
}

std::u16string TextUnits(std::string_view text) {
  std::u16string units;
  // A tail shorter than four digits is ignored.
  for (size_t at = 0; at + 4 <= text.size(); at += 4)
    units.push_back(static_cast<char16_t>(std::stoul(std::string(text.substr(at, 4)), nullptr, 16)));
  return units;
}

}  // namespace

// Adds the key's bytes to salt, so their order does not count: with salt 23063, "ab" and "ba" both
// give 23258.
int32_t ScrambledPrefs::Operand(std::string_view key) {
  uint32_t sum = static_cast<uint32_t>(salt);
  for (const unsigned char unit : StoredKey(key)) sum += unit;
  return static_cast<int32_t>(sum);
}

std::u16string ScrambledPrefs::Scramble(std::u16string_view text, int32_t operand) {
  std::u16string out;
  for (const char16_t unit : text) out.push_back(static_cast<char16_t>((unit + Half(operand)) ^ operand));
  return out;
}

std::u16string ScrambledPrefs::Unscramble(std::u16string_view text, int32_t operand) {
  std::u16string out;
  for (const char16_t unit : text) out.push_back(static_cast<char16_t>((unit ^ operand) - Half(operand)));
  return out;
}

int32_t ScrambledPrefs::ScrambleInt(int32_t value, int32_t operand) {
  return static_cast<int32_t>((static_cast<uint32_t>(value) + static_cast<uint32_t>(Half(operand))) ^
                              static_cast<uint32_t>(operand));
}

int32_t ScrambledPrefs::UnscrambleInt(int32_t stored, int32_t operand) {
  return static_cast<int32_t>((static_cast<uint32_t>(stored) ^ static_cast<uint32_t>(operand)) -
                              static_cast<uint32_t>(Half(operand)));
}

int ScrambledPrefs::GetInt(std::string_view key, int fallback) const {
  const std::string stored = StoredKey(key);
  // A missing key returns before unscrambling, because the fallback was never scrambled.
  if (!store_.Has(stored)) return fallback;
  const int value = store_.GetInt(stored, fallback);
  return useXor ? UnscrambleInt(value, Operand(key)) : value;
}

void ScrambledPrefs::SetInt(std::string_view key, int value) {
  store_.SetInt(StoredKey(key), useXor ? ScrambleInt(value, Operand(key)) : value);
}

std::string ScrambledPrefs::GetString(std::string_view key) const {
  const std::string stored = store_.GetString(StoredKey(key));
  if (!useXor) return stored;
  const std::u16string units = Unscramble(TextUnits(stored), Operand(key));
  std::string text;
  for (const char16_t unit : units) text.push_back(static_cast<char>(unit));
  return text;
}

void ScrambledPrefs::SetString(std::string_view key, std::string_view value) {
  if (!useXor) return store_.SetString(StoredKey(key), std::string(value));
  std::u16string units;
  // Going through unsigned char keeps a byte such as 0xC3 as unit 0x00C3 instead of sign-extending
  // it; GetString narrows it back.
  for (const unsigned char c : value) units.push_back(c);
  store_.SetString(StoredKey(key), UnitsText(Scramble(units, Operand(key))));
}

bool ScrambledPrefs::HasKey(std::string_view key) const { return store_.Has(StoredKey(key)); }

void ScrambledPrefs::DeleteKey(std::string_view key) { store_.Remove(StoredKey(key)); }

}  // namespace tolv::minigames
