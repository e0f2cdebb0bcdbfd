#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/render/label.h"
#include "level/core/save/save_manager.h"
#include "minigames/box_matching/box_matching.h"
#include "minigames/box_matching/box_solver.h"
#include "minigames/core/bridge.h"
#include "minigames/core/rewards.h"
#include "platform/device/preferences.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "playtest/minigames.h"

namespace tolv::minigames {
namespace {

using Way = BoxBoard::Way;
using Failure = BoxBoard::Failure;

// The kinds as the scene has them, by number, without their pictures.
std::vector<BoxKind> Kinds() {
  std::vector<BoxKind> kinds(22);
  for (const int colour : {1, 2, 3, 4, 6}) kinds[colour].code = colour, kinds[colour].isDestroyable = true;
  const auto block = [&](int kind) -> BoxKind& {
    kinds[kind].code = kind;
    kinds[kind].isBlock = true;
    return kinds[kind];
  };
  kinds[0].code = -1;
  kinds[0].isSkull = true;
  block(5);
  block(7).isLawa = true;
  block(8).isTempBlock = true;
  block(9).isBomb = true;
  block(10).isDestroyer = true;
  kinds[10].DestroyableCount = 1;
  block(12).isTrap = true;
  kinds[13].isProps = kinds[13].isLeftBlock = true;
  kinds[14].isProps = kinds[14].isRightBlock = true;
  block(15).isRightLaser = true;
  kinds[17].code = 17;
  block(18).isFrom = true;
  block(19).isTo = true;
  block(20).isMagnet = true;
  block(21).isMagnetSwitch = true;
  return kinds;
}

// A level drawn as its bottom rows, each a list of cell codes from the left; the rest is empty.
BoxBoard Drawn(int goal, const std::vector<std::vector<int>>& rows) {
  BoxMatrixData level;
  level.DestroyableObjects = goal;
  const int top = BoxBoard::kSize - static_cast<int>(rows.size());
  for (int row = 0; row < std::ssize(rows); ++row) {
    for (int column = 0; column < std::ssize(rows[row]); ++column)
      level.setDataMatToArray(rows[row][column], top + row, column);
  }
  return BoxBoard(Kinds(), level);
}

int At(const BoxBoard& board, int row, int column) {
  const int piece = board.PieceAt(row, column);
  return piece < 0 ? 0 : board.Pieces()[piece].code;
}

BoxBoard::Failure Drag(BoxBoard& board, int row, int column, Way way) {
  BoxBoard::Step step;
  EXPECT_TRUE(board.Drag(board.PieceAt(row, column), way, step)) << row << "," << column;
  return board.Settle();
}

TEST(BoxMatching, ALevelRecordKeepsItsCellsRowByRowAndCodesPickTheirKinds) {
  BoxMatrixData level;
  level.setDataMatToArray(7, 2, 5);
  EXPECT_EQ(level.integers[29], 7);
  EXPECT_EQ(level.getMatrixAt(2, 5), 7);
  struct Row {
    int code, kind;
  };
  for (const Row row :
       {Row{1, 1}, {17, 17}, {-1, 0}, {-99, 0}, {100, 18}, {-100, 19}, {199, 18}, {200, 20}, {-201, 21}})
    EXPECT_EQ(KindOfCode(row.code), row.kind) << row.code;
}

TEST(BoxMatching, TwoOfAColourVanishAndABoxBesideAFixedPieceOfItsCodeVanishesAlone) {
  BoxBoard board = Drawn(2, {{0, 1, 0, 1}});
  EXPECT_EQ(Drag(board, 11, 1, Way::kRight), Failure::kNone);
  EXPECT_EQ(board.Destroyed(), 2);
  EXPECT_TRUE(board.IsWon());
  // Crates fall but never match; a wall of code 5 beside nothing of its code stays.
  board = Drawn(1, {{17, 17, 0, 2, 2}});
  board.Settle();
  EXPECT_EQ(At(board, 11, 0), 17);
  EXPECT_EQ(board.Destroyed(), 2);
}

TEST(BoxMatching, DragsMoveOneCellWhereThereIsRoomAndTheBoxThenFalls) {
  BoxBoard board = Drawn(0, {{0, 1, 0}, {5, 5, 0}, {5, 5, 0}});
  EXPECT_EQ(Drag(board, 9, 1, Way::kRight), Failure::kNone);
  EXPECT_EQ(At(board, 11, 2), 1);  // It fell from the ledge to the floor.
  BoxBoard::Step step;
  EXPECT_FALSE(board.Drag(board.PieceAt(11, 2), Way::kDown, step));   // The bottom row.
  EXPECT_FALSE(board.Drag(board.PieceAt(11, 2), Way::kLeft, step));   // A wall.
  EXPECT_FALSE(board.Drag(board.PieceAt(10, 0), Way::kRight, step));  // Walls never move.
  // A gate that stops boxes coming from the left, and the last column.
  board = Drawn(0, {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 14}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5}});
  EXPECT_FALSE(board.Drag(board.PieceAt(10, 10), Way::kRight, step));
  board = Drawn(0, {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}});
  EXPECT_FALSE(board.Drag(board.PieceAt(11, 11), Way::kRight, step));
}

