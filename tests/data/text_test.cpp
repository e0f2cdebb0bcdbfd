/*
 * Follows a text from a CSV sheet to the label that shows it. TextSheet reads the rows into a
 * table, LocalizationManager answers lookups from what was loaded, and labels and the language
 * page take their words from it. The manager is used through static calls, so loading a sheet or
 * setting a language affects the lookups after it.
 */
#include "data/store_fixture.h"
#include "data/text/language_page.h"
#include "data/text/localization_manager.h"

namespace tolv::data {
namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::StartsWith;
using Texts = LocalizationManager;

class TextTest : public StoreFixture {
 protected:
  Object& Make(std::string_view yaml) {
    Problems problems;
    return InstantiateFrom(Value::ParseYaml(yaml, "test.yaml", problems), world_->Root(), "test");
  }
};

TEST(TextSheet, ReadsQuotesAndKeepsTheFirstRowOfAKey) {
  const TextSheet sheet(
      "\xEF\xBB\xBFKEY,ENGLISH\r\n a , plain \r\n\r\nb,\"x, \"\"y\"\"\r\nz\"\n,no key\nc,\"\"\na,again\nd");
  TextTable table;
  sheet.AddTo(table, kEnglishCode);
  // A CRLF inside quotes becomes a plain line break. The bare d at the end has no second cell and
  // still counts as an empty text.
  EXPECT_THAT(
      table, testing::UnorderedElementsAre(Pair("a", "plain"), Pair("b", "x, \"y\"\nz"), Pair("c", ""), Pair("d", "")));
  EXPECT_THAT(sheet.Problems(), ElementsAre());
}

TEST(TextSheet, NamesTheLinesOfItsProblems) {
  EXPECT_THAT(TextSheet("KEY,ELVISH\na,\"two\nlines\"\nb,stray, comma\nd,one\\ntwo\nc,\"open\n").Problems(),
              ElementsAre(StartsWith("1:"), StartsWith("4:"), StartsWith("5: \"\\n\""), StartsWith("6:")));
}

TEST_F(TextTest, LookupFallsBackToEnglishThenToTheKey) {
  EXPECT_TRUE(Texts::LoadLevel(kEnglishCode, 1091));
  EXPECT_FALSE(Texts::LoadLevel(kEnglishCode, 1092));
  Texts::LoadCommon(LanguageCode(Languages::FRENCH));

  EXPECT_EQ(Texts::Localize("Play"), "Jouer") << "a level cannot replace a common text";
  EXPECT_EQ(Texts::Localize("Quit"), "Quit");
  // The level was loaded under English, yet its text follows the later switch to French.
  EXPECT_EQ(Texts::Localize("Tolv_L1091_A"), "Porte");
  EXPECT_EQ(Texts::Localize("Nothing"), "Nothing");
  // Arguments are put in once: an argument that reads {0} is not filled again, and a name in
  // braces stays as written.
  EXPECT_EQ(Texts::Localize("Left", 5, "{0}"), "{0} of 5 {left}");
}

// The last digits can decide, and not alike in each language: 21 is "one" in Russian but "many" in
// Polish, and Russian 11 is "many".
TEST(PluralForm, FollowsEachLanguagesRuleForWholeNumbers) {
  const struct {
    const char* tag;
    int count;
    std::string_view form;
  } rows[] = {{"en", 1, "one"},   {"en", 0, "other"},   {"en", 21, "other"}, {"fr", 0, "one"},   {"fr", 2, "other"},
              {"hu", 1, "one"},   {"ru", 1, "one"},     {"ru", 21, "one"},   {"ru", 11, "many"}, {"ru", 22, "few"},
              {"ru", 12, "many"}, {"ru", 25, "many"},   {"pl", 1, "one"},    {"pl", 21, "many"}, {"pl", 24, "few"},
              {"cs", 3, "few"},   {"cs", 5, "other"},   {"ar", 0, "zero"},   {"ar", 2, "two"},   {"ar", 103, "few"},
              {"ar", 11, "many"}, {"ar", 100, "other"}, {"he", 2, "two"},    {"ja", 1, "other"}, {"zh-TW", 1, "other"}};
  for (const auto& row : rows) EXPECT_EQ(PluralForm(row.tag, row.count), row.form) << row.tag << " " << row.count;
}

// "1 Silver key", not "1 Silver keys": the form for the count, else "other", else the text as it stands.
TEST_F(TextTest, ACountedNounTakesTheFormOfItsCount) {
  Texts::SetLanguage("RUSSIAN");
  Texts::MergeDictionaries({{"Keys_Count", "one:ключ|few:ключа|many:ключей"}, {"Plain", "ключи"}});
  EXPECT_EQ(Texts::LocalizeCounted("Keys_Count", 1), "ключ");
  EXPECT_EQ(Texts::LocalizeCounted("Keys_Count", 3), "ключа");
  EXPECT_EQ(Texts::LocalizeCounted("Keys_Count", 11), "ключей");
  EXPECT_EQ(Texts::LocalizeCounted("Plain", 1), "ключи");
  Texts::SetLanguage("ENGLISH");
  Texts::MergeDictionaries({{"Silver_Count", "one:Silver key|other:Silver keys"}});
  EXPECT_EQ(Texts::LocalizeCounted("Silver_Count", 1), "Silver key");
  EXPECT_EQ(Texts::LocalizeCounted("Silver_Count", 0), "Silver keys");
  // Merged texts survive the change of language; English looks for "other" here, and the Russian
  // forms have none.
  EXPECT_EQ(Texts::LocalizeCounted("Keys_Count", 2), "ключей") << "no form of its own and no other: the last";
}

TEST_F(TextTest, TheNameThatTheGameGivesANewPlayerIsSaidInTheReadersLanguage) {
  Texts::LoadCommon(LanguageCode(Languages::FRENCH));
  EXPECT_EQ(Texts::PlayerName("Player 5025"), "Joueur 5025");
  // Only the exact pattern of Player, a space and digits is translated, so a name that merely
  // resembles it stays the player's own.
  for (const char* own : {"Player One", "Player 12a", "Player ", "player 7", "<b>Player 1</b>"}) {
    EXPECT_EQ(Texts::PlayerName(own), own);
  }
}

TEST_F(TextTest, SceneWithAnUnknownKeyIsRefused) {
  EXPECT_NO_THROW(Make("Label: {key: Tolv_L1091_A}"));
  EXPECT_NO_THROW(Make("Label: {key: Tolv_L1092_A}")) << "its text pack may be missing";
  EXPECT_ANY_THROW(Make("Label: {key: Tolv_L1091_B}"));
  EXPECT_ANY_THROW(Make("Label: {key: Paly}"));
}

TEST_F(TextTest, LanguageIsPreviewedThenAppliedAndSurvivesARestart) {
  Object& scene = Make(R"(
children:
  play: {Label: {key: Play}}
  page:
    LanguagePage: {LanguageText: title}
    children:
      title: {Label: {}}
      en: {LanguageSlot: {LanguageId: 1, tickGameObject: tick}, children: {tick: {}}}
      fr: {LanguageSlot: {LanguageId: 3, tickGameObject: tick}, children: {tick: {}}})");
  const auto shown = [&](const char* name) { return scene.At(name).Get<Label>()->Text(); };
  LanguagePage& page = *scene.FindBelow<LanguagePage>();

  // Choosing a slot changes the page's own title at once; the rest of the scene waits for
  // Continue.
  scene.At("fr").Get<LanguageSlot>()->Choose();
  EXPECT_EQ(shown("title"), "Langue");
  EXPECT_EQ(shown("play"), "Play");
  // Closing without Continue drops the choice, so the reopened page ticks English again.
  page.closeBtnFunc();
  page.Self().Show();
  EXPECT_TRUE(scene.At("en.tick").IsActive());
  EXPECT_FALSE(scene.At("fr.tick").IsActive());

  scene.At("fr").Get<LanguageSlot>()->Choose();
  page.Continue();
  EXPECT_EQ(shown("play"), "Jouer");
  EXPECT_FALSE(page.Self().IsActive());
  EXPECT_EQ(Stored("GameData.json")["currentLang"].Text(), "FRENCH");
  Restart();
  // A label made after the restart shows the saved language, as nothing here sets it again.
  EXPECT_EQ(Make("Label: {key: Play}").Get<Label>()->Text(), "Jouer");
}

}  // namespace
}  // namespace tolv::data
