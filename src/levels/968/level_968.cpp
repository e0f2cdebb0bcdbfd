#include "level/core/base_level_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

// Between the duel's wrong shot and the level opening again.
constexpr float kLossSeconds = 7;
// From the stone hitting the bins to Juno slipping through the side door, while every head is turned.
constexpr float kSlipSeconds = 2.5f;

// The Staff Party. The dance at the gate and the crossing of the car rows open it, one after the other; the stone
// turns the guards away from the side door; a lost duel at the tin-can stand brings the yard back to the moment before
// it; the drone's eye watches the shutter's reader until it is grounded. Each of its six games (the dance, the car
// rows, the screen's code, the duel, the office's search and the relay box) counts one share of the progress bar when
// it is won, since none of them is a step that the bar counts by itself.
class LevelManager_968 : public level::LevelScript {
  void Declare() override {
    DeclareOpening();
    DeclareYard();
    DeclareLockers();
    DeclareKitchen();
    DeclareDuel();
    DeclarePound();
  }

  void DeclareOpening() {
    // Whichever of the two opening games is not yet won; nothing once both are.
    Handler("BG1_Minigamandpuzzleopen", If(!Flag("BG1MiniGameCompleted"), Call("sneak.Open"),
                                           If(!Flag("BG1PuzzleCompleted"), Call("crossing.Open"))));
    SceneStep({"StartCutsceneEnd", "StartingCutsceneCompleted"}, Run("BG1_Minigamandpuzzleopen"));
    Step({"BG1_MiniGameCompleted", "BG1MiniGameCompleted"}, Live{AddProgress(), Run("BG1_Minigamandpuzzleopen")},
         Replay());
    Step({"BG1_Puzzlecompleted", "BG1PuzzleCompleted"}, Live(AddProgress()), Replay());
  }

  void DeclareYard() {
    const Effect lookAway = {Call("door_guard.Play(look_away)"), Call("masked_guard.Play(look_away)"),
                             Call("drone.Play(look_away)"), Call("drone_beam.Play(look_away)")};
    // Nothing is tapped while the heads are turned: the screen is held until the door swings open.
    const Effect slip = {
        Verb([this] { Hub().SetFullScreenCanvasState(true); }),
        Later(kSlipSeconds, {Verb([this] { Hub().SetFullScreenCanvasState(false); }), Play("side_door")})};
    Step({"BG1_StoneThrowAfterGurds", "BG1StoneThrowAfterGurds"}, Live{Remark("Tolv_L968_bins_clang"), lookAway, slip},
         Replay(If(!StepDone("side_door"), {lookAway, slip})));
    // The door swings open while every head is turned; the player slips through it with a tap of its own.
    Step({"BG1_HeroChangeBG", "HeroEnter2BG"}, Live(Record("HerEnterOnlyOneTime")), Replay());

    // Back in uniform, the guards and the drone are at their posts again.
    const Effect atTheirPosts = {Call("door_guard.Play(back)"), Call("masked_guard.Play(back)"),
                                 Call("drone.Play(back)"), Call("drone_beam.Play(back)")};
    // Her line at the side door says the way back is open; the save keeps that it was said.
    SceneStep({"BG2_BG2toBG1SeneEnd", "BG2toBG1EnterSceneEnd"},
              Live{Record("BG2NaviEnabled"), GoToRoom("yard", false), atTheirPosts}, Replay(atTheirPosts));

    // The security office searched; a game of its own, so the bar counts it here.
    Handler("BG1_HiddenGameCompleted", AddProgress());
    // The drone's eye is on the shutter's reader until it is grounded; Juno says so as it is seen close, and whether
    // she already holds the drone's remote. Grounded, its meter is gone with it.
    Handler("BG1_ShutterWatched",
            If(!Flag("BG1DroneOffAnimViewEnd"),
               {Call("alert.StartAlert"),
                If(InBar("remote"), Remark("Tolv_L968_reader_watched_remote"), Remark("Tolv_L968_reader_watched"))},
               Call("alert.Clear")));
  }

  void DeclareDuel() {
    Handler("BG1_GunOnStand", Remark("Tolv_L968_gun_on_stand"));
    // A hit knocks the can off its cord before the close-up shuts.
    Step({"BG1_PlyerWin", "BG1PlayerWinShoot"},
         Live{AddProgress(), Call("can.Play(knocked)"), Later(1.2f, CloseZoomShot())}, Replay());
    // The cork has hit the drone: the watch comes running, and once the level opens again the stand is as it was
    // before the shot.
    const Effect caught = {
        Remark("Tolv_L968_lost"), CloseAllZoomShots(), Verb([this] { Hub().SetFullScreenCanvasState(true); }),
        Later(kLossSeconds,
              {Forget("BG1PlayerLosed"), Verb([this] { Hub().mainContainerLevelManager->ReloadCurrentLevel(); })})};
    Step({"BG1_PlayerLoss", "BG1PlayerLosed"}, Live(caught), Replay(caught));
  }

  // The screen's code opens the lockers.
  void DeclareLockers() { Handler("BG2_ScreenSolvingCompleted", AddProgress()); }

  void DeclareKitchen() { Handler("BG3_PunchDosed", Remark("Tolv_L968_punch_dosed")); }

  void DeclarePound() {
    Handler("BG4_RelaysDown",
            {AddProgress(), Remark("Tolv_L968_relays_down"), Verb([] { Audio::Get().Play("switch"); })});
    Handler("BG4_LasserOff", {CloseAllZoomShots(), Remark("Tolv_L968_cable_cut"), Later(0.6f, Play("fence"))});
    SceneFlag("BG4LasserOff", If(!StepDone("fence"), Play("fence")));
    Handler("BG4_CarstartFun", {Later(1, CloseAllZoomShots()), Later(1.2f, Play("car"))});
    SceneFlag("BG4CarGoAnim", If(!StepDone("car"), Play("car")));
  }
};

// The bulb at the staff party: in the locker room the screen first, woken so that it asks for its code, then the
// flyer that holds the code, then the screen's keys; in the kitchen the knife, the cook's cabinet, his pills and the
// punch; and once Juno is in uniform, the drink for the door guard wherever she stands.
class HintManager_968 : public level::HintRouter {
  void Declare() override {
    InAnyRoom({{Done("mirror") && Pending("door_guard"), Redirect("door_guard")}});

    InRoom("lockers", {{!Opened("screen"), Redirect("screen")},
                       {Pending("woken"), Redirect("woken")},
                       {!Opened("flyer"), Redirect("flyer")},
                       {Pending("screen_code"), Redirect("screen")}});
    InRoom("kitchen", {{Pending("knife"), Redirect("knife")},
                       {Pending("cabinet.door"), Redirect("cabinet.door")},
                       {Pending("pill_box"), Redirect("pill_box")},
                       {Pending("pills"), Redirect("pills")},
                       {Pending("punch"), Redirect("punch")},
                       {Done("glass") && Pending("poured"), Redirect("poured")}});

    // The screen: woken first; while the code is not yet found, out to the flyer; then its code; once it is open, out
    // to the lockers.
    InZoomShot("screen", {{Pending("woken"), Point("woken")},
                          {!Opened("flyer"), PointAtClose()},
                          {Pending("screen_code"), Base()},
                          {Otherwise(), PointAtClose()}});
    ReturnTo("screen", {"woken"});
  }
};

TOLV_COMPONENT(LevelManager_968);
TOLV_COMPONENT(HintManager_968);

}  // namespace
}  // namespace tolv::levels
