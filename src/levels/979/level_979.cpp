#include "level/core/base_level_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/script/script.h"  // LevelScript, CaseScript, HintRouter, CaseHints, Id, Ids, Condition, Effect,
                                  // Rules, Rule, Range, RoomReset, Names, Numbered

namespace tolv::levels {
namespace {

constexpr float kWrongRoomSeconds = 7;
constexpr float kFadeSeconds = 1;
// The robot's clips: out of the bay, and the tow on the quay.
constexpr float kLeaveSeconds = 3;
constexpr float kTowSeconds = 7.5f;
// The card is seen going into the robot's slot before its close-up shuts.
constexpr float kCardSeconds = 1;

// The Shortest Way: the freight hall's voice-locked teleport and its decoy exit, the depot's tablet, locker and
// shooting trainer, the charging bay's robot and its dial, the robot's patrol that tows the guard tank away, and the
// flare for the core island.
class LevelManager_979 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(BG2LockerSOlving, BG2GunSolving, BG1WrongRoomEnterCanvas, BG1toBG2FadeCanvas, FolderNotViewPanel,
                FolderViwedPanel, isresetbg);
    TOLV_OPERATIONS(PlayDialogueinOrder);
  }

  void PlayDialogueinOrder(int id) { PlayDialogueInOrder(id); }

  Ref<Object> BG2LockerSOlving;
  Ref<Object> BG2GunSolving;
  Ref<Object> BG1WrongRoomEnterCanvas;
  Ref<Object> BG1toBG2FadeCanvas;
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
    // the level is loaded again with the hall's hints open.
    const RoomReset hall = {
        .zoomShots = {"teleport_close", "toolbox_close", "desk_close", "speaker_close", "panel_close"},
        .steps = {"toolbox.lid", "recorder_prop", "speaker.cone", "voice_panel", "teleport_on", "beam_in"},
        .items = {{"tape"}, {"recorder"}},
        // Juno's line on the announcer's words is heard again, and gives the recorder again as it ends.
        .flags = {"BG1RecorderCollectAfterCopy", "BG1ResetProcessEnd", "say announce_talk 0"},
        // The hall's hints ran from 0 to 14: 11, 13 and 14 are no entry now, but a save may still hold them.
        .hints = Ids{"teleport_close", "toolbox_close", "tape", "toolbox.lid", "desk_close", "recorder_prop",
                     "speaker_close", "speaker.cone", "panel_close", "voice_panel", "teleport_on", "beam_in"} +
                 Ids{Id(11), Id(13), Id(14)},
        .progress = 0};
    const Effect resetBG1 = {
        Set(isresetbg), ResetRoom(hall, /*reload=*/false), Block(true),
        // The reload takes effect at the end of the frame, so the flags that follow it are saved for the next.
        Later(kWrongRoomSeconds, {Hide(BG1WrongRoomEnterCanvas), Reload(), Set(isresetbg, false),
                                  Record("BG1ResetProcessEnd"), Forget("BG1WrongRoomEnterCall")})};

    OnceStep({"BG1_RecorderCollect", "BG1RecorderCollectAfterCopy"}, Live(GiveWithFrame("recorder")),
             Replay(If(!Collected("recorder"), GiveWithFrame("recorder"))));
    // The exit looks like the way out, so the first tap on it says what it costs; the next one goes through.
    Handler("BG1_ExitTapped", If(Flag("BG1ExitWarned"), Run("BG1_WrongRoomEnterCanvas"),
                                 {Record("BG1ExitWarned"), Remark("Tolv_L979_exit_warning")}));
    Step({"BG1_WrongRoomEnterCanvas", "BG1WrongRoomEnterCall"},
         Live{CloseAllZoomShots(), Show(BG1WrongRoomEnterCanvas), resetBG1}, Replay());
    ReplayIf(Flag("BG1WrongRoomEnterCall") && !Flag("BG1ResetProcessEnd") && Is(isresetbg),
             {Show(BG1WrongRoomEnterCanvas), resetBG1});
    Handler("BG1_WrongRoomEnterCompleted", Hide(BG1WrongRoomEnterCanvas));

