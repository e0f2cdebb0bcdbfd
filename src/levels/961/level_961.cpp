/*
 * Declares level 961 as two sets of rules: one ties named events to effects on the scene, the
 * other picks a hint for the place and task the player is in. The public operations turn a call
 * into a handler name, and some first record a flag, so that the handler can tell whether its set
 * is complete. Flags and steps are the state the two classes share: the hint rules read what the
 * level rules record. Many steps carry a Live effect and a Replay effect, and a lasting change has
 * to be in both, or a restart loses it.
 */
#include "level/script/script.h"
#include "puzzles/staged_wheel_lock.h"

namespace tolv::levels {
namespace {

// Four Tyres and a Heartbeat: the engine and the tyres of the red coupé, in the order that the player chooses.
class LevelManager_961 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(EngineSetupOptionA, TyreSetupOptionB, HidePanetZS);
    TOLV_OPERATIONS(ShowDynamic, BG1ObjectCollectLowTP, AllTyresAreFixed, EngineFixShotIncreaser, Bg2tabandEngine);
  }

  // The steps named here, in DeclareTasks, do the work; true starts with the engine and false with
  // the tyres.
  void ShowDynamic(bool engineFirst) { Run(engineFirst ? "ChooseEngine" : "ChooseTyres"); }
  // Zero means wheels, and every other id, not only 1, means springs.
  void BG1ObjectCollectLowTP(int id) { Run(id == 0 ? "CollectWheels" : "CollectSprings"); }
  // Takes the flag of one tyre, in spite of the name. Tyre0A, Tyre0B and Tyre0C run CountTyres
  // without result; the fourth of the set completes it. The text must match a flag tested in
  // DeclareTasks exactly, or the set stays incomplete.
  void AllTyresAreFixed(const std::string& tyre) { RecordAndRun(tyre, "CountTyres"); }
  void EngineFixShotIncreaser(const std::string& step) { RecordAndRun(step, "CountEngineSteps"); }
  void Bg2tabandEngine(const std::string& part) { RecordAndRun(part, "CountDispensedParts"); }

  // What can be tapped during each task.
  std::vector<Ref<Object>> EngineSetupOptionA;
  std::vector<Ref<Object>> TyreSetupOptionB;
  // Cleared away when the engine is in.
  Ref<Object> HidePanetZS;

 private:
  // The flag has to be recorded before the handler runs, because the handler tests the whole set.
  // The other way round, the last tyre or engine step would be missing from its own count.
  void RecordAndRun(const std::string& flag, const std::string& handler) {
    Record(flag);
    Run(handler);
  }

  void Declare() override {
    // These flags arrive as arguments of the public operations and no step is named after them, so
    // they are declared by pattern here. A new family of such flags needs its own pattern.
    Records({"Tyre0*", "EngineFixShotIncreaser*", "Bg2tabandEngine*"});
    DeclareTasks();
    DeclareGarage();
    DeclareLock();
    DeclareEngineShop();
  }

