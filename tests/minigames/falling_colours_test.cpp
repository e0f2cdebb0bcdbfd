#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/render/label.h"
#include "level/core/save/save_manager.h"
#include "minigames/core/bridge.h"
#include "minigames/core/rewards.h"
#include "minigames/falling_colours/falling_colours.h"
#include "playtest/menu_steps.h"
#include "playtest/minigames.h"

namespace tolv::minigames {
namespace {

using Turn = ColourBoard::Turn;

// A board drawn as rows from the top: '.' an empty point, ' ' no point, '#' a block, a digit a piece of that colour,
// '-' a piece of colour -1.
ColourBoard Drawn(const std::vector<std::string>& rows) {
  const int size = static_cast<int>(rows.size());
  std::vector<bool> points;
  for (const std::string& row : rows) {
    for (const char cell : row) points.push_back(cell != ' ');
  }
  ColourBoard board(size, points);
  for (int cell = 0; cell < size * size; ++cell) {
    const char c = rows[cell / size][cell % size];
    if (c == '#') board.Put(cell, {ColourBoard::kBlock, true});
    if (c == '-') board.Put(cell, {-1, false});
    if (c >= '0' && c <= '9') board.Put(cell, {c - '0', false});
  }
  return board;
}

std::vector<std::string> Rows(const ColourBoard& board) {
  std::vector<std::string> rows;
  const std::string key = board.Key();
  for (int row = 0; row < board.Size(); ++row) rows.push_back(key.substr(row * board.Size(), board.Size()));
  return rows;
}

TEST(FallingColours, TurnsTakeThePointsAlongAndEveryColumnPacksDownInItsOrder) {
  // Rows as the key has them: 'b' colour 1, 'c' colour 2.
  ColourBoard board = Drawn({"1. ", "2..", "..."});
  board.Apply(Turn::kLeft);  // Anticlockwise: the left column becomes the bottom row.
  EXPECT_THAT(Rows(board), testing::ElementsAre(" ..", "...", "bc."));
  board = Drawn({"1. ", "2..", "..."});
  board.Apply(Turn::kRight);
  EXPECT_THAT(Rows(board), testing::ElementsAre(".cb", "...", ".. "));
  board.Apply(Turn::kOver);
  EXPECT_THAT(Rows(board), testing::ElementsAre(".. ", "...", ".cb"));
  // A column keeps its order and passes the gap where a point is missing.
  board = Drawn({"1....", "#....", " ....", ".....", "....."});
  const std::vector<ColourBoard::Fall> falls = board.FallDown();
  EXPECT_THAT(Rows(board), testing::ElementsAre(".....", ".....", " ....", "b....", "#...."));
  ASSERT_EQ(falls.size(), 2u);
  EXPECT_EQ(falls[0].piece, 1);  // The block, lowest, first.
  EXPECT_EQ(falls[0].to, board.CellAt(4, 0));
}

TEST(FallingColours, LinesAndLsOfThreeVanishAndNothingElse) {
  struct Row {
    std::vector<std::string> board;
    size_t vanish;
  };
  const Row rows[] = {
      {{"...", "...", "111"}, 3},                               // A line.
      {{"...", "1..", "11."}, 3},                               // An L.
      {{"...", "..1", ".11"}, 3}, {{"...", "...", "1111"}, 4},  // Four in a line: each inner piece sees both its ends.
      {{"...", "...", "11#"}, 0},                               // A block breaks a line.
      {{"...", "...", "12."}, 0}, {{"...", "...", "000"}, 0},   // Colour 0 only upright.
      {{"0..", "0..", "0.."}, 3}, {{"-..", "-..", "---"}, 0},   // A negative colour never.
      {{"1..", "2..", "11."}, 0},                               // Beside each other only, never across a gap.
  };
  for (const Row& row : rows) {
    std::vector<std::string> square = row.board;
    for (std::string& line : square) line.resize(square.back().size(), '.');
    while (square.size() < square[0].size()) square.insert(square.begin(), std::string(square[0].size(), '.'));
    EXPECT_EQ(Drawn(square).Matches().size(), row.vanish) << testing::PrintToString(row.board);
  }
}

// A piece that has vanished no longer completes a line from where it was.
TEST(FallingColours, AVanishedPieceTakesNoPartAndChainsFollowTheirFalls) {
  ColourBoard board = Drawn({"....", "....", "....", "111."});
  board.Vanish({1});
  EXPECT_TRUE(board.Matches().empty());
  board = Drawn({"....", "2...", "1...", "111."});
  EXPECT_EQ(board.Matches().size(), 4u);  // An L and a line that share two pieces.
  EXPECT_EQ(board.Settle(), 4);
  EXPECT_THAT(Rows(board), testing::ElementsAre("....", "....", "....", "c..."));
  board = Drawn({"2...", "1...", "1...", "122."});
  EXPECT_EQ(board.Settle(), 6);  // The upright 1s go, the 2 falls in beside two 2s, and they go too.
  EXPECT_EQ(board.ColouredLeft(), 0);
}

TEST(FallingColours, TheSolverFindsTheShortestWayOrNone) {
  const ColourBoard board = Drawn({"....", "....", "1...", "1.1."});
  const auto one = SolveFalling(board, 3);
  ASSERT_TRUE(one);
  EXPECT_THAT(*one, testing::ElementsAre(Turn::kLeft));
  EXPECT_FALSE(SolveFalling(Drawn({"....", "....", "....", "1.2."}), 6));
  FallingLevel crowded;
  crowded.size = 3;
  crowded.colours = 4;  // Twelve pieces on nine points.
  EXPECT_FALSE(MakeFallingLevel(crowded));
}

}  // namespace
}  // namespace tolv::minigames

