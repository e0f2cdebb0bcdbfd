#include <fmt/core.h>

#include "level/core/base_level_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/interaction/steps/animation_manager.h"
#include "level/script/script.h"  // LevelScript, CaseScript, HintRouter, CaseHints, Id, Ids, Condition, Effect,
                                  // Rules, Rule, Range, RoomReset, Names, Numbered

namespace tolv::levels {
namespace {

constexpr int kFinds = 10;
constexpr int kGroup = 5;
constexpr const char* kSearchWon = "Won:solve pantry_search 0";
// The gate's fall, the gas and the count starting over.
constexpr float kResetSeconds = 6.5f;
// What the progress bar counts before the lever is first pulled.
constexpr int kStepsBeforeTheGate = 31;

// The Long Tunnel: the tunnel, Rusk's truck in the lay-by, the workshop and its jammer, the canteen behind the
// secret door, the gate against the clock, the security post, the gas works and the control room.
class LevelManager_976 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(BG1FadeAnim, BG1ResetPropsOn, PaperProp, AfterPaperViewed, AssambleFirstBut, SadFace, GladFace,
                ScreenAnimator, audioManager, BG7SleepCanvas);
    TOLV_OPERATIONS(PlayingID);
  }

  // The truck's back door, opened (0) or shut (1): the hint table leads inside only while it is open.
  void PlayingID(int id) {
    if (id == 0) TruckInsideOpen = true;
    if (id == 1) TruckInsideOpen = false;
  }

  Ref<Object> BG1FadeAnim;
  Ref<Object> BG1ResetPropsOn;
  Ref<Object> PaperProp;
  std::vector<Ref<Object>> AfterPaperViewed;
  Ref<Object> AssambleFirstBut;
  // Sammy's screen in the canteen: the frown, and the grin it shows once the face is set.
  Ref<Object> SadFace;
  Ref<Object> GladFace;
  Ref<Object> ScreenAnimator;
  Ref<Object> audioManager;
  Ref<Object> BG7SleepCanvas;

  // Read by the hint table.
  bool TruckInsideOpen = false;
  bool FaceTapProcess = false;

 private:
  bool isreset_ = false;
  bool NotReset_ = false;
  bool screenanim_ = false;
  // The bench's animated object: the nine parts on their outlines and the jammer they make.
  Id bench_;

  void Declare() override {
    bench_ = NeedStep("jammer_built");
    DeclareTunnel();
    DeclareSaying();
    DeclareWorkshop();
    DeclareCanteen();
    DeclareTheGate();
    DeclareBeyond();
    DeclareTasks();
  }

  void DeclareTunnel() {
    Step({"StartCutsceneEnded", "StartCutsceneHasEnded"}, Live(Later(0.4f, {ShowTask(), Run("StartingTextCall")})),
         Replay(If(!Flag("DialogueID0"), Later(0.4f, Run("StartingTextCall")))));
    Handler("StartingTextCall", SayOnce("start"));
    // The scene records the flag as the car's locks snap shut.
    SceneStep({"BG1_CarLockAnim", "BG1CarLockAnim"}, Live{CloseAllZoomShots(), Remark("Tolv_L976_car")}, Replay());
    SceneFlag("BG6ImageFindSolvingSidePanel", Call("cameras.ShowSolvingSideHint"));
    SceneFlag("BG3OrderClickSideClueViewed", Call("door_order.ShowSolvingSideHint"));
  }

  void DeclareSaying() {
    // What Juno says as a step is done.
    Handler("PadlockCut", Remark("Tolv_L976_padlock_cut"));
    // Wedged, the gate can no longer drop: its count stops, and the room is not started over.
    Handler("GateWedged", {Call("countdown:Countdown.ProcessCompleted"), Remark("Tolv_L976_gate_wedged")});
    Handler("JammerOnScanner", Remark("Tolv_L976_jammer_on_scanner"));
    Handler("DiskCopying", Remark("Tolv_L976_copying"));
    Handler("LockerOpened", Remark("Tolv_L976_locker_opened"));
    Handler("WorkLockerOpened", Remark("Tolv_L976_work_locker_opened"));
    Handler("GateRising", Remark("Tolv_L976_gate_rising"));
    // The lever is pulled by a tap on its handle: said as the handle goes on.
    Handler("HandleFitted", Remark("Tolv_L976_handle_fitted"));
    Handler("HatchFree", Remark("Tolv_L976_hatch_free"));
    Handler("ScreenBlinded", Remark("Tolv_L976_screen_blinded"));
  }

