#include <algorithm>

#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/save/level_records.h"
#include "level/script/hint_router.h"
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
    // The mixer's sliders give the paint, shown as it is found, and it counts on the bar as a find; a level left
    // before it reached the bar has it there, counted.
    const Condition paintOwed = !Collected(kPaint);
    // The fuse box's wires are no step of their own; straightened, they count on the bar.
    Handler("BG3WiresStraight", AddProgress());
    // A level left before the wires counted, or in the moment between their win and their count, has them on the bar.
    ReplayIf([this] { return Counted() < CountedByTheRecord(); }, Verb([this] {
               Hub().progressManager->RewindTo(CountedByTheRecord());
               Hub().progressManager->InitLevelProgress();
             }));
    SceneStep("BG3SpeedGlitterAdded", Live(If(paintOwed, {GiveWithFrame(kPaint), AddProgress()})),
              Replay(If(paintOwed, {Give(kPaint), AddProgress()})));
  }

  int Counted() const { return Hub().Record().currentObjectCount; }

  // What the bar counts by what the level has done: every step begun, every find but the two chips that steps hand
  // over, and the wires once straight.
  int CountedByTheRecord() const {
    const level::LevelData& record = Hub().Record();
    const auto begun = [&](int animation, int step) {
      const level::JSONIntKeyListValue* steps = level::FindEntry(record.JSONCompletedAnimationTypesID, animation);
      return steps && std::ranges::find(steps->values, step) != steps->values.end();
    };
    int counted = 0;
    for (const level::JSONIntKeyListValue& steps : record.JSONCompletedAnimationTypesID) {
      counted += static_cast<int>(steps.values.size());
    }
    for (const level::JSONIntKeyListValue& finds : record.JSONCollectedInventoryID) {
      counted += static_cast<int>(finds.values.size());
    }
    if (begun(1, 1)) --counted;   // the cracked chip
    if (begun(10, 4)) --counted;  // the mended chip
    if (Hub().HasFlag("BG3PuzzleCompleted")) ++counted;
    return counted;
  }

  void DeclareEnd() {
    const Effect upgradesDone = CompleteTask(kUpgradeTask, kNoTask);
    Step("TaskTwoHasCompletd", Live{Call("TaskManager.SetCurrentTaskIndex(1)"), Later(1, upgradesDone)},
         Replay(upgradesDone));
    Handler("EndingCutsceneHasStarted", PlayCutScene("cutscenes.memory"));
    ReplayIf(TaskShown(kChipTask) && TaskShown(kUpgradeTask), Run("EndingCutsceneHasStarted"));
  }
};

// The bulb through Pip's bay and Dad's rooms: in each room the way on, in the order that the car wants it, and up close
// what the close-up holds, then back out to what is wanted elsewhere.
class HintManager_963 : public level::HintRouter {
  // The bay.
  static constexpr int kScanner = 936339;
  static constexpr int kScan = 191725;
  static constexpr int kLiftPanel = 241803;
  static constexpr int kLiftUp = 2;
  static constexpr int kLiftDown = 4;
  static constexpr int kChassis = 159649;
  static constexpr int kTakeChip = 925914;
  static constexpr int kChipIn = 558930;
  static constexpr int kFitSpoiler = 176495;
  static constexpr int kFitPaint = 417425;
  static constexpr int kFitLamps = 691110;
  static constexpr int kLowered = 543284;
  static constexpr int kKeyChipIn = 890518;
  static constexpr int kToWorkshop = 363832;
  // The workshop.
  static constexpr int kCode = 222191;
  static constexpr int kLockerInside = 889374;
  static constexpr int kTakeSpoiler = 650961;
  static constexpr int kBenchTop = 372275;
  static constexpr int kCrackedOn = 754603;
  static constexpr int kSwap = 145749;
  static constexpr int kTakeSolder = 706421;
  static constexpr int kSolderOn = 527246;
  static constexpr int kChipMended = 442922;
  static constexpr int kToBay = 40;
  static constexpr int kToStore = 411986;
  // The store.
  static constexpr int kFuseBox = 673148;
  static constexpr int kUntangle = 61;
  static constexpr int kMixerFront = 644480;
  static constexpr int kMixerOn = 718847;
  static constexpr int kTuning = 334358;
  static constexpr int kSliders = 68;
  static constexpr int kToOffice = 300733;
  static constexpr int kStoreToWorkshop = 167854;
  // The office.
  static constexpr int kArrows = 200924;
  static constexpr int kDrawers = 751355;
  static constexpr int kTakeLamps = 432139;
  static constexpr int kOfficeToStore = 314125;

