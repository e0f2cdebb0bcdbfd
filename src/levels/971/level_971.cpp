#include "level/core/base_level_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

// Visitor Parking: the cameras, the access card, and the car's journey through four rooms.
class LevelManager_971 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(FadeImage);
    TOLV_OPERATIONS(BGIconClicktomove, PlayDialogueLater, PlayDialogueNow, ChangeBGEfect);
  }

  void BGIconClicktomove(int up) { IsvalueUp = up != 0; }
  void PlayDialogueLater(int dialogue) {
    After(1, [this, dialogue] { SayOnce(Id(dialogue)); });
  }
  // At once, as an answer to what was just done, before anything else can be.
  void PlayDialogueNow(int dialogue) { SayOnce(Id(dialogue)); }
  // Fades to black and back, and then plays the dialogue.
  void ChangeBGEfect(int dialogue) { StartRoutine(Fading(dialogue)); }

  Ref<Object> FadeImage;
  // Juno has something to stand on at the gate.
  bool IsvalueUp = false;

 private:
  void Declare() override {
    Step({"StartCutsceneHasEnded", "IsplayedStart"}, Live(SayOnce("plan")), Replay());
    Always({Finish("gate_beam"), Finish("barred")});

    SceneStep("BG1CameraOff", Finish("gate_blind"));
    OnceStep("BG1TurnOnDropSet", AllowDrop("raised"));

    Handler("DrawerPrised", Remark("Tolv_L971_drawer_loose"));
    Handler("CratePushed", Remark("Tolv_L971_crate_pushed"));
    Handler("RemoveInventoryObjectAfterFewSec", Later(3.5f, {TakeAway("wallet", 0, true), Show("wallet_back")}));
    ReplayIf(Done("locker_key"), Show("wallet_back"));
    // The boot is named as its close-up opens, until it has been opened.
    Handler("BootSeen", If(!StepDone("car.boot"), Remark("Tolv_L971_tools")));
    // The printer's glass before the waybill is read: none in the bag yet, or one to be opened there first.
    Handler("GlassWaits", {If(!Collected("waybill"), Remark("Tolv_L971_printer_scan")),
                           If(Collected("waybill"), Remark("Tolv_L971_printer_read_first"))});
    SceneStep("BG3ClueRemove", TakeAway("waybill"));

    SceneStep("BG4AccesCardHasDropped", Live{CloseZoomShot(), Finish("rolled_up")}, Replay(Finish("rolled_up")));

    // The car, from the gate through the yard and the depot to the parking.
    VehicleChain("VechileIncoming", "IsVibratorClicked",
                 {{"gate", "car"}, {"yard", "yard_car"}, {"depot", "depot_car"}, {"parking", "deck_car"}});

    SceneStep({"TaskOneHasCompleted", "TaskOnehasCompleted"}, Live(Later(1, CompleteTask("task_cameras", "task_card"))),
              Replay(CompleteTask("task_cameras", "task_card")));
    SceneStep({"TasktwoHasCompleted", "TaskTwohasCompleted"}, Live(Later(1, CompleteTask("task_card", "task_car"))),
              Replay(CompleteTask("task_card", "task_car")));
    Handler("GameEndStartNew", PlayCutScene("cutscenes.parked"));
    SceneStep({"TaskthreeHasCompleted", "TaskThreehasCompleted"}, Live(Later(1, CompleteTask("task_car", kNoTask))),
              Replay{CompleteTask("task_car", kNoTask), If(TaskShown("task_car"), Run("GameEndStartNew"))});
  }

  Routine Fading(int dialogue) {
    FadeImage->Show();
    co_await tween::Fade(this, FadeImage, 1, 1);
    co_await tween::Fade(this, FadeImage, 0, 1);
    FadeImage->Hide();
    PlayDialogueLater(dialogue);
  }
};

// Shows the player a lock before its key: the card reader before its fuse, and the safe before its code.
class HintManager_971 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(levelManager_971, baseNumberSolving);
  }

  Ref<LevelManager_971> levelManager_971;
  Ref<level::BaseNumberSolving> baseNumberSolving;

 private:
  Condition CannotReachTheBox() {
    return Pending("step_crate") && [this] { return !levelManager_971->IsvalueUp; };
  }
  Condition WaybillIsUnread() { return Done("waybill") && Pending("docket"); }
  Condition CodeIsWanted() { return Opened("dials") && Pending("chart"); }

  void Declare() override {
    office_ = NeedRooms("office")[0];
    inTheBar_ = NeedHints({"purse", "docket"});
    DeclareRooms();
    DeclareCloseUps();

    OnReachingSolving("code",
                      {{[this] { return !baseNumberSolving->IsAllCluesViewed; }, Redirect("chart")},
                       {[this] { return baseNumberSolving->CheckShowLock(); }, PointAtObject("code.try_code")}});
    OnShowSolving("code", Call("dials.code.ShowSolvingPaidHint"));

    ReturnTo("strongbox", {"code", "blank_card", "wallet"}, {"blank_card", "wallet"});
    ReturnTo("purse", "locker_key");
    ReturnTo("press", "fed");
  }

  void DeclareRooms() {
    const Rules lookInTheBar = {{WaybillIsUnread(), Point("docket")},
                                {Done("wallet") && Pending("purse"), Point("purse")}};
    InRoom("gate", {{CannotReachTheBox(), Point("step_crate")}, FirstPending({"spray_can", "screwdriver"})});
    InRoom("yard", {{About("fuse") && !Opened("swipe"), Point("depot")}, Chain(!About("fuse"), lookInTheBar)});
    InRoom("office", "strongbox", {{CodeIsWanted(), Point("chart")}});
    InRoom("depot", "swipe",
           {Chain(lookInTheBar), {!Opened("swipe"), Point("swipe")}, {Pending("pass"), Point("depot_to_yard")}});
  }

  void DeclareCloseUps() {
    InZoomShot("cable_box",
               {{CannotReachTheBox(), Redirect("step_crate")}, {Pending("screwdriver"), Redirect("screwdriver")}});
    InZoomShot("drawers", {{Pending("power_cell"), Base()},
                           {CodeIsWanted(), Redirect("chart")},
                           {Opened("dials") && Done("pass"), Redirect("swipe")},
                           {Otherwise(), RedirectToRoom("office")}});
    InZoomShot("strongbox", {FirstPending({"dials", "blank_card", "wallet"})});
    InZoomShot("chart", {{Otherwise(), Redirect("strongbox")}});
    InZoomShot(
        "swipe",
        {{Pending("fuse"), Redirect("fuse")}, {Done("pass"), Base()}, {Otherwise(), [this] { ShowNextInOffice(); }}});
    InInnerPanel("purse", {{Pending("locker_key"), Base()},
                           {WaybillIsUnread(), Point("docket")},
                           {Done({"waybill", "pass"}), Base()},
                           {Otherwise(), RedirectToRoom("office")}});
  }

  // The wallet and the waybill are in the bar, so there is no need to go to the office for them.
  void ShowNextInOffice() {
    level::HintClueObjects* next = Hints().GetCurrentHintInOrder(office_);
    if (next) Hints().ShowPopUpHint(next, !inTheBar_.Has(next->UniqueID));
  }

  Id office_;
  Ids inTheBar_;
};

TOLV_COMPONENT(LevelManager_971);
TOLV_COMPONENT(HintManager_971);

}  // namespace
}  // namespace tolv::levels
