#pragma once

#include <string>
#include <vector>

#include "data/records/game_data.h"

namespace tolv::minigames {

// What a won mini-game level pays, by the tables of the games that have them. Plain rules, so that they can be tested
// without a scene.
struct Award {
  int value = 0;   // The award shown; collecting it credits four times as many stars.
  int column = 0;  // The table index used.
};

// The award by table for `puzzleId` in `state` (the states 1, 2, 3, 4 and 5), setting the state's once-completed flag
// when its last column is paid. Any other state pays `unchanged`. A column beyond the table pays its last column.
Award AwardByTable(int state, int puzzleId, data::GameData& game, int unchanged);
// 0 below 1, else (number - 1) mod 10.
int GetLastDigit(int number);
// Collecting an award credits this many stars.
inline int CreditedStars(int award) { return 4 * award; }
// The stars that the last win's collect credited, for the result page that follows it: 0 until a win is collected.
int& LastWinStars();
// The endless run the player last left by the home button: its game's state and the stars it paid; the hub says it,
// then sets the state back to 0.
struct LeftRun {
  int state = 0;
  int stars = 0;
};
LeftRun& LastLeftRun();

// A finished level's result: score and stars by its time in seconds.
data::MiniGamesData MakeResult(int levelNumber, int seconds, data::MiniGameName game);
// Adds a result to the player's list: the first older record of the same game and level with a longer time goes, and
// the new one is appended in every case.
void AddResult(std::vector<data::MiniGamesData>& results, const data::MiniGamesData& result);
// The game's results ordered by level; for equal levels in the order in which they were added.
std::vector<data::MiniGamesData> SortedResults(const std::vector<data::MiniGamesData>& results,
                                               data::MiniGameName game);
// "hh:mm:ss" of the time of day, so that whole days are not shown.
std::string TimeOfDayText(int seconds);

}  // namespace tolv::minigames
