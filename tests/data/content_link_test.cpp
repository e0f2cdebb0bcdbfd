/*
 * Checks how the address of a downloadable pack is turned into one in a server's folder for its
 * chapter. The fixture installs four tables and two mini game prefixes, ContentLink picks a folder
 * by chapter index, and ContentRewrite takes a flag and an address and puts the file name behind
 * the chosen folder. Setting isInRussia switches the chapter folders to the regional tables.
 */
#include "data/utility/content_link.h"

#include "data/utility/content_keys.h"
#include "platform/packs/pack_store.h"
#include "store_fixture.h"

namespace tolv::data {
namespace {

using platform::PackLocation;

// Folders that tell the chapters and the tables apart.
constexpr std::string_view kTables = R"(
alternative: {1: "https://alt.example/c1/", 46: "https://alt.example/c46", 49: "https://alt.example/c49", 56: "https://alt.example/c56"}
maker: {1: "https://maker.example/c1", 49: "https://maker.example/c49", 56: "https://maker.example/c56"}
alternative_regional: {1: "https://alt.region/c1", 56: "https://alt.region/c56"}
maker_regional: {1: "https://maker.region/c1", 56: "https://maker.region/c56"}
)";

// The tables count chapters from 1 and the index counts from 0, so index 45 looks up 46. Some
// folders are given with a closing slash and some without, and the results have exactly one either
// way.
class ContentLinkTest : public StoreFixture {
 protected:
  ContentLinkTest() {
    ContentLink::UseTables(kTables);
    Settings::Override("minigame_packs_first", "/games/first");
    Settings::Override("minigame_packs_second", "https://maker.example/games/");
  }
  // The tables and the region flag are global and would leak into the next test. The setting
  // overrides are cleared by the base fixture.
  ~ContentLinkTest() override {
    ContentLink::ForgetTables();
    RunState::Get().isInRussia = false;
  }

  // The address before rewriting: level 963 gives the catalogue's folder followed by
  // tolv1level963_scenes.zip.
  static std::string LevelPack(int level) {
    return "https://catalogue.example/packs/" + UtilityClass::PackFile(UtilityClass::LevelPack(level));
  }
};

TEST_F(ContentLinkTest, ChaptersFindTheirFolders) {
  struct Row {
    int index;
    std::string alternative, maker;
  };
  // An index outside the chapters, -1 or 56, gets the folder of chapter 1, as does a chapter
  // without downloadable levels.
  const Row rows[] = {
      {0, "https://alt.example/c1/", "https://maker.example/c1/"},
      {45, "https://alt.example/c46/", "https://maker.example/c1/"},  // the maker's table has no 46: the host's folder
      {46, "https://alt.example/c1/", "https://maker.example/c1/"},   // chapter 47 has no downloadable levels
      {48, "https://alt.example/c49/", "https://maker.example/c49/"},
      {55, "https://alt.example/c56/", "https://maker.example/c56/"},
      {-1, "https://alt.example/c1/", "https://maker.example/c1/"},
      {56, "https://alt.example/c1/", "https://maker.example/c1/"},
  };
  // The host's folder, given here without a slash, is what index 45 gets on the maker's side.
  Settings::Override("packs_second", "https://maker.example/c1");
  for (const Row& row : rows) {
    EXPECT_EQ(ContentLink::GetTolvAlternateServer(row.index), row.alternative) << row.index;
    EXPECT_EQ(ContentLink::GetTolvQuenServer(row.index), row.maker) << row.index;
  }
  // The regional tables hold just chapters 1 and 56, hence the two indices tried here.
  RunState::Get().isInRussia = true;
  EXPECT_EQ(ContentLink::GetTolvAlternateServer(55), "https://alt.region/c56/");
  EXPECT_EQ(ContentLink::GetTolvQuenServer(0), "https://maker.region/c1/");
}

// The names cross over: UseQuenServerURL yields folders of the alternative table and
// UseAlternateServerURL those of the maker's, whereas GetTolvQuenServer reads the maker's table.
TEST_F(ContentLinkTest, ALevelPackComesFromItsChaptersFolderFirstFromTheAlternativeTable) {
  EXPECT_EQ(UtilityClass::PackFile("level_963"), "tolv1level963_scenes.zip");
  EXPECT_EQ(ContentRewrite::UseQuenServerURL({true, LevelPack(1)}), "https://alt.example/c1/tolv1level1_scenes.zip");
  EXPECT_EQ(ContentRewrite::UseQuenServerURL({true, LevelPack(963)}),
            "https://alt.example/c49/tolv1level963_scenes.zip");
  EXPECT_EQ(ContentRewrite::UseAlternateServerURL({true, LevelPack(1091)}),
            "https://maker.example/c56/tolv1level1091_scenes.zip");
  // Chapter 47 (category 46) has no folder of its own.
  EXPECT_EQ(ContentRewrite::UseQuenServerURL({true, LevelPack(925)}),
            "https://alt.example/c1/tolv1level925_scenes.zip");
  RunState::Get().isInRussia = true;
  EXPECT_EQ(ContentRewrite::UseAlternateServerURL({true, LevelPack(1091)}),
            "https://maker.region/c56/tolv1level1091_scenes.zip");
  // The mini games' prefixes have no regional variant.
  EXPECT_EQ(ContentRewrite::UseQuenServerEarnedCoinsURL({true, "/packs/second/earnedcoins_p15.zip"}),
            "https://maker.example/games/earnedcoins_p15.zip");
}

// An address stays as it is when the flag is false, when the file is a text pack and not a level's
// scenes, or when the path is relative like packs/earnedcoins_p15.zip.
TEST_F(ContentLinkTest, WhatIsNotTheirsPassesUnchanged) {
  const std::string text = "https://catalogue.example/packs/localization_contentpack_level_963.zip";
  const std::string local = "packs/earnedcoins_p15.zip";
  EXPECT_EQ(ContentRewrite::UseQuenServerURL({false, LevelPack(963)}), LevelPack(963));
  EXPECT_EQ(ContentRewrite::UseQuenServerURL({true, text}), text);
  EXPECT_EQ(ContentRewrite::UseAlternativeServerEarnedCoinsURL({true, local}), local);
  EXPECT_EQ(ContentRewrite::UseAlternativeServerEarnedCoinsURL({false, "/packs/first/catalogue.json"}),
            "/packs/first/catalogue.json");
  // The counterpart: a full address is rewritten whatever its host and folder, and just the file
  // name survives.
  EXPECT_EQ(ContentRewrite::UseAlternativeServerEarnedCoinsURL({true, "https://x.example/a/earnedcoins_p15.zip"}),
            "/games/first/earnedcoins_p15.zip");
}

}  // namespace
}  // namespace tolv::data
