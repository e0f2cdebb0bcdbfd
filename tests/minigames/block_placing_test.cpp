#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "level/core/save/save_manager.h"
#include "minigames/block_placing/block_placing.h"
#include "minigames/block_placing/dialogs.h"
#include "minigames/block_placing/hexa_levels.h"
#include "minigames/block_placing/hexa_menu.h"
#include "minigames/block_placing/scrambled_prefs.h"
#include "minigames/block_placing/tile_region.h"
#include "minigames/core/bridge.h"
#include "platform/device/preferences.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "playtest/minigames.h"

namespace tolv::minigames {
namespace {

TileRegion Region(std::string positions, std::string pieces) {
  ParsedLevel parsed = ParseGameLevel({std::move(positions), std::move(pieces)});
  EXPECT_THAT(parsed.errors, testing::IsEmpty());
  return TileRegion(std::move(parsed));
}

// Every level that the content build ships is made by the same code; each is covered by a search that is not told
// the level's own solution.
TEST(BlockPlacing, EveryOneOfTheTwoHundredAndThirtySixLevelsCanBeCovered) {
  std::vector<std::string> errors;
  const std::string yaml = HexaLevelsYaml(errors);
  EXPECT_THAT(errors, testing::IsEmpty());
  int levels = 0;
  for (int world = 1; world <= kHexaWorlds; ++world) {
    for (int level = 1; level <= kHexaLevelsAWorld; ++level) {
      const GameLevel made = MakeHexaLevel(world, level);
      const ParsedLevel parsed = ParseGameLevel(made);
      ASSERT_THAT(parsed.errors, testing::IsEmpty()) << world << "/" << level;
      for (const PieceShape& piece : parsed.pieces) {
        // The first cell of a piece lies in its leftmost column.
        for (const HexCell& cell : piece.cells) EXPECT_LE(piece.cells.front().col, cell.col);
      }
      TileRegion region(parsed);
      const auto cover = SolveRegion(region);
      ASSERT_TRUE(cover) << "level " << level << " of world " << world;
      for (const auto& [id, cell] : *cover) ASSERT_TRUE(region.Place(id, cell));
      EXPECT_TRUE(region.IsComplete());
      ++levels;
      EXPECT_NE(yaml.find(made.positions), std::string::npos);
    }
  }
  EXPECT_EQ(levels, 236);
}

TEST(BlockPlacing, APieceFitsOnlyOnFreeSlotsAndLeavingTheBoardFreesThemAtOnce) {
  // A row of three slots and a stone; a piece of two side by side in one column.
  TileRegion region = Region("0,0|0,1|0,2|0,3,1", "0,0-0,1-0,0|0,2-0,3-2,0");
  EXPECT_FALSE(region.Fits(1, {0, 2})) << "its second tile would be on the stone";
  EXPECT_FALSE(region.Fits(0, {0, 2})) << "only part of it over slots";
  ASSERT_TRUE(region.Place(0, {0, 1}));
  EXPECT_FALSE(region.Fits(1, {0, 0})) << "a covered slot";
  region.Remove(0);
  EXPECT_FALSE(region.IsCovered({0, 1}));
  ASSERT_TRUE(region.Place(0, {0, 0}));
  EXPECT_FALSE(region.IsComplete());
}

TEST(BlockPlacing, APieceMovedByAnOddColumnKeepsItsShape) {
  // From an even column to an odd one and back: the cell beside steps by the lattice's half cell.
  TileRegion region = Region("0,0|1,0|1,1|2,0|3,0|3,1", "0,0-1,0-0,0");
  EXPECT_THAT(region.GetMatchPositions(0, {1, 0}), testing::ElementsAre(HexCell{1, 0}, HexCell{2, 1}));
  EXPECT_THAT(region.GetMatchPositions(0, {2, 0}), testing::ElementsAre(HexCell{2, 0}, HexCell{3, 0}));
  TileRegion odd = Region("1,0|2,0|2,1", "1,0-2,1-0,0");
  EXPECT_THAT(odd.GetMatchPositions(0, {0, 0}), testing::ElementsAre(HexCell{0, 0}, HexCell{1, 0}));
}

TEST(BlockPlacing, ExtraPiecesAreNeverNeededNorHinted) {
  TileRegion region = Region("0,0|0,1", "0,5-0,6-4,0-r|0,0-0,1-0,0");
  EXPECT_TRUE(region.Piece(0).isExtra);
  EXPECT_EQ(region.HintFor({}), 1);
  ASSERT_TRUE(region.Place(1, {0, 0}));
  EXPECT_TRUE(region.IsComplete());
  EXPECT_EQ(region.HintFor({}), std::nullopt) << "every piece placed right: nothing to show";
}

TEST(BlockPlacing, APieceOnThePlaceOfOneOfItsShapeCountsAsWellPlaced) {
  TileRegion region = Region("0,0|0,1|0,2|0,3", "0,0-0,1-0,0|0,2-0,3-2,0");
  EXPECT_THAT(region.FindSamePieces(1), testing::ElementsAre(1, 0));
  ASSERT_TRUE(region.Place(1, {0, 0}));  // Piece 1 on piece 0's place.
  // Not a misplaced piece 1, but piece 0 still in the tray, shown at the place of its shape that is free.
  EXPECT_EQ(region.HintFor({}), 1);
  ASSERT_TRUE(region.Place(0, {0, 2}));
  EXPECT_EQ(region.HintFor({}), std::nullopt);

  TileRegion wrong = Region("0,0|0,1|0,2|0,3|0,4|0,5", "0,0-0,1-0,0|0,2-0,3-0,4-2,0|0,5-0,6-4,0");
  ASSERT_TRUE(wrong.Place(0, {0, 1}));  // Off its place, and no piece of its shape belongs there.
  EXPECT_EQ(wrong.HintFor({}), 0);
  EXPECT_EQ(wrong.HintFor({0}), 1) << "a piece whose ghost stands is passed over";
}

TEST(BlockPlacing, TheAwardFollowsTheTimeAndTheLevelsRunThroughFourWorlds) {
  EXPECT_EQ(CoinCalculationBasedOnTime(15, 60), 3);
  EXPECT_EQ(CoinCalculationBasedOnTime(30, 60), 2) << "exactly half the reference time";
  EXPECT_EQ(CoinCalculationBasedOnTime(31, 60), 1);
  EXPECT_EQ(OverallLevel(1, 59), 59);
  EXPECT_EQ(OverallLevel(2, 1), 61);
  const NextLevel inWorld = AfterLevel(1, 5), world = AfterLevel(2, 59), last = AfterLevel(4, 59);
  EXPECT_EQ(std::tie(inWorld.world, inWorld.level, inWorld.savedState), std::tuple(1, 6, 5));
  EXPECT_EQ(std::tie(world.world, world.level, world.savedState, world.completedAll), std::tuple(3, 1, 119, false));
  EXPECT_EQ(std::tie(last.world, last.level, last.savedState, last.completedAll), std::tuple(1, 1, 0, true));
}

TEST(BlockPlacing, BadLevelTextIsReportedAndSkipped) {
  const ParsedLevel parsed = ParseGameLevel({"0,0|x,1|0,0", "0,0-0,1|0,0"});
  EXPECT_EQ(parsed.slots.size(), 1);
  EXPECT_EQ(parsed.errors.size(), 3) << "a cell that is no number, a cell twice and a piece without a tray cell";
  EXPECT_EQ(parsed.pieces.size(), 1);
}

TEST(BlockPlacing, ScrambledTextAndNumbersReadBackAsWritten) {
  const int32_t operand = ScrambledPrefs::Operand("level_data_1_1");
  std::u16string every;
  for (uint32_t unit = 0; unit <= 0xffff; ++unit) every.push_back(static_cast<char16_t>(unit));
  EXPECT_EQ(ScrambledPrefs::Unscramble(ScrambledPrefs::Scramble(every, operand), operand), every);
  EXPECT_NE(ScrambledPrefs::Scramble(u"abc", operand), u"abc");
  for (const int value : {0, 1, -7, 1 << 30}) {
    EXPECT_EQ(ScrambledPrefs::UnscrambleInt(ScrambledPrefs::ScrambleInt(value, operand), operand), value);
  }
}

}  // namespace
}  // namespace tolv::minigames

