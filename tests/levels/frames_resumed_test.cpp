// A game dropped at any moment opens again where the player can go on, even between a won board and its frame's
// completion, which comes a second later.

#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "playtest/solver.h"
#include "puzzles/paired_maze.h"

namespace tolv::playtest {
namespace {

// The dance won, the game is dropped while the board still says so: the car rows that the dance's completion opens
// must still come. A save of an earlier version holds the win's flag without the mark that the completion is owed.
TEST(FramesResumed, AGameDroppedBetweenAWinAndItsCompletionGoesOn) {
  for (const bool earlierSave : {false, true}) {
    SCOPED_TRACE(earlierSave ? "an earlier version's save" : "this version's save");
    Driver driver;
    Solver solver(driver, 968);
    solver.PlayUntil("the dance", [&] { return driver.PointOn("left_key").has_value(); });
    solver.Run("[dance]");
    ASSERT_TRUE(solver.Hub().HasFlag("BG1MiniGameDone"));
    ASSERT_FALSE(solver.Hub().HasFlag("BG1MiniGameCompleted")) << "dropped before the completion";
    if (earlierSave) solver.Hub().RemoveCustomStringFromSaveData("Completing:BG1MiniGameDone");
    solver.Reopen();
    solver.PlayUntil("the crossing", [] { return FindByType<puzzles::PairedMaze>(Search::kVisible) != nullptr; });
    EXPECT_TRUE(solver.Hub().HasFlag("BG1MiniGameCompleted"));
    solver.Solve();
  }
}

}  // namespace
}  // namespace tolv::playtest
