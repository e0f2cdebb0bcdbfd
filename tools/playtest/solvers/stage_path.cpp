// `stage_path` plays a stage path to its end: it turns each reel to its symbol, uncovers the hidden symbols in order,
// finds the taps that light every light, and walks the knight on a tour, waiting for the figure between the stations.

#include <algorithm>

#include "playtest/solutions.h"
#include "puzzles/stage_path.h"

namespace tolv::playtest {
namespace {

using puzzles::StagePath;
using puzzles::StagePathRules;

// The fewest lights to tap, each once, so that all are on.
std::vector<int> LightsOn(const StagePathRules::Lights& from) {
  const int count = static_cast<int>(from.on.size());
  std::vector<int> best;
  bool found = false;
  for (int taps = 0; taps < (1 << count); ++taps) {
    StagePathRules::Lights lights = from;
    std::vector<int> tapped;
    for (int light = 0; light < count; ++light) {
      if (taps & (1 << light)) {
        lights.Tap(static_cast<size_t>(light));
        tapped.push_back(light);
      }
    }
    if (lights.IsSolved() && (!found || tapped.size() < best.size())) {
      best = tapped;
      found = true;
    }
  }
  return best;
}

bool Tour(StagePathRules::Knight& knight, std::vector<int>& moves) {
  if (knight.IsSolved()) return true;
  if (moves.size() > 64) return false;
  const int from = knight.at;
  for (const int square : knight.Moves(from)) {
    if (knight.visited[square]) continue;
    knight.MoveTo(square);
    moves.push_back(square);
    if (Tour(knight, moves)) return true;
    moves.pop_back();
    knight.visited[square] = false;
    knight.at = from;
  }
  return false;
}

void PlayStagePath(Driver& driver, Object* board, const Value& /*argument*/) {
  const Ref<StagePath> path = &Mechanic<StagePath>(driver, board);
  const auto tap = [&](const Ref<Object>& piece, float seconds) {
    TapOn(driver, *piece);
    driver.Wait(seconds);
  };
  for (int rounds = 0; path && !path->IsGameWin(); ++rounds) {
    if (rounds > 40) driver.Fail("the stage path does not come to its end");
    if (path->IsWalking()) {
      driver.Wait(0.5f);
      continue;
    }
    switch (path->Stage()) {
      case 1:
        for (size_t reel = 0; reel < path->reels.size(); ++reel) {
          for (int turns = 0; path->ReelsNow().at[reel] != path->ReelsNow().wins[reel]; ++turns) {
            if (turns > path->ReelsNow().faces) driver.Fail("a reel does not turn to its symbol");
            tap(path->reels[reel], path->spinSeconds + 0.2f);
          }
        }
        break;
      case 2:
        // They show a moment before they are covered, and no tap counts meanwhile.
        driver.Wait(path->peekSeconds + 0.1f);
        for (int next = 0; next < static_cast<int>(path->places.size()); ++next) {
          const auto& order = path->OrderNow().order;
          const size_t place = std::ranges::find(order, next) - order.begin();
          tap(path->covers[place], 0.3f);
        }
        break;
      case 3:
      case 5: {
        const int board = path->Stage() == 3 ? 1 : 2;
        const auto& lights = board == 1 ? path->lights : path->lights2;
        for (const int light : LightsOn(path->LightsNow(board))) tap(lights[light], 0.3f);
        break;
      }
      case 4: {
        StagePathRules::Knight knight = path->KnightNow();
        std::vector<int> moves;
        if (!Tour(knight, moves)) driver.Fail("the knight has no tour from where it stands");
        for (const int square : moves) tap(path->squares[square], path->knightSeconds + 0.2f);
        break;
      }
      default: driver.Wait(0.5f);
    }
    driver.Wait(0.2f);
  }
}

TOLV_SOLVER("stage_path", PlayStagePath);

}  // namespace
}  // namespace tolv::playtest