TEST(BoxMatching, LavaTakesAColouredBoxAndFailsButNotACrate) {
  BoxBoard board = Drawn(1, {{1, 17}, {7, 7}});
  EXPECT_EQ(board.Settle(), Failure::kLava);
  board = Drawn(0, {{17}, {7}});
  EXPECT_EQ(board.Settle(), Failure::kNone);
  EXPECT_EQ(board.PieceAt(10, 0), -1);
}

TEST(BoxMatching, BombsBlowUpNineCellsAndASkullAmongThemFails) {
  BoxBoard board = Drawn(1, {{0, 1, 0}, {5, 9, 2}, {5, 5, 5}});
  EXPECT_EQ(board.Settle(), Failure::kNone);
  EXPECT_EQ(board.PieceAt(11, 1), -1);  // The walls below went too.
  EXPECT_EQ(board.Destroyed(), 2);
  board = Drawn(1, {{0, 1, 0}, {-1, 9, 0}, {5, 5, 5}});
  EXPECT_EQ(board.Settle(), Failure::kSkull);
}

TEST(BoxMatching, AUsedUpGrinderTurnsIntoAWallAndTheNextBoxRestsOnIt) {
  BoxBoard board = Drawn(2, {{1}, {1}, {10}});
  EXPECT_EQ(board.Settle(), Failure::kNone);
  EXPECT_EQ(board.Destroyed(), 1);
  EXPECT_EQ(At(board, 11, 0), 5);
  EXPECT_EQ(At(board, 10, 0), 1);
}

TEST(BoxMatching, TrapsHoldIceMeltsAndTeleportsLeadBelowTheirExit) {
  BoxBoard board = Drawn(0, {{1, 0}, {12, 0}});
  board.Settle();
  EXPECT_FALSE(board.CanDrag(board.PieceAt(10, 0)));
  board = Drawn(0, {{1}, {8}, {0}});
  board.Settle();  // Without its timing the ice is gone at once.
  EXPECT_EQ(At(board, 11, 0), 1);
  board = Drawn(0, {{0, 0, 0, 0, -100}, {1, 100, 0, 0, 0}, {5, 5, 0, 0, 0}});
  EXPECT_EQ(Drag(board, 10, 0, Way::kRight), Failure::kNone);
  EXPECT_EQ(At(board, 11, 4), 1);
  // With the cell below the exit taken, nothing happens.
  board = Drawn(0, {{0, 0, -100}, {1, 100, 5}, {5, 5, 5}});
  BoxBoard::Step step;
  EXPECT_FALSE(board.Drag(board.PieceAt(10, 0), Way::kRight, step));
}

