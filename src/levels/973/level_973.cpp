#include <fmt/core.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

// What the Goggles Saw: the painted notes, the control desk, the brake by key or by wheel, the gears, the pulley and
// the motor of the cable lift.
class LevelManager_973 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(characters, knobZoom, objectsToHideIfKeyProcessViewedFirst, objectsToEnableIfKeyProcessViewedFirst,
                objectsToHideIfWheelProcessViewedFirst, objectsToEnableIfWheelProcessViewedFirst,
                objectsToEnableAfterDynamicProcessOver);
    TOLV_OPERATIONS(showCharacter, zoomFalseIfNoCollectables, afterNumberSolvingClueViewed);
  }

  // Teo and Greta, each shown once.
  void showCharacter(int id) {
    if (Hub().Record().customSave.empty() || id < 0 || id >= std::ssize(characters)) return;
    const std::string flag = fmt::format("Show_{}_Character", id);
    if (Flag(flag)) return;
    Record(flag);
    characters[id]->Show();
  }
  // The control desk's close-up closes for good once nothing is left to do in it.
  void zoomFalseIfNoCollectables(int) { Run("deskCheck"); }
  void afterNumberSolvingClueViewed(int isBG1Clue) {
    Run(isBG1Clue != 0 ? "afterNumberSolvingBG1ClueViewed" : "afterNumberSolvingBG2ClueViewed");
    if (isNumberSolvingBG1ClueViewed && isNumberSolvingBG2ClueViewed) Run("afterNumberSolvingClueViewed");
  }

  std::vector<Ref<Object>> characters;
  Ref<Object> knobZoom;
  std::vector<Ref<Object>> objectsToHideIfKeyProcessViewedFirst;
  std::vector<Ref<Object>> objectsToEnableIfKeyProcessViewedFirst;
  std::vector<Ref<Object>> objectsToHideIfWheelProcessViewedFirst;
  std::vector<Ref<Object>> objectsToEnableIfWheelProcessViewedFirst;
  std::vector<Ref<Object>> objectsToEnableAfterDynamicProcessOver;

  // Rebuilt from the flags; the hint table reads the branch.
  bool isDynamicProcessStarted = false;
  bool isDynamicProcessCompleted = false;
  bool isKeyProcessViewedFirst = false;
  bool isWheelProcessViewedFirst = false;
  bool isNumberSolvingBG1ClueViewed = false;
  bool isNumberSolvingBG2ClueViewed = false;

 private:
  void Declare() override {
    dialogueFlag = DialogueFlag::kPlayed;
    DeclareHall();
    DeclareBranch();
    DeclareEngine();
    DeclareEnd();
  }

  void DeclareHall() {
    SceneStep("StartCutsceneCompleted", Live{ShowTask(), SayOnce("hall")}, Replay());
    // Taken, the goggles say how they are used: held up to a wall.
    Step("wearGoggles", Live{AllowDrop("goggles_on"), Remark("Tolv_L973_goggles_how")},
         Replay(AllowDrop("goggles_on")));
    // A way out that opens draws the eye to its arrow, which was not there before.
    Handler("wayToStationOpen", {Remark("Tolv_L973_goggles_kept"), Later(0.5f, DrawEye("station_trigger"))});
    Handler("checkIfGogglesCollected",
            If(!Collected("goggles"), SayOnce("blank"), If(InBar("goggles"), Remark("Tolv_L973_wall_goggles"))));
    // The screen wakes where the card went in, and the player taps it for the code.
    Step("afterPanelPlaced", Live{Arm("desk_awake"), DrawEye("desk.screen"), Remark("Tolv_L973_panel_fits")},
         Replay(ArmUnlessDone("desk_awake")));
    OnceStep("zoom2False", {Complete("control_desk"), Hide(knobZoom)});
    Handler("deskCheck",
            If(Done({"spanner", "oil_can", "start_key"}) && Flag("afterNumberSolving"), Run("zoom2False")));
  }

  void DeclareBranch() {
    const Effect keySet = {Hide(objectsToHideIfKeyProcessViewedFirst), Show(objectsToEnableIfKeyProcessViewedFirst)};
    const Effect wheelSet = {Hide(objectsToHideIfWheelProcessViewedFirst),
                             Show(objectsToEnableIfWheelProcessViewedFirst)};
    // The hints of the way not taken are done with.
    const Effect keyNeedsNoWheel = Complete({"crank", "wheel_close", "cranked", "wheel_turned"});
    const Effect wheelNeedsNoKey = Complete({"switch_close", "key_in"});
    // The progress bar counts the steps of both ways; those of the way not taken count as done once it is chosen.
    const Effect keyWaySkips = AddProgress(2);
    const Effect wheelWaySkips = AddProgress(1);
    Handler("onKeyProcessZoomOpened",
            If(!Is(isDynamicProcessStarted), {Set(isKeyProcessViewedFirst), Run("dynamicProcess")}));
    Handler("onWheelProcessZoomOpened",
            If(!Is(isDynamicProcessStarted), {Set(isWheelProcessViewedFirst), Run("dynamicProcess")}));
    // The way not taken counts once the brake is free, not as soon as a close-up has been looked into; a save from
    // before counted it at the choice, and so lacks the flag.
    Handler("dynamicProcess", {Set(isDynamicProcessStarted),
                               // Dad's key is found in the switch as it is first seen up close, and Juno says so.
                               If(Is(isKeyProcessViewedFirst),
                                  {keySet, keyNeedsNoWheel, Record("KeyProcessViewedFirst"), DrawEye("key_in"),
                                   Remark("Tolv_L973_switch_dad_key")},
                                  {wheelSet, wheelNeedsNoKey, Record("WheelProcessViewedFirst")}),
                               Record("dynamicProcessUncounted"), Record("dynamicProcess")});
    SceneFlag("KeyProcessViewedFirst", {Set(isKeyProcessViewedFirst), keyNeedsNoWheel});
    SceneFlag("WheelProcessViewedFirst", {Set(isWheelProcessViewedFirst), wheelNeedsNoKey});
    SceneFlag("dynamicProcess", {Set(isDynamicProcessStarted), If(Is(isKeyProcessViewedFirst), keySet, wheelSet)});
    // Freed by its key, the brake leaves the crank with nothing to turn, so Juno puts it down.
    const Effect brakeFree = {
        Set(isDynamicProcessCompleted), Show(objectsToEnableAfterDynamicProcessOver),
        If(Is(isKeyProcessViewedFirst) && InBar("crank"), {TakeAway("crank"), Remark("Tolv_L973_crank_left")})};
    const Effect countWayNotTaken =
        If(Flag("dynamicProcessUncounted"),
           {If(Is(isKeyProcessViewedFirst), keyWaySkips, wheelWaySkips), Forget("dynamicProcessUncounted")});
    Step("afterDynamicProcessOver", Live{brakeFree, countWayNotTaken}, Replay(brakeFree));

    Step("afterNumberSolvingBG1ClueViewed", Set(isNumberSolvingBG1ClueViewed));
    Step("afterNumberSolvingBG2ClueViewed",
         {Complete({"locker_close", "look locker_paint"}), Set(isNumberSolvingBG2ClueViewed)});
    Step("afterNumberSolvingClueViewed", {});
  }

  void DeclareEngine() {
    SceneStep("afterNumberSolving",
              Live{Complete("code"), Select("start_key"), SetNext("start_key", "lever_unlocked"), CloseZoomShot(),
                   Play("cabinet"), Run("deskCheck")},
              Replay{Complete("code"), ArmUnlessDone("cabinet")});
    const Effect leverThrown = If(!StepDone("lever_thrown"), Play("lever_thrown"));
    Step("afterLeverPull", Live{CloseZoomShot(), leverThrown, Remark("Tolv_L973_lever_in_gear")}, Replay(leverThrown));
    SceneStep("afterPuzzle",
              Live{Complete("gears"), Select("lever_close"), SetNext("lever_close", "pulley_on"), Play("gears_turn"),
                   Later(2.5f, {DrawEye("drive_trigger"), Remark("Tolv_L973_drive_open")})},
              Replay{Complete("gears"), SetNext("lever_close", "pulley_on"), ArmUnlessDone("gears_turn")});
    const Effect gogglesOff = If(!StepDone("goggles_off"), Play("goggles_off"));
    // Live, the paint fades by itself once Juno has said that she puts the goggles up (the running dialogue's end), not
    // while she is still speaking.
    Step("removeGoggles", Live{}, Replay(gogglesOff));
    // As the running dialogue ends, so that the paint is seen to go as she takes the goggles off.
    Handler("gogglesOffNow", gogglesOff);
    const Effect pulleyOn = If(!StepDone("winding"), Play("winding"));
    Step("afterWheelPlacement", Live{CloseZoomShot(), pulleyOn, Remark("Tolv_L973_pulley_fitted")}, Replay(pulleyOn));
    const Effect motorRuns = If(!StepDone("running"), Play("running"));
    Step("afterEngineFix", Live{CloseZoomShot(), motorRuns}, Replay(motorRuns));
  }

  void DeclareEnd() {
    // The motor's close-up shuts first, then Juno speaks.
    Handler("TaskOne", {CompleteTask("task_engine", "task_ride"), Later(1, SayOnce("running"))});
    Step("ShowTaskOneCompleted", Run("TaskOne"));
    Handler("TaskTwo", CompleteTask("task_ride", kNoTask));
    // Juno asks them up as she goes to Greta; their answers open the ride.
    Handler("askGreta", Remark("Tolv_L973_ask_greta"));
    Step("ShowTaskTwoCompleted", Live(Run("TaskTwo")),
         Replay{Run("TaskTwo"), If(TaskShown("task_ride"), Run("EndVideoCutsceneCall"))});
    Handler("EndVideoCutsceneCall", PlayCutScene("cutscenes.departure"));
  }
};

