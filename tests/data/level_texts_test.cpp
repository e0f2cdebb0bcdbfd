/*
 * Checks how a level's text sheets are loaded and how translations are judged. A translated row
 * carries a stamp of the English it was made from, and the row is shown only while that stamp
 * matches the present English; otherwise the player sees English. The fixture serves sheets for
 * level 1110, which LoadLevel reads and Localize looks up. The plain LevelTexts tests hand sheets
 * and cells straight to CheckTranslation and TranslationFaults and need no store.
 */
#include "data/text/level_texts.h"

#include "data/store_fixture.h"
#include "data/text/localization_manager.h"
#include "engine/render/label.h"
#include "engine/temporary_content.h"

namespace tolv::data {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Texts = LocalizationManager;

constexpr int kGerman = LanguageCode(Languages::GERMAN);
constexpr int kJapanese = LanguageCode(Languages::JAPANESE);

// The code line has a comma and a line break inside its quotes, so it takes up two lines of the
// file. The door appears twice, and the first row counts.
constexpr char kEnglish[] =
    "KEY,ENGLISH\n"
    "Tolv_L1110_door,The door is locked.\n"
    "Tolv_L1110_key,The key is under the mat.\n"
    "Tolv_L1110_code,\"Dial {0},\nthen press.\"\n"
    "Tolv_L1110_new,A line nobody has translated.\n"
    "Tolv_L1110_door,A second row of a key is never shown.\n";

// Builds one row of a translated sheet. Pass the English the translation was made from, not
// necessarily today's: a differing text is how the tests make a stale row. The text is put in
// quotes as it is, so it may hold commas and line breaks but no quotes.
std::string Row(std::string_view key, std::string_view english, std::string_view text) {
  return fmt::format("{},{},\"{}\"\n", key, SourceStamp(english), text);
}

TEST(LevelTexts, AStampNeverChangesForTheSameEnglish) {
  // Stored in every translated sheet: a new way of reckoning would make them all stale.
  EXPECT_EQ(SourceStamp("The door is locked."), "64b80c9c");
  // Even a lost full stop makes a translation stale.
  EXPECT_NE(SourceStamp("The door is locked"), SourceStamp("The door is locked."));
}

class LevelTextsTest : public StoreFixture {
 protected:
  // German has a stale row for the key and none for the new line. Japanese has a current row for
  // the key but none for the code, so the two languages fall back to English at different lines.
  engine::TemporaryContent level_{
      {"levels/1110/text.csv", kEnglish},
      {"levels/1110/text.de.csv",
       "KEY,FROM,GERMAN\n" + Row("Tolv_L1110_door", "The door is locked.", "Die Tür ist abgeschlossen.") +
           // Translated when the key lay somewhere else.
           Row("Tolv_L1110_key", "The key is in the drawer.", "Der Schlüssel liegt in der Schublade.") +
           Row("Tolv_L1110_code", "Dial {0},\nthen press.", "Stell {0} ein,\ndann drück.")},
      {"levels/1110/text.ja.csv", "KEY,FROM,JAPANESE\n" +
                                      Row("Tolv_L1110_door", "The door is locked.", "扉には鍵がかかっている。") +
                                      Row("Tolv_L1110_key", "The key is under the mat.", "鍵はマットの下だ。")}};
};

TEST_F(LevelTextsTest, ALevelShowsItsLanguageAndEnglishWhereATranslationIsMissingOrStale) {
  ASSERT_TRUE(Texts::LoadLevel(kGerman, 1110));
  EXPECT_EQ(Texts::Localize("Tolv_L1110_door"), "Die Tür ist abgeschlossen.");
  // The number is filled in after the text has been chosen, so a translation may put {0} elsewhere
  // in the sentence.
  EXPECT_EQ(Texts::Localize("Tolv_L1110_code", 7), "Stell 7 ein,\ndann drück.");
  EXPECT_EQ(Texts::Localize("Tolv_L1110_key"), "The key is under the mat.") << "the old German sends the player astray";
  EXPECT_EQ(Texts::Localize("Tolv_L1110_new"), "A line nobody has translated.");
}

TEST_F(LevelTextsTest, ALanguageChosenInTheLevelShowsFromTheNextLineOn) {
  Texts::LoadCommon(kGerman);
  ASSERT_TRUE(Texts::LoadLevel(kGerman, 1110));
  Problems problems;
  // The label is given the key and not the text, which is what lets it follow a change of language
  // while it is on screen.
  Object& shown =
      InstantiateFrom(Value::ParseYaml("Label: {key: Tolv_L1110_door}", "test.yaml", problems), world_->Root(), "line");
  EXPECT_EQ(shown.Get<Label>()->Text(), "Die Tür ist abgeschlossen.");

  // LoadLevel is not called for Japanese: the open level's lines have to follow the change without
  // it.
  Texts::LoadCommon(kJapanese);
  Texts::SetLanguage("JAPANESE");
  EXPECT_EQ(shown.Get<Label>()->Text(), "扉には鍵がかかっている。");
  EXPECT_EQ(Texts::Localize("Tolv_L1110_key"), "鍵はマットの下だ。");
  // A row missing in Japanese falls back to English, not to the German shown before.
  EXPECT_EQ(Texts::Localize("Tolv_L1110_code", 7), "Dial 7,\nthen press.");
}

TEST_F(LevelTextsTest, ADamagedTranslationIsNamedAndTheLevelOpensWithAllItCanRead) {
  // The last row has a current stamp, so it is the open quote alone that makes its text unusable.
  // The rows before it must still load.
  level_.Replace("levels/1110/text.de.csv",
                 "KEY,FROM,GERMAN\n" + Row("Tolv_L1110_door", "The door is locked.", "Die Tür ist abgeschlossen.") +
                     Row("Tolv_L1110_code", "Dial {0},\nthen press.", "Stell {0} ein,\ndann drück.") +
                     "Tolv_L1110_key," + SourceStamp("The key is under the mat.") + ",\"Der Schlüssel liegt\n");
  ASSERT_TRUE(Texts::LoadLevel(kGerman, 1110));
  // Lines are counted as they stand in the file: heading 1, door 2, code 3 and 4 because of its
  // line break, key 5.
  EXPECT_THAT(warnings_, HasSubstr("levels/1110/text.de.csv:5: a quoted cell is never closed"));
  EXPECT_EQ(Texts::Localize("Tolv_L1110_door"), "Die Tür ist abgeschlossen.");
  EXPECT_EQ(Texts::Localize("Tolv_L1110_code", 7), "Stell 7 ein,\ndann drück.");
  EXPECT_EQ(Texts::Localize("Tolv_L1110_key"), "The key is under the mat.");
  EXPECT_TRUE(Content::Exists("levels/1110/text.de.csv")) << "nothing is thrown away";
}

TEST(LevelTexts, TheReportNamesMissingStaleAndUnknownRowsAndADeclaredState) {
  const TextSheet english(kEnglish);
  // The sheet's lines are: heading 1, the declaration 2, door 3, key 4, gone 5, door again 6.
  const TextSheet german("KEY,FROM,GERMAN\n# complete\n" +
                         Row("Tolv_L1110_door", "The door is locked.", "Die Tür ist abgeschlossen.") +
                         Row("Tolv_L1110_key", "The key is in the drawer.", "Der Schlüssel liegt in der Schublade.") +
                         Row("Tolv_L1110_gone", "Gone.", "Weg.") + Row("Tolv_L1110_door", "x", "Tür."));
  const TranslationReport report = CheckTranslation(english, german, kGerman);
  // The flag repeats what the sheet declares about itself; it is true here although two rows are
  // missing and one is stale.
  EXPECT_TRUE(report.complete);
  EXPECT_EQ(report.rows, 4);
  // Only the first door row counts: the key is stale, the second door is a repeat and the last key
  // is unknown to the English.
  EXPECT_EQ(report.translated, 1);
  EXPECT_THAT(report.stale, ElementsAre("Tolv_L1110_key"));
  EXPECT_THAT(report.missing, ElementsAre("Tolv_L1110_code", "Tolv_L1110_new"));
  EXPECT_THAT(report.damage, IsEmpty());
  // Repeated keys are listed ahead of unknown ones, so the faults are not in the order of their
  // lines.
  EXPECT_THAT(report.faults,
              ElementsAre("6: Tolv_L1110_door is translated twice", "5: the English has no Tolv_L1110_gone"));

  // Both troubles are reported, the open quote before the heading that lacks its FROM column.
  const TranslationReport unreadable = CheckTranslation(english, TextSheet("KEY,GERMAN\na,\"open"), kGerman);
  EXPECT_FALSE(unreadable.complete);
  EXPECT_THAT(unreadable.damage, ElementsAre(StartsWith("2: a quoted cell"), StartsWith("1: the heading must be")));
}

// Which words count as left in English depends on the language. Of "Open the box." kept in German
// only "the" is named, while in Russian and Japanese "clock" and "Clue" are. Danish shows why a
// word list alone won't do: "have" is a Danish verb too, and "and" means duck.
TEST(LevelTexts, ACellKeepsItsPlacesAndLinesAndIsWrittenInItsLanguage) {
  const int russian = LanguageCode(Languages::RUSSIAN);
  const int chinese = LanguageCode(Languages::CHINESE_SIMPLIFIED);
  const int arabic = LanguageCode(Languages::ARABIC);
  const int danish = LanguageCode(Languages::DANISH);
  const struct {
    int language;
    const char* english;
    const char* translation;
    // The complete list in its order; an empty one means the cell is accepted.
    std::vector<std::string> faults;
  } cases[] = {
      {kGerman, "Dial {0} of {1}.", "Wähle {0}.", {"it has the places {0} where the English has {01}"}},
      {kGerman, "One\ntwo", "Eins zwei", {"it breaks its lines 0 times where the English does 1"}},
      {kGerman, "Open the box.", "Open the box.", {"it is left as in English", "English is left in it: the"}},
      {kGerman, "Ask Juno what the code is.", "Frag Juno, what der Code ist.", {"English is left in it: what"}},
      {kGerman, "Stop!", "Стоп!", {"it has letters of another script: Стоп"}},
      {russian, "The old clock", "Старые clock", {"English is left in it: clock"}},
      {kJapanese, "Clue found", "手がかりをゲット。Clue", {"English is left in it: Clue"}},
      {chinese, "鍵", "かぎ", {"it has letters of another script: かぎ"}},
      // Names, numbers and codes in capitals may stand as they are.
      {kGerman, "Juno", "Juno", {}},
      {kGerman, "1, 5, 3, 6", "1, 5, 3, 6", {}},
      {chinese, "MERIDIAN is awake.", "MERIDIAN 醒了。", {}},
      {kJapanese, "Press {0} twice.", "{0}を二回押して。", {}},
      {arabic, "Code A-7", "الرمز A-7", {}},
      {russian, "Dad's notebook", "Папин блокнот", {}},
      // A word that is English and also a word of the language itself.
      {danish, "I have the key.", "Jeg har nøglen, og du kan have den.", {}},
      {danish, "A duck in the garden.", "En and i haven.", {}},
  };
  for (const auto& [language, english, translation, faults] : cases) {
    // A mismatch does not stop the loop, and the printed translation tells which case it was.
    EXPECT_EQ(TranslationFaults(english, translation, language), faults) << translation;
  }
}

}  // namespace
}  // namespace tolv::data
