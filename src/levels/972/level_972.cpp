#include <fmt/core.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/frames/solving_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Effect;

constexpr int kCrowbar = 0;
constexpr int kFuse = 3;
constexpr int kLiftZoomShot = 15;
constexpr int kNoTask = -1;
constexpr int kFindCount = 10;
// The hints of the taps that open the two fuse boxes, made from their steps' labels.
constexpr int kBoxDoorHintA = 744840;
constexpr int kBoxDoorHintB = 149207;

// Lights Out: the crowbar from the junk, the stair door's release, the mains and the lift hall's lamps.
class LevelManager_972 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(crowbarbut);
  }

  // The crowbar's end that sticks out of the junk, which opens the search.
  Ref<Object> crowbarbut;

 private:
  void Declare() override {
    DeclareLanding();
    DeclareMains();
    DeclareHall();
  }

  void DeclareLanding() {
    // The opening, played out or skipped: the task on the phone, then Juno's plan.
    SceneStep({"SkipCutscene", "Istask1_1"}, Live{ShowTask(), Run("BgDialogue")}, Replay());

    const Effect crowbarOut = Hide(crowbarbut);
    SceneStep({"HiddenGameComplete", "Hidden_gameCompleted"},
              Live{crowbarOut, If(!Collected(kCrowbar), GiveWithFrame(kCrowbar)), Complete({2, 0})},
              Replay{crowbarOut, If(!Collected(kCrowbar), Give(kCrowbar))});
    // The player left between the last find and the end of the search: every find counts as the end.
    level::Names finds;
    for (int find = 0; find < kFindCount; ++find) finds.push_back(fmt::format("H{}", find));
    ReplayIf(Flags(finds) && !Flag("Hidden_gameCompleted"), Call("search:HiddenGameManager.Complete"));

    Step("Bg1solvingClue_viewed", Call("release.order.board:TabOrder.SetCanPlaySolving(true)"));
    const Effect doorOpens = If(!StepDone(14, 0), Play(14, 0));
    SceneStep({"Bg1oderSolvingCompleted", "Bg1Solvingcompleted"}, Live{CloseAllZoomShots(), doorOpens},
              Replay(doorOpens));
  }

  void DeclareMains() {
    const Effect lightsOn = If(!StepDone(15, 0), Play(15, 0));
    SceneStep({"bg1lighton", "lever_pulled"}, Live{CloseAllZoomShots(), lightsOn}, Replay(lightsOn));
    Step({"Bg2Switch_CanClick", "Bg3Switch_CanClick"}, AllowTap(4, 2));
  }

  void DeclareHall() {
    const Effect hallLit = If(!StepDone(16, 0), Play(16, 0));
    SceneStep({"bg2LightOn", "bg2lighton"}, hallLit);
    Step("Bg3SolvingClue_viewed", Call("call_panel.signals.board:ImageCycler.ClueViewed"));
    SceneStep({"Bg3SolvingCompleted", "bg3solvingCompleted"}, Live{Arm(12, 0), OpenZoomShot(kLiftZoomShot, false)},
              Replay(ArmUnlessDone(12, 0)));
    Handler("SignalsRefused", Remark("Tolv_L972_Alpha_8"));

    // Juno steps into the lift; once the task shows as done the closing scene plays, also when the level reopens then.
    SceneStep({"Showtask1Completed", "task1"}, Live(Later(1, CompleteTask(0, kNoTask))),
              Replay{CompleteTask(0, kNoTask), If(TaskShown(0), Run("EndCutsceneShow"))});
    Handler("EndCutsceneShow", PlayCutScene("cutscenes.descent"));

    Handler("BgDialogue", Later(0.3f, Say(0)));
    ReplayIf(Flag("bgdialogue") && !Flag("bgdialogue_end"), Say(0));
  }
};

// Keeps the hint button out of a lock whose clue is unseen, and leads the mains' parts to where they go.
class HintManager_972 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(Bg1Solvingmanager, Bg3solvingManager);
  }

  Ref<level::SolvingManager> Bg1Solvingmanager;
  Ref<level::SolvingManager> Bg3solvingManager;

 private:
  // A fuse in the bar that has not yet gone into its box.
  Condition InHand(int collectable) {
    return Collected(kFuse, collectable) && [this, collectable] {
      const auto* fuse = Hub().inventoryObjectManager->FindInventoryObjectCollectable(kFuse, collectable);
      return fuse->ObjectLifeTime == 1;
    };
  }

  void Declare() override {
    OnReachingSolving(1, {{[this] { return Bg1Solvingmanager->CanShowSolvingCanvas; }, PointAtSubject()},
                          {Pending(0), Redirect(0)},
                          {Pending(3), Redirect(3)},
                          {Otherwise(), Nothing()}});
    OnReachingSolving(2, {{[this] { return Bg3solvingManager->CanShowSolvingCanvas; }, PointAtSubject()},
                          {Pending(36), Redirect(36)},
                          {Otherwise(), Nothing()}});
    OnShowSolving(1, Call("release.order.ShowSolvingPaidHint"));
    OnShowSolving(2, Call("call_panel.signals.ShowSolvingPaidHint"));

    InRoom(2, 34, {{Pending(30), Point(45)}});
    InRoom(1, 13, {{Pending(29), Point(27)}});

    // The fuse boxes open in the breaker's close-up, before a fuse can go in.
    const Condition boxesShut = Pending({kBoxDoorHintA, kBoxDoorHintB});
    InZoomShot(20, {{boxesShut, Base()},
                    {Pending(21) && InHand(0), Point(21)},
                    {Pending(22) && InHand(1), Point(22)},
                    {Pending(19), Redirect(15)},
                    {Pending(29), Redirect(27)},
                    {Pending(13), Point(13)},
                    {Otherwise(), Base()}});
    InZoomShot(27, {{Pending(28), Point(28)},
                    {Pending(29), Point(29)},
                    {Pending(18), Redirect(15)},
                    {Pending(30), Point(30)},
                    {Otherwise(), Base()}});

    AfterUsing(2, Select(0));
    ReturnTo(15, {17, 18, 19}, {17, 18, 19});
    ReturnTo(20, {21, 22});
    ReturnTo(27, {29, 30});
  }
};

TOLV_COMPONENT(LevelManager_972);
TOLV_COMPONENT(HintManager_972);

}  // namespace
}  // namespace tolv::levels
