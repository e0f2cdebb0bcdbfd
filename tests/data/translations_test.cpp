#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <utility>

#include "data/text/languages.h"
#include "data/text/place_names.h"
#include "data/text/text_sheet.h"
#include "engine/core/files.h"

namespace tolv::data {
namespace {

const std::filesystem::path kTextFolder = TOLV_SOURCE_CONTENT "/text";

// Speakers who go by their name alone.
const std::set<std::string> kProperNames{"Cast_juno",        "Cast_juno_disguised",
                                         "Cast_juno_suited", "Cast_anders",
                                         "Cast_teo",         "Cast_greta",
                                         "Cast_pip",         "Cast_meridian",
                                         "Cast_tally",       "Cast_bolt",
                                         "Cast_liv",         "Cast_bird",
                                         "Cast_clara",       "Cast_osk",
                                         "Cast_dag",         "Cast_finn",
                                         "Cast_vera",        "Cast_marta",
                                         "Cast_lindqvist"};
bool MayStayEnglish(const std::string& key) { return kProperNames.contains(key); }

// One language's own texts in a folder, with no English standing in.
TextTable ReadSheets(const std::filesystem::path& folder, int languageCode) {
  std::set<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".csv") files.insert(entry.path());
  }
  TextTable table;
  for (const auto& file : files) {
    const TextSheet sheet(engine::ReadFile(file).value());
    EXPECT_THAT(sheet.Problems(), testing::IsEmpty()) << file;
    sheet.AddTo(table, languageCode);
  }
  return table;
}

TEST(Translations, EveryLevelSheetReadsWithoutProblems) {
  for (const auto& entry : std::filesystem::directory_iterator(TOLV_SOURCE_CONTENT "/levels")) {
    const std::filesystem::path file = entry.path() / "text.csv";
    if (std::filesystem::exists(file)) {
      EXPECT_THAT(TextSheet(engine::ReadFile(file).value()).Problems(), testing::IsEmpty()) << file;
    }
  }
}

// The digits of the arguments that a text uses: "02" for "{2} of {0}".
std::string Arguments(const std::string& text) {
  std::string digits;
  for (char digit = '0'; digit <= '9'; ++digit) {
    if (text.find(std::string{'{', digit, '}'}) != std::string::npos) digits += digit;
  }
  return digits;
}

TEST(Translations, EveryLanguageHasEveryCommonTextWithItsArguments) {
  const TextTable english = ReadSheets(kTextFolder, kEnglishCode);
  ASSERT_FALSE(english.empty());

  for (int code = kEnglishCode + 1; IsLanguageCode(code); ++code) {
    const std::string_view tag = LanguageOfCode(code).tag;
    SCOPED_TRACE(tag);
    TextTable translated = ReadSheets(kTextFolder, code);
    translated.merge(ReadSheets(kTextFolder / tag, code));

    std::set<std::string> missing;
    for (const auto& [key, text] : english) {
      if (const auto found = translated.find(key); found != translated.end()) {
        EXPECT_EQ(Arguments(found->second), Arguments(text)) << key;
        translated.erase(found);
      } else if (!text.empty() && !MayStayEnglish(key)) {
        missing.insert(key);
      }
    }
    EXPECT_THAT(missing, testing::IsEmpty()) << "these keys are not translated";
    EXPECT_THAT(translated, testing::IsEmpty()) << "these keys are in no English sheet";
  }
}

// One language's texts, its own sheets over the shared ones.
TextTable LanguageTexts(int code) {
  TextTable texts = ReadSheets(kTextFolder, code);
  texts.merge(ReadSheets(kTextFolder / std::string(LanguageOfCode(code).tag), code));
  return texts;
}

int CodeOfTag(std::string_view tag) {
  for (int code = kEnglishCode; IsLanguageCode(code); ++code) {
    if (LanguageOfCode(code).tag == tag) return code;
  }
  return -1;
}

// The words of a text, in lower case where they are Latin: split at spaces, punctuation and quotation marks.
std::set<std::string> WordsOf(std::string text) {
  for (const std::string_view mark : {"\u00a0", "\u2019", "\u00ab", "\u00bb", "\u201c", "\u201d", "\u201e"}) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
      text.replace(at, mark.size(), " ");
  }
  std::set<std::string> words;
  std::string word;
  for (const char c : text + " ") {
    if (std::string_view(" \t\n.,;:!?'\"()/-").find(c) == std::string_view::npos) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.insert(std::exchange(word, {}));
    }
  }
  return words;
}

// What drifts from a language's own words: whole `words`, or `pieces` anywhere in a text. Each is wrong wherever the
// English says what `english` matches (or anywhere, if it is empty), unless the English also says what `unless`
// matches.
struct Drift {
  std::string_view tag;
  std::string_view words;
  std::string_view pieces;
  std::string_view english;
  std::string_view unless;
  std::string_view why;
};
const Drift kDrifts[] = {
    {"ar", "", "مستوى|مستويات", "", "", "a level is المرحلة"},
    {"hi", "", "स्तर", "", "", "a level is लेवल"},
    {"tr", "", "bölüm", "\\blevels?\\b", "chapter", "a level is seviye; bölüm is a chapter"},
    {"ko", "", "단계", "\\blevels?\\b", "", "a level is 레벨"},
    {"sv", "bana banan banor banorna", "", "\\blevels?\\b", "", "a level is nivå"},
    {"hu", "", "szint", "\\blevels?\\b", "", "a level is pálya"},
    {"ja", "", "友達", "", "", "a friend is フレンド"},
    {"ja", "", "カギ", "", "", "a key is 鍵"},
    {"ja", "", "コイン", "\\bcoins\\b|\\bgold\\b", "", "the coins to spend are 金貨"},
    {"de", "", "Hinweis", "\\bhints?\\b", "", "a hint is a Tipp; a Hinweis is a clue"},
    {"fr", "tu te toi ton ta tes", "(^| )t'", "", "", "the player is vous"},
    {"fr", "", " [!?:;]| \u00bb|\u00ab ", "", "", "the space before ! ? : ; » and after « is a non-breaking one"},
    {"pt",
     "tu te ti teu tua teus tuas tens podes queres estás terminaste ecrã telemóvel equipa utilizador mealheiro "
     "autocarro autocarros libertar transferir",
     "-te\\b|está a |apanha", "", "", "the sheet is Brazilian: você, and Brazil's words"},
};

