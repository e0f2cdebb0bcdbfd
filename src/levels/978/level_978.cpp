#include <string>

#include "engine/anim/tween.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/script/script.h"  // LevelScript, CaseScript, HintRouter, CaseHints, Id, Ids, Condition, Effect,
                                  // Rules, Rule, Range, RoomReset, Names, Numbered

namespace tolv::levels {
namespace {

// The Hot Road: the counter, the shielded truck's lead and cutters, the suit store, the car's battery run to the
// control room's dead door, the system's folders, the gate console's lock, the survey of the road, and the car winched
// into the truck.
class LevelManager_978 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(BG4NumberSolving, DrawZoomEnable, AfterSystemFolderViewed, BG4FolderSideHintPanel, BG4DoorZoomOff);
    TOLV_OPERATIONS(BG1_TruckInsideOpenBool, BG1_CarInsideOpenBool, PlayDialogueinOrder);
  }

  // The scene says when the truck's back and the car's inside are in view; the hint table asks.
  void BG1_TruckInsideOpenBool(bool boolvalue) { IstruckInsideOpen = boolvalue; }
  void BG1_CarInsideOpenBool(bool boolvalue) { IscarInsideOpen = boolvalue; }
  void PlayDialogueinOrder(int id) { PlayDialogueInOrder(id); }

  Ref<Object> BG4NumberSolving;
  Ref<Object> DrawZoomEnable;
  Ref<Object> AfterSystemFolderViewed;
  Ref<Object> BG4FolderSideHintPanel;
  Ref<Object> BG4DoorZoomOff;
  bool IstruckInsideOpen = false;
  bool IscarInsideOpen = false;

 private:
  // The jump lead, as the bar holds it.
  Id lead_;

  // Opening the control room's door some other way leaves the lead a use for it, as if it had gone into the box.
  Effect LeadKeepsAUse() {
    return If(!StepDone("control_box"), {Verb([this] {
                                           auto* lead =
                                               Hub().inventoryObjectManager->FindInventoryObjectCollectable(lead_, 0);
                                           if (lead) lead->ObjectLifeTime = 1;
                                         }),
                                         MarkDone("control_box")});
  }

  void Declare() override {
    lead_ = NeedItem("wire", {});
    const Names suitParts = {"Suit1Collected", "Suit2Collected", "Suit3Collected", "Suit4Collected"};

    // The replay, in the order of the level's rows.
    Step("PuzzleCompleted", Live{Complete("survey_game"), Arm("route_shown"), OpenInnerPanel("survey_panel")},
         Replay{Complete("survey_game"), ArmUnlessDone("route_shown")});
    Step({"BG1_BG3DoorOpenAnim", "BG1BG3DoorOpenCompleted"}, Live{Arm("store_open"), OpenZoomShot("store_door_close")},
         Replay(ArmUnlessDone("store_open")));
    Step({"BG1_BG4DoorOpenAnim", "BG1BG4DoorOpenCompleted"},
         Live{Arm("control_open"), LeadKeepsAUse(), OpenZoomShot("control_door_close")},
         Replay{ArmUnlessDone("control_open"), LeadKeepsAUse()});
    // The clamp loosened, the terminal is the player's to look into; so is the road, once the new lead is on.
    Step({"BG1_CarFrontWireRemove", "BG1CarFrontWireRemove"}, Live{Arm("clamp_off"), DrawEye("car.engine")},
         Replay(ArmUnlessDone("clamp_off")));
    // Pip frets over the lead as it goes on, not as the battery's close-up opens: a line then would stand in the way
    // of the lead that the player carried in.
    Step({"BG1_CarFrontWireAttach", "BG1CarFrontsideWireAttach"}, Live{Arm("lead_on"), SayOnce("battery_out")},
         Replay(ArmUnlessDone("lead_on")));
    Step({"BG4_SystemViewed", "BG4SystemAfterViewed"},
         Live{Hide(BG4FolderSideHintPanel), Complete("folders"), Show(AfterSystemFolderViewed),
              Run("BG4_allFolderOpendText")},
         Replay{Complete("folders"), Show(AfterSystemFolderViewed), Hide(BG4FolderSideHintPanel)});
    // The lock counts its clues itself; these say that they have been seen.
    Step({"BG4_NumberSolvingBookClue", "BG4BookClueViewed"}, {});
    Step({"BG4_NumerbSolvingPaperPanelClue", "BG4PaperPanelClueViewed"}, {});
    Step({"BG4_NumberSolvingCompleted", "BG4NumberSolvingCompelted"}, Live{CloseZoomShot(), Play("console_open")},
         Replay(ArmUnlessDone("console_open")));
    Step({"BG1_LightOnAnim", "BG4LishtOn"}, Live(Arm("lamp_on")), Replay(ArmUnlessDone("lamp_on")));
    Step({"BG2_TruckHintCompleted", "BG2WireCollected"}, Complete({"truck.doors", "hold", "reel_close"}));
    Step({"BG3_BG3DoorHintCompleted", "BG3DoorHintCompleted"}, Complete({"store_door_close", "store_door.lock"}));
    Step({"BG1_BG4DoorZoomOff", "BG4DoorClosed"}, Live(Hide(BG4DoorZoomOff)),
         Replay{Hide(BG4DoorZoomOff), Complete({"control_door_close", "control_box"})});
    Step({"Task1Completed", "FirstTaskCompleted"}, CompleteTask("task_suit", "task_cross"));
    Step({"Task2Completed", "SecondTaskCompleted"}, CompleteTask("task_cross", kNoTask));
    // The arrival's end: the entry remark a moment later, and the counter that says how hot the road is.
    Step("StartCutsceneCompleted", Live{ShowTask(), Run("BG1_RadationCallText"), Later(0.1f, Run("BG1_EnterText"))},
         Replay());
    Step({"BG1_RadationCallText", "BG1RadationTextzoom"},
         If(!StepDone("counter.button"), {DrawEye("counter"), Complete("counter_close"), Select("counter_close")}));
    // The suit on: the video plays, even if the level was left before it began.
    ReplayIf(Flags(suitParts) && !Flag("MidVideoCutsceneCalled") && !Flag("MidVideoCutsceneCompleted"),
             Run("MidVideoCutsceneCall"));
    SceneStep({"MidVideoCutsceneEnd", "MidVideoCutsceneCompleted"}, Live(ShowTask()), Replay());
    ReplayIf(Flag("BG3HelmetandSuitCollectedAndRemoved") || Flags(suitParts),
             {TakeAway("suit", {0, 1, 2, 3}, true), If(!Flag("BG4DoorClosed"), Show(DrawZoomEnable)),
              Run("Task1Completed")});

    // The suit's four parts: once the last is in hand, Juno puts them on.
    Handler("BG3_HelmetandSuitCollected", Later(5, Run("BG3_HelmetandSuitCollecteddelay")));
    // A part that is still on its way to the bar is taken as it arrives.
    const Condition suitTaken =
        Collected("suit", 0) && Collected("suit", 1) && Collected("suit", 2) && Collected("suit", 3);
    Handler("BG3_HelmetandSuitCollecteddelay",
            If(suitTaken && !Flag("BG3HelmetandSuitCollectedAndRemoved"),
               {Record("BG3HelmetandSuitCollectedAndRemoved"), TakeAway("suit", {0, 1, 2, 3}, true),
                Show(DrawZoomEnable), Run("MidVideoCutsceneCall")}));
    Handler("MidVideoCutsceneCall", PlayCutScene("cutscenes.suit_up"));
    Handler("EndVideoCutsceneCall", PlayCutScene("cutscenes.departure"));
    Handler("Onlevel18Compelted", CompleteLevel());
    Handler("TaskShow", ShowTask());

    Handler("BG1ShilezoomAfterText", SayOnce("after_counter"));
    // Once the lead is live, the player comes to the door with it: no line then stands in the way of its drop.
    Handler("BG1DoorZoomText", If(!StepDone("lead_on"), SayOnce("door_zoom")));
    Handler("BG4_allFolderOpendText", SayOnce("order"));
    Handler("BG1_BG4andBG3DoorTextNew", If(!StepDone("car.engine"), SayOnce("doors_dead")));
    // The box's line waits for a lead that reaches it; the battery's close-up says nothing as it opens.
    Handler("BG1_BattreyRemoveBeforeText", {});
    Handler("BG4_BattreySeeText", If(StepDone("lead_on"), SayOnce("box")));
    Handler("BG1_EnterText", SayOnce("enter"));
  }
};

