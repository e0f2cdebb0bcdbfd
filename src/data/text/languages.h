#pragma once

#include <array>
#include <string_view>

namespace tolv::data {

// clang-format off
enum class Languages {
  ENGLISH, ARABIC, FRENCH, GERMAN, GREEK, ITALIAN, POLISH, PORTUGUESE, RUSSIAN, TURKISH, CHINESE_SIMPLIFIED,
  CHINESE_TRADITIONAL, DANISH, JAPANESE, KOREAN, MALAY, SPANISH, SWEDISH, VIETNAMESE, DUTCH, CZECH, HEBREW, INDONESIAN,
  THAI, HUNGARIAN, HINDI,
};
// clang-format on

// One language's spellings. The words of the language page are in the sheets, as every other text is.
struct LanguageInfo {
  std::string_view name;  // Stored in the game record, and the heading of the language's column in a sheet.
  std::string_view tag;   // BCP 47. Names the language's folder of sheets.
  std::string_view nativeName;
};

// In the order of Languages. A language's stored code is its place here plus one.
inline constexpr std::array<LanguageInfo, 26> kLanguages{{
    {"ENGLISH", "en", "English"},
    {"ARABIC", "ar", "العربية"},
    {"FRENCH", "fr", "Français"},
    {"GERMAN", "de", "Deutsch"},
    {"GREEK", "el", "Ελληνικά"},
    {"ITALIAN", "it", "Italiano"},
    {"POLISH", "pl", "Polski"},
    {"PORTUGUESE", "pt", "Português"},
    {"RUSSIAN", "ru", "Русский"},
    {"TURKISH", "tr", "Türkçe"},
    {"CHINESE_SIMPLIFIED", "zh-CN", "简体中文"},
    {"CHINESE_TRADITIONAL", "zh-TW", "繁體中文"},
    {"DANISH", "da", "Dansk"},
    {"JAPANESE", "ja", "日本語"},
    {"KOREAN", "ko", "한국어"},
    {"MALAY", "ms", "Bahasa Melayu"},
    {"SPANISH", "es", "Español"},
    {"SWEDISH", "sv", "Svenska"},
    {"VIETNAMESE", "vi", "Tiếng Việt"},
    {"DUTCH", "nl", "Nederlands"},
    {"CZECH", "cs", "Čeština"},
    {"HEBREW", "he", "עברית"},
    {"INDONESIAN", "id", "Bahasa Indonesia"},
    {"THAI", "th", "ไทย"},
    {"HUNGARIAN", "hu", "Magyar"},
    {"HINDI", "hi", "हिन्दी"},
}};

constexpr int LanguageCode(Languages language) { return static_cast<int>(language) + 1; }
inline constexpr int kEnglishCode = LanguageCode(Languages::ENGLISH);
constexpr bool IsLanguageCode(int code) { return code >= 1 && code <= static_cast<int>(kLanguages.size()); }
// English for a number that is no code.
constexpr const LanguageInfo& LanguageOfCode(int code) { return kLanguages[IsLanguageCode(code) ? code - 1 : 0]; }

// Its pages are mirrored.
constexpr bool ReadsRightToLeft(int code) {
  return code == LanguageCode(Languages::ARABIC) || code == LanguageCode(Languages::HEBREW);
}

// The code of "FRENCH" or "fr"; 0 if there is no such language.
constexpr int FindLanguageCode(std::string_view nameOrTag) {
  for (int code = 1; IsLanguageCode(code); ++code) {
    if (LanguageOfCode(code).name == nameOrTag || LanguageOfCode(code).tag == nameOrTag) return code;
  }
  return 0;
}

}  // namespace tolv::data
