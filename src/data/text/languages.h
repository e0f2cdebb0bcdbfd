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

// One language's spellings, and the words that the language page shows before the language is applied.
struct LanguageInfo {
  std::string_view name;  // Stored in the game record, and the heading of the language's column in a sheet.
  std::string_view tag;   // BCP 47. Names the language's folder of sheets.
  std::string_view nativeName;
  std::string_view languageWord;
  std::string_view continueWord;
};

// In the order of Languages. A language's stored code is its place here plus one.
inline constexpr std::array<LanguageInfo, 26> kLanguages{{
    {"ENGLISH", "en", "English", "Language", "Continue"},
    {"ARABIC", "ar", "العربية", "لغة", "يكمل"},
    {"FRENCH", "fr", "Français", "Langue", "Continuer"},
    {"GERMAN", "de", "Deutsch", "Sprache", "Weitermachen"},
    {"GREEK", "el", "Ελληνικά", "Γλώσσα", "Να συνεχίσει"},
    {"ITALIAN", "it", "Italiano", "Lingua", "Continua"},
    {"POLISH", "pl", "Polski", "Język", "Kontynuować"},
    {"PORTUGUESE", "pt", "Português", "Linguagem", "Continuar"},
    {"RUSSIAN", "ru", "Русский", "Язык", "Продолжать"},
    {"TURKISH", "tr", "Türkçe", "Dil", "Devam etmek"},
    {"CHINESE_SIMPLIFIED", "zh-CN", "简体中文", "语言", "继续"},
    {"CHINESE_TRADITIONAL", "zh-TW", "繁體中文", "語言", "繼續"},
    {"DANISH", "da", "Dansk", "Sprog", "Blive ved"},
    {"JAPANESE", "ja", "日本語", "言語", "続く"},
    {"KOREAN", "ko", "한국어", "언어", "계속하다"},
    {"MALAY", "ms", "Bahasa Melayu", "Bahasa", "teruskan"},
    {"SPANISH", "es", "Español", "Idioma", "Continuar"},
    {"SWEDISH", "sv", "Svenska", "Språk", "Fortsätta"},
    {"VIETNAMESE", "vi", "Tiếng Việt", "Ngôn ngữ", "Tiếp tục"},
    {"DUTCH", "nl", "Nederlands", "Taal", "Doorgaan"},
    {"CZECH", "cs", "Čeština", "Jazyk", "Pokračovat"},
    {"HEBREW", "he", "עברית", "שפה", "לְהַמשִׁיך"},
    {"INDONESIAN", "id", "Bahasa Indonesia", "Bahasa", "Melanjutkan"},
    {"THAI", "th", "ไทย", "ภาษา", "ดำเนินการต่อ"},
    {"HUNGARIAN", "hu", "Magyar", "Nyelv", "Folytatni"},
    {"HINDI", "hi", "हिन्दी", "भाषा", "जारी रखना"},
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
