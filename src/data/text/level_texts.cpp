/*
 * Merges a level's text sheets into the table the game reads, and judges translations for the
 * people who write them. Each translated row carries a stamp of the English it was made from;
 * LoadLevelTexts passes over a row whose stamp no longer matches, and CheckTranslation reports it
 * as stale. TranslationFaults compares one text with its English: the places for arguments, the
 * line breaks and the words left in the wrong language. That last check rests on the helpers at
 * the top, which decode UTF-8, sort letters by script and cut a text into words.
 */
#include "data/text/level_texts.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "data/text/languages.h"
#include "engine/assets/content.h"
#include "engine/core/log.h"

namespace tolv::data {
namespace {

// A remark has to equal this whole string to mark a sheet as complete; a longer remark that
// contains it does not count.
constexpr std::string_view kComplete = "# complete";

// Han and kana are apart so that kana can be accepted in Japanese and reported in Chinese.
enum class Script { kNone, kLatin, kCyrillic, kGreek, kArabic, kHebrew, kHan, kKana, kHangul, kThai, kDevanagari };

// The script of a letter; kNone for digits, punctuation, spaces and signs.
Script ScriptOf(char32_t c) {
  const auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
  // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented letters.
  // The last two ranges are the full-width letters used in East Asian text.
  if (in('A', 'Z') || in('a', 'z') || (in(0xC0, 0x24F) && c != 0xD7 && c != 0xF7) || in(0x1E00, 0x1EFF) ||
      in(0xFF21, 0xFF3A) || in(0xFF41, 0xFF5A)) {
    return Script::kLatin;
  }
  if (in(0x400, 0x52F)) return Script::kCyrillic;
  if (in(0x370, 0x3FF) || in(0x1F00, 0x1FFF)) return Script::kGreek;
  // The gaps leave out the Arabic digits, 0x660 to 0x669 and 0x6F0 to 0x6F9.
  if ((in(0x620, 0x64A) || in(0x66E, 0x6D3) || in(0x6FA, 0x6FF) || in(0x750, 0x77F) || in(0xFB50, 0xFDFF) ||
       in(0xFE70, 0xFEFF))) {
    return Script::kArabic;
  }
  if (in(0x5D0, 0x5EA) || in(0xFB1D, 0xFB4F)) return Script::kHebrew;
  // 0x3005 is the mark that repeats the character before it; without it a word such as 人々 would be
  // cut.
  if (in(0x4E00, 0x9FFF) || in(0x3400, 0x4DBF) || c == 0x3005) return Script::kHan;
  // 0x30FC is the long-vowel mark, which stands inside katakana words.
  if (in(0x3041, 0x3096) || in(0x30A1, 0x30FA) || c == 0x30FC || in(0x31F0, 0x31FF) || in(0xFF66, 0xFF9D)) {
    return Script::kKana;
  }
  if (in(0xAC00, 0xD7AF) || in(0x1100, 0x11FF) || in(0x3131, 0x318E)) return Script::kHangul;
  // Vowel signs and tone marks are included, so they don't split a word. The baht sign, 0xE3F,
  // lies in the gap.
  if (in(0xE01, 0xE3A) || in(0xE40, 0xE4E)) return Script::kThai;
  if (in(0x900, 0x97F)) return Script::kDevanagari;
  return Script::kNone;
}

// The scripts that a language's letters are written in.
std::vector<Script> ScriptsOf(int languageCode) {
  // Codes start at 1 and the enum at 0: code 9 becomes 8, RUSSIAN. A language without a case is
  // taken to use Latin letters, so a new one in another script needs its own line.
  switch (static_cast<Languages>(languageCode - 1)) {
    case Languages::ARABIC: return {Script::kArabic};
    case Languages::HEBREW: return {Script::kHebrew};
    case Languages::RUSSIAN: return {Script::kCyrillic};
    case Languages::GREEK: return {Script::kGreek};
    case Languages::JAPANESE: return {Script::kHan, Script::kKana};
    case Languages::CHINESE_SIMPLIFIED:
    case Languages::CHINESE_TRADITIONAL: return {Script::kHan};
    case Languages::KOREAN: return {Script::kHangul, Script::kHan};
    case Languages::THAI: return {Script::kThai};
    case Languages::HINDI: return {Script::kDevanagari};
    default: return {Script::kLatin};
  }
}

// Decodes UTF-8; a broken sequence gives U+FFFD for each of its bytes.
std::u32string CodePoints(std::string_view text) {
  std::u32string points;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte give the length. 0 marks a byte that can't begin a sequence,
    // such as a stray continuation byte. For "é", C3 A9, C3 gives length 2 and the bits 3; A9 adds
    // 0x29, which makes 0xE9.
    const int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
    char32_t point = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
    // Checks the length before the loop reads on, so a sequence cut off at the end of the text is
    // not read past it.
    bool sound = length > 0 && i + length <= text.size();
    for (int k = 1; sound && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      sound = (next >> 6) == 2;
      point = (point << 6) | (next & 0x3F);
    }
    points.push_back(sound ? point : 0xFFFD);
    // After a broken sequence only one byte is skipped, so a good character right behind it is
    // kept: E2 41 gives U+FFFD and then "A".
    i += sound ? length : 1;
  }
  return points;
}

// The reverse of CodePoints, used to print words in messages. A U+FFFD from a broken byte is
// written as that character; the original byte is not restored.
std::string ToUtf8(std::u32string_view points) {
  std::string text;
  for (const char32_t c : points) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      text += static_cast<char>(0xE0 | (c >> 12));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (c >> 18));
      text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

// The runs of letters of one script, with the apostrophes and hyphens inside them.
std::vector<std::pair<Script, std::u32string>> Words(std::string_view text) {
  std::vector<std::pair<Script, std::u32string>> words;
  const std::u32string points = CodePoints(text);
  for (size_t i = 0; i < points.size(); ++i) {
    const Script script = ScriptOf(points[i]);
    if (script == Script::kNone) continue;
    std::u32string word;
    // An apostrophe or hyphen belongs to the word if a letter of the same script follows: "don't"
    // is one word, while "dogs' " ends at the s. The plain apostrophe is the one that joins; a
    // curly one splits the word.
    while (i < points.size() &&
           (ScriptOf(points[i]) == script || ((points[i] == '\'' || points[i] == '-') && i + 1 < points.size() &&
                                              ScriptOf(points[i + 1]) == script && !word.empty()))) {
      word += points[i++];
    }
    // The loop above stops on the character after the word, and the for steps on once more.
    // Without this step back, a letter of another script directly behind the word would lose its
    // place: in "日本ab" the "a" would be skipped.
    --i;
    words.emplace_back(script, std::move(word));
  }
  return words;
}

// Covers ASCII and Latin-1. Letters beyond them, such as Ł or Cyrillic ones, are neither upper nor
// lower here.
bool IsUpper(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }
bool IsLower(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7); }

