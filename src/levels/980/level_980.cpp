#include <fmt/core.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Effect;
using level::Rules;

constexpr int kMemory = 2;
constexpr int kLockerZoomShot = 0;
constexpr int kCoreDoorZoomShot = 11;
constexpr int kNoTask = -1;
constexpr int kFindCount = 10;
constexpr int kGroupSize = 5;

// One Minute to Twelve: the locker, the gate, the radar, the core's controls and door, and what Pip shows MERIDIAN.
class LevelManager_980 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(GlitchObj);
  }

  // The world glitching, in every room, until twelve.
  std::vector<Ref<Object>> GlitchObj;

 private:
  void Declare() override {
    DeclareStreet();
    DeclareHall();
    DeclareCore();
  }

  void DeclareStreet() {
    SceneStep("StartVideoCutsceneCompleted", Live{ShowTask(), Run("BG1_StartingText")}, Replay());
    Handler("BG1_StartingText", SayOnce(0));
    Handler("BG1_NumberSlvingViewText", SayOnce(1));

    Step({"BG1_LockerPowerOn", "BG1LockerPowerConcumed"}, Live{Arm(0, 0), OpenZoomShot(kLockerZoomShot)},
         Replay(ArmUnlessDone(0, 0)));
    SceneFlag("BG3GlitchOffFun", Hide(GlitchObj));
    const Effect gateOpens = If(!StepDone(2, 0), Play(2, 0));
    SceneStep({"BG1_BGDoorOpen", "BG1BGDoorOpen"}, Live{CloseAllZoomShots(), Later(0.5f, gateOpens)},
              Replay(gateOpens));
    Step({"BG1_NumberSolvingClueViewed", "BG1NumberSolvingClueViewed"}, {});
    SceneStep({"BG1_NumberSolvingCompleted", "BG1NumberSolvingCompleted"}, Live{CloseZoomShot(), Play(5, 0)},
              Replay(ArmUnlessDone(5, 0)));

    // The second group found counts as the search done, even if the level was left before it said so.
    level::Names secondGroup;
    for (int find = kGroupSize; find < kFindCount; ++find)
      secondGroup.push_back(fmt::format("Object{}Collected", find));
    Records(secondGroup);
    const Effect reward = {Complete(18), If(!Collected(kMemory), GiveWithFrame(kMemory))};
    Step({"BG1_HiddenCompleted", "BG1HiddenCompleted"}, reward);
    ReplayIf(Flags(secondGroup) && !Flag("BG1HiddenCompleted"),
             {Record("BG1HiddenCompleted"), reward, Call("search:HiddenGameManager.Complete")});
    // A search skipped or won and left before its haul was collected still hands over the memory stick.
    ReplayIf(Flag("Won:solve search 0") && !Flag("BG1HiddenCompleted"), {Record("BG1HiddenCompleted"), reward});
  }

  void DeclareHall() {
    Handler("BG2_SystemOnbeforText", SayOnce(2));
    Handler("BG2_SystemOnafterText", SayOnce(3));
    SceneStep({"BG2_PuzzleCompleted", "BG2PuzzleCompelted"},
              Live{Complete(28), Arm(9, 0), OpenZoomShot(kCoreDoorZoomShot)},
              Replay{Complete(28), ArmUnlessDone(9, 0)});
    Step({"Task1Completed", "FirstTaskCompleted"}, CompleteTask(0, 1));
  }

  void DeclareCore() {
    Handler("BG3_EnterText", Later(0.5f, Run("BG3DelayTextcall")));
    Handler("BG3DelayTextcall", SayOnce(4));
    Handler("BG3_RadarSeeText", SayOnce(5));
    // Twelve strikes in the cut scene: the glitching stops, and the last task is done.
    SceneStep({"GlitchOff", "BG3GlitchOffFun"}, Live{Hide(GlitchObj), Run("Task2Completed")}, Replay());
    Step({"Task2Completed", "SecondTaskCompleted"}, Live(CompleteTask(1, kNoTask)),
         Replay{CompleteTask(1, kNoTask), If(TaskShown(1), Run("EndVideoCutsceneCall"))});
    Handler("EndVideoCutsceneCall", PlayCutScene("cutscenes.departure"));
  }
};