TEST(BoxMatching, AMagnetOnItsSwitchPullsTheNearestBoxAndLetsGoWhenSwitchedOff) {
  BoxBoard board = Drawn(0, {{200, 0, 0}, {0, 0, 0}, {0, 0, 1}, {2, -200, 5}});
  EXPECT_EQ(board.Settle(), Failure::kNone);
  EXPECT_EQ(At(board, 11, 0), 2);  // Nothing on the switch yet.
  board = Drawn(0, {{200, 3, 0}, {0, 0, 0}, {0, 0, 0}, {2, -200, 0}});
  EXPECT_EQ(board.Settle(), Failure::kNone);  // The 3 falls onto the switch, and the magnet takes the 2.
  EXPECT_EQ(At(board, 9, 0), 2);
  EXPECT_EQ(Drag(board, 10, 1, Way::kRight), Failure::kNone);  // Off the switch: it lets go.
  EXPECT_EQ(At(board, 11, 0), 2);
}

TEST(BoxMatching, ALaserFailsOnlyWhenAColouredBoxIsInItsLineBeforeAWall) {
  BoxBoard board = Drawn(1, {{15, 0, 5, 1}, {5, 5, 5, 5}});
  EXPECT_EQ(board.Settle(), Failure::kNone);
  board = Drawn(1, {{15, 0, 1, 5}, {5, 5, 5, 5}});
  EXPECT_EQ(board.Settle(), Failure::kLaser);
}

}  // namespace
}  // namespace tolv::minigames

namespace tolv::playtest {
namespace {

using minigames::BoxMatching;

BoxMatching& EnterBoxes(Driver& driver, int storedLevel = -1) {
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "boxes");
  if (storedLevel < 0) return *FindByType<BoxMatching>();
  platform::Platform::Get().GetPreferences().SetInt("levelEYE", storedLevel);
  driver.Tap("bar.home");
  driver.Wait(1);
  driver.Tap("mini_game_hub.close");
  EnterMiniGame(driver, "boxes");
  return *FindByType<BoxMatching>();
}

// Every level as the scene has it is won by the drags the solver finds, played through the rules.
TEST(BoxMatching, EveryOneOfTheFiftyLevelsIsWon) {
  Driver driver;
  const BoxMatching& game = EnterBoxes(driver);
  ASSERT_EQ(game.boxMatrixDatas.size(), 50u);
  for (size_t i = 0; i < game.boxMatrixDatas.size(); ++i) {
    minigames::BoxBoard board(game.levelObjects, game.boxMatrixDatas[i]);
    const auto moves = minigames::SolveBoxes(board);
    board.Settle();  // What is in the air falls before the first drag.
    ASSERT_TRUE(moves) << "level " << i + 1;
    for (const minigames::BoxMove& move : *moves) {
      minigames::BoxBoard::Step step;
      ASSERT_TRUE(board.Drag(board.PieceAt(move.row, move.column), move.way, step)) << "level " << i + 1;
      ASSERT_EQ(board.Settle(), minigames::BoxBoard::Failure::kNone) << "level " << i + 1;
    }
    EXPECT_TRUE(board.IsWon()) << "level " << i + 1;
  }
}

// A box moves a cell at a time, and one quick drag over seven cells is seven moves: the box ends under the finger
// (level 1: two boxes on the floor, eight cells apart, won by that one drag). The won level stays under the win's
// panel; the next comes in once the win is collected.
TEST(BoxMatching, OneDragOverSeveralCellsTakesTheBoxAllTheWayAndTheWinShowsOverItsOwnLevel) {
  Driver driver;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "boxes");
  auto* game = FindByType<BoxMatching>();
  if (driver.Find("hint.close")) driver.Tap("hint.close");
  driver.Expect("the boxes at rest", [&] { return game->CanPlay() && !game->Busy(); });
  const minigames::BoxBoard& board = game->Board();
  ASSERT_GE(board.PieceAt(11, 3), 0);
  ASSERT_GE(board.PieceAt(11, 11), 0);
  driver.Drag(game->CellPlace(11, 3), game->CellPlace(11, 10), 0.3f);
  driver.Expect(
      "the level won by the one drag", [&] { return game->IsWin(); }, 5);
  driver.Reach("win.collect", 10);
  driver.Wait(1);
  EXPECT_TRUE(game->IsWin());
  EXPECT_EQ(driver.Find("level.label")->Get<engine::Label>()->PlainText(), "Level 1");
  EXPECT_LT(game->Board().PieceAt(11, 10), 0) << "the won level's boxes are gone, and no new ones have come";
  driver.Tap("win.collect");
  driver.Expect("the result page", [&] { return driver.Shows("Level 1 done"); });
}