  void DeclareWorkshop() {
    const Effect afterPaper = Show(AfterPaperViewed);
    Step({"BG3_PaperOnView", "BG3PaperClueObjViewed"}, Live{afterPaper}, Replay(afterPaper));
    Handler("BG3_PaperOffView", {});
    Handler("Text_BluePrintSee", SayOnce("blueprint"));
    SceneStep({"BG3_SecretDoorSolvingCompleted", "BG3SecretDoorSolvingCompleted"},
              Live{Complete("door_order"), CloseZoomShot(), Play("bookcase_open"), Remark("Tolv_L976_bookcase_rolls"),
                   Later(1.5f, DrawEye("aerial"))},
              Replay{Complete("door_order"), ArmUnlessDone("bookcase_open")});
    Step({"BG3_PropsDragUnFllow", "BG3UnfollowOrderEnabled"}, Live(FollowOrder(false)),
         Replay(If(!Flag("BG3AllPropsDragedEnabled"), FollowOrder(false))));
    Handler("BG3_AllPropsDraged", Later(0.4f, Run("propsDealyDragCheck")));
    // Every part on its outline; and all but the ninth, the coil from Rusk's cab.
    Condition allButTheCoil = Otherwise();
    for (const char* part : {"part1", "part2", "part3", "part4", "part5", "part6", "part7", "part8"}) {
      allButTheCoil = allButTheCoil && StepDone(part);
    }
    const Condition allParts = allButTheCoil && StepDone("part9");
    // The button stays only until the jammer is built.
    const Effect assembly = {If(!StepDone("jammer_built"), Show(AssambleFirstBut)), FollowOrder(true)};
    Handler("propsDealyDragCheck",
            If(allParts && !Flag("BG3AllPropsDragedEnabled"),
               {Record("BG3AllPropsDragedEnabled"), Remark("Tolv_L976_AlphaText_16"), assembly,
                Run("Text_JammerAllpartsShowAfter")},
               If(allButTheCoil && !StepDone("part9") && !Done("coil"), Remark("Tolv_L976_coil_where"))));
    Handler("TruckSeen", If(!Done("coil"), Remark("Tolv_L976_truck_cab")));
    Handler("BenchSeen", OpenZoomShot("bench_view"));
    SceneFlag("BG3AllPropsDragedEnabled", assembly);
    ReplayIf(!Flag("BG3AllPropsDragedEnabled"), Run("propsDealyDragCheck"));
    Handler("Text_JammerAllpartsShowAfter", SayOnce("parts"));
    Step({"BG3_EnableJammer", "BG3JammerEnabled"}, Live(Arm("jammer_built")), Replay(ArmUnlessDone("jammer_built")));
  }