// English words that no Latin-script language of the game uses as its own, and that a translation therefore must not
// keep. Two-letter ones and those that mean something elsewhere ("die", "also", "will"; "have", a garden or to have,
// and "and", a duck, in Danish and Swedish) are not among them.
const std::set<std::u32string>& EnglishWords() {
  // Entries must be in lower case and use the plain apostrophe, since they are looked up with
  // words that Words has cut and Lowered has changed.
  static const std::set<std::u32string> words{
      U"the",   U"you",   U"your",   U"with",  U"this",  U"that",  U"what",      U"there", U"they",
      U"would", U"could", U"should", U"where", U"which", U"isn't", U"don't",     U"can't", U"won't",
      U"it's",  U"i'm",   U"you're", U"their", U"these", U"those", U"something",
  };
  return words;
}

std::u32string Lowered(std::u32string word) {
  for (char32_t& c : word) {
    // In both ranges of IsUpper the small letter lies 0x20 higher: "A" 0x41 becomes 0x61, "É" 0xC9
    // becomes 0xE9.
    if (IsUpper(c)) c += 0x20;
  }
  return word;
}

// The digits of the arguments that a text uses: "02" for "{2} of {0}".
std::string Arguments(std::string_view text) {
  std::string digits;
  // Goes by digit, not by position, so order and repetition don't matter: "{1} {0} {1}" gives "01"
  // as "{0} {1}" does. A place is found if it is one digit directly between braces.
  for (char digit = '0'; digit <= '9'; ++digit) {
    if (text.find(std::string{'{', digit, '}'}) != std::string_view::npos) digits += digit;
  }
  return digits;
}