// Ordered checklists of the walkthrough for the rooms, the close-ups and the lock.
class HintManager_980 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(BG1_NumberSolving);
  }

  Ref<level::BaseNumberSolving> BG1_NumberSolving;

 private:
  void Declare() override {
    const Rules streetFirst = {{!Opened(4), Redirect(4)},   {Pending(7), Redirect(6)},   {!Opened(10), Redirect(10)},
                               {Pending(13), Redirect(13)}, {Pending(10), Redirect(10)}, {Pending(6), Redirect(6)},
                               {Pending(4), Redirect(4)}};
    const Rules thenTheHall = {{!Opened(20), Redirect(20)}, {Pending(26), Redirect(24)}, {Pending(29), Redirect(27)},
                               {!Opened(30), Redirect(30)}, {Pending(16), Redirect(16)}, {Pending(30), Redirect(30)},
                               {Pending(35), Redirect(33)}, {Pending(20), Redirect(20)}};
    OnReachingSolving(0, {{[this] { return BG1_NumberSolving->IsAllCluesViewed && BG1_NumberSolving->CheckShowLock(); },
                           PointAtObject("code.try_code")},
                          {[this] { return BG1_NumberSolving->IsAllCluesViewed; }, PointAtSubject()},
                          Chain(streetFirst),
                          Chain(thenTheHall),
                          {Otherwise(), PointAtSubject()}});
    OnShowSolving(0, {Call("wheels.code.ShowSideHintClue"), Record("BG1NumberSolvingSidePanelViewed")});

    InRoom(Any(), 0,
           {{!Opened(1), Point(0)},
            {!Opened(4), Point(4)},
            {Pending(7), Point(6)},
            {!Opened(10), Point(10)},
            {Pending(13), Point(13)},
            {Pending(10), Point(10)},
            {Pending(6), Point(6)},
            {Pending(4), Point(4)},
            {!Opened(30), Point(19)},
            {Pending(16), Point(16)},
            {Pending(20), Point(19)}});
    InRoom(Any(), 20,
           {{!Opened(20), Point(20)},
            {Pending(26), Point(24)},
            {Pending(29), Point(27)},
            {!Opened(30), Point(30)},
            {Pending(16), Point(36)},
            {Pending(30), Point(30)},
            {Pending(33), Point(33)}});
    // Pip's memory stick may still be in the street's supply cupboard: then the bulb leads back there.
    InRoom(
        Any(), 39,
        {{Pending(41), Point(39)}, {Pending(43), Point(43)}, {Pending(12), Redirect(12)}, {Pending(18), Redirect(18)}});

    InZoomShot(4, {{Pending(7), Redirect(6)},
                   {!Opened(10), Redirect(10)},
                   {Pending(13), Redirect(13)},
                   {Pending(10), Redirect(10)},
                   {Pending(6), Redirect(6)},
                   {Otherwise(), Base()}});
    InZoomShot(6, {{Pending(7), Point(7)},
                   {!Opened(10), Redirect(10)},
                   {Pending(13), Redirect(13)},
                   {Pending(10), Redirect(10)},
                   {Otherwise(), Base()}});
    InZoomShot(20, {{InBar(6) && Pending(21), Point(21)},
                    {Pending(26), Redirect(24)},
                    {InBar(4) && Pending(22), Point(22)},
                    {!Opened(30), Redirect(30)},
                    {Pending(16), Redirect(16)},
                    {Pending(30), Redirect(30)},
                    {Pending(33), Redirect(33)},
                    {InBar(5) && Pending(23), Point(23)},
                    {Pending(27), Redirect(27)},
                    {Pending(0), Redirect(0)},
                    {Otherwise(), Base()}});
    InZoomShot(
        33,
        {{!Opened(30), Redirect(30)}, {Pending(16), Redirect(16)}, {Pending(30), Redirect(30)}, {Otherwise(), Base()}});
    InZoomShot(39, {{Pending(40), Point(40)},
                    {Pending(41), Point(41)},
                    {Pending(38), Redirect(37)},
                    {Pending(43), Redirect(43)},
                    {Otherwise(), Base()}});

    ReturnTo(6, {7, 8});
    ReturnTo(4, 9);
    ReturnTo(20, {21, 22, 23});
    ReturnTo(39, {40, 41, 42});
  }

  static level::Ids Any() { return {0, 1, 2}; }
};

TOLV_COMPONENT(LevelManager_980);
TOLV_COMPONENT(HintManager_980);

}  // namespace
}  // namespace tolv::levels
