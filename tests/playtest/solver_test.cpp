#include "playtest/solver.h"

#include <gmock/gmock.h>

#include "level/core/base_level_manager.h"

namespace tolv::playtest {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr int kLevel = 974;

TEST(Solver, GoesOnFromAPrefixOfActions) {
  Driver driver;
  Solver solver(driver, kLevel, {.skip = true});
  solver.Run(R"(
    - {if: NoSuchFlag, then: [no_such_object], else: [cushions_trigger]}
    - sofa_cushion_spot
    - winder_spot
    - {until: slot_winder}
    - {do: [zoom_close, table_top_trigger]}
    - music_trigger
    - {drag: slot_winder, via: [[-600, 200]], to: [0, 0]}
  )");
  solver.Settle();
  EXPECT_FALSE(driver.Find("slot_winder")) << "it has been used";

  solver.PlayUntil("the workshop", [&] { return solver.Hub().CurrentBGIndex == 1; });
  solver.Reopen();
  EXPECT_EQ(solver.Hub().CurrentBGIndex, 1);
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

TEST(Solver, SaysWhichActionIsAtFault) {
  Driver driver;
  Solver solver(driver, kLevel, {.skip = true});
  EXPECT_THAT([&] { solver.Run("- {wait: 1}\n- {juggle: 3}"); },
              ThrowsMessage<Failure>(AllOf(HasSubstr("actions:2"), HasSubstr("'juggle'"), HasSubstr("picture:"))));
}

}  // namespace
}  // namespace tolv::playtest