TEST(BoxMatching, AWinPaysThree) {
  Driver driver;
  PlayMiniGame(driver, "boxes", false, {});  // Level 1, by drags: 3, credited four times.
  EXPECT_EQ(data::DataManager::Get().gameData.TotalStarCount, minigames::CreditedStars(3));
}

// The two round buttons by the board say what they do.
TEST(BoxMatching, TheRoundButtonsSayWhatTheyDo) {
  Driver driver;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "boxes");
  for (const auto& [name, word] : {std::pair{"walkthrough", "Solution"}, {"restart", "Start again"}}) {
    const Object* caption = driver.Find(fmt::format("{}.word", name));
    ASSERT_TRUE(caption) << name;
    EXPECT_EQ(caption->At("text").Get<engine::Label>()->PlainText(), word);
    EXPECT_TRUE(caption->WorldBounds().Overlaps(driver.Find(name)->WorldBounds().Grown(60))) << "beside its button";
  }
}

TEST(BoxMatching, AFailedTryPaysOneLess) {
  Driver again;
  PlayMiniGame(again, "boxes", true, {});  // Into the lava of level 5, and the level set up again.
  BoxMatching& game = *FindByType<BoxMatching>();
  EXPECT_EQ(game.LevelIndex(), 4);
  const int before = data::DataManager::Get().gameData.TotalStarCount;
  again.WaitFor([&] { return !game.Busy(); });
  const auto moves = minigames::SolveBoxes(game.Board());
  ASSERT_TRUE(moves);
  for (const auto& move : *moves) {
    again.Expect("the boxes at rest", [&] { return game.CanPlay() && !game.Busy(); });
    const Vec2 from = game.CellPlace(move.row, move.column);
    const float cell = game.CellSize();
    using Way = minigames::BoxBoard::Way;
    again.Drag(from, from + (move.way == Way::kLeft    ? Vec2{-cell, 0}
                             : move.way == Way::kRight ? Vec2{cell, 0}
                                                       : Vec2{0, -cell}));
  }
  again.Tap("win.collect");
  again.Wait(1);
  EXPECT_EQ(data::DataManager::Get().gameData.TotalStarCount - before, minigames::CreditedStars(2));
}

// Level 1 opens with its panel and takes no drag until it is closed; level 2 has none.
TEST(BoxMatching, APanelLevelTakesNoDragUntilItsPanelIsClosed) {
  Driver driver;
  BoxMatching& game = EnterBoxes(driver);
  EXPECT_TRUE(driver.Find("hint.box1"));
  EXPECT_FALSE(game.CanPlay());
  driver.Tap("hint.close");
  EXPECT_TRUE(game.CanPlay());
  BoxMatching& second = EnterBoxes(driver, 1);
  EXPECT_FALSE(driver.Find("hint.close"));
  EXPECT_TRUE(second.CanPlay());
}

// After the fiftieth level the first comes again and the meta game hears that all fifty are done; a stored level
// beyond them starts there too.
TEST(BoxMatching, TheLevelsWrapAfterTheFiftieth) {
  Driver driver;
  BoxMatching& game = EnterBoxes(driver, 57);
  EXPECT_EQ(game.LevelIndex(), 0);
  EXPECT_EQ(level::SaveManager::Get().earnedCoinsPuzzleManagerData.currentPuzzleState, 0);
  EXPECT_EQ(platform::Platform::Get().GetPreferences().GetInt("levelEYE"), 0);
}

