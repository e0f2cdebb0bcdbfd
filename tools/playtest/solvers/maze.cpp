// `maze` leads the figures of a paired maze to their goals by the fewest steps, and before each step waits until no
// guard will walk into a figure soon after it. A figure that is caught sends the maze back, and the way is found again.

#include <deque>
#include <map>

#include "playtest/solutions.h"
#include "puzzles/paired_maze.h"

namespace tolv::playtest {
namespace {

using puzzles::PairedMazeRules;
using Way = PairedMazeRules::Way;

struct Move {
  size_t figure;
  Way way;
};

std::string StateOf(const PairedMazeRules& rules) {
  std::string state;
  for (size_t i = 0; i < rules.Figures(); ++i) state += std::to_string(rules.CellOf(i)) + ",";
  for (size_t i = 0; i < rules.Keys(); ++i) state += rules.IsKeyTaken(i) ? "k" : "-";
  return state;
}

std::vector<Move> Plan(const PairedMazeRules& from) {
  std::map<std::string, std::pair<std::string, Move>> cameFrom;
  std::map<std::string, PairedMazeRules> boards;
  std::deque<std::string> open;
  const std::string first = StateOf(from);
  boards.emplace(first, from);
  open.push_back(first);
  cameFrom[first] = {"", {}};
  while (!open.empty()) {
    const std::string at = open.front();
    open.pop_front();
    const PairedMazeRules& board = boards.at(at);
    if (board.IsSolved()) {
      std::vector<Move> moves;
      for (std::string state = at; !cameFrom.at(state).first.empty(); state = cameFrom.at(state).first) {
        moves.insert(moves.begin(), cameFrom.at(state).second);
      }
      return moves;
    }
    for (size_t figure = 0; figure < board.Figures(); ++figure) {
      for (const Way way : {Way::kLeft, Way::kRight, Way::kUp, Way::kDown}) {
        PairedMazeRules next = board;
        if (!next.Move(figure, way)) continue;
        const std::string state = StateOf(next);
        if (cameFrom.contains(state)) continue;
        cameFrom[state] = {at, {figure, way}};
        boards.emplace(state, next);
        open.push_back(state);
      }
    }
  }
  return {};
}

// Nobody is caught by this step, nor in the time it takes to make the next.
bool IsSafe(const PairedMazeRules& rules, Move move) {
  constexpr float kLookAhead = 1.2f;
  constexpr float kTick = 0.05f;
  PairedMazeRules next = rules;
  if (!next.Move(move.figure, move.way) || next.Caught()) return false;
  for (float t = 0; t < kLookAhead; t += kTick) {
    if (next.Advance(kTick)) return false;
  }
  return true;
}

void Maze(Driver& driver, Object* board, const Value& /*argument*/) {
  constexpr float kLookSeconds = 0.05f;
  constexpr float kMostSeconds = 240;
  const Ref<puzzles::PairedMaze> maze = &Mechanic<puzzles::PairedMaze>(driver, board);
  float waited = 0;
  while (maze && !maze->IsGameWin()) {
    const std::vector<Move> moves = Plan(maze->Rules());
    if (moves.empty()) driver.Fail("the maze has no way to its goals");
    const std::string before = StateOf(maze->Rules());
    const Move move = moves.front();
    // A guard that sends the maze back meanwhile changes the way.
    while (maze && StateOf(maze->Rules()) == before && !IsSafe(maze->Rules(), move)) {
      if ((waited += kLookSeconds) > kMostSeconds) driver.Fail("the guards never leave the way free");
      driver.Wait(kLookSeconds);
    }
    if (!maze || StateOf(maze->Rules()) != before) continue;
    if (maze->Selected() != static_cast<int>(move.figure)) {
      TapOn(driver, *maze->figures[move.figure]);
      driver.Wait(0.2f);
    }
    TapOn(driver, *maze->arrows[static_cast<int>(move.way)]);
    driver.Wait(0.3f);
  }
}

TOLV_SOLVER("maze", Maze);

}  // namespace
}  // namespace tolv::playtest
