/*
 * Works out what a finished mini-game level pays and keeps the list of the player's results. An
 * award is looked up by state and level in fixed tables, and for three of the states the lookup
 * also writes a once-completed flag into the caller's game data, which picks the row from then on.
 * A result is made from its time, added to the list and read back sorted for one game. Two
 * function statics carry the last win and the last left run from one scene to another while the
 * program runs.
 */
#include "minigames/core/rewards.h"

#include <algorithm>
#include <array>
#include <span>

#include <fmt/format.h>

namespace tolv::minigames {

// Returns a reference to the one shared number, so the page that credits a win assigns through it
// and the page that follows reads it.
int& LastWinStars() {
  static int stars = 0;
  return stars;
}

LeftRun& LastLeftRun() {
  static LeftRun run;
  return run;
}
namespace {

constexpr std::array kMemoryEasy{5, 5, 10, 10, 15, 15, 15, 20, 20, 20};
constexpr std::array kMemoryHard{5, 10, 10, 10, 10, 15, 15, 20, 20, 25};

// Row 0 is paid on the first pass, row 1 once the last column has been reached.
struct TwoRows {
  std::array<int, 30> first;
  std::array<int, 30> after;
  int columns;
};

// The tables name 30, 20 and 10 columns in use; the arrays behind them have 30 places, and those
// past `columns` are zeros that the clamp never reaches.
constexpr TwoRows kFalling{
    {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 25, 25, 25, 25, 25, 25},
    {2, 2, 2, 2, 2, 2, 10, 10, 10, 10, 15, 15, 15, 15, 15, 15, 15, 15, 20, 20, 20, 20, 20, 20, 25, 25, 25, 25, 25, 25},
    30};
constexpr TwoRows kGates{{5, 5, 10, 10, 10, 10, 15, 15, 15, 15, 15, 15, 20, 20, 20, 20, 25, 25, 25, 25},
                         {5, 5, 10, 10, 10, 10, 15, 15, 15, 15, 15, 15, 20, 20, 20, 20, 25, 25, 25, 25},
                         20};
constexpr TwoRows kShooter{{5, 5, 5, 10, 10, 10, 15, 15, 20, 25}, {5, 5, 5, 10, 10, 10, 15, 15, 20, 25}, 10};

Award ByTwoRows(const TwoRows& table, int puzzleId, bool& onceCompleted) {
  const int column = std::clamp(puzzleId, 0, table.columns - 1);
  // The flag is set before the row is picked, so the last column is already paid from `after`; in
  // the three tables both rows end in 25, so the amount is the same.
  if (column == table.columns - 1) onceCompleted = true;
  return {(onceCompleted ? table.after : table.first)[column], column};
}

}  // namespace

// Levels count from 1 here, so 1 gives 0, 10 gives 9 and 11 starts again at 0: always a valid
// index into a table of ten.
int GetLastDigit(int number) { return number < 1 ? 0 : (number - 1) % 10; }

// States 1 and 5 repeat their ten awards for ever, while 2, 3 and 4 count columns from 0 and stay
// on the last one. In state 6 the number passed as `puzzleId` is itself the award.
Award AwardByTable(int state, int puzzleId, data::GameData& game, int unchanged) {
  switch (state) {
    case 1: return {kMemoryEasy[GetLastDigit(puzzleId)], GetLastDigit(puzzleId)};
    case 5: return {kMemoryHard[GetLastDigit(puzzleId)], GetLastDigit(puzzleId)};
    case 2: return ByTwoRows(kFalling, puzzleId, game.EarnCoinsP2OnceCompleted);
    case 3: return ByTwoRows(kGates, puzzleId, game.EarnCoinsP3OnceCompleted);
    case 4: return ByTwoRows(kShooter, puzzleId, game.EarnCoinsP4OnceCompleted);
    case 6: return {puzzleId, puzzleId};
    default: return {unchanged, puzzleId};
  }
}

data::MiniGamesData MakeResult(int levelNumber, int seconds, data::MiniGameName game) {
  data::MiniGamesData result;
  result.LevelNumber = levelNumber;
  result.Timing = seconds;
  result.minigameName = game;
  result.score = seconds < 300 ? 10000 : seconds < 600 ? 5000 : 4000;
  result.star = seconds <= 300 ? 3 : seconds <= 600 ? 2 : 1;
  return result;
}

// With 400 seconds stored, a new 350 replaces it; with 300 stored, both stay. The erase comes
// before the append because `push_back` may move the list and leave the iterator dangling.
void AddResult(std::vector<data::MiniGamesData>& results, const data::MiniGamesData& result) {
  const auto slower = std::ranges::find_if(results, [&](const data::MiniGamesData& stored) {
    return stored.minigameName == result.minigameName && stored.LevelNumber == result.LevelNumber &&
           stored.Timing > result.Timing;
  });
  if (slower != results.end()) results.erase(slower);
  results.push_back(result);
}

std::vector<data::MiniGamesData> SortedResults(const std::vector<data::MiniGamesData>& results,
                                               data::MiniGameName game) {
  std::vector<data::MiniGamesData> sorted;
  // Works on a copy, so the player's own list keeps its order of adding.
  std::ranges::copy_if(results, std::back_inserter(sorted),
                       [game](const data::MiniGamesData& result) { return result.minigameName == game; });
  std::ranges::stable_sort(sorted, {}, &data::MiniGamesData::LevelNumber);
  return sorted;
}

std::string TimeOfDayText(int seconds) {
  // The second modulo brings negative times into the day: 90061 becomes 3661, "01:01:01", and -1
  // becomes 86399, "23:59:59".
  const int ofDay = ((seconds % 86400) + 86400) % 86400;
  return fmt::format("{:02}:{:02}:{:02}", ofDay / 3600, ofDay / 60 % 60, ofDay % 60);
}

}  // namespace tolv::minigames