// A name or a number reads the same in every language: no word of it begins in lower case.
bool IsNameOrNumber(std::string_view text) {
  // "Level 5" passes, "Play now" fails at "now". A text without letters passes as well.
  return std::ranges::none_of(Words(text), [](const auto& word) { return IsLower(word.second.front()); });
}

TextSheet ReadSheet(const std::string& path) {
  // A file that can't be read is parsed as empty text, and problems are logged without stopping
  // the load.
  TextSheet sheet(engine::Content::Read(path).value_or(""));
  for (const std::string& problem : sheet.Problems()) engine::Log::Warning("{}:{}", path, problem);
  return sheet;
}

// Whether a problem was found on the lines from `first` up to `end`: such a row may have been misread, and it is not
// shown rather than shown wrong.
bool HasProblem(const TextSheet& sheet, int first, int end) {
  return std::ranges::any_of(sheet.Problems(), [&](const std::string& problem) {
    // A problem's text begins with its line number, and atoi stops at the colon: "12: ..." gives
    // 12.
    const int line = std::atoi(problem.c_str());
    return line >= first && line < end;
  });
}

}  // namespace

std::string LevelSheet(int level) { return fmt::format("levels/{}/text.csv", level); }

std::string LevelTranslationSheet(int level, int languageCode) {
  return fmt::format("levels/{}/text.{}.csv", level, LanguageOfCode(languageCode).tag);
}

std::string SourceStamp(std::string_view english) {
  std::uint32_t hash = 2166136261u;
  // The 32-bit FNV-1a hash, which wraps around by design. The cast keeps bytes above 0x7F the same
  // whether char is signed or not. Stamps are stored in the translation sheets and compared as
  // text, so a change to the hash or to the eight hex digits would make the stored ones stale.
  for (const char c : english) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return fmt::format("{:08x}", hash);
}

std::optional<TextTable> LoadLevelTexts(int level, int languageCode) {
  const std::string englishFile = LevelSheet(level);
  // The English sheet decides whether a level has texts at all; a missing translation merely falls
  // back to English.
  if (!engine::Content::Exists(englishFile)) return std::nullopt;
  const TextSheet english = ReadSheet(englishFile);
  TextTable table;
  const std::string translationFile = LevelTranslationSheet(level, languageCode);
  if (languageCode != kEnglishCode && engine::Content::Exists(translationFile)) {
    TextTable sources;
    for (const TextSheet::Row& row : english.Rows()) {
      // try_emplace keeps the stamp of a key's first row if the key is repeated.
      if (const std::string* text = english.Cell(row, kEnglishCode)) sources.try_emplace(row.key, SourceStamp(*text));
    }
    const TextSheet translation = ReadSheet(translationFile);
    const std::vector<TextSheet::Row>& rows = translation.Rows();
    for (auto row = rows.begin(); row != rows.end(); ++row) {
      // A row reaches up to the line where the next one starts, because a problem may lie on a
      // later line of it. The last row reaches to the end of the file.
      if (HasProblem(translation, row->line, row + 1 == rows.end() ? INT_MAX : (row + 1)->line)) continue;
      const std::string* text = translation.Cell(*row, languageCode);
      const std::string* from = translation.Cell(*row, kSourceColumn);
      const auto source = sources.find(row->key);
      // A row is used if it has text and its stamp equals that of the present English. A key that
      // has left the English sheet, or whose English was reworded, is passed over.
      if (text && !text->empty() && from && source != sources.end() && source->second == *from) {
        table.try_emplace(row->key, *text);
      }
    }
  }
  // An older sheet may still carry its languages in columns of its own.
  english.AddTo(table, languageCode);
  // English comes last, for the keys that got no text from the sources before it.
  english.AddTo(table, kEnglishCode);
  return table;
}

