#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Effect;

constexpr int kChipTask = 0;
constexpr int kUpgradeTask = 1;
constexpr int kNoTask = -1;
constexpr int kReadout = 0;
constexpr int kMendedChipShot = 13;
constexpr int kPaint = 7;

// Pip. The scan, the lift and the car's three upgrades in the bay; the locks, boards and the mending of the chip in the
// other rooms say their stories on their solve lines.
class LevelManager_963 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(InteractionButton, lift);
    TOLV_OPERATIONS(MoveUp, MoveDown);
  }

  // The lift is up for good once the third upgrade is on.
  void MoveUp() { IsActiveUp = true; }
  void MoveDown() { IsActiveUp = false; }

  // Where the upgrades go; it goes out with the third.
  Ref<Object> InteractionButton;
  // The lift's gauge.
  Ref<Object> lift;
  int CarUpgradedCount = 0;
  bool IsActiveUp = false;

 private:
  void Declare() override {
    DeclareBay();
    DeclareUpgrades();
    DeclareEnd();
  }

  void DeclareBay() {
    Step("StartCutsceneHasEnded", If(!Flag("IstaskShown"), Say(0)));
    OnceStep("IstaskShown", ShowTask());

    // The scan: the beam goes over the car, then the readout shows what it could be.
    Step("BG1CarScaner", Live{CloseZoomShot(), Play(17, 1)},
         Replay(If(!StepDone(17, 1), Play(17, 1), If(!StepDone(18, 0), {Arm(18, 0), OpenInnerPanel(kReadout)}))));
    Handler("BG1CarScanned", {Arm(18, 0), OpenInnerPanel(kReadout)});

    const Effect chipTold = {ArmUnlessDone(1, 1), CompleteTask(kChipTask, kUpgradeTask)};
    SceneStep("BG1ChipInserted",
              Live{ArmUnlessDone(1, 1), Later(1, {CompleteTask(kChipTask, kUpgradeTask), Later(4, Play(20, 0))})},
              Replay{chipTold, If(!StepDone(20, 0), Later(3, Play(20, 0)))});

    Step("BG1CarLiftUp", Live{CloseZoomShot(), Play(17, 0)}, Replay(If(!StepDone(17, 0), Play(17, 0))));
    Step("BG1CarLiftDown", Live{CloseZoomShot(), Play(17, 2)}, Replay(If(!StepDone(17, 2), Play(17, 2))));
  }

  void DeclareUpgrades() {
    const Effect count = Verb([this] { ++CarUpgradedCount; });
    const Effect thirdIsOn = {count, Set(IsActiveUp), Call("lift_gauge.SetCanLower(true)"), Hide(InteractionButton)};
    Stages("BG1CarUpgraded", {{"BG1CarUpgraded1", count}, {"BG1CarUpgraded2", count}, {"BG1CarUpgraded3", thirdIsOn}});

    SceneStep("BG2ChipIssueHasFixed", Live{Arm(10, 4), OpenZoomShot(kMendedChipShot, false)},
              Replay(If(!StepDone(10, 4), Arm(10, 4))));
    // The mixer's sliders give the paint, shown as it is found; a level left before it reached the bar has it there.
    SceneStep("BG3SpeedGlitterAdded", Live(GiveWithFrame(kPaint)), Replay(Give(kPaint)));
  }

  void DeclareEnd() {
    const Effect upgradesDone = CompleteTask(kUpgradeTask, kNoTask);
    Step("TaskTwoHasCompletd", Live{Call("TaskManager.SetCurrentTaskIndex(1)"), Later(1, upgradesDone)},
         Replay(upgradesDone));
    Handler("EndingCutsceneHasStarted", PlayCutScene("cutscenes.memory"));
    ReplayIf(TaskShown(kChipTask) && TaskShown(kUpgradeTask), Run("EndingCutsceneHasStarted"));
  }
};

TOLV_COMPONENT(LevelManager_963);

}  // namespace
}  // namespace tolv::levels
