/*
 * Declares what each event of level 961 does in live play and, beside it, what a replay has to put
 * back. The public operations turn calls into handler names, and flags record how far the player
 * has got. A replay rule repeats the lasting effects and mostly leaves out speech, delays and
 * close-ups. Steps, items and close-ups are given by number, so a number changed in a live rule
 * must be changed in its replay rule too.
 */
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Effect;

// These two must agree with the indexes written inside the SetCurrentTaskIndex calls in
// DeclareTasks, which the compiler cannot check.
constexpr int kEngineTask = 0;
constexpr int kTyreTask = 1;
// Passed as the next task when both are finished.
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
  // Recording comes first because the handler counts the flags; otherwise the last one would be
  // missed.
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

    // The replay runs this whole handler again, so a player who left before choosing hears the
    // prompt once more. After a choice the flag keeps it silent.
    On("StartCutsceneHasEnded", {Record("StartCutsceneHasEnded"), If(!Flag("IsDynamiCchoosenA"), Say(0))});
    // One flag says that a choice was made and the other which one, and the replay needs the
    // second to restore the right objects.
    On("ChooseEngine", {turnToEngine, Record("IsDynamiCchoosenA"), Record("IsDynamicChoosen:0"),
                        Later(1, {ShowTask(), Later(3, SayOnce(15))})});
    On("ChooseTyres", {turnToTyres, Record("IsDynamiCchoosenA"), Record("IsDynamicChoosen:1"), Later(1, ShowTask())});
    OnReplay("StartCutsceneHasEnded", Run("StartCutsceneHasEnded"));
    OnReplay("IsDynamicChoosen:0", turnToEngine);
    OnReplay("IsDynamicChoosen:1", turnToTyres);

    // Live play and the replay finish a task in the same way, so either order survives a restart.
    const Condition engineIsIn = Flags({"EngineFixShotIncreaser1", "EngineFixShotIncreaser2"});
    const Condition tyresAreOn = Flags({"Tyre0A", "Tyre0B", "Tyre0C", "Tyre0D"});
    const Effect nothingLeft = {Hide(EngineSetupOptionA), Hide(TyreSetupOptionB)};
    // The tyre flags decide what follows. If all four are recorded, both sets are hidden and no
    // task is next; otherwise the tyres' objects appear and their task begins.
    const Effect finishEngine = {Hide(HidePanetZS), ShowTrigger(7, false), If(!Collected(3), Show("garage.spring")),
                                 If(tyresAreOn, {nothingLeft, CompleteTask(kEngineTask, kNoTask)},
                                    {turnToTyres, CompleteTask(kEngineTask, kTyreTask)})};
    const Effect finishTyres = If(engineIsIn, {nothingLeft, CompleteTask(kTyreTask, kNoTask)},
                                  {turnToEngine, CompleteTask(kTyreTask, kEngineTask)});

    On("CountEngineSteps", If(engineIsIn, Complete(6)));
    // The condition is tested again here, so an event that comes before both engine steps are
    // recorded changes nothing.
    On("TaskTwoHasCompleted", If(engineIsIn, {CloseAllZoomShots(), finishEngine, Record("TaskTwoHasCompleted")}));
    On("CountTyres", If(tyresAreOn, Record("TaskOneHasCompleted")));
    On("CallTyresShotA", If(tyresAreOn, {CloseZoomShot(), finishTyres, If(!engineIsIn, Later(3, SayOnce(1)))}));
    // The replay depends on the engine steps and not on TaskTwoHasCompleted. A restart after the
    // second step but before that event therefore still finishes the task. The tyres work
    // likewise.
    OnReplay(engineIsIn, finishEngine);
    OnReplay(tyresAreOn, finishTyres);

    On("CarDownFinal", {CloseAllZoomShots(), Play(11, 6), AddProgress(7)});
    On("EndingCutsceneHasStarted", PlayCutScene("cutscenes.hello"));
    // Covers a restart after the last task: the ending runs if the car is already down, otherwise
    // the descent is played.
    OnReplay(TaskShown(kEngineTask) && TaskShown(kTyreTask),
             If(StepDone(11, 6), Run("EndingCutsceneHasStarted"), Play(11, 6)));
  }

  void DeclareGarage() {
    // The flag is recorded at once and the wheels follow after 2. If play stops during that wait,
    // the replay still gives wheels 1, 2 and 3.
    On("CollectWheels", {Record("BG1ObjectCollectLowTP:0"), Later(2, Give(9, {1, 2, 3}))});
    On("CollectSprings", {Record("BG1ObjectCollectLowTP:1"), Later(2, Give(3, {1, 2, 3}))});
    OnReplay("BG1ObjectCollectLowTP:0", Give(9, {1, 2, 3}));
    OnReplay("BG1ObjectCollectLowTP:1", Give(3, {1, 2, 3}));
    Milestone("BG1DropSuspention", {Arm(1, 1), Arm(2, 1), Arm(3, 1), Arm(4, 1), Arm(6, 8)});
    On("BG1PlateInserted", {Arm(6, 4), OpenZoomShot(7, false)});
    OnReplay("BG1PlateInserted", Arm(6, 4));

    // The trolley's journeys between the two rooms.
    Milestone("BG2VechileMoveFromBG1", Arm(12, 0));
    Milestone("BG2EngineGetDone", Arm(11, 3));
    Milestone("BG2PlateOut", Arm(11, 5));
    Milestone("BG2AgainComingOverHere", Arm(12, 3));
  }

  void DeclareLock() {
    Milestone("BG2SolvingClueHasViewed", {Complete(63), Call("lock.SetCanShowSolvingCanvas(true)")});
    OnReplay("BG2SolvingSideHintHasViewed", Call("lock.ShowSolvingSideHint"));

    // Each effect sets a fixed stage, so replaying one after another does not add up wrongly.
    const Effect firstBolt = Call("lock.board.SetStage(1)");
    const Effect secondBolt = {Call("lock.board.SetStage(2)"), ShowTrigger(10)};
    const Effect thirdBolt = {Call("lock.board.SetStage(3)"), Arm(8, 0)};
    On("BG2SolvingHasCompleted", {Arm(8, 0), OpenZoomShot(9, false)});
    // The first missing flag selects the branch. On the second arrival flag 1 is recorded and flag
    // 2 is not, so the second bolt is drawn and flag 2 recorded. Each branch must record its own
    // flag, or the next code would repeat the stage.
    On("BG2NumAreaAlternate",
       FirstOf({{!Flag("BG2NumAreaAlternate1"), {firstBolt, SayOnce(5), Record("BG2NumAreaAlternate1")}},
                {!Flag("BG2NumAreaAlternate2"), {secondBolt, SayOnce(7), Record("BG2NumAreaAlternate2")}},
                {Otherwise(),
                 {thirdBolt, Complete({59, 58}), Select(57), Run("BG2SolvingHasCompleted"),
                  Record("BG2NumAreaAlternate3")}}}));
    OnReplay("BG2NumAreaAlternate1", firstBolt);
    OnReplay("BG2NumAreaAlternate2", secondBolt);
    OnReplay("BG2NumAreaAlternate3", thirdBolt);
    OnReplay("BG2SolvingHasCompleted", Arm(8, 0));
  }

  void DeclareEngineShop() {
    const Condition dispenserIsEmpty = Flags({"Bg2tabandEngine1", "Bg2tabandEngine2"});
    On("CountDispensedParts", If(dispenserIsEmpty, ShowTrigger(8, false)));
    OnReplay(dispenserIsEmpty, ShowTrigger(8, false));

    // Used whole in live play, but split on replay: the canvas is allowed again in any case, while
    // the drop depends on whether step 4 of 10 is still to be done.
    const Effect readyToTest = {AllowDrop(10, 4), Call("firing.SetCanShowSolvingCanvas(true)")};
    On("BG2Greezeandstunhascollected",
       FirstOf({{!Flag("BG2Greezeandstunhascollected1"), Record("BG2Greezeandstunhascollected1")},
                {!Flag("BG2Greezeandstunhascollected2"), Record("BG2Greezeandstunhascollected2")},
                {Otherwise(), {Record("BG2Greezeandstunhascollected3"), readyToTest}}}));
    OnReplay(Flag("BG2Greezeandstunhascollected3") && !StepDone(10, 4), AllowDrop(10, 4));
    OnReplay("BG2Greezeandstunhascollected3", Call("firing.SetCanShowSolvingCanvas(true)"));

    OnReplay("BG2EngineSolvingClueHasViewed", Call("firing.ShowSolvingSideHint"));
    On("BG2EngineSolvingHasCompleted", {Hide("firing"), Arm(10, 3), OpenZoomShot(13, false)});
    // Either way of finishing leaves the same result, so one rule serves both flags. The close-up
    // opens in live play only.
    OnReplay(Flag("BG2EngineSolvingHasCompleted") || Flag("BG2CustomSolvingHasCompleted"),
             {Arm(10, 3), Hide("firing")});
  }
};

TOLV_COMPONENT(LevelManager_961);

}  // namespace
}  // namespace tolv::levels
