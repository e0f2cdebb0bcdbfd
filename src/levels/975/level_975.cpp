#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Rules;

constexpr int kSwitchBoxZoomShot = 0;
constexpr int kReaderZoomShot = 3;
constexpr int kLockBoxZoomShot = 8;
constexpr int kFuses = 3;
constexpr int kNoTask = -1;

// Running on Empty: the lane's switch box and shutter, the depot's lock box and the car's own lock, and the charging
// bay's post and breakers.
class LevelManager_975 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(carSlideSolving);
    TOLV_OPERATIONS(PlayingID);
  }

  // The bonnet, opened (0) or shut (1): the hint table leads into the engine only while it is open.
  void PlayingID(int id) {
    if (id == 0) BG2CarzoomEnabled = true;
    if (id == 1) BG2CarzoomEnabled = false;
  }

  Ref<Object> carSlideSolving;
  // Read by the hint table.
  bool BG2CarzoomEnabled = false;

 private:
  void Declare() override {
    SceneFlag("BG1SwitchBoxLightGlow", If(!StepDone(1, 0), {OpenZoomShot(kSwitchBoxZoomShot), Arm(1, 0)}));
    Handler("BG1SwithOnAnim", Arm(1, 0));
    SceneFlag("BG1ShutterDoorOpen", If(!StepDone(2, 0), OpenZoomShot(kReaderZoomShot)));
    SceneStep({"BG2_CustomSolvingCompleted", "BG2CustomSolvingCompleted"},
              Live{Complete(16), CloseZoomShot(), Play(3, 0)}, Replay{Complete(16), ArmUnlessDone(3, 0)});
    SceneStep({"BG2_PuzzleCompleted", "BG2PuzzleCompleted"},
              Live{Complete(8), Arm(5, 0), OpenZoomShot(kLockBoxZoomShot)}, Replay{Complete(8), ArmUnlessDone(5, 0)});
    Step({"Task1Completed", "FirstTaskCompleted"}, CompleteTask(0, 1));
    Step({"Task2Completed", "SecondTaskCompleted"}, CompleteTask(1, kNoTask));
    SceneStep("StartVideoCutsceneCompleted", Live(Later(0.5f, {ShowTask(), Run("Text_BG1StartingText")})), Replay());
    Handler("MidVideoCutsceneEnd", ShowTask());
    Handler("EndVideoCutsceneCall", PlayCutScene("cutscenes.ending"));

    Handler("Text_BG1StartingText", SayOnce(0));
    Handler("Text_BG2Cube1SeeText", SayOnce(1));
    Handler("Text_BG3CharGingPlaceText", SayOnce(2));
    Handler("JustShowTask", ShowTask());
    SceneFlag("BonnetOpened", Set(BG2CarzoomEnabled));
  }
};

// The hint button waits for what the player can use: the fuse before the switch box, the charging post before the
// car's lock, the fuses before the breakers, and the bonnet before the engine.
class HintManager_975 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(levelManager);
  }

  Ref<LevelManager_975> levelManager;

 private:
  Condition BonnetOpen() {
    return [this] { return levelManager->BG2CarzoomEnabled; };
  }

  void Declare() override {
    const level::Ids rooms = {0, 1, 2};
    // In the rooms, by the next hint in order.
    InRoom(rooms, 0, {{!Opened(0), Point(0)}, {Pending(2), Point(2)}});
    InRoom(rooms, 10, {{!Opened(10), Point(10)}, {Pending(12), Point(12)}});
    InRoom(rooms, 14, {{Opened(30), Base()}, {Otherwise(), Point(24)}});
    InRoom(rooms, 18, {{Pending(39), Point(24)}, {BonnetOpen(), Point(19)}, {Otherwise(), Point(18)}});
    // The post's close-up holds its socket and card slot, and its screen's own close-up inside.
    InRoom(rooms, 27, {{!Opened(30), Point(30)}, {Pending(17), Point(40)}, {Pending(30), Point(30)}});
    InRoom(rooms, 33, {{Pending(9), Point(40)}});

    // In the close-ups, by the cursor.
    InZoomShot(4, {{!Opened(0), Redirect(0)}, {Pending(2), Redirect(2)}, {Pending(0), Redirect(0)}});
    const Rules toTheBreakers = {{Pending(7), Redirect(7)},
                                 {!Opened(30), Redirect(30)},
                                 {Pending(14), Redirect(14)},
                                 {Pending(30), Redirect(30)},
                                 {Pending(28), Redirect(28)}};
    InZoomShot(33, {{Pending(34), Point(34)},
                    {InBar(kFuses) && Pending(35), Point(35)},
                    {InBar(kFuses) && Pending(36), Point(36)},
                    Chain(toTheBreakers)});

    // An item's hint reached from a close-up.
    OnReachingItem(31, {{Pending(14), Redirect(14)}});
    OnReachingItem(28, {{!Opened(30), Redirect(30)}, {Pending(14), Redirect(14)}, {Pending(30), Redirect(30)}});
    OnReachingItem(23, {{Pending(9), Redirect(7)},
                        {!Opened(10), Redirect(10)},
                        {Pending(12), Redirect(12)},
                        {Pending(10), Redirect(10)},
                        {!Opened(30), Redirect(30)},
                        {Pending(14), Redirect(14)},
                        {Pending(30), Redirect(30)},
                        {Pending(28), Redirect(28)},
                        {Pending(33), Redirect(33)}});
    OnShowSolving(0, {Call("flap_lock.ShowSolvingPaidHint"), Record("BG2CarSlideSolvingSidePanelViewed")});

    // What the player has just done moves the cursor on.
    AfterUsing(1, {Select(4), SetNext(4, 5)});
    AfterUsing(8, {Select(7), SetNext(7, 9)});
    AfterUsing(16, {Select(14), SetNext(14, 17)});
    AfterUsing({34, 35, 36, 37, 39}, Select(33));
  }
};

TOLV_COMPONENT(LevelManager_975);
TOLV_COMPONENT(HintManager_975);

}  // namespace
}  // namespace tolv::levels
