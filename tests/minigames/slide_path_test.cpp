#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/render/label.h"
#include "level/core/save/save_manager.h"
#include "minigames/core/bridge.h"
#include "minigames/slide_path/path_board.h"
#include "minigames/slide_path/slide_levels.h"
#include "minigames/slide_path/slide_path.h"
#include "platform/device/preferences.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "playtest/minigames.h"

namespace tolv::minigames {
namespace {

using Cell = PathBoard::Cell;

PathBoard Board(int cols, int rows, std::string tiles) {
  std::vector<std::string> errors;
  PathBoard board = PathBoard::Parse({cols, rows, std::move(tiles), "", 0}, errors);
  EXPECT_THAT(errors, testing::IsEmpty());
  return board;
}

// Every level that the content build ships is made by the same code, and its solution is played through the rules.
TEST(SlidePath, EveryOneOfTheTwoHundredLevelsIsSolvedByItsSolution) {
  std::vector<std::string> errors;
  const std::string yaml = SlideLevelsYaml(errors);
  EXPECT_THAT(errors, testing::IsEmpty());
  for (int index = 0; index < kSlideLevels; ++index) {
    const MadeSlideLevel made = MakeSlideLevel(index);
    std::vector<std::string> problems;
    PathBoard board = PathBoard::Parse(made.level, problems);
    ASSERT_THAT(problems, testing::IsEmpty()) << "level " << index + 1;
    EXPECT_FALSE(board.IsComplete()) << "level " << index + 1 << " opens solved";
    EXPECT_GT(made.level.moves, 0);
    for (const PathBoard::Move& move : made.solution) ASSERT_TRUE(board.Apply(move)) << "level " << index + 1;
    ASSERT_TRUE(board.IsComplete()) << "level " << index + 1;
    EXPECT_GE(board.StarsOnPath(), 1) << "level " << index + 1;
    const std::vector<Cell> walk = board.Walk();
    EXPECT_EQ(walk, ParseHintPath(made.level.hint)) << "the hint shows the track of level " << index + 1;
    EXPECT_NE(yaml.find(made.level.tiles), std::string::npos);
  }
}

TEST(SlidePath, ATileSlidesOnlyIntoTheFreeCellBesideItAndAFixedOneNever) {
  // Row 0: start, straight, free; row 1: goal, fixed stone, straight.
  PathBoard board = Board(3, 2, "S1f I1 . G3f X0f I0");
  EXPECT_FALSE(board.CanSlide({0, 1}, {2, 0})) << "not beside it";
  EXPECT_FALSE(board.CanSlide({2, 1}, {1, 1})) << "not free";
  EXPECT_FALSE(board.CanSlide({1, 1}, {2, 0})) << "diagonal, and fixed";
  EXPECT_TRUE(board.Slide({2, 1}, {2, 0}));
  EXPECT_FALSE(board.At({2, 1}));
  EXPECT_TRUE(board.Slide({2, 0}, {2, 1}));
  PathBoard fixedBeside = Board(2, 2, "S1f X0f G0f .");
  EXPECT_FALSE(fixedBeside.Slide({1, 0}, {1, 1}));
}

TEST(SlidePath, ATapTurnsATurnableTileClockwiseAndTheTrackMustRunWithoutAGap) {
  // Start facing east, a corner, the goal below it: the corner must lead west to south.
  PathBoard board = Board(2, 2, "S1f L0r . G0f");
  EXPECT_FALSE(board.IsComplete());
  EXPECT_THAT(board.Walk(), testing::ElementsAre(Cell{0, 0})) << "a corner from north to east meets nothing";
  ASSERT_TRUE(board.Turn({1, 0}));  // North and east become east and south.
  EXPECT_FALSE(board.IsComplete());
  ASSERT_TRUE(board.Turn({1, 0}));  // South and west.
  EXPECT_TRUE(board.IsComplete());
  EXPECT_THAT(board.Walk(), testing::ElementsAre(Cell{0, 0}, Cell{1, 0}, Cell{1, 1}));
  PathBoard plain = Board(2, 2, "S1f L2 . G0f");
  EXPECT_FALSE(plain.Turn({1, 0})) << "not a turnable tile";

  // The track touches the goal but has a gap before it.
  PathBoard gap = Board(4, 2, "S1f I1 . G3f X0f X0f X0f X0f");
  EXPECT_FALSE(gap.IsComplete());
  ASSERT_TRUE(gap.Slide({1, 0}, {2, 0}));
  EXPECT_FALSE(gap.IsComplete());
}

TEST(SlidePath, TheStarsOnTheTrackAreTheAwardAndNoneStillPaysOne) {
  PathBoard two = Board(4, 2, "S1f I1* I1* G3f X0 X0 X0 .");
  EXPECT_EQ(two.StarsOnPath(), 2);
  EXPECT_EQ(SlideAward(two.StarsOnPath()), 2);
  PathBoard none = Board(3, 2, "S1f I1 G3f X0 X0 .");
  EXPECT_EQ(SlideAward(none.StarsOnPath()), 1);
}

TEST(SlidePath, ABoardTextThatIsWrongSaysSoAndGivesNoTiles) {
  for (const SlideLevel& level : {SlideLevel{2, 2, "S1f I9 . G0f", "", 0}, SlideLevel{2, 2, "S1f . G0f", "", 0},
                                  SlideLevel{2, 2, "S1f S1 . G0f", "", 0}, SlideLevel{1, 40, "", "", 0}}) {
    std::vector<std::string> errors;
    const PathBoard board = PathBoard::Parse(level, errors);
    EXPECT_THAT(errors, testing::Not(testing::IsEmpty())) << level.tiles;
    EXPECT_EQ(board.Cols(), 0);
  }
}

}  // namespace
}  // namespace tolv::minigames

