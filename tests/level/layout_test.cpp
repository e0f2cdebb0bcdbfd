#include "engine/render/image.h"
#include "level/cutscenes/sequencers/base_cutscene_manager.h"
#include "level/format/level_plan.h"
#include "level/level_fixture.h"

namespace tolv::level {
namespace {

// A room with a door to the yard by an arrow at the top, and what stands under the arrow.
std::pair<Vec2, std::string> PlanArrow(const std::string& objects) {
  Problems problems;
  Value level = Value::ParseYaml(fmt::format(R"(level: 1
rooms:
  hall:
    objects:
{}
  yard:
    objects:
      gate: [gate, 0, 0]
steps:
  - {{door: yard, in: hall, arrow: up}}
)",
                                             objects),
                                 "level.yaml", problems);
  const format::LevelPlan plan(level, problems);
  Vec2 at;
  for (const format::Thing& thing : plan.things) {
    if (thing.name == "arrow_to_yard") FromValue(thing.description["at"], at, problems);
  }
  return {at, problems.Text()};
}

class Layout : public LevelFixture {};

TEST_F(Layout, AnArrowSlidesAlongItsEdgeOffWhatIsDrawnThere) {
  // Nothing in the way: it keeps its place.
  EXPECT_EQ(PlanArrow("      gap: {at: [600, -300], size: [100, 100]}"), std::pair(Vec2{0, 320}, std::string()));

  // A locker of 115 by 285 whose top stands under the arrow's place: the arrow, 128 wide, goes to the nearer side
  // clear of it, and stays at the top.
  const auto [beside, fine] = PlanArrow("      locker: [locker, 0, 200, 0.5]");
  EXPECT_EQ(fine, "");
  EXPECT_FLOAT_EQ(beside.y, 320);
  EXPECT_GE(std::abs(beside.x), 57.5f + 64) << beside.x;
  EXPECT_LE(std::abs(beside.x), 57.5f + 64 + 20) << "the nearest clear place";

  // Across the whole edge: wherever it goes it stands on the locker, and the check says so.
  const auto [stuck, problem] = PlanArrow("      locker: [locker, 0, 200, {scale: [6, 0.5]}]");
  EXPECT_NE(problem.find("the up arrow stands on locker"), std::string::npos) << problem;

  // What is plainly part of the wall may lie under it.
  EXPECT_EQ(PlanArrow("      locker: [locker, 0, 200, 0.5, {wall: true}]").first, (Vec2{0, 320}));
}

// A remark about something low in the room goes up under the bar at the top, where the arrow up stands.
TEST_F(Layout, ARemarkKeepsClearOfTheArrows) {
  OpenScene(R"(format: level
level: 1
rooms:
  hall:
    objects:
      box: [crate, 0, -400, 0.5, {remark: locked}]
  yard:
    objects:
      gate: [gate, 0, 0]
steps:
  - {door: yard, in: hall, arrow: up}
)",
            "Tolv_L1_locked,Locked tight and nailed shut as well\n");
  Run(1);
  const Object& arrow = At("hall.stage.arrow_to_yard");
  ASSERT_TRUE(arrow.IsVisible());
  Tap("hall.stage.box");
  Run(0.5f);
  const Object& line = At("level_remarks.remark_line");
  ASSERT_TRUE(line.IsVisible());
  EXPECT_GT(line.WorldBounds().Center().y, 0) << "it went to the top";
  EXPECT_FALSE(line.WorldBounds().Overlaps(arrow.WorldBounds()))
      << line.WorldBounds().Center().x << " " << arrow.WorldBounds().Center().x;
}

// Teo's bubble grows up and to the right of his portrait; Juno stands there.
TEST_F(Layout, ASpeechBubbleGrowsToTheSideWhereItCoversNoFace) {
  const auto bubble = [this](const std::string& juno) {
    OpenLevel(R"(
children:
  .dialogues:
    BaseCutsceneManager:
      DialoguePanels: {teo: bubble_of_teo}
      OrderID: [{lines: [teo: C], EndingSave: Ended0}]
  bubble_of_teo: {use: kit/templates/level/dialogue/speech_panel}
)" + juno,
              "C,Who rang the bell at this hour?\n");
    The<BaseCutsceneManager>("dialogues").PlayDialog(0);
    Run(0.5f);
    return At("bubble_of_teo.bubble").WorldBounds();
  };
  const Rect own = bubble("");
  EXPECT_GT(own.Center().x, 0);
  const Rect moved = bubble("  juno: {at: [250, -400], size: [320, 640], Person: juno}\n");
  EXPECT_LT(moved.Center().x, 0);
  EXPECT_FLOAT_EQ(moved.min.y, own.min.y);
  EXPECT_TRUE(At("bubble_of_teo.bubble").Get<Image>()->flipX) << "its tail still points at the portrait";
}

}  // namespace
}  // namespace tolv::level