    // Into the beam: a fade, the depot, and the video of the arrival.
    Step({"BG1_FadeAnimOn", "BG1FadeAnimStart"},
         Live{CloseAllZoomShots(), Block(true), Show(BG1toBG2FadeCanvas), Trigger(BG1toBG2FadeCanvas, "beam"),
              Later(kFadeSeconds, Run("BG1_ChangeBg")), Later(2 * kFadeSeconds, Run("BG1_FadeAnimEnd"))},
         Replay());
    Handler("BG1_ChangeBg", GoToRoom("depot"));
    Step({"BG1_FadeAnimEnd", "BG1FadeAnimEnd"},
         {Hide(BG1toBG2FadeCanvas), Block(false), Run("Task1Completed"), Run("MidVideoCutsceneCall")});
    ReplayIf(Flag("BG1FadeAnimStart") && !Flag("BG1FadeAnimEnd"), {GoToRoom("depot", false), Run("BG1_FadeAnimEnd")});
    Step({"Task1Completed", "FirstTaskCompleted"}, CompleteTask("task_teleport", "task_tank"));
  }

  void DeclareDepot() {
    Step({"BG2_GunSolvingCompleted", "BG2GunSolvingCompleted"},
         Live{Complete("gallery"), CloseZoomShot(), Play("hatch_open")},
         Replay{Complete("gallery"), ArmUnlessDone("hatch_open")});
    // The tablet's first folder names the locker's number.
    Step({"BG2_LockerSolvingClueViewed", "BG2LockerSOlvingClueViewed"},
         Live{Hide(FolderNotViewPanel), Show(FolderViwedPanel)},
         Replay{Hide(FolderNotViewPanel), Show(FolderViwedPanel), Select("tablet_close"),
                SetNext("tablet_close", "locker_lock"), Set(itsonlyhintcontrolbool)});
    Step({"BG2_LockerSolvingCompleted", "BG2LockerSolvingCompleted"}, Live{CloseZoomShot(), Play("locker_open")},
         Replay(ArmUnlessDone("locker_open")));
    Handler("BG2_AfterLockerOpenTabCollect", If(!Collected("power_key"), GiveWithFrame("power_key")));
  }

  void DeclareBayAndYard() {
    Step({"BG3_ChargingPlacePowerOn", "bg3ChargingPlacePowerOn"}, Live(Arm("charger_on")),
         Replay(ArmUnlessDone("charger_on")));
    // Lit, the charger's screen is where the robot's wake-up dial is set.
    Handler("BG3_ChargerOn", DrawEye("charger"));
    SceneStep({"BG3_PuzzleCOmpleted", "BG3PuzzleCompleteted"},
              // The robot wakes in the bay; Juno goes up to it herself.
              Live{Complete("dial_game"), Arm("robot_awake")},
              Replay{ArmUnlessDone("robot_awake"), Complete("dial_game")});
    // Both scans together write the robot's patrol card. After the first, Juno says which plate is still wanted; after
    // the second, where the card goes.
    const Condition robotScanned = StepDone("robot.plate");
    const Condition tankScanned = StepDone("tank.plate");
    const Effect card = If(robotScanned && tankScanned && !Collected("patrol_card"), GiveWithFrame("patrol_card"));
    Handler("BGs_ScanCompleted", Later(0.5f, Run("BGsScanDelayCheck")));
    Handler("BGsScanDelayCheck", If(robotScanned && tankScanned, {card, SayOnce("card_written")},
                                    If(robotScanned, SayOnce("robot_scan"), SayOnce("tank_scan"))));
    ReplayIf(Flags({"RoboatScanCompleted", "TankScanCompleted"}), card);

    // The robot's patrol: out of the bay, through the depot, to the yard for the tank, and back to the depot. Each leg
    // waits for Juno to come into its room, so that she walks the patrol with it, and she says where it goes as it
    // sets off there.
    const Effect nextLeg =
        // Each leg after the first is recorded as it is set going.
        If(!StepDone("robot_leaves"), Arm("robot_leaves"),
           If(!StepDone("robot_crosses"), {Record("BG2RoboatGoAnim"), Arm("robot_crosses")},
              If(!StepDone("robot_tows"), {Record("BG4RoboatGoAnim"), Arm("robot_tows")},
                 If(!StepDone("robot_back"), {Record("BG2RoboatReturnAnim"), Arm("robot_back")}))));
    // The tank, towed off the quay, is parked in the depot at once: the gate is clear while Juno stands at the gun,
    // with nothing left to walk after.
    Handler("BG2_RoboReturnAnim", {Run("BG2_RoboGoAnim"), Later(0.5f, Finish("robot_back"))});
    Handler("BG2_RoboGoAnim", nextLeg);
    SceneFlag("BG3RoboatGoAnim", nextLeg);
    ReplayIf(Flag("BG2RoboatGoAnim") && !StepDone("robot_crosses"), nextLeg);
    ReplayIf(Flag("BG4RoboatGoAnim") && !StepDone("robot_tows"), nextLeg);
    ReplayIf(Flag("BG2RoboatReturnAnim") && !StepDone("robot_back"), nextLeg);
    // Nothing else is opened while the card is seen going in, so that the close-up that shuts is the robot's.
    Handler("BG3_RoboatGoAnim",
            {Block(true), Later(kCardSeconds, {Block(false), CloseAllZoomShots(), Run("BG2_RoboGoAnim")})});
    Handler("BG4_RoboatGoAnim", Run("BG2_RoboGoAnim"));
    // Out of the bay and across the depot, each leg is watched to its end and told as it starts.
    Handler("BG3_LeaveStarted", {Block(true), Remark("Tolv_L979_robot_to_depot"), Later(kLeaveSeconds, Block(false))});
    Handler("BG2_CrossStarted", Remark("Tolv_L979_robot_to_yard"));
    // The tow is watched to its end: nothing opens over the quay until the tank is gone.
    Handler("BG4_TowStarted", {Block(true), Remark("Tolv_L979_robot_towing"), Later(kTowSeconds, Block(false))});

    // With the tank gone, Juno turns to the gun on the quay four seconds later.
    Step({"Task2Completed", "SecondTaskCompleted"},
         Live{CompleteTask("task_tank", "task_signal"), Later(4, Run("Text_BG4GunSeeText"))},
         Replay(CompleteTask("task_tank", "task_signal")));
    const Condition cleared = Collected("flares") && StepDone("robot_back");
    Handler("Task3Completed", Later(0.5f, If(cleared, Run("Task3CompletedCheckAfter"))));
    OnceStep({"Task3CompletedCheckAfter", "ThirdTaskCompleted"}, CompleteTask("task_signal", kNoTask));
    ReplayIf(!Flag("ThirdTaskCompleted") && Flags({"BulletsCollectd", "RoboReadyToFight"}),
             CompleteTask("task_signal", kNoTask));

    SceneStep({"StartVideoCutsceneCompleted", "StartvideoCutsceneCompleted"},
              Live{ShowTask(), Run("BG1_EnterTextCall")}, Replay());
    Handler("MidVideoCutsceneCall", PlayCutScene("cutscenes.beam_over"));
    SceneStep("MidVideoCutsceneCompleted", Live(ShowTask()), Replay());
    Handler("EndVideoCutsceneCall", PlayCutScene("cutscenes.departure"));
    Handler("OnLevel19Completed", CompleteLevel());
    Handler("ShowTask", ShowTask());

    Handler("BG1_EnterTextCall", SayOnce("enter"));
    // The voice heard, the teleport wakes in the hall itself, its beam seen from the room.
    Handler("BG1_VoiceHeard", Later(0.5f, Finish("teleport_on")));
    // The teleport's and the gun's first remarks are for a player who has not yet fed it the voice, or found flares.
    Handler("Text_BG1TeleportSeeText", If(!StepDone("voice_panel"), SayOnce("teleport")));
    Handler("Text_BG2WaltSeeText", SayOnce("depot"));
    Handler("Text_BG4GunSeeText", SayOnce("gun"));
    Handler("Text_BG4NoBullets", If(!Collected("flares"), SayOnce("no_flares")));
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

  void ChageHint(int id) { Select(Id(id)).Run(); }

  Ref<LevelManager_979> levelManager;

 private:
  void Declare() override {
    const Condition redirected = [this] { return levelManager->itsonlyhintcontrolbool; };
    InZoomShot("tablet_close",
               {{Done("locker_clue") && !redirected,
                 {Verb([this] { levelManager->itsonlyhintcontrolbool = true; }), Redirect("locker_lock")}}});
    InZoomShot("locker_close", {{Pending("locker_clue"), Redirect("tablet_close")}});
    // The flare waits for the tank to be parked in the depot, where the robot tows it once Juno is there to see it.
    const Condition waitForTheTank = Done("flare_gun.chamber") && Pending("robot_back");
    InRoom("yard", Ids{"gun_close", "fired"}, {{waitForTheTank, RedirectToRoom("depot")}});
    InZoomShot("gun_close", {{waitForTheTank, PointAtClose()}});
    // The locker's lock before its clue: to the tablet.
    OnReachingSolving("locker_lock", {{Pending("locker_clue"), Redirect("tablet_close")}});
    AfterUsing("locker_clue", {Select("tablet_close"), SetNext("tablet_close", "locker_lock")});
    AfterUsing({"robot.plate", "robot.turret.slot"}, Select("robot_close"));
  }
};

TOLV_COMPONENT(LevelManager_979);
TOLV_COMPONENT(HintManager_979);

}  // namespace
}  // namespace tolv::levels