namespace tolv::playtest {
namespace {

using minigames::SlidePath;

platform::Preferences& Prefs() { return platform::Platform::Get().GetPreferences(); }

SlidePath& Reenter(Driver& driver) {
  driver.Tap("bar.home");
  driver.Wait(1);
  // The hub is under a game started from it, not under one that the result page brought back.
  if (driver.PointOn("mini_game_hub.close")) driver.Tap("mini_game_hub.close");
  EnterMiniGame(driver, "slide");
  return *FindByType<SlidePath>();
}

TEST(SlidePath, AFirstStartGivesTwoHintsAndAWinPaysItsStars) {
  Driver driver;
  PlayMiniGame(driver, "slide", false, {});  // Checks the award against the stars picked up.
  EXPECT_EQ(Prefs().GetInt("P11_Start"), 1);
  EXPECT_EQ(Prefs().GetInt("P11_hint"), 2);
  EXPECT_EQ(Prefs().GetInt("P11_Level"), 1);
  EXPECT_EQ(level::SaveManager::Get().earnedCoinsPuzzleManagerData.currentPuzzleState, 1);
}

// Once the track is right the ball is seen to roll it, at a pace the eye follows, to the goal, and the track stands
// finished a while before the win is paid.
TEST(SlidePath, TheBallIsSeenRollingTheWholeTrackBeforeTheWin) {
  Driver driver;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "slide");
  SlidePath& game = *FindByType<SlidePath>();
  driver.Wait(1);
  for (const minigames::PathBoard::Move& move : minigames::MakeSlideLevel(game.levelindex).solution) {
    driver.Expect("the board still", [&] { return game.CanPlay() || game.IsWin(); });
    if (game.IsWin()) break;
    if (move.turn)
      driver.Tap(game.CellPlace(move.from));
    else
      driver.Drag(game.CellPlace(move.from), game.CellPlace(move.to), 0.2f);
    driver.Wait(0.15f);
  }
  driver.Expect("the track right", [&] { return game.IsWin(); });
  const std::vector<minigames::PathBoard::Cell> track = game.Board().Walk();
  const Vec2 goal = game.CellPlace(track.back());
  float rolled = 0;
  while (driver.Find("ball") && (driver.Find("ball")->WorldPosition() - goal).Length() > 1 && rolled < 30) {
    EXPECT_FALSE(driver.Shows("Well played!")) << "paid with the ball still on its way, after " << rolled << " s";
    driver.Wait(0.05f);
    rolled += 0.05f;
  }
  EXPECT_GE(rolled, 0.4f * static_cast<float>(track.size() - 1)) << track.size() << " cells";
  driver.Wait(1.5f);
  EXPECT_FALSE(driver.Shows("Well played!")) << "the finished track is seen first";
  // Alone: every tile off it, stones too, has left the board.
  const minigames::PathBoard& board = game.Board();
  int standing = 0;
  for (int row = 0; row < board.Rows(); ++row) {
    for (int col = 0; col < board.Cols(); ++col) {
      const auto& at = board.At({col, row});
      const Object* tile = at ? driver.Find(fmt::format("tile{}", at->id + 1)) : nullptr;
      standing += tile && tile->IsVisible() && (tile->WorldPosition() - game.CellPlace({col, row})).Length() < 1;
    }
  }
  EXPECT_EQ(standing, std::ssize(track));
  driver.Expect("the win", [&] { return driver.Shows("Well played!"); });
}

// The counter shows the moves made against the level's budget; a tap on a tile that cannot turn counts nothing, and
// the tiles that can turn carry the mark.
TEST(SlidePath, TheCounterCountsTheMovesAndOnlyMarkedTilesTurn) {
  Driver driver;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "slide");
  SlidePath& game = *FindByType<SlidePath>();
  driver.Wait(1);
  const auto moves = [&] { return game.movecountText->PlainText(); };
  EXPECT_EQ(moves(), "0/16");
  const minigames::MadeSlideLevel made = minigames::MakeSlideLevel(game.levelindex);
  const minigames::PathBoard::Move& first = made.solution.front();
  ASSERT_FALSE(first.turn);
  // A tap slides a tile into the one free cell beside it, as a drag does; a tile with no free cell beside it stays.
  driver.Tap(game.CellPlace(first.from));
  driver.Wait(0.5f);
  EXPECT_EQ(moves(), "1/16");
  EXPECT_TRUE(game.Board().At(first.to));
  EXPECT_FALSE(game.Board().At(first.from));
  const minigames::PathBoard& board = game.Board();
  std::optional<minigames::PathBoard::Cell> boxed;
  for (int row = 0; row < board.Rows() && !boxed; ++row) {
    for (int col = 0; col < board.Cols() && !boxed; ++col) {
      const minigames::PathBoard::Cell cell{col, row};
      bool free = false;
      for (const minigames::PathBoard::Cell next :
           {minigames::PathBoard::Cell{col + 1, row}, {col - 1, row}, {col, row + 1}, {col, row - 1}})
        free = free || board.CanSlide(cell, next);
      if (board.At(cell) && !free) boxed = cell;
    }
  }
  ASSERT_TRUE(boxed);
  driver.Tap(game.CellPlace(*boxed));
  driver.Wait(0.5f);
  EXPECT_EQ(moves(), "1/16");
  driver.Drag(game.CellPlace(first.to), game.CellPlace(first.from), 0.2f);
  driver.Wait(0.5f);
  EXPECT_EQ(moves(), "2/16");
  EXPECT_EQ(driver.FindAll("turns").size(), 0u);  // the first level has no tile that turns

