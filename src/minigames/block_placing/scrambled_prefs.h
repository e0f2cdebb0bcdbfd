#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolv::platform {
class Preferences;
}

namespace tolv::minigames {

// The block puzzle's wrapper over the device's preferences. Hashing and XOR are off, so values are kept plainly
// under their own keys; switched on, XOR keeps each 16-bit unit of a text, and each int, scrambled by its key.
class ScrambledPrefs {
 public:
  explicit ScrambledPrefs(platform::Preferences& store) : store_(store) {}

  static inline bool useHashKey = false, useXor = false, useRijndael = true;
  static inline int32_t salt = 0x5a17;

  static std::string StoredKey(std::string_view key) { return std::string(key); }
  static int32_t Operand(std::string_view key);
  static std::u16string Scramble(std::u16string_view text, int32_t operand);
  static std::u16string Unscramble(std::u16string_view text, int32_t operand);
  static int32_t ScrambleInt(int32_t value, int32_t operand);
  static int32_t UnscrambleInt(int32_t stored, int32_t operand);

  int GetInt(std::string_view key, int fallback = 0) const;
  void SetInt(std::string_view key, int value);
  bool GetBool(std::string_view key, bool fallback = false) const { return GetInt(key, fallback ? 1 : 0) == 1; }
  void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
  std::string GetString(std::string_view key) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

 private:
  platform::Preferences& store_;
};

}  // namespace tolv::minigames
