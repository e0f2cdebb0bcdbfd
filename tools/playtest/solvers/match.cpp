// `match` swaps boxes of a match board until its bars are full, each time taking the swap that feeds the bars still
// short the most.

#include <set>

#include "playtest/solutions.h"
#include "puzzles/match_three.h"

namespace tolv::playtest {
namespace {

using puzzles::MatchRules;
using puzzles::MatchThree;

void Match(Driver& driver, Object* board, const Value&) {
  constexpr int kMostSwaps = 300;
  MatchThree& game = Mechanic<MatchThree>(driver, board);
  for (int swaps = 0; !game.IsGameWin(); ++swaps) {
    if (swaps == kMostSwaps) driver.Fail("the match board's bars are not full after many swaps");
    if (!driver.WaitFor([&] { return game.CanPlay() || game.IsGameWin(); }, 20))
      driver.Fail("the match board stays busy");
    if (game.IsGameWin()) return;
    std::set<int> wanted;
    for (size_t i = 0; i < game.bars.size(); ++i) {
      if (game.Counts()[i] < game.bars[i].target) wanted.insert(game.bars[i].kind);
    }
    const MatchRules& rules = game.Rules();
    const auto worth = [&](const MatchRules& trial) {
      int value = 1;
      for (const int cell : trial.Runs()) value += wanted.contains(trial.cells[cell]) ? 10 : 0;
      return value;
    };
    const auto [from, to] = rules.FindMove(worth);
    if (from < 0) driver.Fail("the match board has no move");
    const Vec2 start = Reach(driver, game.BoxAt(from));
    const Vec2 way = game.BoxAt(to).WorldPosition() - game.BoxAt(from).WorldPosition();
    driver.Drag(start, start + way * 0.8f, 0.15f);
    driver.Wait(0.2f);
  }
}

TOLV_SOLVER("match", Match);

}  // namespace
}  // namespace tolv::playtest
