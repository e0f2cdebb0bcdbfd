#include <fmt/core.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/script/script.h"  // LevelScript, CaseScript, HintRouter, CaseHints, Id, Ids, Condition, Effect,
                                  // Rules, Rule, Range, RoomReset, Names, Numbered

namespace tolv::levels {
namespace {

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
    Handler("BG1_StartingText", SayOnce("street"));
    Handler("BG1_NumberSlvingViewText", SayOnce("lock"));

    // The locker springs open in the street, where the power was switched on; Juno goes up to it herself.
    Step({"BG1_LockerPowerOn", "BG1LockerPowerConcumed"}, Live(Arm("locker_on")), Replay(ArmUnlessDone("locker_on")));
    SceneFlag("BG3GlitchOffFun", Hide(GlitchObj));
    const Effect gateOpens = If(!StepDone("gate_open"), Play("gate_open"));
    SceneStep({"BG1_BGDoorOpen", "BG1BGDoorOpen"}, Live{CloseAllZoomShots(), Later(0.5f, gateOpens)},
              Replay(gateOpens));
    Step({"BG1_NumberSolvingClueViewed", "BG1NumberSolvingClueViewed"}, {});
    SceneStep({"BG1_NumberSolvingCompleted", "BG1NumberSolvingCompleted"}, Live{CloseZoomShot(), Play("cage_open")},
              Replay(ArmUnlessDone("cage_open")));

    // The second group found counts as the search done, even if the level was left before it said so.
    Names secondGroup;
    for (int find = kGroupSize; find < kFindCount; ++find)
      secondGroup.push_back(fmt::format("Object{}Collected", find));
    Records(secondGroup);
    const Effect reward = {Complete("search"), If(!Collected("memory"), GiveWithFrame("memory"))};
    Step({"BG1_HiddenCompleted", "BG1HiddenCompleted"}, reward);
    ReplayIf(Flags(secondGroup) && !Flag("BG1HiddenCompleted"),
             {Record("BG1HiddenCompleted"), reward, Call("search:HiddenGameManager.Complete")});
    // A search skipped or won and left before its haul was collected still hands over the memory stick.
    ReplayIf(Flag("Won:solve search 0") && !Flag("BG1HiddenCompleted"), {Record("BG1HiddenCompleted"), reward});
  }

  void DeclareHall() {
    Handler("BG2_SystemOnbeforText", SayOnce("hall"));
    Handler("BG2_SystemOnafterText", SayOnce("controls"));
    SceneStep({"BG2_PuzzleCompleted", "BG2PuzzleCompelted"},
              // The core door turns and opens in the hall, in view, and the way through it is Juno's to take.
              Live{Complete("bars"), Arm("door_open")}, Replay{Complete("bars"), ArmUnlessDone("door_open")});
    Step({"Task1Completed", "FirstTaskCompleted"}, CompleteTask("task_core", "task_show"));
  }