// A player from before the level was kept on the device goes on where the bridge's record says.
TEST(BoxMatching, WithoutItsOwnKeyTheLevelComesFromTheBridge) {
  Driver driver;
  EnterBoxes(driver);
  FindByType<minigames::EarnedCoinsPuzzleManager>()->SaveCurrentEarnedCoinsPuzzleState(6);
  platform::Platform::Get().GetPreferences().Remove("levelEYE");
  driver.Tap("bar.home");
  driver.Wait(1);
  driver.Tap("mini_game_hub.close");
  EnterMiniGame(driver, "boxes");
  EXPECT_EQ(FindByType<BoxMatching>()->LevelIndex(), 6);
  EXPECT_EQ(platform::Platform::Get().GetPreferences().GetInt("levelEYE"), 6);
}

// A box blasted by a bomb while it is still falling must not leave the board waiting for it: play goes on.
TEST(BoxMatching, ABoxBlownUpInMidFallLeavesTheBoardPlayable) {
  Driver driver;
  BoxMatching& game = EnterBoxes(driver);
  driver.Tap("hint.close");
  minigames::BoxMatrixData& level = game.boxMatrixDatas[0];
  level = {};
  level.DestroyableObjects = 4;
  level.setDataMatToArray(2, 9, 1);  // Falls, beside the bomb...
  level.setDataMatToArray(1, 9, 2);  // ... as this one, a column on and scanned after it, rests on the bomb.
  level.setDataMatToArray(9, 10, 2);
  level.setDataMatToArray(3, 11, 5);  // And something to play afterwards.
  level.setDataMatToArray(3, 11, 7);
  driver.Tap("restart");
  driver.Expect(
      "the board at rest", [&] { return !game.Busy(); }, 5);
  EXPECT_TRUE(game.CanPlay());
  EXPECT_FALSE(game.Board().Pieces()[0].alive);
  EXPECT_EQ(game.Board().Destroyed(), 2);
  const Vec2 from = game.CellPlace(11, 5);
  driver.Drag(from, from + Vec2{game.CellSize(), 0});
  driver.Reach("win.collect");
}

// Winning the fiftieth level leads to the first, and the game's record says so.
TEST(BoxMatching, WinningTheFiftiethLevelStartsTheGameOver) {
  Driver driver;
  BoxMatching& game = EnterBoxes(driver, 49);
  ASSERT_EQ(game.LevelIndex(), 49);
  driver.WaitFor([&] { return !game.Busy(); });
  const auto moves = minigames::SolveBoxes(game.Board());
  ASSERT_TRUE(moves);
  for (const minigames::BoxMove& move : *moves) {
    driver.Expect("the boxes at rest", [&] { return game.CanPlay() && !game.Busy(); });
    const Vec2 from = game.CellPlace(move.row, move.column);
    const float cell = game.CellSize();
    using Way = minigames::BoxBoard::Way;
    driver.Drag(from, from + (move.way == Way::kLeft    ? Vec2{-cell, 0}
                              : move.way == Way::kRight ? Vec2{cell, 0}
                                                        : Vec2{0, -cell}));
  }
  driver.Reach("win.collect", 20);
  EXPECT_EQ(level::SaveManager::Get().earnedCoinsPuzzleManagerData.currentPuzzleState, 0);
  driver.Tap("win.collect");
  driver.Expect("the result page", [&] { return driver.Shows("Level 50 done"); });
  driver.Tap("ways.next");
  driver.Expect("the first level", [&] {
    const auto* next = FindByType<BoxMatching>();
    return next && next->LevelIndex() == 0 && !next->IsWin();
  });
}

}  // namespace
}  // namespace tolv::playtest