  void DeclareTasks() {
    // Each turn shows one set and hides the other, so the two tasks' objects are not on offer
    // together. The same effect serves the first choice, the replay and the end of the other task.
    const Effect turnToEngine = {Show(EngineSetupOptionA), Hide(TyreSetupOptionB), TurnToTask("engine")};
    const Effect turnToTyres = {Show(TyreSetupOptionB), Hide(EngineSetupOptionA), TurnToTask("tyres")};

    // The prompt is spoken only while no choice is recorded. IsDynamiCchoosenA says that a choice
    // was made, while IsDynamicChoosen:0 and :1 say which; the spellings differ and must stay as
    // they are.
    Step("StartCutsceneHasEnded", If(!Flag("IsDynamiCchoosenA"), Say("survey")));
    // The delays nest: the task is shown after 1 and the remark follows 3 later, so 4 after the
    // choice. The replay restores only the objects and the task, without the remark.
    Step({"ChooseEngine", "IsDynamicChoosen:0"},
         Live{turnToEngine, Record("IsDynamiCchoosenA"), Later(1, {ShowTask(), Later(3, SayOnce("engine_first"))})},
         Replay(turnToEngine));
    Step({"ChooseTyres", "IsDynamicChoosen:1"}, Live{turnToTyres, Record("IsDynamiCchoosenA"), Later(1, ShowTask())},
         Replay(turnToTyres));

    // Live play and the replay finish a task in the same way, so either order survives a restart.
    const Condition engineIsIn = Flags({"EngineFixShotIncreaser1", "EngineFixShotIncreaser2"});
    // All four are needed, in whatever order they were fitted. finishEngine uses this condition to
    // learn whether the tyres came first.
    const Condition tyresAreOn = Flags({"Tyre0A", "Tyre0B", "Tyre0C", "Tyre0D"});
    const Effect nothingLeft = {Hide(EngineSetupOptionA), Hide(TyreSetupOptionB)};
    // Engine first: the tyres are not all on, so their objects appear and the tyre task follows.
    // Engine second: both sets are hidden and kNoTask is passed as the next task. The spring is
    // shown only if it has not been collected, so that a replay does not put a taken one back.
    const Effect finishEngine = {
        Hide(HidePanetZS), ShowTrigger("bay", false), If(!Collected("spring"), Show("garage.spring")),
        If(tyresAreOn, {nothingLeft, CompleteTask("engine", kNoTask)}, {turnToTyres, CompleteTask("engine", "tyres")})};
    // The mirror of finishEngine: the engine follows only if its two steps are still incomplete. A
    // change to how one task ends usually belongs in both.
    const Effect finishTyres =
        If(engineIsIn, {nothingLeft, CompleteTask("tyres", kNoTask)}, {turnToEngine, CompleteTask("tyres", "engine")});

    // The last engine step only completes the bay here. The move to the next task waits for
    // TaskTwoHasCompleted, which tests the same condition again.
    Handler("CountEngineSteps", If(engineIsIn, Complete("bay")));
    StepIf("TaskTwoHasCompleted", engineIsIn, Live{CloseAllZoomShots(), finishEngine, Record("TaskTwoHasCompleted")},
           Replay(finishEngine));
    // Recorded as soon as the fourth tyre is counted, ahead of the changeover in CallTyresShotA.
    // The hint rules use this flag to fall silent once both tasks are complete.
    Handler("CountTyres", If(tyresAreOn, Record("TaskOneHasCompleted")));
    // The remark is made only if the engine is still to be done; after the second task there is
    // nothing to send the player on to.
    StepIf("CallTyresShotA", tyresAreOn,
           Live{CloseZoomShot(), finishTyres, If(!engineIsIn, Later(3, SayOnce("tyres_done")))}, Replay(finishTyres));

    Handler("CarDownFinal", {CloseAllZoomShots(), Play("car_down"), AddProgress(7)});
    // The tool board up close says which of its tools are any good, until both have been taken.
    Handler("ToolsSeen", If(!Collected("spanner") || !Collected("wheel_brace"), Remark("Tolv_L961_board")));
    Handler("EndingCutsceneHasStarted", PlayCutScene("cutscenes.hello"));
    // With both tasks shown, a restart has to carry on towards the ending, since no objects are
    // left to tap. If the car is already down the ending runs, otherwise the descent is played.
    ReplayIf(TaskShown("engine") && TaskShown("tyres"),
             If(StepDone("car_down"), Run("EndingCutsceneHasStarted"), Play("car_down")));
  }

  void DeclareGarage() {
    // Three more of each, for the other wheels.
    const Effect wheels = Give("wheel", {1, 2, 3});
    const Effect springs = Give("spring", {1, 2, 3});
    // Live play hands the wheels over after a delay of 2, while the replay gives them at once.
    // Both use the same effect, so the two cannot differ in number.
    Step({"CollectWheels", "BG1ObjectCollectLowTP:0"}, Live(Later(2, wheels)), Replay(wheels));
    Step({"CollectSprings", "BG1ObjectCollectLowTP:1"}, Live(Later(2, springs)), Replay(springs));
    // The lift frees both tasks' work at once: a step for each of the four wheels, and the bonnet
    // for the engine. LiftIsUp in the hint rules reads the same flag.
    OnceStep("BG1DropSuspention", {Arm("off_a"), Arm("off_b"), Arm("off_c"), Arm("off_d"), Arm("bonnet_up")});
    // Only live play opens the close-up; after a restart the bolting is armed again but the view
    // is left alone.
    SceneStep("BG1PlateInserted", Live{Arm("bolted"), OpenZoomShot("bay", false)}, Replay(Arm("bolted")));

    // The trolley's journeys between the two rooms.
    OnceStep("BG2VechileMoveFromBG1", Arm("arrived"));
    OnceStep("BG2EngineGetDone", Arm("cart_returns"));
    OnceStep("BG2PlateOut", Arm("tipped"));
    OnceStep("BG2AgainComingOverHere", Arm("barrow_leaves"));
  }