namespace tolv::playtest {
namespace {

using minigames::FallingColours;

// A turn by its button, once the board is at rest.
void TapTurn(Driver& driver, minigames::ColourBoard::Turn turn) {
  using Turn = minigames::ColourBoard::Turn;
  FallingColours& game = *FindByType<FallingColours>();
  driver.Expect("the board at rest", [&] { return game.CanPlay(); });
  driver.Tap(turn == Turn::kOver ? "turn_over" : turn == Turn::kLeft ? "turn_left" : "turn_right");
}

FallingColours& EnterFalling(Driver& driver) {
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "falling");
  return *FindByType<FallingColours>();
}

// The round buttons do what a swipe and a tap on the board do, and each says so in a word under it, clear of the
// others; so does the count of moves.
TEST(FallingColours, EveryButtonSaysWhatItDoesUnderIt) {
  Driver driver;
  EnterFalling(driver);
  const std::pair<const char*, const char*> buttons[] = {
      {"turn_left", "Turn left"}, {"turn_right", "Turn right"}, {"turn_over", "Turn over"}, {"restart", "Start again"}};
  for (const auto& [name, word] : buttons) {
    const engine::Rect button = driver.Find(name)->WorldBounds();
    const Object* caption = driver.Find(fmt::format("{}.word", name));
    ASSERT_TRUE(caption) << name;
    EXPECT_EQ(caption->At("text").Get<Label>()->PlainText(), word);
    const engine::Rect under = caption->WorldBounds();
    EXPECT_LT(under.Center().y, button.min.y + 0.1f * button.Size().y) << name;
    EXPECT_NEAR(under.Center().x, button.Center().x, 0.01f) << name;
    for (const auto& [other, unused] : buttons) {
      if (other != name) {
        EXPECT_FALSE(under.Overlaps(driver.Find(other)->WorldBounds())) << name << " and " << other;
      }
    }
  }
  EXPECT_TRUE(driver.Shows("Moves left"));
  // The bought walkthrough says what it is beside its price.
  const Object* solution = driver.Find("walkthrough.word");
  ASSERT_TRUE(solution);
  EXPECT_EQ(solution->At("text").Get<Label>()->PlainText(), "Solution");
  for (const auto& [other, unused] : buttons)
    EXPECT_FALSE(solution->WorldBounds().Overlaps(driver.Find(other)->WorldBounds())) << other;
}

// The thirty levels as the scene has them: each is made, takes exactly its depth at best, fits its moves, and its
// solution clears it when played through the rules.
TEST(FallingColours, EveryOneOfTheThirtyLevelsIsMadeAndItsSolutionClearsIt) {
  Driver driver;
  const std::vector<minigames::FallingLevel> levels = EnterFalling(driver).Levels;
  ASSERT_EQ(levels.size(), data::MiniGameLevelData{}.fruitsGameCount.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto made = minigames::MakeFallingLevel(levels[i]);
    ASSERT_TRUE(made) << "level " << i + 1;
    EXPECT_EQ(std::ssize(made->solution), levels[i].depth) << "level " << i + 1;
    EXPECT_LE(levels[i].depth, levels[i].moves) << "level " << i + 1;
    minigames::ColourBoard board = made->board;
    EXPECT_TRUE(board.Matches().empty()) << "level " << i + 1;
    for (const auto turn : made->solution) {
      board.Apply(turn);
      board.Settle();
    }
    EXPECT_EQ(board.ColouredLeft(), 0) << "level " << i + 1;
  }
}

TEST(FallingColours, ALossByMovesPaysLessAfterEachRestart) {
  Driver driver;
  PlayMiniGame(driver, "falling", true, {});  // Out of moves, and its panel's button restarts.
  FallingColours& game = *FindByType<FallingColours>();
  driver.Tap("restart");
  EXPECT_EQ(game.ResetCount(), 2);
  for (const auto turn : game.Made().solution) TapTurn(driver, turn);
  driver.Tap("win.collect");
  driver.Wait(1);
  EXPECT_EQ(data::DataManager::Get().gameData.TotalStarCount, minigames::CreditedStars(1));
}

// With no move to spare, the last move clears the board: a win, and no out-of-moves panel after it.
TEST(FallingColours, ALastMoveThatClearsTheBoardIsAWinOnly) {
  Driver driver;
  EnterFalling(driver);
  FindByType<minigames::EarnedCoinsPuzzleManager>()->SaveCurrentEarnedCoinsPuzzleState(24);
  driver.Tap("bar.home");
  driver.Wait(1);
  driver.Tap("mini_game_hub.close");
  FallingColours& game = EnterFalling(driver);
  ASSERT_EQ(game.LevelIndex(), 24);
  ASSERT_EQ(game.CurrentMove, std::ssize(game.Made().solution));
  for (const auto turn : game.Made().solution) TapTurn(driver, turn);
  driver.Reach("win.collect");
  driver.Wait(3);
  EXPECT_FALSE(driver.Find("out_of_moves.again"));
}

// After the thirtieth level the first comes again, and a stored level beyond them starts there too.
TEST(FallingColours, TheLevelsWrapAndABadStoredLevelStartsAtTheFirst) {
  Driver driver;
  EnterFalling(driver);
  FindByType<minigames::EarnedCoinsPuzzleManager>()->SaveCurrentEarnedCoinsPuzzleState(31);
  driver.Tap("bar.home");
  driver.Wait(1);
  driver.Tap("mini_game_hub.close");
  EXPECT_EQ(EnterFalling(driver).LevelIndex(), 0);
  FindByType<minigames::EarnedCoinsPuzzleManager>()->SaveCurrentEarnedCoinsPuzzleState(29);
  driver.Tap("bar.home");
  driver.Wait(1);
  driver.Tap("mini_game_hub.close");
  FallingColours& game = EnterFalling(driver);
  ASSERT_EQ(game.LevelIndex(), 29);
  game.nextLevel();
  EXPECT_EQ(game.LevelIndex(), 0);
  EXPECT_EQ(level::SaveManager::Get().earnedCoinsPuzzleManagerData.currentPuzzleState, 0);
}

}  // namespace
}  // namespace tolv::playtest