TEST(Translations, EachLanguageKeepsToItsOwnWords) {
  const TextTable english = ReadSheets(kTextFolder, kEnglishCode);
  for (const Drift& drift : kDrifts) {
    SCOPED_TRACE(drift.tag);
    const int code = CodeOfTag(drift.tag);
    ASSERT_GE(code, 0);
    const std::set<std::string> words = WordsOf(std::string(drift.words));
    const std::optional<std::regex> pieces =
        drift.pieces.empty() ? std::nullopt : std::optional<std::regex>(std::regex(std::string(drift.pieces)));
    const std::regex says(drift.english.empty() ? "." : std::string(drift.english), std::regex::icase);
    const std::optional<std::regex> unless =
        drift.unless.empty() ? std::nullopt : std::optional<std::regex>(std::regex(std::string(drift.unless)));
    std::set<std::string> drifted;
    for (const auto& [key, text] : LanguageTexts(code)) {
      const auto source = english.find(key);
      if (source == english.end() || !std::regex_search(source->second, says)) continue;
      if (unless && std::regex_search(source->second, *unless)) continue;
      const std::set<std::string> found = WordsOf(text);
      const bool wordDrifts = std::ranges::any_of(words, [&](const std::string& w) { return found.contains(w); });
      if (wordDrifts || (pieces && std::regex_search(text, *pieces))) drifted.insert(key);
    }
    EXPECT_THAT(drifted, testing::IsEmpty()) << drift.why;
  }
}

// A text that sends the player to a button names it as the button does.
TEST(Translations, TextsNameTheButtonsAsTheButtonsSay) {
  const std::pair<std::string_view, std::string_view> kNamed[] = {{"Restore_SecretReplacedToast", "Settings_Restore"}};
  for (int code = kEnglishCode; IsLanguageCode(code); ++code) {
    SCOPED_TRACE(LanguageOfCode(code).tag);
    const TextTable texts = code == kEnglishCode ? ReadSheets(kTextFolder, code) : LanguageTexts(code);
    for (const auto& [text, button] : kNamed) {
      ASSERT_TRUE(texts.contains(text) && texts.contains(button)) << text;
      EXPECT_THAT(texts.find(text)->second, testing::HasSubstr(texts.find(button)->second)) << text;
    }
  }
}

// On a page mirrored for Arabic or Hebrew, a picture that carries digits or words is shown as it is, so that they do
// not read backwards: the ranks' cups for places 1 to 3, the covers, the logo.
TEST(Translations, PicturesWithDigitsOrWordsKeepTheirFaceOnMirroredPages) {
  for (const std::string_view name : {"cup_1", "cup_2", "cup_3", "cover_49", "cover_51", "cover_56", "logo"}) {
    const std::string svg =
        engine::ReadFile(std::filesystem::path(TOLV_SOURCE_CONTENT "/kit/ui") / (std::string(name) + ".svg")).value();
    const std::string root = svg.substr(0, svg.find('>'));
    EXPECT_THAT(root, testing::HasSubstr("data-mirror=\"keep\"")) << name;
  }
}

// Regions, and cities that are regions of their own, as the installed table of subdivisions names them; the host's
// English where it has no other name.
TEST(Translations, RegionsAreNamedInTheReadersLanguageWhereTheTableHasThem) {
  for (const auto& [english, tag, named] : {std::tuple{"Lazio", "de", "Latium"},
                                            {"California", "ja", "カリフォルニア"},
                                            {"Oslo", "zh-CN", "奥斯陆"},
                                            {"Tokyo", "ru", "Токио"},
                                            {"California", "fr", "Californie"},
                                            {"Lazio", "en", "Lazio"},
                                            {"Nowhere Shire", "de", "Nowhere Shire"},
                                            {"", "ja", ""}}) {
    EXPECT_EQ(RegionName(english, tag), named) << english << " in " << tag;
  }
}

// The host names a country in English; the profile and the ranks name it in the reader's language. What is not a
// country's name, and a language that has no name for it, keep the host's.
TEST(Translations, CountriesAreNamedInTheReadersLanguage) {
  for (const auto& [english, tag, named] : {std::tuple{"Norway", "de", "Norwegen"},
                                            {"Norway", "ja", "ノルウェー"},
                                            {"Germany", "ar", "ألمانيا"},
                                            {"Italy", "zh-CN", "意大利"},
                                            {"United States", "fr", "États-Unis"},
                                            {"Japan", "he", "יפן"},
                                            {"Norway", "en", "Norway"},
                                            {"Lazio", "de", "Lazio"},
                                            {"", "de", ""}}) {
    EXPECT_EQ(CountryName(english, tag), named) << english << " in " << tag;
  }
}

}  // namespace
}  // namespace tolv::data