  void DeclareCanteen() {
    Handler("BG4_FaceOpen", Set(FaceTapProcess));
    Handler("BG4_FaseClsoe", Set(FaceTapProcess, false));
    SceneStep({"BG4_FaseSolvingCompleted", "BG4FaseSolvingCompleted"},
              // The grin shows at once, as the face was set; Sammy's waking follows.
              Live{Set(FaceTapProcess, false), Complete("faces"), SetNext("faces", "sammy_awake"), CloseZoomShot(),
                   Hide(SadFace), Show(GladFace), Play("sammy_awake")},
              Replay{Set(FaceTapProcess, false), Complete("faces"), ArmUnlessDone("sammy_awake")});
    SceneStep({"BG4_BGDrawOpen", "BG4BGdrawOpenAnim"},
              Live{Complete("drawer_worked"), CloseZoomShot(), Play("drawer_open"), Remark("Tolv_L976_drawer_slip")},
              Replay{Complete("drawer_worked"), If(!StepDone("drawer_open"), Play("drawer_open"))});
    Step({"BG4_FoodSelectCompleted", "BG4FoodSelectCompleted"},
         Live{Complete("served"), CloseZoomShot(), Play("pantry_open"), Remark("Tolv_L976_pie_served")},
         Replay{ArmUnlessDone("pantry_open"), Complete("served")});
    // The second group found counts as the search done, even if the level was left before it said so.
    Names secondGroup;
    for (int find = kGroup + 1; find <= kFinds; ++find) secondGroup.push_back(fmt::format("HiddenObj{}", find));
    Records(secondGroup);
    // The haul's panel has shown all six, so they go straight into the bar.
    const Effect parts = {Complete("pantry_search"),
                          If(!Collected("circuit"), Give("circuit")),
                          If(!Collected("chip"), Give("chip")),
                          If(!Collected("spring"), Give("spring")),
                          If(!Collected("screws"), Give("screws")),
                          If(!Collected("fuse"), Give("fuse")),
                          If(!Collected("plug"), Give("plug"))};
    Step({"BG4_HiddenGameCompleted", "BG4HiddenGameCompleted"}, parts);
    ReplayIf(Flags(secondGroup) && !Flag("BG4HiddenGameCompleted"),
             {Record("BG4HiddenGameCompleted"), parts, Call("pantry_search:HiddenGameManager.Complete")});
    // A search skipped or won and left before its haul was collected still hands over the parts.
    Records({kSearchWon});
    ReplayIf(Flag(kSearchWon) && !Flag("BG4HiddenGameCompleted"), {Record("BG4HiddenGameCompleted"), parts});
    const Effect tablet = If(!Collected("tablet"), GiveWithFrame("tablet"));
    Step({"BG4_TabAgainCollectAfterJammerFix", "BG4TabAgainCollectAfterJammerFix"},
         Live{tablet, Remark("Tolv_L976_tablet_freed")}, Replay(tablet));
    Handler("Text_SammySeen", If(!StepDone("sammy_awake"), Remark("Tolv_L976_see_sammy")));
    Handler("DrawerSeen", If(!StepDone("drawer_open"), Remark("Tolv_L976_see_counter")));
    Handler("Text_DollSee", SayOnce("doll"));
    Handler("Text_FoodSelectQuestion", If(StepDone("sammy_awake"), SayOnce("food")));
    Handler("Text_SammyarText", SayOnce("sammy"));
  }

  void DeclareTheGate() {
    Step({"BG1_JammerAgainAfterScaned", "BG1JammerAgainAfterScaned"},
         Live{If(!Collected("tuned_jammer"), GiveWithFrame("tuned_jammer")), Remark("Tolv_L976_jammer_tuned")},
         Replay(If(!Collected("tuned_jammer"), GiveWithFrame("tuned_jammer"))));
    SceneFlag("BG1JammerScanBegin", If(!StepDone("scanned"), Play("scanned")));
    Handler("BG1_CharacterGoAnimTunel",
            If(!Is(isreset_), {Set(NotReset_), CloseAllZoomShots(), Later(0.5f, If(!Is(isreset_), Play("walked")))}));
    SceneFlag("BG1CharGoTunelAnim", Set(NotReset_));
    // Left between the tap on the lit way and the walk itself.
    ReplayIf(StepDone("walk") && !StepDone("walked"), {Set(NotReset_), Arm("walked")});

    const RoomReset gate = {.zoomShots = {"lever_view", "rescue_view", "mouth_view"},
                            .steps = {"pulled", "rescue_box.door", "lit", "walked", "wedged", "walk"},
                            .items = {{"torch"}, {"wedge"}},
                            .flags = {"BG1CharGoTunelAnim", "BG1ResetProcessEnd"},
                            .hints = Ids{"lever_view", "pulled", "rescue_view", "rescue_box.door", "wedge", "torch",
                                         "mouth_view", "wedged"},
                            .progress = kStepsBeforeTheGate};
    const Effect reload = Verb([this] { Hub().mainContainerLevelManager->ReloadCurrentLevel(); });
    Handler("resetBG1",
            If(!Is(NotReset_), {Record("BG1ResetProcessCalled"), Set(isreset_), ResetRoom(gate, /*reload=*/false),
                                Show(BG1FadeAnim), Verb([this] { Hub().SetFullScreenCanvasState(true); }),
                                Later(kResetSeconds, {Hide(BG1FadeAnim), Show(BG1ResetPropsOn), ResetRoom(gate, false),
                                                      Record("BG1ResetProcessEnd"), reload})}));
    // Left while the gate was dropping: it drops again.
    ReplayIf(Flag("BG1ResetProcessCalled") && !Flag("BG1ResetProcessEnd") && !Is(NotReset_), Run("resetBG1"));
    // The gate is up for as long as the count runs, counted afresh each time the level opens, until it is wedged.
    Whenever(StepDone("pulled") && !StepDone("wedged") && !StepDone("walked"),
             Call("countdown:Countdown.StartCountdown"));
    SceneFlag("BG1ResetProcessEnd", Show(BG1ResetPropsOn));
    Step({"BG1_TunelSceneOn", "BG1TunelCusceneEnabled"}, Live(PlayCutScene("cutscenes.tunnel_walk")),
         Replay(If(!Flag("BG1TunelCusceneEnd"), PlayCutScene("cutscenes.tunnel_walk"))));
    Step({"BG1_TunelSceneEnd", "BG1TunelCusceneEnd"}, Live(GoToRoom("security")), Replay());
    // The console keeps the gate lever's handle in its drawer, which the tablet opens.
    const Effect handle = If(!Collected("lever_handle"), {TakeAway("tablet"), GiveWithFrame("lever_handle")});
    Step({"BG1_AfterTimeSetInnerRemove", "BG1AfterTimeSettoStart"}, Live{handle, Remark("Tolv_L976_time_set_handle")},
         Replay(handle));
    Handler("Text_NoTunelCroundSee", If(!Flag("BG3JammerEnabled"), SayOnce("no_tunnel")));
  }

