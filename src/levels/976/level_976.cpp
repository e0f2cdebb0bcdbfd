#include <fmt/core.h>

#include "level/core/base_level_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/interaction/steps/animation_manager.h"
#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Effect;
using level::Range;
using level::Rules;

constexpr int kAssembly = 7;
constexpr int kFirstPart = 5;
constexpr int kLastPart = 13;
constexpr int kJammerStep = 22;
constexpr int kTablet = 13;
constexpr int kBattery = 5;
constexpr int kTunedJammer = 14;
constexpr int kLeverHandle = 17;
constexpr int kDiskCopy = 24;
constexpr int kGasMainZoomShot = 19;
constexpr int kPartsSeen = 5;
constexpr int kNoTask = -1;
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
    TOLV_FIELDS(BG1FadeAnim, BG1ResetPropsOn, PaperProp, AfterPaperViewed, AssambleFirstBut, ScreenAnimator,
                audioManager, BG7SleepCanvas);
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

  void Declare() override {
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
    Handler("StartingTextCall", SayOnce(0));
    // The scene records the flag as the car's locks snap shut.
    SceneStep({"BG1_CarLockAnim", "BG1CarLockAnim"}, Live{CloseAllZoomShots(), Remark("Tolv_L976_car")}, Replay());
    SceneFlag("BG6ImageFindSolvingSidePanel", Call("cameras.ShowSolvingSideHint"));
    SceneFlag("BG3OrderClickSideClueViewed", Call("door_order.ShowSolvingSideHint"));
  }

  void DeclareSaying() {
    // What Juno says as a step is done.
    Handler("PadlockCut", Remark("Tolv_L976_padlock_cut"));
    Handler("JammerOnScanner", Remark("Tolv_L976_jammer_on_scanner"));
    Handler("DiskCopying", Remark("Tolv_L976_copying"));
    Handler("LockerOpened", Remark("Tolv_L976_locker_opened"));
    Handler("WorkLockerOpened", Remark("Tolv_L976_work_locker_opened"));
  }

  void DeclareWorkshop() {
    const Effect afterPaper = Show(AfterPaperViewed);
    Step({"BG3_PaperOnView", "BG3PaperClueObjViewed"}, Live{afterPaper}, Replay(afterPaper));
    Handler("BG3_PaperOffView", {});
    Handler("Text_BluePrintSee", SayOnce(1));
    SceneStep({"BG3_SecretDoorSolvingCompleted", "BG3SecretDoorSolvingCompleted"},
              Live{Complete(56), CloseZoomShot(), Play(6, 0)}, Replay{Complete(56), ArmUnlessDone(6, 0)});
    Step({"BG3_PropsDragUnFllow", "BG3UnfollowOrderEnabled"}, Live(FollowOrder(false)),
         Replay(If(!Flag("BG3AllPropsDragedEnabled"), FollowOrder(false))));
    Handler("BG3_AllPropsDraged", Later(0.4f, Run("propsDealyDragCheck")));
    // Every part on its outline.
    Condition allParts = Otherwise();
    for (int step = kFirstPart; step <= kLastPart; ++step) allParts = allParts && StepDone(kAssembly, step);
    const Effect assembly = {Show(AssambleFirstBut), FollowOrder(true)};
    Handler("propsDealyDragCheck", If(allParts && !Flag("BG3AllPropsDragedEnabled"),
                                      {Record("BG3AllPropsDragedEnabled"), Remark("Tolv_L976_AlphaText_16"), assembly,
                                       Run("Text_JammerAllpartsShowAfter")}));
    SceneFlag("BG3AllPropsDragedEnabled", assembly);
    ReplayIf(!Flag("BG3AllPropsDragedEnabled"), Run("propsDealyDragCheck"));
    Handler("Text_JammerAllpartsShowAfter", SayOnce(kPartsSeen));
    Step({"BG3_EnableJammer", "BG3JammerEnabled"}, Live(Arm(kAssembly, kJammerStep)),
         Replay(ArmUnlessDone(kAssembly, kJammerStep)));
  }

  void DeclareCanteen() {
    Handler("BG4_FaceOpen", Set(FaceTapProcess));
    Handler("BG4_FaseClsoe", Set(FaceTapProcess, false));
    SceneStep({"BG4_FaseSolvingCompleted", "BG4FaseSolvingCompleted"},
              Live{Set(FaceTapProcess, false), Complete(63), SetNext(63, 64), CloseZoomShot(), Play(8, 0)},
              Replay{Set(FaceTapProcess, false), Complete(63), ArmUnlessDone(8, 0)});
    SceneStep({"BG4_BGDrawOpen", "BG4BGdrawOpenAnim"}, Live{Complete(66), CloseZoomShot(), Play(9, 0)},
              Replay{Complete(66), If(!StepDone(9, 0), Play(9, 0))});
    Step({"BG4_FoodSelectCompleted", "BG4FoodSelectCompleted"},
         Live{Complete(71), CloseZoomShot(), Play(10, 0), Remark("Tolv_L976_pie_served")},
         Replay{ArmUnlessDone(10, 0), Complete(71)});
    // The second group found counts as the search done, even if the level was left before it said so.
    level::Names secondGroup;
    for (int find = kGroup + 1; find <= kFinds; ++find) secondGroup.push_back(fmt::format("HiddenObj{}", find));
    Records(secondGroup);
    // The haul's panel has shown all six, so they go straight into the bar.
    const Effect parts = {Complete(72),
                          If(!Collected(7), Give(7)),
                          If(!Collected(8), Give(8)),
                          If(!Collected(9), Give(9)),
                          If(!Collected(10), Give(10)),
                          If(!Collected(11), Give(11)),
                          If(!Collected(12), Give(12))};
    Step({"BG4_HiddenGameCompleted", "BG4HiddenGameCompleted"}, parts);
    ReplayIf(Flags(secondGroup) && !Flag("BG4HiddenGameCompleted"),
             {Record("BG4HiddenGameCompleted"), parts, Call("pantry_search:HiddenGameManager.Complete")});
    // A search skipped or won and left before its haul was collected still hands over the parts.
    Records({kSearchWon});
    ReplayIf(Flag(kSearchWon) && !Flag("BG4HiddenGameCompleted"), {Record("BG4HiddenGameCompleted"), parts});
    Step({"BG4_TabAgainCollectAfterJammerFix", "BG4TabAgainCollectAfterJammerFix"},
         If(!Collected(kTablet), GiveWithFrame(kTablet)));
    Handler("Text_DollSee", SayOnce(3));
    Handler("Text_FoodSelectQuestion", If(StepDone(8, 0), SayOnce(6)));
    Handler("Text_SammyarText", SayOnce(7));
  }

  void DeclareTheGate() {
    Step({"BG1_JammerAgainAfterScaned", "BG1JammerAgainAfterScaned"},
         Live{If(!Collected(kTunedJammer), GiveWithFrame(kTunedJammer)), Remark("Tolv_L976_jammer_tuned")},
         Replay(If(!Collected(kTunedJammer), GiveWithFrame(kTunedJammer))));
    SceneFlag("BG1JammerScanBegin", If(!StepDone(12, 2), Play(12, 2)));
    Handler("BG1_CharacterGoAnimTunel",
            If(!Is(isreset_), {Set(NotReset_), CloseAllZoomShots(), Later(0.5f, If(!Is(isreset_), Play(15, 1)))}));
    SceneFlag("BG1CharGoTunelAnim", Set(NotReset_));
    // Left between the tap on the lit way and the walk itself.
    ReplayIf(StepDone(16, 1) && !StepDone(15, 1), {Set(NotReset_), Arm(15, 1)});

    const level::RoomReset gate = {.zoomShots = {13, 14, 15},
                                   .steps = {{14, {0, 1}}, {15, {0, 1}}, {16, {0, 1}}},
                                   .items = {{15}, {16}},
                                   .flags = {"BG1CharGoTunelAnim", "BG1ResetProcessEnd"},
                                   .hints = Range(10, 17),
                                   .progress = kStepsBeforeTheGate};
    const Effect reload = Verb([this] { Hub().mainContainerLevelManager->ReloadCurrentLevel(); });
    Handler("resetBG1",
            If(!Is(NotReset_), {Record("BG1ResetProcessCalled"), Set(isreset_), ResetRoom(gate, /*reload=*/false),
                                Show(BG1FadeAnim), Verb([this] { Hub().SetFullScreenCanvasState(true); }),
                                Later(kResetSeconds, {Hide(BG1FadeAnim), Show(BG1ResetPropsOn), ResetRoom(gate, false),
                                                      Record("BG1ResetProcessEnd"), reload})}));
    // Left while the gate was dropping: it drops again.
    ReplayIf(Flag("BG1ResetProcessCalled") && !Flag("BG1ResetProcessEnd") && !Is(NotReset_), Run("resetBG1"));
    // The gate is up for as long as the count runs, counted afresh each time the level opens.
    Whenever(StepDone(14, 0) && !StepDone(15, 1), Call("countdown:Countdown.StartCountdown"));
    SceneFlag("BG1ResetProcessEnd", Show(BG1ResetPropsOn));
    Step({"BG1_TunelSceneOn", "BG1TunelCusceneEnabled"}, Live(PlayCutScene("cutscenes.tunnel_walk")),
         Replay(If(!Flag("BG1TunelCusceneEnd"), PlayCutScene("cutscenes.tunnel_walk"))));
    Step({"BG1_TunelSceneEnd", "BG1TunelCusceneEnd"}, Live(GoToRoom(4)), Replay());
    Step({"BG1_AfterTimeSetInnerRemove", "BG1AfterTimeSettoStart"},
         If(!Collected(kLeverHandle), {TakeAway(kTablet), GiveWithFrame(kLeverHandle)}));
    Handler("Text_NoTunelCroundSee", If(!Flag("BG3JammerEnabled"), SayOnce(10)));
  }

  void DeclareBeyond() {
    SceneStep({"BG5_ScuritySleepAnim", "BG5SecuritySleepAnim"},
              Live{Hide(audioManager), CloseAllZoomShots(), GoToRoom(4), Later(1, Play(18, 0))},
              Replay(If(!StepDone(18, 0), {Hide(audioManager), Play(18, 0)})));
    Handler("BG5_SecuritySleepedAfter", Show(audioManager));
    Step({"BG5_BG5toBG6TunelOn", "BG5toBG6TunelOn"}, Live(PlayCutScene("cutscenes.crawlway")),
         Replay(If(!Flag("BG5toBG6TunelEnd"), PlayCutScene("cutscenes.crawlway"))));
    Step({"BG5_BG5toBG6TunelEnd", "BG5toBG6TunelEnd"}, Live(GoToRoom(5)), Replay());
    SceneStep({"BG6_CarFindSolvingCompleted", "BG6CarFindSolvingCompleted"},
              Live{Complete(81), CloseZoomShot(), Play(21, 0)}, Replay{Complete(81), ArmUnlessDone(21, 0)});
    Handler("Text_ScreenCarSeeafter", SayOnce(4));
    SceneStep({"BG6_PuzzleCompleted", "BG6PuzzleCompleted"},
              Live{Complete(85), Arm(23, 0), OpenZoomShot(kGasMainZoomShot)},
              Replay{Complete(85), ArmUnlessDone(23, 0)});
    Handler("Text_WalveSee", SayOnce(2));
    // Both of the main's controls, in either order, send the gas on.
    Handler("BG6_ValveTurned", Later(0.3f, Run("BG6_GasCheck")));
    Handler("BG6_GasCheck", If(Done({86, 87}), {Complete(84), Run("BG6_SleepingGasOn")}));
    Handler("BG6_SleepingGasOn",
            {CloseAllZoomShots(), Remark("Tolv_L976_gas_turned"), Later(0.5f, If(!StepDone(22, 1), Play(22, 1)))});
    SceneFlag("BG6SleepingGasLeak", ArmUnlessDone(22, 1));
    ReplayIf(Done({86, 87}) && !Flag("BG6SleepingGasLeak"), {Complete(84), ArmUnlessDone(22, 1)});
    Handler("BG6_BGDoorOpen", {CloseAllZoomShots(), Later(0.5f, If(!StepDone(27, 0), Play(27, 0)))});
    SceneFlag("BG6BGDoorOpen", ArmUnlessDone(27, 0));
    ReplayIf(StepDone(26, 0) && !StepDone(27, 0), Arm(27, 0));
    const Effect sleep = {Show(BG7SleepCanvas), Later(1, {Play(28, 0), Later(1.5f, Hide(BG7SleepCanvas))})};
    Handler("BG7_EmpSleepAnimation", {CloseAllZoomShots(), sleep});
    SceneFlag("BG7EmpSleepAnim", If(!StepDone(28, 0), sleep));
    Handler("BG7_CopyHardDiskCollect", {If(!Collected(kDiskCopy), Give(kDiskCopy)), Remark("Tolv_L976_disk_copied")});
    SceneFlag("BG7HardDiskCopyCollected", If(!Collected(kDiskCopy), Give(kDiskCopy)));
    Handler("BG7_ScreenClick",
            If(!Is(screenanim_), {Set(screenanim_), Trigger(ScreenAnimator, "0"), Later(1, Set(screenanim_, false))}));
  }

  void DeclareTasks() {
    // The hidden-object game replays its own finds; the rows here only keep its flags known.
    level::Names firstGroup;
    for (int find = 1; find <= kGroup; ++find) firstGroup.push_back(fmt::format("HiddenObj{}", find));
    Records(firstGroup);
    Step({"Task1Completed", "FirstTaskCompleted"}, CompleteTask(0, 1));
    Step({"Task2Completed", "SecondTaskCompleted"}, CompleteTask(1, 2));
    Step({"Task3Completed", "ThirdTaskCompleted"}, Live{CompleteTask(2, kNoTask), Later(1, Run("EndingCutsceneStart"))},
         Replay{CompleteTask(2, kNoTask), Run("EndingCutsceneStart")});
    Handler("EndingCutsceneStart", PlayCutScene("cutscenes.ending"));
  }

  Effect FollowOrder(bool follow) {
    return Verb([this, follow] { Hub().animationManager->SetFollowOrder(kAssembly, follow); });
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
  Condition BatteryLeft() { return !Collected(kBattery) && Pending(53); }

  void Declare() override {
    const level::Ids rooms = {0, 1, 2, 3, 4, 5, 6};
    InAnyRoom({{Done(5) && Pending(6), Point(6)}, {Done(26) && Pending(27), Point(27)}});
    InRoom(rooms, 3,
           {{Pending(53), Point(3)},
            {Pending(4), Point(4)},
            {Pending(5), Point(5)},
            {Pending(9), Point(6)},
            {Pending(11), Point(10)},
            {Pending(14), Point(12)},
            {Pending(15), Point(15)},
            {Pending(17), Point(16)}});
    InRoom(rooms, 18, {{Done(53), Point(21)}, {TruckOpen(), Point(19)}, {Otherwise(), Point(18)}});
    InRoom(rooms, 31,
           {{Pending(35), Point(31)},
            {Pending(57), Point(54)},
            {Pending(58), Point(58)},
            {BatteryLeft(), Point(1)},
            {Done({64, 68, 72}), Base()},
            {Otherwise(), Point(60)}});
    InRoom(rooms, 61, {{Done(35), Base()}, {Otherwise(), Point(73)}});

    const Rules partsInBar = {{InBar(6) && Pending(36), Point(36)},  {InBar(12) && Pending(37), Point(37)},
                              {InBar(8) && Pending(38), Point(38)},  {InBar(5) && Pending(39), Point(39)},
                              {InBar(7) && Pending(40), Point(40)},  {InBar(9) && Pending(41), Point(41)},
                              {InBar(10) && Pending(42), Point(42)}, {InBar(11) && Pending(43), Point(43)},
                              {InBar(2) && Pending(44), Point(44)}};
    const Rules elsewhere = {{Pending(57), Redirect(54)}, {Pending(58), Redirect(58)}, {Pending(64), Redirect(61)},
                             {Pending(66), Redirect(65)}, {Pending(68), Redirect(67)}, {Pending(72), Redirect(69)},
                             {BatteryLeft(), Redirect(1)}};
    InZoomShot(31, {{Pending(35), Point(35)}, Chain(partsInBar), Chain(elsewhere), {Otherwise(), Base()}});
    InZoomShot(61, {{(FaceOpen() || Done(63)) && Pending(63), Point(63)},
                    {(FaceOpen() || Done(63)) && Pending(64), Point(64)},
                    {FaceOpen() || Done(63), Base()},
                    {Otherwise(), Point(62)}});

    OnShowSolving(0, {Call("door_order.ShowSolvingPaidHint"), Record("BG3OrderClickSideClueViewed")});
    OnShowSolving(1, Call("faces.ShowSolvingPaidHint"));
    OnShowSolving(3, {Call("cameras.ShowSolvingPaidHint"), Record("BG6ImageFindSolvingSidePanel")});

    AfterUsing(Range(35, 44), Select(31));
    AfterUsing(56, {Select(54), SetNext(54, 57)});
    AfterUsing(71, {Select(69), SetNext(69, 72)});
    AfterUsing(81, {Select(79), SetNext(79, 82)});
    AfterUsing({86, 87}, {Select(84), If(Done({86, 87}), Close(84))});
  }
};

TOLV_COMPONENT(LevelManager_976);
TOLV_COMPONENT(HintManager_976);

}  // namespace
}  // namespace tolv::levels
