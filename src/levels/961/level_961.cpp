#include "level/script/hint_router.h"
#include "level/script/level_script.h"
#include "puzzles/staged_wheel_lock.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Effect;
using level::Range;
using level::Rules;

constexpr int kEngineTask = 0;
constexpr int kTyreTask = 1;
constexpr int kNoTask = -1;

// Four Tyres and a Heartbeat: the engine and the tyres of the red coupé, in the order that the player chooses.
class LevelManager_961 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(EngineSetupOptionA, TyreSetupOptionB, HidePanetZS);
    TOLV_OPERATIONS(ShowDynamic, BG1ObjectCollectLowTP, AllTyresAreFixed, EngineFixShotIncreaser, Bg2tabandEngine);
  }

  void ShowDynamic(bool engineFirst) { Run(engineFirst ? "ChooseEngine" : "ChooseTyres"); }
  void BG1ObjectCollectLowTP(int id) { Run(id == 0 ? "CollectWheels" : "CollectSprings"); }
  void AllTyresAreFixed(const std::string& tyre) { RecordAndRun(tyre, "CountTyres"); }
  void EngineFixShotIncreaser(const std::string& step) { RecordAndRun(step, "CountEngineSteps"); }
  void Bg2tabandEngine(const std::string& part) { RecordAndRun(part, "CountDispensedParts"); }

  // What can be tapped during each task.
  std::vector<Ref<Object>> EngineSetupOptionA;
  std::vector<Ref<Object>> TyreSetupOptionB;
  // Cleared away when the engine is in.
  Ref<Object> HidePanetZS;

 private:
  void RecordAndRun(const std::string& flag, const std::string& handler) {
    Record(flag);
    Run(handler);
  }

  void Declare() override {
    Records({"Tyre0*", "EngineFixShotIncreaser*", "Bg2tabandEngine*"});
    DeclareTasks();
    DeclareGarage();
    DeclareLock();
    DeclareEngineShop();
  }

  void DeclareTasks() {
    const Effect turnToEngine = {Show(EngineSetupOptionA), Hide(TyreSetupOptionB),
                                 Call("TaskManager.SetCurrentTaskIndex(0)")};
    const Effect turnToTyres = {Show(TyreSetupOptionB), Hide(EngineSetupOptionA),
                                Call("TaskManager.SetCurrentTaskIndex(1)")};

    Step("StartCutsceneHasEnded", If(!Flag("IsDynamiCchoosenA"), Say(0)));
    Step({"ChooseEngine", "IsDynamicChoosen:0"},
         Live{turnToEngine, Record("IsDynamiCchoosenA"), Later(1, {ShowTask(), Later(3, SayOnce(15))})},
         Replay(turnToEngine));
    Step({"ChooseTyres", "IsDynamicChoosen:1"}, Live{turnToTyres, Record("IsDynamiCchoosenA"), Later(1, ShowTask())},
         Replay(turnToTyres));

    // Live play and the replay finish a task in the same way, so either order survives a restart.
    const Condition engineIsIn = Flags({"EngineFixShotIncreaser1", "EngineFixShotIncreaser2"});
    const Condition tyresAreOn = Flags({"Tyre0A", "Tyre0B", "Tyre0C", "Tyre0D"});
    const Effect nothingLeft = {Hide(EngineSetupOptionA), Hide(TyreSetupOptionB)};
    const Effect finishEngine = {Hide(HidePanetZS), ShowTrigger(7, false), If(!Collected(3), Show("garage.spring")),
                                 If(tyresAreOn, {nothingLeft, CompleteTask(kEngineTask, kNoTask)},
                                    {turnToTyres, CompleteTask(kEngineTask, kTyreTask)})};
    const Effect finishTyres = If(engineIsIn, {nothingLeft, CompleteTask(kTyreTask, kNoTask)},
                                  {turnToEngine, CompleteTask(kTyreTask, kEngineTask)});

    Handler("CountEngineSteps", If(engineIsIn, Complete(6)));
    StepIf("TaskTwoHasCompleted", engineIsIn, Live{CloseAllZoomShots(), finishEngine, Record("TaskTwoHasCompleted")},
           Replay(finishEngine));
    Handler("CountTyres", If(tyresAreOn, Record("TaskOneHasCompleted")));
    StepIf("CallTyresShotA", tyresAreOn, Live{CloseZoomShot(), finishTyres, If(!engineIsIn, Later(3, SayOnce(1)))},
           Replay(finishTyres));

    Handler("CarDownFinal", {CloseAllZoomShots(), Play(11, 6), AddProgress(7)});
    Handler("EndingCutsceneHasStarted", PlayCutScene("cutscenes.hello"));
    ReplayIf(TaskShown(kEngineTask) && TaskShown(kTyreTask),
             If(StepDone(11, 6), Run("EndingCutsceneHasStarted"), Play(11, 6)));
  }

  void DeclareGarage() {
    Step({"CollectWheels", "BG1ObjectCollectLowTP:0"}, Live(Later(2, Give(9, {1, 2, 3}))), Replay(Give(9, {1, 2, 3})));
    Step({"CollectSprings", "BG1ObjectCollectLowTP:1"}, Live(Later(2, Give(3, {1, 2, 3}))), Replay(Give(3, {1, 2, 3})));
    OnceStep("BG1DropSuspention", {Arm(1, 1), Arm(2, 1), Arm(3, 1), Arm(4, 1), Arm(6, 8)});
    SceneStep("BG1PlateInserted", Live{Arm(6, 4), OpenZoomShot(7, false)}, Replay(Arm(6, 4)));

    // The trolley's journeys between the two rooms.
    OnceStep("BG2VechileMoveFromBG1", Arm(12, 0));
    OnceStep("BG2EngineGetDone", Arm(11, 3));
    OnceStep("BG2PlateOut", Arm(11, 5));
    OnceStep("BG2AgainComingOverHere", Arm(12, 3));
  }

  void DeclareLock() {
    OnceStep("BG2SolvingClueHasViewed", {Complete(63), Call("lock.SetCanShowSolvingCanvas(true)")});
    SceneFlag("BG2SolvingSideHintHasViewed", Call("lock.ShowSolvingSideHint"));

    const Effect firstBolt = Call("lock.board.SetStage(1)");
    const Effect secondBolt = {Call("lock.board.SetStage(2)"), ShowTrigger(10)};
    const Effect thirdBolt = {Call("lock.board.SetStage(3)"), Arm(8, 0)};
    // A code a stage.
    Stages("BG2NumAreaAlternate",
           {{"BG2NumAreaAlternate1", Live{firstBolt, SayOnce(5)}, Replay(firstBolt)},
            {"BG2NumAreaAlternate2", Live{secondBolt, SayOnce(7)}, Replay(secondBolt)},
            {"BG2NumAreaAlternate3", Live{thirdBolt, Complete({59, 58}), Select(57), Run("BG2SolvingHasCompleted")},
             Replay(thirdBolt)}});
    SceneStep("BG2SolvingHasCompleted", Live{Arm(8, 0), OpenZoomShot(9, false)}, Replay(Arm(8, 0)));
  }

  void DeclareEngineShop() {
    const Condition dispenserIsEmpty = Flags({"Bg2tabandEngine1", "Bg2tabandEngine2"});
    StepIf("CountDispensedParts", dispenserIsEmpty, Live(ShowTrigger(8, false)), Replay(ShowTrigger(8, false)));

    // Three things to collect; then the plug goes in. The test rig's lock is in level.yaml.
    Stages("BG2Greezeandstunhascollected",
           {{"BG2Greezeandstunhascollected1", {}},
            {"BG2Greezeandstunhascollected2", {}},
            {"BG2Greezeandstunhascollected3", Live(AllowDrop(10, 4)), Replay(If(!StepDone(10, 4), AllowDrop(10, 4)))}});
  }
};