  void DeclareBeyond() {
    SceneStep({"BG5_ScuritySleepAnim", "BG5SecuritySleepAnim"},
              Live{Hide(audioManager), CloseAllZoomShots(), GoToRoom("security"), Later(1, Play("asleep"))},
              Replay(If(!StepDone("asleep"), {Hide(audioManager), Play("asleep")})));
    // The guard and his card are seen falling first; the line, short, comes after.
    Handler("BG5_SecuritySleepedAfter", {Show(audioManager), Later(1.2f, Remark("Tolv_L976_guard_dropped"))});
    Step({"BG5_BG5toBG6TunelOn", "BG5toBG6TunelOn"}, Live(PlayCutScene("cutscenes.crawlway")),
         Replay(If(!Flag("BG5toBG6TunelEnd"), PlayCutScene("cutscenes.crawlway"))));
    Step({"BG5_BG5toBG6TunelEnd", "BG5toBG6TunelEnd"}, Live(GoToRoom("gas_works")), Replay());
    SceneStep({"BG6_CarFindSolvingCompleted", "BG6CarFindSolvingCompleted"},
              Live{Complete("cameras"), CloseZoomShot(), Play("rusk_seen")},
              Replay{Complete("cameras"), ArmUnlessDone("rusk_seen")});
    Handler("Text_ScreenCarSeeafter", SayOnce("screen"));
    // The set board's switches stand flipped, their lamps lit, on the panel in the room.
    const Effect panelLit = {Show("gas_board.lamp1"), Show("gas_board.lamp2"), Show("gas_board.lamp3"),
                             Show("gas_board.lamp4"), Show("gas_board.lamp5")};
    const Effect panelSet = {Trigger("gas_board", "flip_1"), Trigger("gas_board", "flip_2"),
                             Trigger("gas_board", "flip_3"), Trigger("gas_board", "flip_4"),
                             Trigger("gas_board", "flip_5"), panelLit};
    SceneStep({"BG6_PuzzleCompleted", "BG6PuzzleCompleted"},
              // Juno says what the set panel did, and goes to the gas main herself.
              Live{Complete("block_board"), panelSet, Arm("main_open"), Remark("Tolv_L976_board_set")},
              Replay{Complete("block_board"), panelLit, ArmUnlessDone("main_open")});
    Handler("Text_WalveSee", SayOnce("valves"));
    // Both of the main's controls, in either order, send the gas on.
    Handler("BG6_ValveTurned", Later(0.3f, Run("BG6_GasCheck")));
    Handler("BG6_CrankFitted", {Remark("Tolv_L976_crank_fitted"), Run("BG6_ValveTurned")});
    Handler("BG6_GasCheck", If(Done({"wheel_on", "needle_set"}), {Complete("main_view"), Run("BG6_SleepingGasOn")}));
    Handler("BG6_SleepingGasOn", {CloseAllZoomShots(), Remark("Tolv_L976_gas_turned"),
                                  Later(0.5f, If(!StepDone("gas_sent"), Play("gas_sent")))});
    SceneFlag("BG6SleepingGasLeak", ArmUnlessDone("gas_sent"));
    ReplayIf(Done({"wheel_on", "needle_set"}) && !Flag("BG6SleepingGasLeak"),
             {Complete("main_view"), ArmUnlessDone("gas_sent")});
    Handler("BG6_BGDoorOpen", {CloseAllZoomShots(), Remark("Tolv_L976_door_opening"),
                               Later(0.5f, If(!StepDone("door_open"), Play("door_open")))});
    SceneFlag("BG6BGDoorOpen", ArmUnlessDone("door_open"));
    ReplayIf(StepDone("door_called") && !StepDone("door_open"), Arm("door_open"));
    const Effect sleep = {Show(BG7SleepCanvas), Later(1, {Play("rusk_down"), Later(1.5f, Hide(BG7SleepCanvas))})};
    Handler("BG7_EmpSleepAnimation", {CloseAllZoomShots(), sleep});
    SceneFlag("BG7EmpSleepAnim", If(!StepDone("rusk_down"), sleep));
    Handler("BG7_CopyHardDiskCollect",
            {If(!Collected("disk_copy"), Give("disk_copy")), Remark("Tolv_L976_disk_copied")});
    SceneFlag("BG7HardDiskCopyCollected", If(!Collected("disk_copy"), Give("disk_copy")));
    Handler("BG7_ScreenClick",
            If(!Is(screenanim_), {Set(screenanim_), Trigger(ScreenAnimator, "0"), Later(1, Set(screenanim_, false))}));
  }

