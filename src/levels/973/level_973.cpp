#include <fmt/core.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Effect;
using level::Rules;

constexpr int kGoggles = 2;
constexpr int kCrank = 7;
constexpr int kLockZoomShot = 1;
constexpr int kNoTask = -1;
constexpr int kStation = 1;

// What the Goggles Saw: the painted notes, the control desk, the brake by key or by wheel, the gears, the pulley and
// the motor of the cable lift.
class LevelManager_973 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(characters, knobZoom, objectsToHideIfKeyProcessViewedFirst, objectsToEnableIfKeyProcessViewedFirst,
                objectsToHideIfWheelProcessViewedFirst, objectsToEnableIfWheelProcessViewedFirst,
                objectsToEnableAfterDynamicProcessOver);
    TOLV_OPERATIONS(showCharacter, zoomFalseIfNoCollectables, afterNumberSolvingClueViewed);
  }

  // Teo and Greta, each shown once.
  void showCharacter(int id) {
    if (Hub().Record().customSave.empty() || id < 0 || id >= std::ssize(characters)) return;
    const std::string flag = fmt::format("Show_{}_Character", id);
    if (Flag(flag)) return;
    Record(flag);
    characters[id]->Show();
  }
  // The control desk's close-up closes for good once nothing is left to do in it.
  void zoomFalseIfNoCollectables(int) { Run("deskCheck"); }
  void afterNumberSolvingClueViewed(int isBG1Clue) {
    Run(isBG1Clue != 0 ? "afterNumberSolvingBG1ClueViewed" : "afterNumberSolvingBG2ClueViewed");
    if (isNumberSolvingBG1ClueViewed && isNumberSolvingBG2ClueViewed) Run("afterNumberSolvingClueViewed");
  }

  std::vector<Ref<Object>> characters;
  Ref<Object> knobZoom;
  std::vector<Ref<Object>> objectsToHideIfKeyProcessViewedFirst;
  std::vector<Ref<Object>> objectsToEnableIfKeyProcessViewedFirst;
  std::vector<Ref<Object>> objectsToHideIfWheelProcessViewedFirst;
  std::vector<Ref<Object>> objectsToEnableIfWheelProcessViewedFirst;
  std::vector<Ref<Object>> objectsToEnableAfterDynamicProcessOver;

  // Rebuilt from the flags; the hint table reads the branch.
  bool isDynamicProcessStarted = false;
  bool isDynamicProcessCompleted = false;
  bool isKeyProcessViewedFirst = false;
  bool isWheelProcessViewedFirst = false;
  bool isNumberSolvingBG1ClueViewed = false;
  bool isNumberSolvingBG2ClueViewed = false;

 private:
  void Declare() override {
    dialogueFlag = DialogueFlag::kPlayed;
    DeclareHall();
    DeclareBranch();
    DeclareEngine();
    DeclareEnd();
  }

  void DeclareHall() {
    SceneStep("StartCutsceneCompleted", Live{ShowTask(), SayOnce(0)}, Replay());
    Step("wearGoggles", AllowDrop(8, 0));
    Handler("checkIfGogglesCollected", If(!Collected(kGoggles), SayOnce(1)));
    Step("afterPanelPlaced", Live{Arm(3, 0), OpenZoomShot(kLockZoomShot, false), Remark("Tolv_L973_panel_fits")},
         Replay(ArmUnlessDone(3, 0)));
    OnceStep("zoom2False", {Complete(11), Hide(knobZoom)});
    Handler("deskCheck", If(Done({12, 66, 31}) && Flag("afterNumberSolving"), Run("zoom2False")));
  }

  void DeclareBranch() {
    const Effect keySet = {Hide(objectsToHideIfKeyProcessViewedFirst), Show(objectsToEnableIfKeyProcessViewedFirst)};
    const Effect wheelSet = {Hide(objectsToHideIfWheelProcessViewedFirst),
                             Show(objectsToEnableIfWheelProcessViewedFirst)};
    // The hints of the way not taken are done with.
    const Effect keyNeedsNoWheel = Complete({30, 40, 41, 42});
    const Effect wheelNeedsNoKey = Complete({36, 37});
    // The progress bar counts the steps of both ways; those of the way not taken count as done once it is chosen.
    const Effect keyWaySkips = AddProgress(2);
    const Effect wheelWaySkips = AddProgress(1);
    Handler("onKeyProcessZoomOpened",
            If(!Is(isDynamicProcessStarted), {Set(isKeyProcessViewedFirst), Run("dynamicProcess")}));
    Handler("onWheelProcessZoomOpened",
            If(!Is(isDynamicProcessStarted), {Set(isWheelProcessViewedFirst), Run("dynamicProcess")}));
    // The way not taken counts once the brake is free, not as soon as a close-up has been looked into; a save from
    // before counted it at the choice, and so lacks the flag.
    Handler("dynamicProcess",
            {Set(isDynamicProcessStarted),
             If(Is(isKeyProcessViewedFirst), {keySet, keyNeedsNoWheel, Record("KeyProcessViewedFirst")},
                {wheelSet, wheelNeedsNoKey, Record("WheelProcessViewedFirst")}),
             Record("dynamicProcessUncounted"), Record("dynamicProcess")});
    SceneFlag("KeyProcessViewedFirst", {Set(isKeyProcessViewedFirst), keyNeedsNoWheel});
    SceneFlag("WheelProcessViewedFirst", {Set(isWheelProcessViewedFirst), wheelNeedsNoKey});
    SceneFlag("dynamicProcess", {Set(isDynamicProcessStarted), If(Is(isKeyProcessViewedFirst), keySet, wheelSet)});
    // Freed by its key, the brake leaves the crank with nothing to turn, so Juno puts it down.
    const Effect brakeFree = {
        Set(isDynamicProcessCompleted), Show(objectsToEnableAfterDynamicProcessOver),
        If(Is(isKeyProcessViewedFirst) && InBar(kCrank), {TakeAway(kCrank), Remark("Tolv_L973_crank_left")})};
    const Effect countWayNotTaken =
        If(Flag("dynamicProcessUncounted"),
           {If(Is(isKeyProcessViewedFirst), keyWaySkips, wheelWaySkips), Forget("dynamicProcessUncounted")});
    Step("afterDynamicProcessOver", Live{brakeFree, countWayNotTaken}, Replay(brakeFree));

    Step("afterNumberSolvingBG1ClueViewed", Set(isNumberSolvingBG1ClueViewed));
    Step("afterNumberSolvingBG2ClueViewed", {Complete({28, 29}), Set(isNumberSolvingBG2ClueViewed)});
    Step("afterNumberSolvingClueViewed", {});
  }

  void DeclareEngine() {
    SceneStep("afterNumberSolving",
              Live{Complete(33), Select(31), SetNext(31, 34), CloseZoomShot(), Play(12, 0), Run("deskCheck")},
              Replay{Complete(33), ArmUnlessDone(12, 0)});
    const Effect leverThrown = If(!StepDone(22, 0), Play(22, 0));
    Step("afterLeverPull", Live{CloseZoomShot(), leverThrown, Remark("Tolv_L973_lever_in_gear")}, Replay(leverThrown));
    SceneStep("afterPuzzle", Live{Complete(44), Select(43), SetNext(43, 45), Play(9, 0)},
              Replay{Complete(44), SetNext(43, 45), ArmUnlessDone(9, 0)});
    const Effect gogglesOff = If(!StepDone(23, 0), Play(23, 0));
    Step("removeGoggles", Live(Later(1, gogglesOff)), Replay(gogglesOff));
    const Effect pulleyOn = If(!StepDone(25, 0), Play(25, 0));
    Step("afterWheelPlacement", Live{CloseZoomShot(), pulleyOn}, Replay(pulleyOn));
    const Effect motorRuns = If(!StepDone(26, 0), Play(26, 0));
    Step("afterEngineFix", Live{CloseZoomShot(), motorRuns}, Replay(motorRuns));
  }

  void DeclareEnd() {
    Handler("TaskOne", {CompleteTask(0, 1), SayOnce(7)});
    Step("ShowTaskOneCompleted", Run("TaskOne"));
    Handler("TaskTwo", CompleteTask(1, kNoTask));
    Step("ShowTaskTwoCompleted", Live(Run("TaskTwo")),
         Replay{Run("TaskTwo"), If(TaskShown(1), Run("EndVideoCutsceneCall"))});
    Handler("EndVideoCutsceneCall", PlayCutScene("cutscenes.departure"));
  }
};