  void DeclareCore() {
    Handler("BG3_EnterText", Later(0.5f, Run("BG3DelayTextcall")));
    Handler("BG3DelayTextcall", SayOnce("core"));
    Handler("BG3_RadarSeeText", SayOnce("radar"));
    // Twelve strikes in the cut scene: the glitching stops, and the last task is done.
    SceneStep({"GlitchOff", "BG3GlitchOffFun"}, Live{Hide(GlitchObj), Run("Task2Completed")}, Replay());
    Step({"Task2Completed", "SecondTaskCompleted"}, Live(CompleteTask("task_show", kNoTask)),
         Replay{CompleteTask("task_show", kNoTask), If(TaskShown("task_show"), Run("EndVideoCutsceneCall"))});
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
    const Rules streetFirst = {
        {!Opened("radar_close"), Redirect("radar_close")}, {Pending("bolt_cutters"), Redirect("crates_close")},
        {!Opened("gate_close"), Redirect("gate_close")},   {Pending("gate_button"), Redirect("gate_button")},
        {Pending("gate_close"), Redirect("gate_close")},   {Pending("crates_close"), Redirect("crates_close")},
        {Pending("radar_close"), Redirect("radar_close")}};
    const Rules thenTheHall = {{!Opened("controls_close"), Redirect("controls_close")},
                               {Pending("fuse"), Redirect("rack_close")},
                               {Pending("jammer"), Redirect("tools_close")},
                               {!Opened("vent_close"), Redirect("vent_close")},
                               {Pending("jammed"), Redirect("jammed")},
                               {Pending("vent_close"), Redirect("vent_close")},
                               {Pending("look code_clock"), Redirect("security_close")},
                               {Pending("controls_close"), Redirect("controls_close")}};
    OnReachingSolving("code",
                      {{[this] { return BG1_NumberSolving->IsAllCluesViewed && BG1_NumberSolving->CheckShowLock(); },
                        PointAtObject("code.try_code")},
                       {[this] { return BG1_NumberSolving->IsAllCluesViewed; }, PointAtSubject()},
                       Chain(streetFirst),
                       Chain(thenTheHall),
                       {Otherwise(), PointAtSubject()}});
    OnShowSolving("code", {Call("wheels.code.ShowSideHintClue"), Record("BG1NumberSolvingSidePanelViewed")});

    // The street's list holds for as long as the street has work: its first hint, the power handle's, is done at the
    // first pull, where the table's first hint stays next in order until the hall is reached.
    InRoom("street", {{!Opened("locker_close"), Point("powered")},
                      {!Opened("radar_close"), Point("radar_close")},
                      {Pending("bolt_cutters"), Point("crates_close")},
                      {!Opened("gate_close"), Point("gate_close")},
                      // Reopened with the chain still on: back into the gate's close-up, where it is cut.
                      {Pending("chain_cut"), Point("gate_close")},
                      {Pending("gate_button"), Point("gate_button")},
                      {Pending("gate_close"), Point("gate_close")},
                      {Pending("crates_close"), Point("crates_close")},
                      {Pending("radar_close"), Point("radar_close")},
                      {!Opened("vent_close"), Point("hall")},
                      {Pending("jammed"), Point("jammed")},
                      {Pending("controls_close"), Point("hall")}});
    InRoom(Any(), "controls_close",
           {{!Opened("controls_close"), Point("controls_close")},
            // A level reopened with the pass still in hand: back into the controls, where it goes in.
            {InBar("pass") && Pending("pass_in"), Point("controls_close")},
            {Pending("fuse"), Point("rack_close")},
            {Pending("jammer"), Point("tools_close")},
            // The vent is looked at before the radar is jammed; once it is, the vent waits for the screwdriver.
            {!Opened("vent_close") && Pending("jammed"), Point("vent_close")},
            {Pending("jammed"), Point("hall_to_street")},
            {Pending("vent_close") && Done("screwdriver"), Point("vent_close")},
            {Pending("security_close"), Point("security_close")}});
    // Pip's memory stick may still be in the street's supply cupboard: then the bulb leads back there.
    InRoom(Any(), "console_close",
           {{Pending("second_night"), Point("console_close")},
            {Pending("memory_bank.door"), Point("memory_bank.door")},
            {Pending("code"), Redirect("code")},
            {Pending("search"), Redirect("search")}});

    InZoomShot("radar_close", {{Pending("bolt_cutters"), Redirect("crates_close")},
                               {!Opened("gate_close"), Redirect("gate_close")},
                               {Pending("gate_button"), Redirect("gate_button")},
                               {Pending("gate_close"), Redirect("gate_close")},
                               {Pending("crates_close"), Redirect("crates_close")},
                               {Otherwise(), Base()}});
    InZoomShot("crates_close", {{Pending("bolt_cutters"), Point("bolt_cutters")},
                                {!Opened("gate_close"), Redirect("gate_close")},
                                {Pending("gate_button"), Redirect("gate_button")},
                                {Pending("gate_close"), Redirect("gate_close")},
                                {Otherwise(), Base()}});
    InZoomShot("controls_close", {{InBar("pass") && Pending("pass_in"), Point("pass_in")},
                                  {Pending("fuse"), Redirect("rack_close")},
                                  {InBar("fuse") && Pending("fuse_in"), Point("fuse_in")},
                                  {!Opened("vent_close"), Redirect("vent_close")},
                                  {Pending("jammed"), Redirect("jammed")},
                                  {Pending("vent_close"), Redirect("vent_close")},
                                  {Pending("security_close"), Redirect("security_close")},
                                  {InBar("cable") && Pending("cable_in"), Point("cable_in")},
                                  {Pending("tools_close"), Redirect("tools_close")},
                                  {Pending("powered"), Redirect("powered")},
                                  {Otherwise(), Base()}});
    InZoomShot("security_close", {{!Opened("vent_close"), Redirect("vent_close")},
                                  {Pending("jammed"), Redirect("jammed")},
                                  {Pending("vent_close"), Redirect("vent_close")},
                                  {Otherwise(), Base()}});
    InZoomShot("console_close", {{Pending("first_night"), Point("first_night")},
                                 {Pending("second_night"), Point("second_night")},
                                 {Pending("memory_in"), Redirect("bank_close")},
                                 {Pending("memory_bank.door"), Redirect("memory_bank.door")},
                                 {Otherwise(), Base()}});

    ReturnTo("crates_close", {"bolt_cutters", "crates.lid"});
    ReturnTo("radar_close", "radar_seen");
    ReturnTo("controls_close", {"pass_in", "fuse_in", "cable_in"});
    ReturnTo("console_close", {"first_night", "second_night", "third_night"});
  }

  static Ids Any() { return {"street", "hall", "core"}; }
};

TOLV_COMPONENT(LevelManager_980);
TOLV_COMPONENT(HintManager_980);

}  // namespace
}  // namespace tolv::levels
