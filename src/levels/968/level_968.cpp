#include "level/core/base_level_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Effect;

// Between the duel's wrong shot and the level opening again.
constexpr float kLossSeconds = 7;
// From the stone hitting the bins to Juno slipping through the side door.
constexpr float kSlipSeconds = 2.5f;

// The Staff Party. The dance at the gate and the crossing of the car rows open it, one after the other; the stone
// turns the guards away from the side door; a lost duel at the tin-can stand brings the yard back to the moment before
// it; the drone's eye watches the shutter's reader until it is grounded.
class LevelManager_968 : public level::LevelScript {
  void Declare() override {
    DeclareOpening();
    DeclareYard();
    DeclareDuel();
    DeclarePound();
  }

  void DeclareOpening() {
    // Whichever of the two opening games is not yet won; nothing once both are.
    Handler("BG1_Minigamandpuzzleopen", If(!Flag("BG1MiniGameCompleted"), Call("sneak.Open"),
                                           If(!Flag("BG1PuzzleCompleted"), Call("crossing.Open"))));
    SceneStep({"StartCutsceneEnd", "StartingCutsceneCompleted"}, Run("BG1_Minigamandpuzzleopen"));
    Step({"BG1_MiniGameCompleted", "BG1MiniGameCompleted"}, Live(Run("BG1_Minigamandpuzzleopen")), Replay());
    Step({"BG1_Puzzlecompleted", "BG1PuzzleCompleted"}, Live(), Replay());
  }

  void DeclareYard() {
    const Effect lookAway = {Call("door_guard.Play(look_away)"), Call("masked_guard.Play(look_away)"),
                             Call("drone.Play(look_away)")};
    Step({"BG1_StoneThrowAfterGurds", "BG1StoneThrowAfterGurds"}, Live{lookAway, Later(kSlipSeconds, Play(1, 0))},
         Replay(If(!StepDone(1, 0), {lookAway, Later(kSlipSeconds, Play(1, 0))})));
    Step({"BG1_HeroChangeBG", "HeroEnter2BG"}, Live{Record("HerEnterOnlyOneTime"), GoToRoom(1)}, Replay());

    // Back in uniform, the guards and the drone are at their posts again.
    const Effect atTheirPosts = {Call("door_guard.Play(back)"), Call("masked_guard.Play(back)"),
                                 Call("drone.Play(back)")};
    SceneStep({"BG2_BG2toBG1SeneEnd", "BG2toBG1EnterSceneEnd"}, Live{GoToRoom(0, false), atTheirPosts},
              Replay(atTheirPosts));

    // The drone's eye is on the shutter's reader until it is grounded.
    Handler("BG1_ShutterWatched", If(!Flag("BG1DroneOffAnimViewEnd"), Call("alert.StartAlert")));
  }

  void DeclareDuel() {
    Step({"BG1_PlyerWin", "BG1PlayerWinShoot"}, Live(Later(1, CloseZoomShot())), Replay());
    // The cork has hit the drone: the watch comes running, and once the level opens again the stand is as it was
    // before the shot.
    const Effect caught = {
        Remark("Tolv_L968_lost"), CloseAllZoomShots(), Verb([this] { Hub().SetFullScreenCanvasState(true); }),
        Later(kLossSeconds,
              {Forget("BG1PlayerLosed"), Verb([this] { Hub().mainContainerLevelManager->ReloadCurrentLevel(); })})};
    Step({"BG1_PlayerLoss", "BG1PlayerLosed"}, Live(caught), Replay(caught));
  }

  void DeclarePound() {
    Handler("BG4_LasserOff", {CloseAllZoomShots(), Later(0.6f, Play(16, 0))});
    SceneFlag("BG4LasserOff", If(!StepDone(16, 0), Play(16, 0)));
    Handler("BG4_CarstartFun", {Later(1, CloseAllZoomShots()), Later(1.2f, Play(19, 2))});
    SceneFlag("BG4CarGoAnim", If(!StepDone(19, 2), Play(19, 2)));
  }
};

TOLV_COMPONENT(LevelManager_968);

}  // namespace
}  // namespace tolv::levels
