#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/text/text_sheet.h"

namespace tolv::data {

// A level's texts: its English sheet, levels/N/text.csv, and a sheet a language beside it, levels/N/text.<tag>.csv,
// with the heading "KEY,FROM,<LANGUAGE>". FROM holds the stamp of the English that the row was translated from, so
// that a changed English line is known to need a new reading (docs/text.md).
std::string LevelSheet(int level);
std::string LevelTranslationSheet(int level, int languageCode);

// Eight hexadecimal digits that change whenever the English does.
std::string SourceStamp(std::string_view english);

// The level's texts in the language. A translated row stands only while its English is the one it was made from;
// where it does not, and where there is none, the English does. A damaged translation is named in a warning and used
// as far as it can be read. Nothing if the level has no English sheet.
std::optional<TextTable> LoadLevelTexts(int level, int languageCode);

// What a level's translation into one language lacks or gets wrong.
struct TranslationReport {
  int rows = 0;                      // of the English sheet
  int translated = 0;                // rows whose translation is there and made from the English as it stands
  std::vector<std::string> missing;  // keys with no translation: the English is shown
  std::vector<std::string> stale;    // keys whose English has changed since the translation was made
  // Each "LINE: what is wrong" with the file itself: a heading or quote that keeps it from being read as it is meant.
  std::vector<std::string> damage;
  // Each "LINE: KEY: what is wrong": cells that break the rules of docs/text.md, keys twice or not in the English.
  std::vector<std::string> faults;
  // The sheet says "# complete": from then on its faults fail the content check.
  bool complete = false;
};

TranslationReport CheckTranslation(const TextSheet& english, const TextSheet& translation, int languageCode);

// The same faults of one cell against its English; empty when it is sound.
std::vector<std::string> TranslationFaults(std::string_view english, std::string_view translation, int languageCode);

}  // namespace tolv::data