  Prefs().SetInt("P11_Level", 20);
  const minigames::PathBoard& turning = Reenter(driver).Board();
  int marked = 0;
  for (int row = 0; row < turning.Rows(); ++row) {
    for (int col = 0; col < turning.Cols(); ++col) marked += turning.CanTurn({col, row});
  }
  EXPECT_GT(marked, 0);
  EXPECT_EQ(std::ssize(driver.FindAll("turns")), marked);
}

TEST(SlidePath, AHintIsPaidOnceALevelAndWithNoneLeftTheStoreOpens) {
  Driver driver;
  PlayMiniGame(driver, "slide", true, {});
  SlidePath& game = *FindByType<SlidePath>();
  EXPECT_EQ(game.getHint(), 0);
  game.addHint(2);  // What the store's watched ad raises.
  EXPECT_EQ(game.getHint(), 2);
  Prefs().SetInt("P11_hint", 1);
  driver.Tap("store_panel.close");
  driver.Wait(1);
  SlidePath& again = Reenter(driver);
  EXPECT_EQ(again.getHint(), 1) << "a later start leaves the stock alone";
}

TEST(SlidePath, TheLastLevelCompletesTheGameAndAStoredLevelOutsideThemStartsAtTheFirst) {
  Driver driver;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "slide");
  Prefs().SetInt("P11_Level", 199);
  SlidePath* game = &Reenter(driver);
  ASSERT_EQ(game->levelindex, 199);
  const minigames::MadeSlideLevel made = minigames::MakeSlideLevel(199);
  std::vector<std::string> errors;
  minigames::PathBoard expected = minigames::PathBoard::Parse(made.level, errors);
  driver.Wait(1);
  for (const minigames::PathBoard::Move& move : made.solution) {
    driver.Expect("the board still", [&] { return game->CanPlay() || game->IsWin(); });
    if (game->IsWin()) break;
    if (move.turn)
      driver.Tap(game->CellPlace(move.from));
    else
      driver.Drag(game->CellPlace(move.from), game->CellPlace(move.to), 0.2f);
    driver.Wait(0.15f);
    // A slide is never also taken for a tap, though the tile ends under the pointer.
    expected.Apply(move);
    ASSERT_EQ(game->Board().Text(), expected.Text());
  }
  driver.Tap(driver.Reach("win.collect", 20));
  // The level ends on the result page, as every game's level does, and the game has gone on beneath it.
  driver.Expect("the result", [&] { return driver.Shows("Level 200 done"); });
  EXPECT_EQ(Prefs().GetInt("P11_Level"), 0);
  EXPECT_TRUE(data::DataManager::Get().gameData.earnedCoinsLevelCompleteCheck.earnedCoinsPuzzle11);
  driver.Tap("ways.next");
  driver.Expect("the first level again", [&] {
    game = FindByType<SlidePath>();
    return game && game->levelindex == 0 && game->CanPlay();
  });

  Prefs().SetInt("P11_Level", 500);
  EXPECT_EQ(Reenter(driver).levelindex, 0);
  Prefs().SetInt("P11_Level", -3);
  EXPECT_EQ(Reenter(driver).levelindex, 0);
}

}  // namespace
}  // namespace tolv::playtest
