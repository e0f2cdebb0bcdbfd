// When every step of the player's but the last is done, the task card says, in the level's words, what is left.

#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

struct LastStep {
  int level;
  const char* line;
};

// A plain level whose last step is a lever, and a detective's, whose last is the case book.
constexpr LastStep kLevels[] = {{974, "pull the lever and stop the great clock"},
                                {1104, "write down in the case book who signed the clues in"}};

TEST(LastStep, TheTaskCardSaysWhatIsLeft) {
  for (const LastStep& level : kLevels) {
    SCOPED_TRACE(level.level);
    Driver driver;
    Solver solver(driver, level.level);
    // Watched frame by frame, since the card comes up by itself for a few seconds while the solver plays on.
    bool early = false;
    bool cameUp = false;
    const Lifetime watching;
    driver.stepped.Add(&watching, [&] {
      if (Time::Frame() % 10 != 0 || !driver.Shows(level.line)) return;
      (solver.Hub().progressManager->IsLastLeft() ? cameUp : early) = true;
    });
    solver.PlayUntil("the last step", [&] { return solver.Hub().progressManager->IsLastLeft(); });
    solver.Run("[{if: zoom_close, then: [zoom_close]}]");
    driver.Wait(6);
    EXPECT_TRUE(cameUp) << "the card came up by itself";
    ASSERT_FALSE(driver.Shows(level.line)) << "and went down again";
    // The phone's button shows it again, in place of the task.
    driver.Tap("phone_button");
    EXPECT_TRUE(driver.WaitFor([&] { return driver.Shows(level.line); }, 2));
    driver.Tap("phone_button");
    solver.Solve();
    EXPECT_FALSE(early) << "said before its moment";
  }
}

}  // namespace
}  // namespace tolv::playtest
