#include <string>

#include "engine/anim/tween.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Effect;
using level::Rules;

constexpr int kCounterZoomShot = 0;
constexpr int kControlDoorZoomShot = 1;
constexpr int kStoreDoorZoomShot = 2;
constexpr int kBonnetZoomShot = 3;
constexpr int kTerminalZoomShot = 5;
constexpr int kSurveyPanel = 1;
constexpr int kLead = 0;
constexpr int kSuit = 4;
constexpr int kNoTask = -1;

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
  // Opening the control room's door some other way leaves the lead a use for it, as if it had gone into the box.
  Effect LeadKeepsAUse() {
    return If(!StepDone(2, 0), {Verb([this] {
                                  auto* lead = Hub().inventoryObjectManager->FindInventoryObjectCollectable(kLead, 0);
                                  if (lead) lead->ObjectLifeTime = 1;
                                }),
                                MarkDone(2, 0)});
  }

  void Declare() override {
    const level::Names suitParts = {"Suit1Collected", "Suit2Collected", "Suit3Collected", "Suit4Collected"};

    // The replay, in the order of the level's rows.
    Step("PuzzleCompleted", Live{Complete(67), Arm(19, 0), OpenInnerPanel(kSurveyPanel)},
         Replay{Complete(67), ArmUnlessDone(19, 0)});
    Step({"BG1_BG3DoorOpenAnim", "BG1BG3DoorOpenCompleted"}, Live{Arm(4, 0), OpenZoomShot(kStoreDoorZoomShot)},
         Replay(ArmUnlessDone(4, 0)));
    Step({"BG1_BG4DoorOpenAnim", "BG1BG4DoorOpenCompleted"},
         Live{Arm(2, 1), LeadKeepsAUse(), OpenZoomShot(kControlDoorZoomShot)},
         Replay{ArmUnlessDone(2, 1), LeadKeepsAUse()});
    Step({"BG1_CarFrontWireRemove", "BG1CarFrontWireRemove"}, Live{Arm(5, 2), OpenZoomShot(kTerminalZoomShot)},
         Replay(ArmUnlessDone(5, 2)));
    Step({"BG1_CarFrontWireAttach", "BG1CarFrontsideWireAttach"}, Live{Arm(6, 0), OpenZoomShot(kBonnetZoomShot)},
         Replay(ArmUnlessDone(6, 0)));
    Step({"BG4_SystemViewed", "BG4SystemAfterViewed"},
         Live{Hide(BG4FolderSideHintPanel), Complete(47), Show(AfterSystemFolderViewed), Run("BG4_allFolderOpendText")},
         Replay{Complete(47), Show(AfterSystemFolderViewed), Hide(BG4FolderSideHintPanel)});
    // The lock counts its clues itself; these say that they have been seen.
    Step({"BG4_NumberSolvingBookClue", "BG4BookClueViewed"}, {});
    Step({"BG4_NumerbSolvingPaperPanelClue", "BG4PaperPanelClueViewed"}, {});
    Step({"BG4_NumberSolvingCompleted", "BG4NumberSolvingCompelted"}, Live{CloseZoomShot(), Play(21, 6)},
         Replay(ArmUnlessDone(21, 6)));
    Step({"BG1_LightOnAnim", "BG4LishtOn"}, Live(Arm(2, 2)), Replay(ArmUnlessDone(2, 2)));
    Step({"BG2_TruckHintCompleted", "BG2WireCollected"}, Complete({1, 2, 3}));
    Step({"BG3_BG3DoorHintCompleted", "BG3DoorHintCompleted"}, Complete({16, 17}));
    Step({"BG1_BG4DoorZoomOff", "BG4DoorClosed"}, Live(Hide(BG4DoorZoomOff)),
         Replay{Hide(BG4DoorZoomOff), Complete({18, 19})});
    Step({"Task1Completed", "FirstTaskCompleted"}, CompleteTask(0, 1));
    Step({"Task2Completed", "SecondTaskCompleted"}, CompleteTask(1, kNoTask));
    // The arrival's end: the entry remark a moment later, and the counter that says how hot the road is.
    Step("StartCutsceneCompleted", Live{ShowTask(), Run("BG1_RadationCallText"), Later(0.1f, Run("BG1_EnterText"))},
         Replay());
    Step({"BG1_RadationCallText", "BG1RadationTextzoom"},
         If(!StepDone(0, 0), {OpenZoomShot(kCounterZoomShot), Complete(0), Select(0)}));
    // The suit on: the video plays, even if the level was left before it began.
    ReplayIf(Flags(suitParts) && !Flag("MidVideoCutsceneCalled") && !Flag("MidVideoCutsceneCompleted"),
             Run("MidVideoCutsceneCall"));
    SceneStep({"MidVideoCutsceneEnd", "MidVideoCutsceneCompleted"}, Live(ShowTask()), Replay());
    ReplayIf(
        Flag("BG3HelmetandSuitCollectedAndRemoved") || Flags(suitParts),
        {TakeAway(kSuit, {0, 1, 2, 3}, true), If(!Flag("BG4DoorClosed"), Show(DrawZoomEnable)), Run("Task1Completed")});

    // The suit's four parts: once the last is in hand, Juno puts them on.
    Handler("BG3_HelmetandSuitCollected", Later(5, Run("BG3_HelmetandSuitCollecteddelay")));
    // A part that is still on its way to the bar is taken as it arrives.
    const Condition suitTaken =
        Collected(kSuit, 0) && Collected(kSuit, 1) && Collected(kSuit, 2) && Collected(kSuit, 3);
    Handler("BG3_HelmetandSuitCollecteddelay",
            If(suitTaken && !Flag("BG3HelmetandSuitCollectedAndRemoved"),
               {Record("BG3HelmetandSuitCollectedAndRemoved"), TakeAway(kSuit, {0, 1, 2, 3}, true),
                Show(DrawZoomEnable), Run("MidVideoCutsceneCall")}));
    Handler("MidVideoCutsceneCall", PlayCutScene("cutscenes.suit_up"));
    Handler("EndVideoCutsceneCall", PlayCutScene("cutscenes.departure"));
    Handler("Onlevel18Compelted", CompleteLevel());
    Handler("TaskShow", ShowTask());

    Handler("BG1ShilezoomAfterText", SayOnce(0));
    Handler("BG1DoorZoomText", SayOnce(1));
    Handler("BG4_allFolderOpendText", SayOnce(2));
    Handler("BG1_BG4andBG3DoorTextNew", If(!StepDone(5, 1), SayOnce(3)));
    // Pip frets over the lead only once there is a lead, and the box's line waits for one that reaches it.
    Handler("BG1_BattreyRemoveBeforeText", If(Collected(kLead, 0), SayOnce(4)));
    Handler("BG4_BattreySeeText", If(StepDone(6, 0), SayOnce(5)));
    Handler("BG1_EnterText", SayOnce(6));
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

  void ChaingeHint(int id) { Select(id).Run(); }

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
    OnShowCustom(2, {Show("system.side_hint"), Verb([this] {
                       if (Object* line = Scene().Find("system.side_hint")) tween::Punch(this, line, 0.2f, 0.4f);
                     })});
    OnReachingSolving(1, {{Pending(72), Redirect(70)}, {Pending(74), Point(73)}, {Pending(76), Redirect(75)}});
    // In the car, what is next outside it.
    InZoomShot(8, {{Pending(9), Point(9)}, {Pending(10), Point(10)}, {Pending(1), Redirect(51)}});
    InZoomShot(4, {{Pending(9) || Pending(10), Point(8)}});
    InZoomShot(51, {{Pending(1), Point(1)}, {Pending(2), Point(2)}});

    // The hint that is being used may not count as done yet.
    const Effect secondTask = Call("script.Task2Completed");
    AfterUsing(12, If(Done(50), secondTask));
    AfterUsing({50, 53}, {If(Done({50, 53}), {Complete({18, 19}), Call("script.BG1_BG4DoorZoomOff")}),
                          If(Done({12, 50}), secondTask)});
    AfterUsing({9, 10}, Select(8));
    AfterUsing(74, Select(73));
    AfterUsing(76, Select(75));
  }
};

TOLV_COMPONENT(LevelManager_978);
TOLV_COMPONENT(HintManager_978);

}  // namespace
}  // namespace tolv::levels
