#include <algorithm>

#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/save/level_records.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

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
    crackedChip_ = NeedStep("flicker");
    mendedChip_ = NeedStep("chip_mended");
    DeclareBay();
    DeclareUpgrades();
    DeclareEnd();
  }

  void DeclareBay() {
    Step("StartCutsceneHasEnded", If(!Flag("IstaskShown"), Say("welcome")));
    OnceStep("IstaskShown", ShowTask());

    // The scan: the beam goes over the car, then the readout shows what it could be.
    Step("BG1CarScaner", Live{CloseZoomShot(), Play("beam")},
         Replay(If(!StepDone("beam"), Play("beam"),
                   If(!StepDone("scanned"), {Arm("scanned"), OpenInnerPanel("readout")}))));
    Handler("BG1CarScanned", {Arm("scanned"), OpenInnerPanel("readout")});

    const Effect chipTold = {ArmUnlessDone("flicker"), CompleteTask("chip", "upgrades")};
    SceneStep("BG1ChipInserted",
              Live{ArmUnlessDone("flicker"), Later(1, {CompleteTask("chip", "upgrades"), Later(4, Play("chip_told"))})},
              Replay{chipTold, If(!StepDone("chip_told"), Later(3, Play("chip_told")))});

    Step("BG1CarLiftUp", Live{CloseZoomShot(), Play("lifted")}, Replay(If(!StepDone("lifted"), Play("lifted"))));
    Step("BG1CarLiftDown", Live{CloseZoomShot(), Play("lowered")}, Replay(If(!StepDone("lowered"), Play("lowered"))));
  }

  void DeclareUpgrades() {
    const Effect count = Verb([this] { ++CarUpgradedCount; });
    const Effect thirdIsOn = {count, Set(IsActiveUp), Call("lift_gauge.SetCanLower(true)"), Hide(InteractionButton)};
    // A level reopened after an upgrade counts it again, and after the third has the lift free to lower and the
    // fitting's glow gone.
    Stages("BG1CarUpgraded", {{"BG1CarUpgraded1", count, count},
                              {"BG1CarUpgraded2", count, count},
                              {"BG1CarUpgraded3", thirdIsOn, thirdIsOn}});

    SceneStep("BG2ChipIssueHasFixed", Live{Arm("chip_mended"), OpenZoomShot("soldered", false)},
              Replay(If(!StepDone("chip_mended"), Arm("chip_mended"))));
    // The mixer's sliders give the paint, shown as it is found, and it counts on the bar as a find; a level left
    // before it reached the bar has it there, counted.
    const Condition paintOwed = !Collected("paint");
    // The fuse box's wires are no step of their own; straightened, they count on the bar.
    Handler("BG3WiresStraight", AddProgress());
    // The started mixer says so, in place of the line that asked for its wheel.
    Handler("BG3MixerStarted", Remark("Tolv_L963_mixer_started"));
    // A level left before the wires counted, or in the moment between their win and their count, has them on the bar.
    ReplayIf([this] { return Counted() < CountedByTheRecord(); }, Verb([this] {
               Hub().progressManager->RewindTo(CountedByTheRecord());
               Hub().progressManager->InitLevelProgress();
             }));
    SceneStep("BG3SpeedGlitterAdded", Live(If(paintOwed, {GiveWithFrame("paint"), AddProgress()})),
              Replay(If(paintOwed, {Give("paint"), AddProgress()})));
  }

  int Counted() const { return Hub().Record().currentObjectCount; }

  // The steps that hand the chips over, as the bar counts them.
  Id crackedChip_;
  Id mendedChip_;

  // What the bar counts by what the level has done: every step begun, every find but the two chips that steps hand
  // over, and the wires once straight.
  int CountedByTheRecord() const {
    const level::LevelData& record = Hub().Record();
    const auto begun = [&](const Id& step) {
      const level::JSONIntKeyListValue* steps = level::FindEntry(record.JSONCompletedAnimationTypesID, step.Number(0));
      return steps && std::ranges::find(steps->values, step.Number(1)) != steps->values.end();
    };
    int counted = 0;
    for (const level::JSONIntKeyListValue& steps : record.JSONCompletedAnimationTypesID) {
      counted += static_cast<int>(steps.values.size());
    }
    for (const level::JSONIntKeyListValue& finds : record.JSONCollectedInventoryID) {
      counted += static_cast<int>(finds.values.size());
    }
    if (begun(crackedChip_)) --counted;
    if (begun(mendedChip_)) --counted;
    if (Hub().HasFlag("BG3PuzzleCompleted")) ++counted;
    return counted;
  }

  void DeclareEnd() {
    const Effect upgradesDone = CompleteTask("upgrades", kNoTask);
    Step("TaskTwoHasCompletd", Live{TurnToTask("upgrades"), Later(1, upgradesDone)}, Replay(upgradesDone));
    Handler("EndingCutsceneHasStarted", PlayCutScene("cutscenes.memory"));
    ReplayIf(TaskShown("chip") && TaskShown("upgrades"), Run("EndingCutsceneHasStarted"));
  }
};