// Chooses hints by the current task and by the stage of the locker's lock.
class HintManager_961 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(wheelLock);
  }

  Ref<puzzles::StagedWheelLock> wheelLock;

 private:
  Condition LiftIsUp() { return Flag("BG1DropSuspention"); }
  Condition AtLastStage() { return Flag("BG2NumAreaAlternate2") && !Flag("BG2NumAreaAlternate3"); }
  Condition LastCodeSeen() { return Flag("BG2SolvingClueHasViewed"); }
  Condition AWheelIsOff() { return AnyDone({24, 32, 38, 43}); }

  void Declare() override {
    DeclareCloseUps();
    DeclareGarage();
    DeclareEngineShop();
    DeclareRiddles();

    ReturnTo(79, {80, 81}, {80, 81});
    ReturnTo(6, Range(7, 13) + 83);
    ReturnTo(54, {55, 56}, {55, 56});
    ReturnTo(57, {60, 61}, {60, 61});
    ReturnTo(68, Range(69, 72));
    ReturnTo(64, {65, 66, 67}, {66, 67});
    ReturnTo(47, {48, 50}, {48, 50});
  }

  void DeclareCloseUps() {
    InZoomShot(6, {{Pending({7, 11}), Base()},
                   {Pending(75), Redirect(75)},
                   {Pending(83), Point(83)},
                   {Pending(76), Redirect(76)},
                   {Pending(12), Point(12)},
                   {Pending(47), Redirect(47)},
                   {Pending(51), Point(51)},
                   {Pending(55), Redirect(54)},
                   {!Opened(64), Redirect(64)},
                   {AtLastStage() && Pending(63), Redirect(62)},
                   {Pending(57), Redirect(57)},
                   {Pending({65, 66}), Redirect(64)},
                   {Pending(54), Redirect(54)},
                   {Pending(68), Redirect(68)},
                   {Pending(16), Point(16)}});
    InZoomShot(47, {{Pending(48), Point(48)}, {Done(50), PointAtClose()}, {Otherwise(), Point(50)}});
    InZoomShot(54, {{Pending(55), Point(55)}, {Pending({65, 66}), PointAtClose()}});
    InZoomShot(57, {FirstPending({58, 60, 61})});
    InZoomShot(62, {{!AtLastStage(), PointAtClose()},
                    {LastCodeSeen(), Redirect(57)},
                    {Otherwise(),
                     {Show("swipe_hand"), Call("BaseLevelManager.SetAnimationCanvasState(true)"),
                      Later(1, {Hide("swipe_hand"), Call("BaseLevelManager.SetAnimationCanvasState(false)")})}}});

    const Rules toTheLock = {{!AtLastStage() && !LastCodeSeen(), Redirect(57)}, {Pending(62), Redirect(62)}};
    InZoomShot(64, {Chain(toTheLock),
                    {Pending(65) && Done(60), Point(65)},
                    {Pending(66) && Done(61), Point(66)},
                    {Pending(57), Redirect(57)},
                    FirstPending({65, 66}),
                    {Pending(56), Redirect(54)},
                    {Pending(67), Point(67)},
                    {Pending(2), Redirect(2)},
                    {Pending(49), Redirect(49)}});
    InZoomShot(68, {{Pending(50), Redirect(47)},
                    {Pending(51), Point(51)},
                    {Pending(69) && Done(55), Point(69)},
                    {Pending(70) && Done(4), Point(70)},
                    {Pending({69, 70}), Base()},
                    Chain(toTheLock),
                    {Pending(57), Redirect(57)},
                    {Pending({65, 66}), Redirect(64)},
                    {Pending(54), Redirect(54)},
                    {Pending(64), Redirect(64)},
                    {Pending(71), Point(71)},
                    {Pending(72) && Done(3), Point(72)}});
    InZoomShot(79, {Chain(Task(0), {{Done(81), PointAtClose()}, {Otherwise(), Point(81)}}),
                    {Pending(80), Point(80)},
                    {AWheelIsOff(), Point(81)},
                    {Otherwise(), PointAtClose()}});
  }

  void DeclareGarage() {
    // Nothing is left to do while the car comes down.
    InAnyRoom({{Flags({"TaskOneHasCompleted", "TaskTwoHasCompleted"}), Nothing()}});

    const Rules tyres = {
        {Pending(22), Point(22)}, {!LiftIsUp(), Point(5)},     {!AnyOpened({23, 31, 37, 42}), Point(23)},
        {Pending(80), Point(79)}, {!AWheelIsOff(), Point(23)}, {Pending(81), Point(79)},
        {Pending(30), Point(23)}, FirstPending({31, 37, 42})};
    InRoom(0, {Chain(Task(1), tyres), {Task(1), Base()}});

    // The plate is bolted down only while the bay is in view.
    const Condition plateIsLoose = Pending(83) || !StepDone(6, 4);
    InRoom(0, 79,
           {{!Opened(64) || Pending(74), Point(21)},
            {!LiftIsUp() && !Opened(6), Point(5)},
            {!Opened(6), Point(6)},
            {Pending(81), Base()},
            {!LiftIsUp(), Point(5)},
            {Pending(11), Point(6)},
            {Pending(82), Point(82)},
            {Pending(75), Point(21)},
            {plateIsLoose, Point(6)},
            {Pending(77), Point(21)},
            {Pending({16, 15}), Point(6)}});
    InRoom(0, 5,
           {{Pending(74), Point(21)},
            {!LiftIsUp(), Point(5)},
            {!Opened(6), Point(6)},
            {Pending(81), Point(79)},
            {Pending(11), Point(6)},
            {Pending(75), Point(21)},
            {plateIsLoose, Point(6)},
            {Pending(77), Point(21)},
            {Pending(6), Point(6)}});
    InRoom(0, 3, {{Pending({50, 49}), Point(21)}, {Pending(51), Point(51)}});
  }

  void DeclareEngineShop() {
    InRoom(1, 47, {{Pending(48), Point(47)}});
    InRoom(1, {47, 49}, {{Pending(2), Point(78)}});
    InRoom(1, 54,
           {{Pending(55), Point(54)},
            {!Opened(64), Point(64)},
            {AtLastStage() && Pending(63), Point(62)},
            {Pending(57), Point(57)},
            {Pending({65, 66}), Point(64)}});
    InRoom(1, 68, {{Done({69, 71}) && Pending(3), Point(78)}});
    InRoom(1, 75, {{!StepDone(6, 3), Point(78)}});
    InRoom(1, 76, {{!StepDone(6, 4), Point(78)}});
  }

  void DeclareRiddles() {
    OnReachingSolving(0, {{Flag("BG2NumAreaAlternate2") && !LastCodeSeen(), Redirect(62)},
                          {[this] { return wheelLock->CheckCorrectOrder(); }, PointAtObject("lock.try_code")}});
    OnShowSolving(
        0, FirstOf({{!Flag("BG2NumAreaAlternate1"), ShowPicture(0)},
                    {!Flag("BG2NumAreaAlternate2"), ShowPicture(1)},
                    {AtLastStage(),
                     {ShowPicture(2), Call("lock.ShowSolvingSideHint"), Record("BG2SolvingSideHintHasViewed")}}}));
    OnShowSolving(1, Call("firing.ShowSolvingPaidHint"));
  }
};

TOLV_COMPONENT(LevelManager_961);
TOLV_COMPONENT(HintManager_961);

}  // namespace
}  // namespace tolv::levels