// The hint button: the counter, the car and the truck, the battery's lead, the suit, the control room's door, its
// folders and lock and survey, and the car into the truck. Using the gate release and the winch shuts the control room
// behind Juno; with the car aboard as well, the second task is done.
class HintManager_978 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(levelManager, BG4NumberSolving);
    TOLV_OPERATIONS(ChaingeHint);
  }

  void ChaingeHint(int id) { Select(Id(id)).Run(); }

  Ref<LevelManager_978> levelManager;
  Ref<Object> BG4NumberSolving;

 private:
  Condition CarOpen() {
    return [this] { return levelManager->IscarInsideOpen; };
  }
  Condition TruckOpen() {
    return [this] { return levelManager->IstruckInsideOpen; };
  }

  void Declare() override {
    // The gate console's lock: its two clues first, the shelf's manual and the shift note on the board.
    // The system's screen: the line that asks for all four folders.
    OnShowCustom("folders", {Show("system.side_hint"), Verb([this] {
                               if (Object* line = Scene().Find("system.side_hint"))
                                 tween::Punch(this, line, 0.2f, 0.4f);
                             })});
    OnReachingSolving("gate_lock", {{Pending("paper"), Redirect("board_close")},
                                    {Pending("see paper_panel"), Point("paper_panel")},
                                    {Pending("manual_out"), Redirect("shelf_close")}});
    // In the car, what is next outside it.
    InZoomShot("glovebox", {{Pending("truck_key"), Point("truck_key")},
                            {Pending("spanner"), Point("spanner")},
                            {Pending("truck.doors"), Redirect("truck_close")}});
    InZoomShot("car_inside", {{Pending("truck_key") || Pending("spanner"), Point("glovebox")}});
    InZoomShot("truck_close", {{Pending("truck.doors"), Point("truck.doors")}, {Pending("hold"), Point("hold")}});

    // The hint that is being used may not count as done yet.
    const Effect secondTask = Call("script.Task2Completed");
    AfterUsing("drive_off", If(Done("gate_release"), secondTask));
    AfterUsing({"gate_release", "winched"},
               {If(Done({"gate_release", "winched"}),
                   {Complete({"control_door_close", "control_box"}), Call("script.BG1_BG4DoorZoomOff")}),
                If(Done({"drive_off", "gate_release"}), secondTask)});
    AfterUsing({"truck_key", "spanner"}, Select("glovebox"));
    AfterUsing("see paper_panel", Select("paper_panel"));
    AfterUsing("manual_out", Select("shelf_close"));
  }
};

TOLV_COMPONENT(LevelManager_978);
TOLV_COMPONENT(HintManager_978);

}  // namespace
}  // namespace tolv::levels