  void Declare() override {
    const Condition workshopWanted = Pending(kTakeSpoiler) || Pending(kChipMended);
    const Condition storeWanted = Pending(kSliders);
    const Condition officeWanted = Pending(kTakeLamps);
    const Condition upgradesOn = Done({kFitSpoiler, kFitPaint, kFitLamps});

    // What the bay still wants, from a close-up elsewhere.
    const level::Rules bayWanted = {
        {!Opened(kLiftPanel) && Done(kScan), Redirect(kLiftPanel)},
        {Pending(kScan), Redirect(kScan)},
        {Pending(kLiftUp), Redirect(kLiftUp)},
        {!Opened(kChassis), Redirect(kChassis)},
        {Pending(kTakeChip), Redirect(kTakeChip)},
        {Pending(kChipIn), Redirect(kChipIn)},
        {workshopWanted, Redirect(kStoreToWorkshop)},
    };

    // Each room: what it holds in the order the car wants it, then the way to the room that holds what is missing.
    InRoom(0, {{!Opened(kLiftPanel), Base()},
               {Pending(kScan), Redirect(kScanner)},
               {Pending(kLiftUp), Base()},
               {Done(kLowered) && Pending(kKeyChipIn), Redirect(kKeyChipIn)},
               {!Opened(kChassis), Redirect(kChassis)},
               {Pending(kTakeChip), Redirect(kTakeChip)},
               {Pending(kChipIn), Redirect(kChipIn)},
               {workshopWanted || storeWanted || officeWanted, Redirect(kToWorkshop)},
               {Otherwise(), Base()}});

    InRoom(1, {{Pending(kCode), Base()},
               {!Opened(kLockerInside), Redirect(kLockerInside)},
               {workshopWanted, Base()},
               {Pending(kChipIn), Redirect(kToBay)},
               {Pending(kLiftUp), Redirect(kToBay)},
               {storeWanted || officeWanted, Redirect(kToStore)},
               {Otherwise(), Redirect(kToBay)}});

    InRoom(2, {{Pending(kUntangle), Base()},
               {!Opened(kMixerFront), Redirect(kMixerFront)},
               {Pending(kMixerOn), Redirect(kMixerOn)},
               {Pending(kSliders), Redirect(kSliders)},
               {workshopWanted || Pending(kChipIn), Redirect(kStoreToWorkshop)},
               {officeWanted, Redirect(kToOffice)},
               {Otherwise(), Redirect(kStoreToWorkshop)}});

    InRoom(3, {{Pending(kArrows), Base()},
               {Pending(kTakeLamps), Redirect(kTakeLamps)},
               {storeWanted || workshopWanted, Redirect(kOfficeToStore)},
               {Otherwise(), Base()}});

    // The lift's panel: up once the car is scanned, down once its three upgrades are on.
    InZoomShot(kLiftPanel, {{Pending(kScan), Redirect(kScanner)},
                            {Pending(kLiftUp), Point(kLiftUp)},
                            {upgradesOn && Pending(kLiftDown), Point(kLiftDown)},
                            {Otherwise(), PointAtClose()}});
    InZoomShot(kScanner, {{Pending(kScan), Point(kScan)}, {!Opened(kLiftPanel), Redirect(kLiftPanel)}});
    InZoomShot(kChassis, {{Pending(kTakeChip), Point(kTakeChip)}, {Otherwise(), Base()}});
    InZoomShot(kLockerInside, {{Pending(kTakeSpoiler), Point(kTakeSpoiler)}, {Otherwise(), PointAtClose()}});
    InZoomShot(kBenchTop, {{Pending(kCrackedOn), Point(kCrackedOn)},
                           {Pending(kSwap), Base()},
                           {Pending(kTakeSolder), Point(kTakeSolder)},
                           {Pending(kSolderOn), Point(kSolderOn)},
                           {Otherwise(), PointAtClose()}});
    // The store's close-ups lead to their own task first, and then to what the bay still wants.
    InZoomShot(kFuseBox, {{Pending(kUntangle), Base()}, Chain(bayWanted), {Otherwise(), Base()}});
    InZoomShot(kMixerFront, {{Pending(kMixerOn), Point(kMixerOn)}, Chain(bayWanted), {Otherwise(), Base()}});
    InZoomShot(kTuning, {{Pending(kSliders), Base()}, Chain(bayWanted), {Otherwise(), Base()}});
    InZoomShot(kDrawers, {{Pending(kTakeLamps), Point(kTakeLamps)}, {Otherwise(), PointAtClose()}});

    ReturnTo(kLiftPanel, {kLiftUp, kLiftDown});
    ReturnTo(kChassis, {kTakeChip});
    ReturnTo(kBenchTop, {kCrackedOn, kTakeSolder, kSolderOn});
    ReturnTo(kMixerFront, {kMixerOn});
  }
};

TOLV_COMPONENT(LevelManager_963);
TOLV_COMPONENT(HintManager_963);

}  // namespace
}  // namespace tolv::levels
