#include "playtest/solver.h"

#include <gmock/gmock.h>

#include "engine/temporary_content.h"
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

// A level that lets itself end before its own steps are done fails, though the solver got through it: here the
// clock's cell opens as soon as the brake runs, and the lever that stops the clock is never pulled.
TEST(Solver, FailsALevelThatEndsBeforeItsStepsAreDone) {
  Driver driver;
  // The level's own pack is in place once it has been opened.
  Solver solver(driver, kLevel);
  std::string level = Content::Read("levels/974/level.yaml").value_or("");
  const std::string cell = "{auto: cell, clip: open";
  ASSERT_NE(level.find(cell), std::string::npos);
  level.replace(level.find(cell), cell.size(), "{auto: cell, after: brake, clip: open");
  const TemporaryContent changed({{"levels/974/level.yaml", level}});
  solver.Reopen();
  EXPECT_THAT([&] { solver.Solve(); },
              ThrowsMessage<Failure>(AllOf(HasSubstr("level 974 ended with"), HasSubstr("of its steps not done"))));
}

// The music box's crank shares its name with the little key that winds it: drawn large, it is taken for the key still
// lying there once the key is in the bag, unless the list of things that are not their items names it.
TEST(Solver, FindsAThingStillDrawnWhoseItemIsInTheBag) {
  Driver driver;
  Solver opened(driver, kLevel);
  std::string level = Content::Read("levels/974/level.yaml").value_or("");
  const std::string box = "music_box: {prop: music_box, on: table.top, at: [-40, 0], scale: 0.62";
  ASSERT_NE(level.find(box), std::string::npos);
  level.replace(level.find(box), box.size(), "music_box: {prop: music_box, on: table.top, at: [-40, 0], scale: 2.5");
  for (const bool listed : {false, true}) {
    SCOPED_TRACE(listed ? "listed" : "not listed");
    const TemporaryContent changed(
        {{"levels/974/level.yaml", level},
         {"kit/not_the_item.yaml", listed ? "974: {music_box.winder: the crank}" : "974: {}"}});
    driver.Restart();
    Solver solver(driver, kLevel, {.skip = true, .checkDrawn = true});
    solver.PlayUntil("the winder in the bag", [&] { return driver.Find("slot_winder") != nullptr; });
    solver.Play(3);
    if (listed) {
      EXPECT_THAT(solver.DrawnFaults(), testing::IsEmpty());
    } else {
      EXPECT_THAT(solver.DrawnFaults(),
                  testing::Contains(AllOf(HasSubstr("winder is in the bag"), HasSubstr("music_box.winder"))));
    }
  }
}

}  // namespace
}  // namespace tolv::playtest
