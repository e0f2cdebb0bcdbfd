#include <gtest/gtest.h>

#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "level/cutscenes/dialogue/dialogue_box.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 966;

// The yard's pile of bald tyres, which answers with a remark.
void TapTheStack(Driver& driver) {
  const Object* stack = driver.Find("stack");
  ASSERT_NE(stack, nullptr);
  driver.Tap(stack->WorldBounds().Center() + Vec2{0, -40});
}
constexpr char kStack[] = "Bald tyres from a hundred cars. None of them for the moor.";

// A remark stands long enough to read, by its length: 1 s and 60 ms a character.
TEST(RemarkLine, StandsLongEnoughToBeRead) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Settle();
  TapTheStack(driver);
  driver.Wait(0.5f);
  ASSERT_TRUE(driver.Shows(kStack));
  driver.Wait(1 + 0.06f * static_cast<float>(std::string_view(kStack).size()) - 0.6f);
  ASSERT_TRUE(driver.Shows(kStack));
  EXPECT_EQ(driver.Find("remark_line")->alpha, 1);
}

// Said in the yard, it goes when the player walks into the office, and leaves no ghost over it.
TEST(RemarkLine, GoesWithItsRoom) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Settle();
  // The first task is put away.
  driver.Tap("handset");
  driver.Expect("the way to the office", [&] { return driver.PointOn("office_trigger").has_value(); });
  TapTheStack(driver);
  driver.Wait(1);
  ASSERT_TRUE(driver.Shows(kStack));
  const int yard = solver.Hub().CurrentBGIndex;
  driver.Tap("office_trigger");
  driver.Expect(
      "the office", [&] { return solver.Hub().CurrentBGIndex != yard; }, 3);
  driver.Wait(0.2f);
  EXPECT_FALSE(driver.Shows(kStack));
}

// A clue's banner that comes as a dialogue opens waits until it closes, rather than standing behind it: in Two of
// Everything the roster's names came with Haddad's words, and the log-ins with the telephone's scene.
TEST(ClueBanner, WaitsUntilNoDialogueCoversIt) {
  for (const int level : {1104, 1110}) {
    Driver driver;
    Solver solver(driver, level);
    int covered = 0;
    Lifetime watching;
    driver.stepped.Add(&watching, [&] {
      if (driver.Find("new_word") && FindByType<level::DialogueBox>(Search::kVisible)) ++covered;
    });
    solver.Solve();
    EXPECT_EQ(covered, 0) << "frames in which a dialogue stood over a clue's banner in level " << level;
  }
}

}  // namespace
}  // namespace tolv::playtest