  void DeclareLock() {
    // Seeing the clue also lets the lock's solving canvas be shown. LastCodeSeen reads this flag
    // to stop sending the player to the album.
    OnceStep("BG2SolvingClueHasViewed", {Complete("slides"), Call("lock.SetCanShowSolvingCanvas(true)")});
    SceneFlag("BG2SolvingSideHintHasViewed", Call("lock.ShowSolvingSideHint"));

    // The stage is set as a fixed number, not raised by one, so replaying the bolts in turn gives
    // 1, 2 and 3 and ends on the same board as live play.
    const Effect firstBolt = Call("lock.board.SetStage(1)");
    const Effect secondBolt = {Call("lock.board.SetStage(2)"), ShowTrigger("album")};
    const Effect thirdBolt = {Call("lock.board.SetStage(3)"), Arm("unlocked")};
    // A code a stage.
    Stages("BG2NumAreaAlternate",
           {{"BG2NumAreaAlternate1", Live{firstBolt, SayOnce("first_bolt")}, Replay(firstBolt)},
            {"BG2NumAreaAlternate2", Live{secondBolt, SayOnce("second_bolt")}, Replay(secondBolt)},
            {"BG2NumAreaAlternate3",
             Live{thirdBolt, Complete({"lock", "dials"}), Select("cabinet"), Run("BG2SolvingHasCompleted")},
             Replay(thirdBolt)}});
    // The third stage runs this by name to open the cabinet. The replay arms the step without
    // opening anything.
    SceneStep("BG2SolvingHasCompleted", Live{Arm("unlocked"), OpenZoomShot("cabinet", false)}, Replay(Arm("unlocked")));
  }

  void DeclareEngineShop() {
    const Condition dispenserIsEmpty = Flags({"Bg2tabandEngine1", "Bg2tabandEngine2"});
    // The hatch's trigger goes only when both parts are out; after the first one it must stay, or
    // the second could not be reached.
    StepIf("CountDispensedParts", dispenserIsEmpty, ShowTrigger("hatch", false));

    // Three things to collect; then the plug goes in. The test rig's lock is in level.yaml.
    Stages("BG2Greezeandstunhascollected", {{"BG2Greezeandstunhascollected1", {}},
                                            {"BG2Greezeandstunhascollected2", {}},
                                            {"BG2Greezeandstunhascollected3", Live(AllowDrop("plug")),
                                             Replay(If(!StepDone("plug"), AllowDrop("plug")))}});
  }
};