namespace tolv::playtest {
namespace {

using minigames::HexaBlocks;

platform::Preferences& Prefs() { return platform::Platform::Get().GetPreferences(); }

HexaBlocks& EnterHexa(Driver& driver) {
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "hexa");
  return *FindByType<HexaBlocks>();
}

HexaBlocks& Reenter(Driver& driver) {
  driver.Tap("bar.home");
  driver.Wait(1);
  driver.Tap("mini_game_hub.close");
  EnterMiniGame(driver, "hexa");
  return *FindByType<HexaBlocks>();
}

// The puzzle's own menu names the worlds with how far the player is in each, and opens a level only once reached.
TEST(BlockPlacing, TheMenuShowsEachWorldAndPlaysOnlyTheLevelsReached) {
  Driver driver;
  PlayMiniGame(driver, "hexa", false, {});  // Level 1 solved: level 2 is in play.
  HexaBlocks& game = *FindByType<HexaBlocks>();
  driver.Tap("levels_button");
  EXPECT_TRUE(driver.Shows("Beginner"));
  EXPECT_TRUE(driver.Shows("Expert"));
  EXPECT_TRUE(driver.Shows("1/60"));
  driver.Tap("w1");
  EXPECT_TRUE(driver.Shows("Beginner"));
  EXPECT_EQ(driver.Find("level_3")->Get<Button>()->clickable, false);
  EXPECT_EQ(driver.Find("level_2")->Get<Button>()->clickable, true);
  driver.Tap("level_1");
  driver.Wait(0.5f);
  EXPECT_EQ(std::tuple(game.World(), game.Level()), std::tuple(1, 1));
  EXPECT_TRUE(game.CanPlay());
  EXPECT_FALSE(FindByType<minigames::HexaMenu>()->levelsPanel->IsActive());

  // A world not begun opens at its first level, and its first page.
  driver.Tap("levels_button");
  driver.Tap("w3");
  driver.Tap("next");
  EXPECT_TRUE(driver.Shows("2/3"));
  driver.Tap("previous");
  driver.Tap("level_1");
  driver.Wait(0.5f);
  EXPECT_EQ(std::tuple(game.World(), game.Level()), std::tuple(3, 1));
  EXPECT_EQ(Prefs().GetInt("world"), 3);
}

// The clock stops under the pause dialog, and its restart takes what is on the board back to the tray.
TEST(BlockPlacing, ThePauseDialogStopsTheClockAndItsRestartEmptiesTheBoard) {
  Driver driver;
  HexaBlocks& game = EnterHexa(driver);
  const auto cover = minigames::SolveRegion(game.Region());
  ASSERT_TRUE(cover);
  const auto [id, cell] = *cover->begin();
  const Vec2 from = game.PiecePlace(id);
  driver.DragAlong({from, from + Vec2{0, 30}, game.SlotPlace(cell) - game.Grab(id)}, 0.25f);
  driver.Wait(0.5f);
  ASSERT_TRUE(game.Region().PlaceOf(id));
  driver.Tap("pause");
  const float paused = game.CurrentTime();
  driver.Wait(2);
  EXPECT_FLOAT_EQ(game.CurrentTime(), paused);
  driver.Tap("replay");
  driver.Wait(0.5f);
  EXPECT_FALSE(driver.Find("pause_dialog"));
  EXPECT_FALSE(game.Region().PlaceOf(id));
  EXPECT_TRUE(game.IsResting(id));
  EXPECT_EQ(game.MoveCount(), 0);
  driver.Wait(1);
  EXPECT_GT(game.CurrentTime(), paused);
}

// A piece lands where it is shown, held a little off its place too: here let go with its first tile a tile's radius
// above its slot, where no other slot is, it goes to that slot and not back to the tray; and the finger that aims it
// is near the piece it holds.
TEST(BlockPlacing, APieceHeldALittleOffItsPlaceLandsThere) {
  Driver driver;
  HexaBlocks& game = EnterHexa(driver);
  const auto cover = minigames::SolveRegion(game.Region());
  ASSERT_TRUE(cover);
  const float radius = Distance(game.SlotPlace({0, 0}), game.SlotPlace({0, 1})) / 1.732f;
  const auto clearAbove = [&](minigames::HexCell cell) {
    const Vec2 above = game.SlotPlace(cell) + Vec2{0, 1.1f * radius};
    return std::ranges::none_of(game.Region().Slots(), [&](minigames::HexCell other) {
      return Distance(game.SlotPlace(other), above) < radius;
    });
  };
  const auto found = std::ranges::find_if(*cover, [&](const auto& entry) { return clearAbove(entry.second); });
  ASSERT_NE(found, cover->end());
  const auto [id, cell] = *found;
  const Vec2 from = game.PiecePlace(id);
  EXPECT_LT(game.Grab(id).y, 4.5f * radius) << "held well above the finger";
  driver.DragAlong({from, from + Vec2{0, 30}, game.SlotPlace(cell) + Vec2{0, 1.1f * radius} - game.Grab(id)}, 0.25f);
  driver.Wait(0.5f);
  EXPECT_EQ(game.Region().PlaceOf(id), cell);
}

// Coming to the third level brings its gift once, and the hints its box shows are the player's.
TEST(BlockPlacing, TheGiftOfTheThirdLevelGivesTheHintsItShowsOnce) {
  Driver driver;
  EnterHexa(driver);
  Prefs().SetInt("level", 2);
  HexaBlocks& game = Reenter(driver);
  CoverHexaLevel(driver);
  driver.Tap(driver.Reach("win.collect", 10));
  driver.Reach("gift_dialog.open", 5);
  ASSERT_EQ(game.Level(), 3);
  const int before = game.HintCount();
  driver.Tap("gift_dialog.open");
  driver.Tap(driver.Reach("gift_dialog.done", 5));
  const int got = FindByType<minigames::GiftDialog>()->Count();
  EXPECT_EQ(game.HintCount(), before + got);
  EXPECT_TRUE(got == 0 || got >= 2);
  EXPECT_FALSE(driver.Find("gift_dialog"));
  game.ProcessLevelGift();  // As the next award collected on this level would.
  driver.Wait(1);
  EXPECT_FALSE(driver.Find("gift_dialog"));
}

TEST(BlockPlacing, AFirstRunStartsAtTheFirstLevelWithTwoHintsAndAWinPaysByTheTime) {
  Driver driver;
  PlayMiniGame(driver, "hexa", false, {});  // Solved at once: 3, credited four times.
  EXPECT_EQ(Prefs().GetInt("world"), 1);
  EXPECT_EQ(Prefs().GetInt("level"), 2);
  EXPECT_EQ(Prefs().GetInt("unlocked_level_world_1"), 2);
  EXPECT_EQ(Prefs().GetInt("hint_10"), 2);
  EXPECT_EQ(level::SaveManager::Get().earnedCoinsPuzzleManagerData.currentPuzzleState, 1);
  EXPECT_THAT(Prefs().GetString("level_data_1_1"), testing::HasSubstr("piecesPrefs"));
}

TEST(BlockPlacing, WithNoHintLeftTheHintButtonOpensTheStoreAndAnAdGivesMore) {
  Driver driver;
  PlayMiniGame(driver, "hexa", true, {});  // Both hints spent, and the store opened.
  HexaBlocks& game = *FindByType<HexaBlocks>();
  EXPECT_EQ(game.HintCount(), 0);
  EXPECT_EQ(game.HintsShown(), 2);
  game.addCoin(2);  // What the store's watched ad raises.
  EXPECT_EQ(game.HintCount(), 2);
}

TEST(BlockPlacing, TheLastLevelOfAWorldLeadsToTheNextAndAStoredPlaceOutsideThemStartsOver) {
  Driver driver;
  EnterHexa(driver);
  Prefs().SetInt("world", 1);
  Prefs().SetInt("level", 59);
  HexaBlocks* game = &Reenter(driver);
  ASSERT_EQ(std::tuple(game->World(), game->Level()), std::tuple(1, 59));
  const auto cover = minigames::SolveRegion(game->Region());
  ASSERT_TRUE(cover);
  for (const auto& [id, cell] : *cover) {
    driver.Expect("the piece at rest", [&] { return game->IsResting(id); });
    const Vec2 from = game->PiecePlace(id);
    driver.DragAlong({from, from + Vec2{0, 30}, game->SlotPlace(cell) - game->Grab(id)}, 0.25f);
    driver.Wait(0.3f);
  }
  driver.Expect(
      "the next world", [&] { return game->World() == 2 && game->Level() == 1; }, 15);
  EXPECT_EQ(level::SaveManager::Get().earnedCoinsPuzzleManagerData.currentPuzzleState, 59);
  driver.Tap("win.collect");

  Prefs().SetInt("world", 7);
  Prefs().SetInt("level", 300);
  game = &Reenter(driver);
  EXPECT_EQ(std::tuple(game->World(), game->Level()), std::tuple(1, 1));
}

}  // namespace
}  // namespace tolv::playtest