std::vector<std::string> TranslationFaults(std::string_view english, std::string_view translation, int languageCode) {
  std::vector<std::string> faults;
  if (Arguments(english) != Arguments(translation)) {
    // The tripled braces print one literal pair around the digits: "{02}".
    faults.push_back(fmt::format("it has the places {{{}}} where the English has {{{}}}", Arguments(translation),
                                 Arguments(english)));
  }
  if (std::ranges::count(english, '\n') != std::ranges::count(translation, '\n')) {
    faults.push_back(fmt::format("it breaks its lines {} times where the English does {}",
                                 std::ranges::count(translation, '\n'), std::ranges::count(english, '\n')));
  }
  if (english == translation && !IsNameOrNumber(english)) faults.push_back("it is left as in English");

  const std::vector<Script> scripts = ScriptsOf(languageCode);
  const bool latin = scripts == std::vector{Script::kLatin};
  // Sets, so that a word used several times is named once in the message.
  std::set<std::string> foreign;
  std::set<std::string> leftover;
  for (const auto& [script, word] : Words(translation)) {
    if (std::ranges::count(scripts, script) > 0) {
      // Looked up in lower case, but reported as it is spelled in the text. This check is for
      // Latin-script languages, where the script alone can't give an English word away.
      if (latin && EnglishWords().contains(Lowered(word))) leftover.insert(ToUtf8(word));
    } else if (script == Script::kLatin && !latin) {
      // Codes and names in capitals, such as a machine's, stay as they are.
      if (!std::ranges::all_of(word, [](char32_t c) { return !IsLower(c); })) leftover.insert(ToUtf8(word));
    } else {
      foreign.insert(ToUtf8(word));
    }
  }
  if (!leftover.empty()) faults.push_back(fmt::format("English is left in it: {}", fmt::join(leftover, ", ")));
  if (!foreign.empty()) faults.push_back(fmt::format("it has letters of another script: {}", fmt::join(foreign, ", ")));
  return faults;
}

// Works in three passes: repeated keys, then each English text against its translation, then keys
// that the English lacks. Damage to the sheet is noted but does not end the check.
TranslationReport CheckTranslation(const TextSheet& english, const TextSheet& translation, int languageCode) {
  TranslationReport report;
  report.complete = std::ranges::count(translation.Remarks(), kComplete) > 0;
  report.damage = translation.Problems();
  // Exactly these two columns in this order; an additional language column is damage as well.
  if (translation.LanguageCodes() != std::vector{kSourceColumn, languageCode}) {
    report.damage.push_back(fmt::format("1: the heading must be \"KEY,FROM,{}\"", LanguageOfCode(languageCode).name));
  }

  std::set<std::string> seen;
  for (const TextSheet::Row& row : translation.Rows()) {
    if (!seen.insert(row.key).second) {
      report.faults.push_back(fmt::format("{}: {} is translated twice", row.line, row.key));
    }
  }
  std::set<std::string> englishKeys;
  for (const TextSheet::Row& row : english.Rows()) {
    const std::string* text = english.Cell(row, kEnglishCode);
    // The first row of a key is the one the game shows.
    if (!text || text->empty() || !englishKeys.insert(row.key).second) continue;
    // Each row counted here ends up in exactly one of missing, stale or translated, so the three
    // add up to `rows`.
    ++report.rows;
    // Finds the key's first row; repeats were reported above.
    const auto found = std::ranges::find(translation.Rows(), row.key, &TextSheet::Row::key);
    const std::string* translated =
        found == translation.Rows().end() ? nullptr : translation.Cell(*found, languageCode);
    if (!translated || translated->empty()) {
      report.missing.push_back(row.key);
      continue;
    }
    const std::string* from = translation.Cell(*found, kSourceColumn);
    if (!from || *from != SourceStamp(*text)) {
      report.stale.push_back(row.key);
    } else {
      ++report.translated;
    }
    // Stale texts are examined too, against the present English, so one row can be both stale and
    // faulty.
    for (const std::string& fault : TranslationFaults(*text, *translated, languageCode)) {
      report.faults.push_back(fmt::format("{}: {}: {}", found->line, row.key, fault));
    }
  }
  for (const TextSheet::Row& row : translation.Rows()) {
    // Compares with all English rows, including those with empty text, which the pass above leaves
    // out.
    if (std::ranges::find(english.Rows(), row.key, &TextSheet::Row::key) == english.Rows().end()) {
      report.faults.push_back(fmt::format("{}: the English has no {}", row.line, row.key));
    }
  }
  return report;
}

}  // namespace tolv::data
