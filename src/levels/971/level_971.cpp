#include "level/core/base_level_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Rules;

constexpr int kWallet = 2;
constexpr int kWaybill = 11;
constexpr int kNoTask = -1;

// Visitor Parking: the cameras, the access card, and the car's journey through four rooms.
class LevelManager_971 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(FadeImage);
    TOLV_OPERATIONS(BGIconClicktomove, PlayDialogueLater, ChangeBGEfect);
  }

  void BGIconClicktomove(int up) { IsvalueUp = up != 0; }
  void PlayDialogueLater(int dialogue) {
    After(1, [this, dialogue] { SayOnce(dialogue); });
  }
  // Fades to black and back, and then plays the dialogue.
  void ChangeBGEfect(int dialogue) { StartRoutine(Fading(dialogue)); }

  Ref<Object> FadeImage;
  // Juno has something to stand on at the gate.
  bool IsvalueUp = false;

 private:
  void Declare() override {
    Step({"StartCutsceneHasEnded", "IsplayedStart"}, Live(SayOnce(0)), Replay());
    Always({Finish(15, 0), Finish(14, 0)});

    SceneStep("BG1CameraOff", Finish(15, 1));
    OnceStep("BG1TurnOnDropSet", AllowDrop(14, 2));

    Handler("RemoveInventoryObjectAfterFewSec", Later(3.5f, TakeAway(kWallet, 0, true)));
    SceneStep("BG3ClueRemove", TakeAway(kWaybill));

    SceneStep("BG4AccesCardHasDropped", Live{CloseZoomShot(), Finish(19, 0)}, Replay(Finish(19, 0)));

    // The car, from the gate through the yard and the depot to the parking.
    VehicleChain("VechileIncoming", "IsVibratorClicked", {{0, 14, 3}, {1, 17, 0}, {3, 19, 1}, {4, 20, 1}});

    SceneStep({"TaskOneHasCompleted", "TaskOnehasCompleted"}, Live(Later(1, CompleteTask(0, 1))),
              Replay(CompleteTask(0, 1)));
    SceneStep({"TasktwoHasCompleted", "TaskTwohasCompleted"}, Live(Later(1, CompleteTask(1, 2))),
              Replay(CompleteTask(1, 2)));
    Handler("GameEndStartNew", PlayCutScene("cutscenes.parked"));
    SceneStep({"TaskthreeHasCompleted", "TaskThreehasCompleted"}, Live(Later(1, CompleteTask(2, kNoTask))),
              Replay{CompleteTask(2, kNoTask), If(TaskShown(2), Run("GameEndStartNew"))});
  }

  Routine Fading(int dialogue) {
    FadeImage->Show();
    co_await tween::Fade(this, FadeImage, 1, 1);
    co_await tween::Fade(this, FadeImage, 0, 1);
    FadeImage->Hide();
    PlayDialogueLater(dialogue);
  }
};

constexpr int kOffice = 2;

// Shows the player a lock before its key: the card reader before its fuse, and the safe before its code.
class HintManager_971 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(levelManager_971, baseNumberSolving);
  }

  Ref<LevelManager_971> levelManager_971;
  Ref<level::BaseNumberSolving> baseNumberSolving;

 private:
  Condition CannotReachTheBox() {
    return Pending(0) && [this] { return !levelManager_971->IsvalueUp; };
  }
  Condition WaybillIsUnread() { return Done(40) && Pending(41); }
  Condition CodeIsWanted() { return Opened(31) && Pending(35); }

  void Declare() override {
    DeclareRooms();
    DeclareCloseUps();

    OnReachingSolving(0, {{[this] { return !baseNumberSolving->IsAllCluesViewed; }, Redirect(35)},
                          {[this] { return baseNumberSolving->CheckShowLock(); }, PointAtObject("code.try_code")}});
    OnShowSolving(0, Call("dials.code.ShowSolvingPaidHint"));

    ReturnTo(30, {32, 33, 34}, {33, 34});
    ReturnTo(36, 37);
    ReturnTo(44, 45);
  }

  void DeclareRooms() {
    const Rules lookInTheBar = {{WaybillIsUnread(), Point(41)}, {Done(34) && Pending(36), Point(36)}};
    InRoom(0, {{CannotReachTheBox(), Point(0)}, FirstPending({1, 3})});
    InRoom(1, {{About(22) && !Opened(52), Point(24)}, Chain(!About(22), lookInTheBar)});
    InRoom(kOffice, 30, {{CodeIsWanted(), Point(35)}});
    InRoom(3, 52, {Chain(lookInTheBar), {!Opened(52), Point(52)}, {Pending(50), Point(55)}});
  }

  void DeclareCloseUps() {
    InZoomShot(14, {{CannotReachTheBox(), Redirect(0)}, {Pending(3), Redirect(3)}});
    InZoomShot(26, {{Pending(29), Base()},
                    {CodeIsWanted(), Redirect(35)},
                    {Opened(31) && Done(50), Redirect(52)},
                    {Otherwise(), RedirectToRoom(kOffice)}});
    InZoomShot(30, {FirstPending({31, 33, 34})});
    InZoomShot(35, {{Otherwise(), Redirect(30)}});
    InZoomShot(52, {{Pending(22), Redirect(22)}, {Done(50), Base()}, {Otherwise(), [this] { ShowNextInOffice(); }}});
    InInnerPanel(36, {{Pending(37), Base()},
                      {WaybillIsUnread(), Point(41)},
                      {Done({40, 50}), Base()},
                      {Otherwise(), RedirectToRoom(kOffice)}});
  }

  // The wallet and the waybill are in the bar, so there is no need to go to the office for them.
  void ShowNextInOffice() {
    level::HintClueObjects* next = Hints().GetCurrentHintInOrder(kOffice);
    if (next) Hints().ShowPopUpHint(next, next->UniqueID != 36 && next->UniqueID != 41);
  }
};

TOLV_COMPONENT(LevelManager_971);
TOLV_COMPONENT(HintManager_971);

}  // namespace
}  // namespace tolv::levels
