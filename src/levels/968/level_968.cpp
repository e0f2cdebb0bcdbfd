#include "level/core/base_level_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Effect;

// Between the duel's wrong shot and the level opening again.
constexpr float kLossSeconds = 7;
// From the stone hitting the bins to Juno slipping through the side door.
constexpr float kSlipSeconds = 2.5f;
// The drone's remote, from the security office.
constexpr int kRemote = 17;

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
                             Call("drone.Play(look_away)")};
    Step({"BG1_StoneThrowAfterGurds", "BG1StoneThrowAfterGurds"},
         Live{Remark("Tolv_L968_bins_clang"), lookAway, Later(kSlipSeconds, Play(1, 0))},
         Replay(If(!StepDone(1, 0), {lookAway, Later(kSlipSeconds, Play(1, 0))})));
    Step({"BG1_HeroChangeBG", "HeroEnter2BG"}, Live{Record("HerEnterOnlyOneTime"), GoToRoom(1)}, Replay());

    // Back in uniform, the guards and the drone are at their posts again.
    const Effect atTheirPosts = {Call("door_guard.Play(back)"), Call("masked_guard.Play(back)"),
                                 Call("drone.Play(back)")};
    SceneStep({"BG2_BG2toBG1SeneEnd", "BG2toBG1EnterSceneEnd"}, Live{GoToRoom(0, false), atTheirPosts},
              Replay(atTheirPosts));

    // The security office searched; a game of its own, so the bar counts it here.
    Handler("BG1_HiddenGameCompleted", AddProgress());
    // The drone's eye is on the shutter's reader until it is grounded; Juno says so as it is seen close, and whether
    // she already holds the drone's remote.
    Handler("BG1_ShutterWatched",
            If(!Flag("BG1DroneOffAnimViewEnd"),
               {Call("alert.StartAlert"),
                If(InBar(kRemote), Remark("Tolv_L968_reader_watched_remote"), Remark("Tolv_L968_reader_watched"))}));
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
    Handler("BG4_LasserOff", {CloseAllZoomShots(), Later(0.6f, Play(16, 0))});
    SceneFlag("BG4LasserOff", If(!StepDone(16, 0), Play(16, 0)));
    Handler("BG4_CarstartFun", {Later(1, CloseAllZoomShots()), Later(1.2f, Play(19, 2))});
    SceneFlag("BG4CarGoAnim", If(!StepDone(19, 2), Play(19, 2)));
  }
};

// The bulb at the staff party: in the locker room the flyer before the screen that wants its code, and the screen
// woken before its keys; in the kitchen the knife, the cook's cabinet, his pills and the punch; and once Juno is in
// uniform, the drink for the door guard wherever she stands.
class HintManager_968 : public level::HintRouter {
  // The locker room.
  static constexpr int kFlyer = 585479;
  static constexpr int kSeeFlyer = 413616;
  static constexpr int kScreen = 720671;
  static constexpr int kWoken = 891188;
  static constexpr int kScreenCode = 222674;
  static constexpr int kGlass = 254380;
  static constexpr int kDressed = 922201;
  // The kitchen.
  static constexpr int kKnife = 409193;
  static constexpr int kCabinetDoor = 773682;
  static constexpr int kPillBox = 264199;
  static constexpr int kPills = 237496;
  static constexpr int kPunch = 921282;
  static constexpr int kPoured = 562429;
  // The yard.
  static constexpr int kDrinkForTheGuard = 742516;

  void Declare() override {
    InAnyRoom({{Done(kDressed) && Pending(kDrinkForTheGuard), Redirect(kDrinkForTheGuard)}});

    InRoom(1, {{!Opened(kFlyer), Redirect(kFlyer)},
               {!Opened(kScreen), Redirect(kScreen)},
               {Pending(kWoken), Redirect(kWoken)},
               {Pending(kScreenCode), Redirect(kScreen)}});
    InRoom(2, {{Pending(kKnife), Redirect(kKnife)},
               {Pending(kCabinetDoor), Redirect(kCabinetDoor)},
               {Pending(kPillBox), Redirect(kPillBox)},
               {Pending(kPills), Redirect(kPills)},
               {Pending(kPunch), Redirect(kPunch)},
               {Done(kGlass) && Pending(kPoured), Redirect(kPoured)}});

    // The screen: woken first, then its code; once it is open, out to the lockers.
    InZoomShot(kScreen,
               {{Pending(kWoken), Point(kWoken)}, {Pending(kScreenCode), Base()}, {Otherwise(), PointAtClose()}});
    ReturnTo(kScreen, {kWoken});
  }
};

TOLV_COMPONENT(LevelManager_968);
TOLV_COMPONENT(HintManager_968);

}  // namespace
}  // namespace tolv::levels