// The bulb through Pip's bay and Dad's rooms: in each room the way on, in the order that the car wants it, and up close
// what the close-up holds, then back out to what is wanted elsewhere.
class HintManager_963 : public level::HintRouter {
  void Declare() override {
    const Condition workshopWanted = Pending("spoiler_kit") || Pending("chip_mended");
    const Condition storeWanted = Pending("sliders");
    const Condition officeWanted = Pending("lamps");
    const Condition upgradesOn = Done({"upgrade_spoiler", "upgrade_paint", "upgrade_lamps"});

    // What the bay still wants, from a close-up elsewhere.
    const Rules bayWanted = {
        {!Opened("lift_panel") && Done("console.button"), Redirect("lift_panel")},
        {Pending("console.button"), Redirect("console.button")},
        {Pending("lift_up"), Redirect("lift_up")},
        {!Opened("chassis"), Redirect("chassis")},
        {Pending("chip"), Redirect("chip")},
        {Pending("chip_in"), Redirect("chip_in")},
        {workshopWanted, Redirect("store_to_workshop")},
    };

    // Each room: what it holds in the order the car wants it, then the way to the room that holds what is missing.
    InRoom("bay", {{!Opened("lift_panel"), Base()},
                   {Pending("console.button"), Redirect("scanner")},
                   {Pending("lift_up"), Base()},
                   {Done("lowered") && Pending("car.door"), Redirect("car.door")},
                   {!Opened("chassis"), Redirect("chassis")},
                   {Pending("chip"), Redirect("chip")},
                   {Pending("chip_in"), Redirect("chip_in")},
                   {workshopWanted || storeWanted || officeWanted, Redirect("workshop")},
                   {Otherwise(), Base()}});

    InRoom("workshop", {{Pending("code"), Base()},
                        {!Opened("cabinet_inside"), Redirect("cabinet_inside")},
                        {workshopWanted, Base()},
                        {Pending("chip_in"), Redirect("workshop_to_bay")},
                        {Pending("lift_up"), Redirect("workshop_to_bay")},
                        {storeWanted || officeWanted, Redirect("store")},
                        {Otherwise(), Redirect("workshop_to_bay")}});

    InRoom("store", {{Pending("untangle"), Base()},
                     {!Opened("mixer_front"), Redirect("mixer_front")},
                     {Pending("mixer_on"), Redirect("mixer_on")},
                     {Pending("sliders"), Redirect("sliders")},
                     {workshopWanted || Pending("chip_in"), Redirect("store_to_workshop")},
                     {officeWanted, Redirect("office")},
                     {Otherwise(), Redirect("store_to_workshop")}});

    InRoom("office", {{Pending("arrows"), Base()},
                      {Pending("lamps"), Redirect("lamps")},
                      {storeWanted || workshopWanted, Redirect("office_to_store")},
                      {Otherwise(), Base()}});

    // The lift's panel: up once the car is scanned, down once its three upgrades are on.
    InZoomShot("lift_panel", {{Pending("console.button"), Redirect("scanner")},
                              {Pending("lift_up"), Point("lift_up")},
                              {upgradesOn && Pending("lift_down"), Point("lift_down")},
                              {Otherwise(), PointAtClose()}});
    InZoomShot("scanner",
               {{Pending("console.button"), Point("console.button")}, {!Opened("lift_panel"), Redirect("lift_panel")}});
    InZoomShot("chassis", {{Pending("chip"), Point("chip")}, {Otherwise(), Base()}});
    InZoomShot("cabinet_inside", {{Pending("spoiler_kit"), Point("spoiler_kit")}, {Otherwise(), PointAtClose()}});
    // The chip comes to the bench cracked, from the car's dashboard: until it is in there, the bay comes first.
    InZoomShot("bench_top", {Chain(Pending("chip_in"), bayWanted),
                             {Pending("cracked_on"), Point("cracked_on")},
                             {Pending("swap"), Base()},
                             {Pending("solder"), Point("solder")},
                             {Pending("soldered_on"), Point("soldered_on")},
                             {Otherwise(), PointAtClose()}});
    // The store's close-ups lead to their own task first, and then to what the bay still wants.
    InZoomShot("fuse_box", {{Pending("untangle"), Base()}, Chain(bayWanted), {Otherwise(), Base()}});
    InZoomShot("mixer_front", {{Pending("mixer_on"), Point("mixer_on")}, Chain(bayWanted), {Otherwise(), Base()}});
    InZoomShot("tuning", {{Pending("sliders"), Base()}, Chain(bayWanted), {Otherwise(), Base()}});
    // The lamps' drawer is locked by the arrows on the wall until they are set.
    InZoomShot(
        "drawers",
        {{Pending("arrows"), Redirect("arrows")}, {Pending("lamps"), Point("lamps")}, {Otherwise(), PointAtClose()}});

    ReturnTo("lift_panel", {"lift_up", "lift_down"});
    ReturnTo("chassis", {"chip"});
    ReturnTo("bench_top", {"cracked_on", "solder", "soldered_on"});
    ReturnTo("mixer_front", {"mixer_on"});
  }
};

TOLV_COMPONENT(LevelManager_963);
TOLV_COMPONENT(HintManager_963);

}  // namespace
}  // namespace tolv::levels