// The walkthrough forks at the brake, so the hint button in the close-ups and rooms reads which way the player went.
class HintManager_973 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(levelManager, baseNumberSolving, popUpB);
  }

  Ref<LevelManager_973> levelManager;
  Ref<level::BaseNumberSolving> baseNumberSolving;
  // Greta, once she has come.
  Ref<Object> popUpB;

 private:
  Condition WheelFirst() {
    return [this] { return levelManager->isWheelProcessViewedFirst; };
  }
  Condition KeyFirst() {
    return [this] { return levelManager->isKeyProcessViewedFirst; };
  }
  Condition ProcessOver() {
    return [this] { return levelManager->isDynamicProcessCompleted; };
  }
  Condition NoBranchYet() { return !WheelFirst() && !KeyFirst(); }

  // The goggles and the wall they are for, before anything else.
  Rules GogglesFirst() {
    return {{!Opened(2), Redirect(2)},
            {Pending(0), Redirect(0)},
            {Pending(2), Redirect(2)},
            {Pending(6), Point(6)},
            {Pending(9), Redirect(9)}};
  }
  Rules TheBrake() {
    return {{NoBranchYet() && Opened(36), Base()},
            {NoBranchYet(), Redirect(36)},
            {WheelFirst() && Pending(30), Redirect(28)},
            {WheelFirst() && Pending(40), Redirect(40)}};
  }

  void Declare() override {
    OnReachingSolving(0, {{Pending(29), Redirect(28)},
                          {Pending(13), Redirect(11)},
                          {[this] { return baseNumberSolving->CheckShowLock(); }, PointAtObject("code.try_code")},
                          {Otherwise(), PointAtSubject()}});
    OnShowSolving(0, {Call("desk_lock.code.ShowSideHintClue"), Record("NS")});

    InZoomShot(9, {{Opened(2), Base()}, {Otherwise(), Redirect(2)}});
    InZoomShot(11, {{Pending(11), Base()},
                    Chain(GogglesFirst()),
                    {WheelFirst() && Pending(30), Redirect(28)},
                    {WheelFirst() && Pending(40), Redirect(40)},
                    {NoBranchYet() && Opened(36), Base()},
                    {NoBranchYet(), Redirect(36)},
                    {Pending(29), Redirect(28)},
                    {Pending(31), Redirect(31)},
                    {Otherwise(), Base()}});
    InZoomShot(14, {{Done(12), Base()}, {Otherwise(), Redirect(11)}});
    const Rules engineFirst = {{Pending(12), Redirect(11)}, {Pending(14), Redirect(14)}, {Pending(18), Redirect(18)}};
    const Rules thenTheStation = {{Pending(29), Redirect(28)},
                                  {Pending(13), Redirect(11)},
                                  {Pending(31), Redirect(31)},
                                  {Pending(36), Redirect(36)},
                                  {Pending(43), Redirect(43)}};
    InZoomShot(20, {Chain(engineFirst),
                    Chain(GogglesFirst()),
                    Chain(TheBrake()),
                    Chain(thenTheStation),
                    {WheelFirst() && Pending(44), Point(44)},
                    {Otherwise(), Base()}});
    InZoomShot(22, {Chain(engineFirst),
                    Chain(GogglesFirst()),
                    Chain(TheBrake()),
                    Chain(thenTheStation),
                    {Pending(20), Redirect(20)},
                    {Otherwise(), Base()}});
    InZoomShot(28, {{WheelFirst() && !ProcessOver() && Done(30), PointAtClose()},
                    {WheelFirst() && !ProcessOver(), Point(30)},
                    {Pending(29) || Done(13), Base()},
                    {Otherwise(), Redirect(11)}});
    InZoomShot(36, {{WheelFirst() && !ProcessOver() && Pending(30), Redirect(28)},
                    {WheelFirst() && !ProcessOver() && Done(40), Base()},
                    {WheelFirst() && !ProcessOver(), Redirect(40)},
                    {Pending(29), Redirect(28)},
                    {Pending(13), Redirect(11)},
                    {Otherwise(), Base()}});
    InZoomShot(52, {{Opened(49), Base()}, {Otherwise(), Redirect(49)}});

    InRoom(0, 0, {{Opened(2), Base()}, {Otherwise(), Point(2)}});
    InRoom(0, {11, 18, 20}, {{Pending(43) && Done({13, 31}), RedirectToRoom(kStation)}});
    InRoom(1, 28,
           {{!WheelFirst() && Opened(36), Base()},
            {!WheelFirst(), Point(36)},
            {Pending(30), Point(28)},
            {Pending(40), Point(40)}});
    InRoom(2, 55, {{[this] { return popUpB->IsActive(); }, Point(55)}, {Otherwise(), Point(56)}});
    InRoom(2, 47, {{!Opened(52), Point(52)}, {!Opened(49), Point(49)}});

    ReturnTo(11, {12, 13, 66});
    ReturnTo(28, {29, 30});
  }
};

TOLV_COMPONENT(LevelManager_973);
TOLV_COMPONENT(HintManager_973);

}  // namespace
}  // namespace tolv::levels
