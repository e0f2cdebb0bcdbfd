#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "data/text/languages.h"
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

}  // namespace
}  // namespace tolv::data