  void DeclareTasks() {
    // The hidden-object game replays its own finds; the rows here only keep its flags known.
    Names firstGroup;
    for (int find = 1; find <= kGroup; ++find) firstGroup.push_back(fmt::format("HiddenObj{}", find));
    Records(firstGroup);
    Step({"Task1Completed", "FirstTaskCompleted"}, CompleteTask("task_jammer", "task_gate"));
    Step({"Task2Completed", "SecondTaskCompleted"}, CompleteTask("task_gate", "task_clear"));
    Step({"Task3Completed", "ThirdTaskCompleted"},
         Live{CompleteTask("task_clear", kNoTask), Later(1, Run("EndingCutsceneStart"))},
         Replay{CompleteTask("task_clear", kNoTask), Run("EndingCutsceneStart")});
    Handler("EndingCutsceneStart", PlayCutScene("cutscenes.ending"));
  }

  Effect FollowOrder(bool follow) {
    return Verb([this, follow] { Hub().animationManager->SetFollowOrder(bench_, follow); });
  }
};

// The hint button waits for what the player can use: the truck and its tablet before the gate, the canteen's robot,
// drawer, menu and pantry before the bench's last parts, and the face close-up before its faces.
class HintManager_976 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(levelManager);
  }

  Ref<LevelManager_976> levelManager;

 private:
  Condition TruckOpen() {
    return [this] { return levelManager->TruckInsideOpen; };
  }
  Condition FaceOpen() {
    return [this] { return levelManager->FaceTapProcess; };
  }
  // The battery still in the tunnel's toolbox, with the jammer yet to be built.
  Condition BatteryLeft() { return !Collected("battery") && Pending("jammer_built"); }

  void Declare() override {
    const Ids rooms = {"tunnel", "lay_by", "workshop", "canteen", "security", "gas_works", "control"};
    InAnyRoom({{Done("tuned") && Pending("console_view"), Point("console_view")},
               {Done("bolt_cutters") && Pending("cut"), Point("cut")}});
    InRoom(rooms, "lay_by",
           {{Pending("jammer_built"), Point("lay_by")},
            {Pending("tablet_freed"), Point("tablet_freed")},
            {Pending("scanned"), Point("scanned")},
            {Pending("tuned"), Point("tuned")},
            {Pending("time_set"), Point("console_view")},
            {Pending("pulled"), Point("lever_view")},
            {Pending("wedge"), Point("rescue_view")},
            {Pending("torch"), Point("torch")},
            {Pending("wedged"), Point("mouth_view")}});
    InRoom(rooms, "truck.door",
           {{Done("jammer_built") && Pending("tablet_freed"), Point("tablet_freed")},
            {TruckOpen(), Point("coil")},
            {Otherwise(), Point("truck.door")}});
    InRoom(rooms, "bench_view",
           {{Pending("blueprint_view"), Point("bench_view")},
            {Pending("bookcase_open"), Point("bookcase_view")},
            {Pending("aerial"), Point("aerial")},
            {BatteryLeft(), Point("toolbox_view")},
            {Done({"sammy_awake", "menu_view", "pantry_search"}), Base()},
            {Otherwise(), Point("canteen")}});
    InRoom(rooms, "robot_view", {{Done("blueprint_view"), Base()}, {Otherwise(), Point("canteen_to_workshop")}});

    const Rules partsInBar = {
        {InBar("aerial") && Pending("part1"), Point("part1")},  {InBar("plug") && Pending("part2"), Point("part2")},
        {InBar("chip") && Pending("part3"), Point("part3")},    {InBar("battery") && Pending("part4"), Point("part4")},
        {InBar("circuit") && Pending("part5"), Point("part5")}, {InBar("spring") && Pending("part6"), Point("part6")},
        {InBar("screws") && Pending("part7"), Point("part7")},  {InBar("fuse") && Pending("part8"), Point("part8")},
        {InBar("coil") && Pending("part9"), Point("part9")}};
    const Rules elsewhere = {{Pending("bookcase_open"), Redirect("bookcase_view")},
                             {Pending("aerial"), Redirect("aerial")},
                             {Pending("sammy_awake"), Redirect("robot_view")},
                             {Pending("drawer_worked"), Redirect("drawer_view")},
                             {Pending("menu_view"), Redirect("fridge_view")},
                             {Pending("pantry_search"), Redirect("hatch_view")},
                             {BatteryLeft(), Redirect("toolbox_view")}};
    InZoomShot("bench_view", {{Pending("blueprint_view"), Point("blueprint_view")},
                              Chain(partsInBar),
                              Chain(elsewhere),
                              {Otherwise(), Base()}});
    InZoomShot("robot_view", {{(FaceOpen() || Done("faces")) && Pending("faces"), Point("faces")},
                              {(FaceOpen() || Done("faces")) && Pending("sammy_awake"), Point("sammy_awake")},
                              {FaceOpen() || Done("faces"), Base()},
                              {Otherwise(), Point("face_view")}});

    OnShowSolving("door_order", {Call("door_order.ShowSolvingPaidHint"), Record("BG3OrderClickSideClueViewed")});
    OnShowSolving("faces", Call("faces.ShowSolvingPaidHint"));
    OnShowSolving("cameras", {Call("cameras.ShowSolvingPaidHint"), Record("BG6ImageFindSolvingSidePanel")});

    AfterUsing(Ids{"blueprint_view", "part1", "part2", "part3", "part4", "part5", "part6", "part7", "part8", "part9"},
               Select("bench_view"));
    AfterUsing("door_order", {Select("bookcase_view"), SetNext("bookcase_view", "bookcase_open")});
    AfterUsing("served", {Select("hatch_view"), SetNext("hatch_view", "pantry_search")});
    AfterUsing("cameras", {Select("monitor_view"), SetNext("monitor_view", "rusk_seen")});
    AfterUsing({"wheel_on", "needle_set"},
               {Select("main_view"), If(Done({"wheel_on", "needle_set"}), Close("main_view"))});
  }
};

TOLV_COMPONENT(LevelManager_976);
TOLV_COMPONENT(HintManager_976);

}  // namespace
}  // namespace tolv::levels