// Chooses hints by the current task and by the stage of the locker's lock.
class HintManager_961 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(wheelLock);
  }

  // Must be bound before a hint is asked for at the lock, since the rule in DeclareRiddles calls
  // through it.
  Ref<puzzles::StagedWheelLock> wheelLock;

 private:
  Condition LiftIsUp() { return Flag("BG1DropSuspention"); }
  // True only between the second code and the third: with one code in, the first flag test fails,
  // and with three in, the second does.
  Condition AtLastStage() { return Flag("BG2NumAreaAlternate2") && !Flag("BG2NumAreaAlternate3"); }
  Condition LastCodeSeen() { return Flag("BG2SolvingClueHasViewed"); }
  // One wheel off is enough, whichever it is.
  Condition AWheelIsOff() { return AnyDone({"off_a", "off_b", "off_c", "off_d"}); }

  void Declare() override {
    DeclareCloseUps();
    DeclareGarage();
    DeclareEngineShop();
    DeclareRiddles();

    ReturnTo("tools", {"wheel_brace", "spanner"}, {"wheel_brace", "spanner"});
    ReturnTo("bay", {"bonnet_up", "hose_off", "unbolted", "hooked", "hoisted", "engine_in", "started", "plate_in"});
    ReturnTo("hatch", {"tablet", "dispenser.buttons"}, {"tablet", "dispenser.buttons"});
    ReturnTo("cabinet", {"fuel_can", "crank"}, {"fuel_can", "crank"});
    ReturnTo("stand", {"tablet_in", "oil_in", "battery_in", "plug"});
    ReturnTo("dynamo", {"fuelled", "cranked", "charging"}, {"cranked", "charging"});
    ReturnTo("drawers", {"desk.drawer1", "notebook"}, {"desk.drawer1", "notebook"});
  }

  void DeclareCloseUps() {
    // The order of the rules is the order of the work, and an earlier rule hides the later ones.
    // With the engine hoisted and the wreck still pending, the hint leads to the wreck even though
    // plate_in is pending too. Point stays in this close-up, while Redirect names a place
    // elsewhere.
    InZoomShot("bay", {{Pending({"bonnet_up", "hoisted"}), Base()},
                       {Pending("wreck"), Redirect("wreck")},
                       {Pending("plate_in"), Point("plate_in")},
                       {Pending("loaded"), Redirect("loaded")},
                       {Pending("engine_in"), Point("engine_in")},
                       {Pending("drawers"), Redirect("drawers")},
                       {Pending("page"), Point("page")},
                       {Pending("tablet"), Redirect("hatch")},
                       {!Opened("dynamo"), Redirect("dynamo")},
                       {AtLastStage() && Pending("slides"), Redirect("album")},
                       {Pending("cabinet"), Redirect("cabinet")},
                       {Pending({"fuelled", "cranked"}), Redirect("dynamo")},
                       {Pending("hatch"), Redirect("hatch")},
                       {Pending("stand"), Redirect("stand")},
                       {Pending("hose_on"), Point("hose_on")}});
    InZoomShot("drawers", {{Pending("desk.drawer1"), Point("desk.drawer1")},
                           {Done("notebook"), PointAtClose()},
                           {Otherwise(), Point("notebook")}});
    InZoomShot("hatch", {{Pending("tablet"), Point("tablet")}, {Pending({"fuelled", "cranked"}), PointAtClose()}});
    InZoomShot("cabinet", {FirstPending({"dials", "fuel_can", "crank"})});
    // The album matters only between the second code and the third, so at other times the hint is
    // to close it. If the clue is still unseen, a swiping hand is shown for 1; the canvas state is
    // switched on and off with it and the two calls must stay paired.
    InZoomShot("album", {{!AtLastStage(), PointAtClose()},
                         {LastCodeSeen(), Redirect("cabinet")},
                         {Otherwise(),
                          {Show("swipe_hand"), Call("BaseLevelManager.SetAnimationCanvasState(true)"),
                           Later(1, {Hide("swipe_hand"), Call("BaseLevelManager.SetAnimationCanvasState(false)")})}}});

    // Shared by the dynamo and the stand. With fewer than two codes in and the clue unseen, it
    // leads to the cabinet; with exactly two in, it leads to the album while that is pending.
    const Rules toTheLock = {{!AtLastStage() && !LastCodeSeen(), Redirect("cabinet")},
                             {Pending("album"), Redirect("album")}};
    // An item already in hand is used before the player is sent to the cabinet for the other. With
    // the fuel can but no crank, the hint is to fuel first and only then to go to the cabinet.
    InZoomShot("dynamo", {Chain(toTheLock),
                          {Pending("fuelled") && Done("fuel_can"), Point("fuelled")},
                          {Pending("cranked") && Done("crank"), Point("cranked")},
                          {Pending("cabinet"), Redirect("cabinet")},
                          FirstPending({"fuelled", "cranked"}),
                          {Pending("dispenser.buttons"), Redirect("hatch")},
                          {Pending("charging"), Point("charging")},
                          {Pending("fuse"), Redirect("fuse")},
                          {Pending("fuses"), Redirect("fuses")}});
    InZoomShot("stand", {{Pending("notebook"), Redirect("drawers")},
                         {Pending("page"), Point("page")},
                         {Pending("tablet_in") && Done("tablet"), Point("tablet_in")},
                         {Pending("oil_in") && Done("oil_can"), Point("oil_in")},
                         {Pending({"tablet_in", "oil_in"}), Base()},
                         Chain(toTheLock),
                         {Pending("cabinet"), Redirect("cabinet")},
                         {Pending({"fuelled", "cranked"}), Redirect("dynamo")},
                         {Pending("hatch"), Redirect("hatch")},
                         {Pending("dynamo"), Redirect("dynamo")},
                         {Pending("battery_in"), Point("battery_in")},
                         {Pending("plug") && Done("spark_plug"), Point("plug")}});
    // The engine's chain ends in Otherwise, so the rules below it are reached only outside the
    // engine task. There the wheel brace comes first, and the spanner only once a wheel is off.
    InZoomShot("tools", {Chain(Task("engine"), {{Done("spanner"), PointAtClose()}, {Otherwise(), Point("spanner")}}),
                         {Pending("wheel_brace"), Point("wheel_brace")},
                         {AWheelIsOff(), Point("spanner")},
                         {Otherwise(), PointAtClose()}});
  }

  void DeclareGarage() {
    // Nothing is left to do while the car comes down.
    InAnyRoom({{Flags({"TaskOneHasCompleted", "TaskTwoHasCompleted"}), Nothing()}});

    // The first tyre is taken through every stage, from lift to tight_a, before the others are
    // named. Tools are hinted at only when the next stage needs them.
    const Rules tyres = {{Pending("wheel"), Point("wheel")},
                         {!LiftIsUp(), Point("lift_controls")},
                         {!AnyOpened({"tyre_a", "tyre_b", "tyre_c", "tyre_d"}), Point("tyre_a")},
                         {Pending("wheel_brace"), Point("tools")},
                         {!AWheelIsOff(), Point("tyre_a")},
                         {Pending("spanner"), Point("tools")},
                         {Pending("tight_a"), Point("tyre_a")},
                         FirstPending({"tyre_b", "tyre_c", "tyre_d"})};
    // Both entries test for the tyre task. The second hands over to the base hint when the list
    // has no answer, and without its test it would also answer during the engine task.
    InRoom("garage", {Chain(Task("tyres"), tyres), {Task("tyres"), Base()}});

    // The plate is bolted down only while the bay is in view.
    const Condition plateIsLoose = Pending("plate_in") || !StepDone("bolted");
    // The lift is tested twice on purpose of order: with the bay unopened it comes first, but once
    // the bay has been opened the spanner comes before it.
    InRoom("garage", "tools",
           {{!Opened("dynamo") || Pending("tested"), Point("garage_to_shop")},
            {!LiftIsUp() && !Opened("bay"), Point("lift_controls")},
            {!Opened("bay"), Point("bay")},
            {Pending("spanner"), Base()},
            {!LiftIsUp(), Point("lift_controls")},
            {Pending("hoisted"), Point("bay")},
            {Pending("cart_leaves"), Point("cart_leaves")},
            {Pending("wreck"), Point("garage_to_shop")},
            {plateIsLoose, Point("bay")},
            {Pending("barrow_leaves"), Point("garage_to_shop")},
            {Pending({"hose_on", "bonnet_shut"}), Point("bay")}});
    InRoom("garage", "lift_controls",
           {{Pending("tested"), Point("garage_to_shop")},
            {!LiftIsUp(), Point("lift_controls")},
            {!Opened("bay"), Point("bay")},
            {Pending("spanner"), Point("tools")},
            {Pending("hoisted"), Point("bay")},
            {Pending("wreck"), Point("garage_to_shop")},
            {plateIsLoose, Point("bay")},
            {Pending("barrow_leaves"), Point("garage_to_shop")},
            {Pending("bay"), Point("bay")}});
    InRoom("garage", "spark_plug",
           {{Pending({"notebook", "fuses"}), Point("garage_to_shop")}, {Pending("page"), Point("page")}});
  }

  void DeclareEngineShop() {
    InRoom("shop", "drawers", {{Pending("desk.drawer1"), Point("drawers")}});
    InRoom("shop", {"drawers", "fuses"}, {{Pending("fuse"), Point("shop_to_garage")}});
    InRoom("shop", "hatch",
           {{Pending("tablet"), Point("hatch")},
            {!Opened("dynamo"), Point("dynamo")},
            {AtLastStage() && Pending("slides"), Point("album")},
            {Pending("cabinet"), Point("cabinet")},
            {Pending({"fuelled", "cranked"}), Point("dynamo")}});
    // The plug is looked for in the garage only after the tablet and the battery are in the stand.
    InRoom("shop", "stand", {{Done({"tablet_in", "battery_in"}) && Pending("spark_plug"), Point("shop_to_garage")}});
    InRoom("shop", "wreck", {{!StepDone("hoisted"), Point("shop_to_garage")}});
    InRoom("shop", "loaded", {{!StepDone("bolted"), Point("shop_to_garage")}});
  }

  void DeclareRiddles() {
    // A missing third code is dealt with first. The wheels are checked by a function because their
    // order changes during play and has to be read when the hint is asked for.
    OnReachingSolving("lock", {{Flag("BG2NumAreaAlternate2") && !LastCodeSeen(), Redirect("album")},
                               {[this] { return wheelLock->CheckCorrectOrder(); }, PointAtObject("lock.try_code")}});
    // The solving hint's pictures, a code a stage.
    OnShowSolving(
        "lock", FirstOf({{!Flag("BG2NumAreaAlternate1"), ShowPicture(0)},
                         {!Flag("BG2NumAreaAlternate2"), ShowPicture(1)},
                         {AtLastStage(),
                          {ShowPicture(2), Call("lock.ShowSolvingSideHint"), Record("BG2SolvingSideHintHasViewed")}}}));
    OnShowSolving("firing", Call("firing.ShowSolvingPaidHint"));
  }
};

TOLV_COMPONENT(LevelManager_961);
TOLV_COMPONENT(HintManager_961);

}  // namespace
}  // namespace tolv::levels
