#include "engine/core/strings.h"
#include "engine/scene/loader.h"
#include "level/format/level_plan.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/steps/animation_manager.h"
#include "level/level_fixture.h"

namespace tolv::level {
namespace {

constexpr char kRooms[] = R"(format: level
level: 1
rooms:
  hall:
    objects:
      desk: [desk, -300, -100]
      exit: [door_wood, 500, 0]
      cat: [mug, 0, 250, {hidden: true}]
  yard:
    objects:
      shed: [locker, 0, 0]
zoom_shots:
  drawers: {of: desk}
steps:
)";
constexpr int kFirstStepLine = 15;

class LevelFormat : public LevelFixture {
 protected:
  void Play(const std::string& steps) {
    OpenScene(kRooms + steps, "Tolv_L1_item_key,Key\nTolv_L1_locked,Locked\nTolv_L1_later,Later\n");
  }
  void TapAndWait(std::string_view path) {
    Tap(path);
    Run(2.5f);
  }
  // Taps where the hint button points, and gives that object's name.
  std::string FollowHint() {
    Tap("hint_button");
    Run(0.1f);
    const Vec2 marker = At("hint_marker").WorldPosition();
    const Object* target = Pointer::Get().TargetAt(marker);
    Touch(marker, marker);
    Run(2.5f);
    return target ? target->name : "";
  }
};

TEST_F(LevelFormat, AnItemInADrawerIsTakenOnlyOnceThatIsOpen) {
  Play(R"(
  - {tap: desk.door, clip: open}
  - {take: key, from: desk.inside}
  - {drop: key, on: exit, clip: open, show: cat}
)");
  TapAndWait("drawers_trigger");
  EXPECT_FALSE(Pointer::Get().PointOn(At("key_spot")));
  TapAndWait("desk_door_spot");
  TapAndWait("key_spot");
  EXPECT_FALSE(At("hall.key").IsActive());
  TapAndWait("zoom_close");
  Drag("slot_key", "exit_spot");
  Run(1);
  EXPECT_TRUE(At("cat").IsActive());
  EXPECT_EQ(TextOf("hud_percent"), "100%");
}

TEST_F(LevelFormat, QuittingInTheMiddleOfAClipLosesNothingAndRepeatsNothing) {
  Play(R"(
  - {tap: exit, clip: open, hide: desk, then: cat.ToggleActive}
  - {do: BaseLevelManager.AddCustomStringToSaveData(Followed)}
)");
  Tap("exit_spot");
  ASSERT_TRUE(Hub().animationManager->IsPlaying());
  Reopen();
  EXPECT_FALSE(At("hall.desk").IsActive());
  EXPECT_TRUE(At("cat").IsActive());
  EXPECT_TRUE(Hub().HasFlag("Followed"));
  Reopen();
  EXPECT_FALSE(At("hall.desk").IsActive());
  EXPECT_FALSE(At("cat").IsActive());
}

TEST_F(LevelFormat, HintsLeadOutOfCloseUpsAndBackToEarlierRooms) {
  Play(R"(
  - {door: yard, on: exit, back: down}
  - {tap: shed, clip: open}
  - {tap: desk.door, clip: open, after: shed}
  - {tap: shed.door, clip: close, after: desk.door}
)");
  std::vector<std::string> taps(8);
  for (std::string& tap : taps) tap = FollowHint();
  EXPECT_EQ(Join(taps, " "),
            "yard_trigger shed_spot yard_to_hall_trigger drawers_trigger desk_door_spot zoom_close yard_trigger "
            "shed_door_spot");
}

TEST_F(LevelFormat, AStepForTheScriptWaitsUnderItsIdsAndATapTooEarlyCompletesNoHint) {
  Play("  - {tap: exit, step: [6, 4], hint: 13, after: script, early: later}\n");
  TapAndWait("exit_spot");
  EXPECT_FALSE(Hub().baseHintManager->GetHintClueObject(13)->IsCompleted);
  Hub().animationManager->SetCanClick(6, 4, true);
  TapAndWait("exit_spot");
  EXPECT_TRUE(Hub().baseHintManager->GetHintClueObject(13)->IsCompleted);
}

TEST_F(LevelFormat, FaultsAreReportedAtTheirLine) {
  const std::pair<const char*, const char*> kCases[] = {
      {"{tap: sofa}", "unknown object 'sofa'"},
      {"{tap: exit, clips: open}", "unknown key 'clips'"},
      {"{clip: open, tap: exit}", "must begin with its verb"},
      {"{tap: exit, after: nothing}", "no step is named"},
      {"{take: key, from: desk.top}", "has no use"},
      {"{drop: key, on: exit}", "nothing gives the player 'key'"},
      {"{drop: key, on: exit}\n  - {take: key, from: exit.inside}", "can never be done"},
      {"{tap: shed}\n  - {door: yard, on: exit, after: shed}", "'yard' cannot be reached"},
      {"{tap: exit, hint: 1000}", "the hint id 1000 is used twice"},
  };
  for (const auto& [steps, message] : kCases) {
    Problems problems;
    const Value document = Value::ParseYaml(fmt::format("{}  - {}", kRooms, steps), "level.yaml", problems);
    Value level = document;
    level.Take("format");
    const format::LevelPlan plan(level, problems);
    ASSERT_EQ(problems.Lines().size(), 1u) << steps << "\n" << problems.Text();
    EXPECT_TRUE(problems.Text().starts_with(fmt::format("level.yaml:{}:", kFirstStepLine))) << problems.Text();
    EXPECT_NE(problems.Text().find(message), std::string::npos) << problems.Text();
  }
}

}  // namespace
}  // namespace tolv::level
