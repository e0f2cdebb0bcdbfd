#include <fmt/core.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/frames/solving_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

constexpr int kFindCount = 10;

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
              Live{crowbarOut, If(!Collected("crowbar"), GiveWithFrame("crowbar")), Complete({"search", "heap_close"})},
              Replay{crowbarOut, If(!Collected("crowbar"), Give("crowbar"))});
    // The player left between the last find and the end of the search: every find counts as the end.
    Names finds;
    for (int find = 0; find < kFindCount; ++find) finds.push_back(fmt::format("H{}", find));
    ReplayIf(Flags(finds) && !Flag("Hidden_gameCompleted"), Call("search:HiddenGameManager.Complete"));

    Step("Bg1solvingClue_viewed", Call("release.order.board:TabOrder.SetCanPlaySolving(true)"));
    const Effect doorOpens = If(!StepDone("released"), Play("released"));
    SceneStep({"Bg1oderSolvingCompleted", "Bg1Solvingcompleted"}, Live{CloseAllZoomShots(), doorOpens},
              Replay(doorOpens));
  }

  void DeclareMains() {
    const Effect lightsOn = If(!StepDone("plant_lights"), Play("plant_lights"));
    SceneStep({"bg1lighton", "lever_pulled"}, Live{CloseAllZoomShots(), lightsOn}, Replay(lightsOn));
    Step({"Bg2Switch_CanClick", "Bg3Switch_CanClick"}, AllowTap("hall_switch"));
  }

  void DeclareHall() {
    const Effect hallLit = If(!StepDone("hall_lights"), Play("hall_lights"));
    SceneStep({"bg2LightOn", "bg2lighton"}, hallLit);
    Step("Bg3SolvingClue_viewed", Call("call_panel.signals.board:ImageCycler.ClueViewed"));
    // The lift's doors open in the hall, in view, and the lift is the player's to step into.
    SceneStep({"Bg3SolvingCompleted", "bg3solvingCompleted"}, Live{Arm("lift_open"), CloseZoomShot(), DrawEye("lift")},
              Replay(ArmUnlessDone("lift_open")));
    Handler("SignalsRefused", Remark("Tolv_L972_Alpha_8"));

    // Juno steps into the lift; once the task shows as done the closing scene plays, also when the level reopens then.
    SceneStep({"Showtask1Completed", "task1"}, Live(Later(1, CompleteTask("task_lights", kNoTask))),
              Replay{CompleteTask("task_lights", kNoTask), If(TaskShown("task_lights"), Run("EndCutsceneShow"))});
    Handler("EndCutsceneShow", PlayCutScene("cutscenes.descent"));

    Handler("BgDialogue", Later(0.3f, Say("dark")));
    ReplayIf(Flag("bgdialogue") && !Flag("bgdialogue_end"), Say("dark"));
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
    return Collected(fuse_, collectable) && [this, collectable] {
      const auto* fuse = Hub().inventoryObjectManager->FindInventoryObjectCollectable(fuse_, collectable);
      return fuse->ObjectLifeTime == 1;
    };
  }

  void Declare() override {
    fuse_ = NeedItem("fuse", {0, 1});
    OnReachingSolving("order", {{[this] { return Bg1Solvingmanager->CanShowSolvingCanvas; }, PointAtSubject()},
                                {Pending("heap_close"), Redirect("heap_close")},
                                {Pending("prised"), Redirect("prised")},
                                {Otherwise(), Nothing()}});
    OnReachingSolving("signals", {{[this] { return Bg3solvingManager->CanShowSolvingCanvas; }, PointAtSubject()},
                                  {Pending("see chalk_close"), Redirect("see chalk_close")},
                                  {Otherwise(), Nothing()}});
    OnShowSolving("order", Call("release.order.ShowSolvingPaidHint"));
    OnShowSolving("signals", Call("call_panel.signals.ShowSolvingPaidHint"));

    InRoom("hall", "hall_switch", {{Pending("bridged"), Point("hall_to_plant")}});
    InRoom("plant", "lever", {{Pending("handle"), Point("relay_close")}});

    // The fuse boxes open in the breaker's close-up, before a fuse can go in.
    const Condition boxesShut = Pending({"mains_a.door", "mains_b.door"});
    InZoomShot("breaker", {{boxesShut, Base()},
                           {Pending("fuse_a") && InHand(0), Point("fuse_a")},
                           {Pending("fuse_b") && InHand(1), Point("fuse_b")},
                           {Pending("second_fuse"), Redirect("tools_close")},
                           {Pending("handle"), Redirect("relay_close")},
                           {Pending("lever"), Point("lever")},
                           {Otherwise(), Base()}});
    InZoomShot("relay_close", {{Pending("relay.door"), Point("relay.door")},
                               {Pending("handle"), Point("handle")},
                               {Pending("jumper"), Redirect("tools_close")},
                               {Pending("bridged"), Point("bridged")},
                               {Otherwise(), Base()}});

    AfterUsing("search", Select("heap_close"));
    ReturnTo("tools_close", {"fuse", "jumper", "second_fuse"}, {"fuse", "jumper", "second_fuse"});
    ReturnTo("breaker", {"fuse_a", "fuse_b"});
    ReturnTo("relay_close", {"handle", "bridged"});
  }

  Id fuse_;
};

TOLV_COMPONENT(LevelManager_972);
TOLV_COMPONENT(HintManager_972);

}  // namespace
}  // namespace tolv::levels
