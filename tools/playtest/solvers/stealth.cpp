// `stealth` leads the player of a stealth maze to a goal by the fewest steps in which no watcher catches it. The
// watchers only move as the player does, so the whole way is planned at once, and planned again after each step.

#include <deque>
#include <map>

#include "playtest/solutions.h"
#include "puzzles/stealth_maze.h"

namespace tolv::playtest {
namespace {

using puzzles::StealthMazeRules;
using Way = StealthMazeRules::Way;

std::string StateOf(const StealthMazeRules& rules) {
  std::string state = fmt::format("{},{}", rules.player.row, rules.player.column);
  for (const auto& watcher : rules.watchers) state += fmt::format(";{},{}", watcher.row, watcher.column);
  return state;
}

std::vector<Way> Plan(const StealthMazeRules& from) {
  std::map<std::string, std::pair<std::string, Way>> cameFrom;
  std::map<std::string, StealthMazeRules> boards;
  std::deque<std::string> open;
  const std::string first = StateOf(from);
  boards.emplace(first, from);
  cameFrom[first] = {"", {}};
  open.push_back(first);
  while (!open.empty()) {
    const std::string at = open.front();
    open.pop_front();
    const StealthMazeRules& board = boards.at(at);
    for (const Way way : StealthMazeRules::kWays) {
      StealthMazeRules next = board;
      if (!next.StepPlayer(way)) continue;
      next.React();
      // A goal counts as soon as it is reached; anywhere else a catch ends the way.
      if (!next.HasWon() && next.IsCaught()) continue;
      const std::string state = StateOf(next);
      if (cameFrom.contains(state)) continue;
      cameFrom[state] = {at, way};
      if (next.HasWon()) {
        std::vector<Way> ways;
        for (std::string back = state; !cameFrom.at(back).first.empty(); back = cameFrom.at(back).first) {
          ways.insert(ways.begin(), cameFrom.at(back).second);
        }
        return ways;
      }
      boards.emplace(state, next);
      open.push_back(state);
    }
  }
  return {};
}

void Stealth(Driver& driver, Object* board, const Value& /*argument*/) {
  constexpr int kMostSteps = 400;
  const Ref<puzzles::StealthMaze> maze = &Mechanic<puzzles::StealthMaze>(driver, board);
  for (int steps = 0; maze && !maze->IsGameWin(); ++steps) {
    if (steps > kMostSteps) driver.Fail("the stealth maze took too many steps");
    const std::vector<Way> ways = Plan(maze->Rules());
    if (ways.empty()) driver.Fail("the stealth maze has no way to a goal that nobody sees");
    TapOn(driver, *maze->arrows[static_cast<int>(ways.front())]);
    driver.Wait(0.4f);
  }
}

TOLV_SOLVER("stealth", Stealth);

}  // namespace
}  // namespace tolv::playtest