// The walkthrough forks at the brake, so the hint button in the close-ups and rooms reads which way the player went.
class HintManager_973 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(levelManager, baseNumberSolving, popUpB);
  }

  Ref<LevelManager_973> levelManager;
  Ref<level::BaseNumberSolving> baseNumberSolving;
  // Greta, once she has come.
  Ref<Object> popUpB;

 private:
  Condition WheelFirst() {
    return [this] { return levelManager->isWheelProcessViewedFirst; };
  }
  Condition KeyFirst() {
    return [this] { return levelManager->isKeyProcessViewedFirst; };
  }
  Condition ProcessOver() {
    return [this] { return levelManager->isDynamicProcessCompleted; };
  }
  Condition NoBranchYet() { return !WheelFirst() && !KeyFirst(); }

  // The goggles and the wall they are for, before anything else.
  Rules GogglesFirst() {
    return {{!Opened("workbench"), Redirect("workbench")},
            {Pending("goggles"), Redirect("goggles")},
            {Pending("workbench"), Redirect("workbench")},
            {Pending("goggles_on"), Point("goggles_on")},
            {Pending("see notes"), Redirect("see notes")}};
  }
  Rules TheBrake() {
    return {{NoBranchYet() && Opened("switch_close"), Base()},
            {NoBranchYet(), Redirect("switch_close")},
            {WheelFirst() && Pending("crank"), Redirect("locker_close")},
            {WheelFirst() && Pending("wheel_close"), Redirect("wheel_close")}};
  }

  void Declare() override {
    OnReachingSolving("code", {{Pending("look locker_paint"), Redirect("locker_close")},
                               {Pending("panel_in"), Redirect("control_desk")},
                               {[this] { return baseNumberSolving->CheckShowLock(); }, PointAtObject("code.try_code")},
                               {Otherwise(), PointAtSubject()}});
    OnShowSolving("code", {Call("desk_lock.code.ShowSideHintClue"), ShowPicture(0), Record("NS")});

    InZoomShot("see notes", {{Opened("workbench"), Base()}, {Otherwise(), Redirect("workbench")}});
    InZoomShot("control_desk", {{Pending("control_desk"), Base()},
                                Chain(GogglesFirst()),
                                {WheelFirst() && Pending("crank"), Redirect("locker_close")},
                                {WheelFirst() && Pending("wheel_close"), Redirect("wheel_close")},
                                {NoBranchYet() && Opened("switch_close"), Base()},
                                {NoBranchYet(), Redirect("switch_close")},
                                {Pending("look locker_paint"), Redirect("locker_close")},
                                // Then what is left in the desk itself: its lock, and the key that its cabinet holds.
                                {Otherwise(), Base()}});
    InZoomShot("engine_cover", {{Done("spanner"), Base()}, {Otherwise(), Redirect("control_desk")}});
    const Rules engineFirst = {{Pending("spanner"), Redirect("control_desk")},
                               {Pending("engine_cover"), Redirect("engine_cover")},
                               {Pending("engine.door"), Redirect("engine.door")}};
    const Rules thenTheStation = {{Pending("look locker_paint"), Redirect("locker_close")},
                                  {Pending("panel_in"), Redirect("control_desk")},
                                  {Pending("start_key"), Redirect("start_key")},
                                  {Pending("switch_close"), Redirect("switch_close")},
                                  {Pending("lever_close"), Redirect("lever_close")}};
    InZoomShot("gearbox", {Chain(engineFirst),
                           Chain(GogglesFirst()),
                           Chain(TheBrake()),
                           Chain(thenTheStation),
                           {WheelFirst() && Pending("gears"), Point("gears")},
                           {Otherwise(), Base()}});
    InZoomShot("motor_close", {Chain(engineFirst),
                               Chain(GogglesFirst()),
                               Chain(TheBrake()),
                               Chain(thenTheStation),
                               {Pending("gearbox"), Redirect("gearbox")},
                               {Otherwise(), Base()}});
    InZoomShot("locker_close", {{WheelFirst() && !ProcessOver() && Done("crank"), PointAtClose()},
                                {WheelFirst() && !ProcessOver(), Point("crank")},
                                {Pending("look locker_paint") || Done("panel_in"), Base()},
                                {Otherwise(), Redirect("control_desk")}});
    InZoomShot("switch_close", {{WheelFirst() && !ProcessOver() && Pending("crank"), Redirect("locker_close")},
                                {WheelFirst() && !ProcessOver() && Done("wheel_close"), Base()},
                                {WheelFirst() && !ProcessOver(), Redirect("wheel_close")},
                                {Pending("look locker_paint"), Redirect("locker_close")},
                                {Pending("panel_in"), Redirect("control_desk")},
                                {Otherwise(), Base()}});
    InZoomShot("shelf_close", {{Opened("drum_close"), Base()}, {Otherwise(), Redirect("drum_close")}});

    InRoom("pump_hall", "goggles", {{Opened("workbench"), Base()}, {Otherwise(), Point("workbench")}});
    InRoom("pump_hall", {"control_desk", "engine.door", "gearbox"},
           {{Pending("lever_close") && Done({"panel_in", "start_key"}), RedirectToRoom("station")}});
    InRoom("station", "locker_close",
           {{!WheelFirst() && Opened("switch_close"), Base()},
            {!WheelFirst(), Point("switch_close")},
            {Pending("crank"), Point("locker_close")},
            {Pending("wheel_close"), Point("wheel_close")}});
    InRoom("drive", "greta", {{[this] { return popUpB->IsActive(); }, Point("greta")}, {Otherwise(), Point("bell")}});
    InRoom("drive", "pulley",
           {{!Opened("shelf_close"), Point("shelf_close")}, {!Opened("drum_close"), Point("drum_close")}});

    // The desk's three uses: once all are done, so is the desk itself, and the bulb leads on from it.
    const Ids deskUses = {"spanner", "panel_in", "oil_can"};
    AfterUsing(deskUses,
               If(Done(deskUses), {Select("control_desk"), Complete("control_desk")}, Select("control_desk")));
    ReturnTo("locker_close", {"look locker_paint", "crank"});
  }
};

TOLV_COMPONENT(LevelManager_973);
TOLV_COMPONENT(HintManager_973);

}  // namespace
}  // namespace tolv::levels
