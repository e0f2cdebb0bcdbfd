#include "level/core/base_level_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Effect;
using level::RoomReset;

constexpr int kRecorder = 1;
constexpr int kPowerKey = 5;
constexpr int kFlares = 17;
constexpr int kPatrolCard = 20;
constexpr int kRobotZoomShot = 17;
constexpr int kDepot = 1;
constexpr int kNoTask = -1;
constexpr int kRobotScanned = 5;
constexpr int kTankScanned = 6;
constexpr int kCardWritten = 7;
constexpr float kWrongRoomSeconds = 7;
constexpr float kFadeSeconds = 1;

// The Shortest Way: the freight hall's voice-locked teleport and its decoy exit, the depot's tablet, locker and
// shooting trainer, the charging bay's robot and its dial, the robot's patrol that tows the guard tank away, and the
// flare for the core island.
class LevelManager_979 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(BG2LockerSOlving, BG2GunSolving, BG1WrongRoomEnterCanvas, FolderNotViewPanel, FolderViwedPanel,
                isresetbg);
    TOLV_OPERATIONS(PlayDialogueinOrder);
  }

  void PlayDialogueinOrder(int id) { PlayDialogueInOrder(id); }

  Ref<Object> BG2LockerSOlving;
  Ref<Object> BG2GunSolving;
  Ref<Object> BG1WrongRoomEnterCanvas;
  Ref<Object> FolderNotViewPanel;
  Ref<Object> FolderViwedPanel;
  // A reset that the level was left in the middle of is taken up again when it opens.
  bool isresetbg = true;
  // Read and set by the hint table.
  bool itsonlyhintcontrolbool = false;

 private:
  Effect Block(bool blocked) {
    return Verb([this, blocked] { Hub().SetFullScreenCanvasState(blocked); });
  }
  Effect Reload() {
    return Verb([this] { Hub().mainContainerLevelManager->ReloadCurrentLevel(); });
  }

  void Declare() override {
    DeclareHall();
    DeclareDepot();
    DeclareBayAndYard();
  }

  void DeclareHall() {
    // The decoy exit folds the hall back to its start: all that was done in it is forgotten, and after seven seconds
    // the level is loaded again with the hall's hints, 0 to 14, open.
    const RoomReset hall = {.zoomShots = {0, 1, 2, 3, 4},
                            .steps = {{0, {0}}, {1, {0}}, {2, {0}}, {3, {0}}, {4, {0}}, {5, {0}}},
                            .items = {{0}, {kRecorder}},
                            .flags = {"BG1RecorderCollectAfterCopy", "BG1ResetProcessEnd"},
                            .hints = level::Range(0, 14),
                            .progress = 0};
    const Effect resetBG1 = {
        Set(isresetbg), ResetRoom(hall, /*reload=*/false), Block(true),
        // The reload takes effect at the end of the frame, so the flags that follow it are saved for the next.
        Later(kWrongRoomSeconds, {Hide(BG1WrongRoomEnterCanvas), Reload(), Set(isresetbg, false),
                                  Record("BG1ResetProcessEnd"), Forget("BG1WrongRoomEnterCall")})};

    OnceStep({"BG1_RecorderCollect", "BG1RecorderCollectAfterCopy"}, Live(GiveWithFrame(kRecorder)),
             Replay(If(!Collected(kRecorder), GiveWithFrame(kRecorder))));
    Step({"BG1_WrongRoomEnterCanvas", "BG1WrongRoomEnterCall"},
         Live{CloseAllZoomShots(), Show(BG1WrongRoomEnterCanvas), resetBG1}, Replay());
    ReplayIf(Flag("BG1WrongRoomEnterCall") && !Flag("BG1ResetProcessEnd") && Is(isresetbg),
             {Show(BG1WrongRoomEnterCanvas), resetBG1});
    Handler("BG1_WrongRoomEnterCompleted", Hide(BG1WrongRoomEnterCanvas));

    // Into the beam: a fade, the depot, and the video of the arrival.
    Step({"BG1_FadeAnimOn", "BG1FadeAnimStart"},
         Live{Block(true), Later(kFadeSeconds, Run("BG1_ChangeBg")), Later(2 * kFadeSeconds, Run("BG1_FadeAnimEnd"))},
         Replay());
    Handler("BG1_ChangeBg", GoToRoom(kDepot));
    Step({"BG1_FadeAnimEnd", "BG1FadeAnimEnd"}, {Block(false), Run("Task1Completed"), Run("MidVideoCutsceneCall")});
    ReplayIf(Flag("BG1FadeAnimStart") && !Flag("BG1FadeAnimEnd"), {GoToRoom(kDepot, false), Run("BG1_FadeAnimEnd")});
    Step({"Task1Completed", "FirstTaskCompleted"}, CompleteTask(0, 1));
  }

  void DeclareDepot() {
    Step({"BG2_GunSolvingCompleted", "BG2GunSolvingCompleted"}, Live{Complete(47), CloseZoomShot(), Play(6, 0)},
         Replay{Complete(47), ArmUnlessDone(6, 0)});
    // The tablet's first folder names the locker's number.
    Step({"BG2_LockerSolvingClueViewed", "BG2LockerSOlvingClueViewed"},
         Live{Hide(FolderNotViewPanel), Show(FolderViwedPanel)},
         Replay{Hide(FolderNotViewPanel), Show(FolderViwedPanel), Select(15), SetNext(15, 19),
                Set(itsonlyhintcontrolbool)});
    Step({"BG2_LockerSolvingCompleted", "BG2LockerSolvingCompleted"}, Live{CloseZoomShot(), Play(8, 0)},
         Replay(ArmUnlessDone(8, 0)));
    Handler("BG2_AfterLockerOpenTabCollect", If(!Collected(kPowerKey), GiveWithFrame(kPowerKey)));
  }

  void DeclareBayAndYard() {
    Step({"BG3_ChargingPlacePowerOn", "bg3ChargingPlacePowerOn"}, Live(Arm(13, 0)), Replay(ArmUnlessDone(13, 0)));
    SceneStep({"BG3_PuzzleCOmpleted", "BG3PuzzleCompleteted"},
              Live{Complete(71), Arm(15, 0), OpenZoomShot(kRobotZoomShot)}, Replay{ArmUnlessDone(15, 0), Complete(71)});
    // Both scans together write the robot's patrol card. After the first, Juno says which plate is still wanted; after
    // the second, where the card goes.
    const Condition robotScanned = StepDone(18, 0);
    const Condition tankScanned = StepDone(19, 0);
    const Effect card = If(robotScanned && tankScanned && !Collected(kPatrolCard), GiveWithFrame(kPatrolCard));
    Handler("BGs_ScanCompleted", Later(0.5f, Run("BGsScanDelayCheck")));
    Handler("BGsScanDelayCheck", If(robotScanned && tankScanned, {card, SayOnce(kCardWritten)},
                                    If(robotScanned, SayOnce(kRobotScanned), SayOnce(kTankScanned))));
    ReplayIf(Flags({"RoboatScanCompleted", "TankScanCompleted"}), card);

    // The robot's patrol: out of the bay, through the depot, to the yard for the tank, and back to the depot.
    VehicleChain("BG2_RoboGoAnim", "BG3RoboatGoAnim", {{2, 20, 0}, {1, 21, 0}, {3, 22, 0}, {1, 21, 1}});
    Handler("BG3_RoboatGoAnim", {CloseAllZoomShots(), Run("BG2_RoboGoAnim")});
    Handler("BG2_RoboReturnAnim", Run("BG2_RoboGoAnim"));
    Handler("BG4_RoboatGoAnim", Run("BG2_RoboGoAnim"));

    Step({"Task2Completed", "SecondTaskCompleted"}, Live{CompleteTask(1, 2), Later(4, Run("Text_BG4GunSeeText"))},
         Replay(CompleteTask(1, 2)));
    const Condition cleared = Collected(kFlares) && StepDone(21, 1);
    Handler("Task3Completed", Later(0.5f, If(cleared, Run("Task3CompletedCheckAfter"))));
    OnceStep({"Task3CompletedCheckAfter", "ThirdTaskCompleted"}, CompleteTask(2, kNoTask));
    ReplayIf(!Flag("ThirdTaskCompleted") && Flags({"BulletsCollectd", "RoboReadyToFight"}), CompleteTask(2, kNoTask));

    SceneStep({"StartVideoCutsceneCompleted", "StartvideoCutsceneCompleted"},
              Live{ShowTask(), Run("BG1_EnterTextCall")}, Replay());
    Handler("MidVideoCutsceneCall", PlayCutScene("cutscenes.beam_over"));
    SceneStep("MidVideoCutsceneCompleted", Live(ShowTask()), Replay());
    Handler("EndVideoCutsceneCall", PlayCutScene("cutscenes.departure"));
    Handler("OnLevel19Completed", CompleteLevel());
    Handler("ShowTask", ShowTask());

    Handler("BG1_EnterTextCall", SayOnce(0));
    // The teleport's and the gun's first remarks are for a player who has not yet fed it the voice, or found flares.
    Handler("Text_BG1TeleportSeeText", If(!StepDone(3, 0), SayOnce(1)));
    Handler("Text_BG2WaltSeeText", SayOnce(2));
    Handler("Text_BG4GunSeeText", SayOnce(3));
    Handler("Text_BG4NoBullets", If(!Collected(kFlares), SayOnce(4)));
  }
};

// The hint button: the teleport's voice, the depot's tablet before its locker, the trainer, the bay's robot and the
// two scans, and the flare. The first time the tablet's clue is in hand, it leads straight on to the locker.
class HintManager_979 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(levelManager);
    TOLV_OPERATIONS(ChageHint);
  }

  void ChageHint(int id) { Select(id).Run(); }

  Ref<LevelManager_979> levelManager;

 private:
  void Declare() override {
    const Condition redirected = [this] { return levelManager->itsonlyhintcontrolbool; };
    InZoomShot(
        15, {{Done(18) && !redirected, {Verb([this] { levelManager->itsonlyhintcontrolbool = true; }), Redirect(19)}}});
    InZoomShot(16, {{Pending(18), Redirect(15)}});
    // The locker's lock before its clue: to the tablet.
    OnReachingSolving(0, {{Pending(18), Redirect(15)}});
    AfterUsing(18, {Select(15), SetNext(15, 19)});
    AfterUsing({58, 59}, Select(57));
  }
};

TOLV_COMPONENT(LevelManager_979);
TOLV_COMPONENT(HintManager_979);

}  // namespace
}  // namespace tolv::levels
