// The Rope.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kYard = 2;
constexpr int kMachineRoom = 3;
constexpr int kCabinetOpen = 6;  // The winding machine's board, behind the cabinet's cover.
constexpr int kTank = 13;        // The brake's water tank.
constexpr int kMachineHint = 24;
constexpr int kWaterHint = 37;

class LevelManager_1109 : public CaseScript {
 public:
  LevelManager_1109() : CaseScript(1109) {}

 private:
  void Declare() override {
    Remarks({
        // step, once or every time, who, line, letter, words
        {0, kOnce, "voss", 0},
        {1, kOnce, "voss", 1, 9, {9}},
        {2, kOnce, "voss", 2, 6, {6}},
        {3, kOnce, "clara worried", 3, 2, {2}},
        {4, kOnce, "voss", 4, 7, {7}},
        {5, kOnce, "voss", 5, 10, {10}},
        {6, kEveryTime, "clara", 6},
        {7, kOnce, "voss", 7, 4, {4}},
        {8, kOnce, "voss", 8},
        {9, kOnce, "voss", 9, 8, {8}},
        {10, kOnce, "voss", 10},
        {11, kEveryTime, "voss", 11, 3, {3}},
        {12, kEveryTime, "voss", 12},
        {13, kEveryTime, "voss", 13},
    });
    // Once the lift is held, getting in is done: the phone is told, though not shown, until the rope goes down.
    Whenever(Heard({1}), Record("ShowTaskOneCompleted"));

    // The phone: into the tower, then down to the lift. Word 1 follows the first task, word 5 the first task done.
    Tasks({.next = {1, -1}, .delay = 1, .allShown = PlayCutScene("cutscenes.ending")});
    Handler("endcutscene1", {Run("SwitchDia0"), Run("ShowFirstTask"), Run("letter1funCall")});
    Handler("letter1funCall", Later(3.5f, Run("letter1fun")));
    Handler("letter5funCall", Later(4.5f, Run("letter5fun")));
    Handler("SwitchDia2Call", Later(1, Run("SwitchDia2")));
    Handler("SwitchDia4Call", Later(1, Run("SwitchDia4")));
    Words(10);
    Book("BookSolved_1109");
    // Reopened once the book is solved, the level ends at once.
    SceneFlag("Level_1109_Book_Completed", CompleteLevel());
    LevelEnd();

    // The lock-up's key locker, and the square's alley gate.
    Step({"zm2solved", "Zoom2Solved"}, Live{CloseAllZoomShots(), Finish(2, 0)},
         Replay(If(StepDone(2, 0), Finish(2, 1), Finish(2, 0))));
    Step({"zm3solved", "Zoom3Solved"}, Live{CloseAllZoomShots(), Finish(4, 0)}, Replay(Finish(4, 0)));
    // The machine's cabinet, once unscrewed, opens on its board.
    Handler("zm5solved", OpenZoomShot(kCabinetOpen, false));

    // The crane truck drives round to the back yard and raises its boom to the louvre.
    Step({"zm9solved", "VehicleOn"}, Live{GoToRoom(kYard), Record("Zoom9Solved"), Later(2, Run("anim7call"))},
         Replay(Finish(7, 0)));
    Handler("anim7call", Finish(7, 0));
    Step({"zm10solved", "Zoom10Solved"}, Live{CloseAllZoomShots(), Finish(7, 2)},
         Replay{Finish(7, 2), If(!Heard({4}), GoToRoom(kMachineRoom))});
    Handler("BoomRaised", GoToRoom(kMachineRoom));

    // The brake: its shoes close on the drum, and its pin holds the lift.
    Step({"zm13solved", "Zoom13Solved"}, Live{CloseAllZoomShots(), Finish(11, 0)}, Replay(Finish(11, 0)));
    Step({"zm14solved", "Zoom14Solved"}, Live{CloseAllZoomShots(), Finish(11, 1)}, Replay(Finish(11, 1)));

    // The rope down the shaft: the crane holds it from the yard, and the book takes its words.
    SceneStep({"RopeDragFun", "RopeDrag1"},
              Live{GoToRoom(kYard), Record("RopeDrag"), UnlockBook(), Later(2, Run("anim12call")), Run("task1"),
                   Later(1, Run("letter5funCall"))},
              Replay{GoToRoom(kYard), If(StepDone(7, 3), Finish(7, 4), Finish(7, 3)), Run("ShowTaskOneCompleted"),
                     UnlockBook(), Run("letter5fun")});
    Handler("anim12call", Finish(7, 3));

    // The machine's six stages, and the water board that fills the brake's tank. A reopened level keeps the tank
    // ready to fill.
    SceneStep({"Puzzle1Solved", "L1109_Puzzle1Completed"},
              Live{CloseAllZoomShots(), Play(6, 1), Complete(kMachineHint)},
              Replay{Finish(6, 1), Complete(kMachineHint)});
    SceneStep({"Puzzle2Solved", "L1109_Puzzle2Completed"}, Live{OpenZoomShot(kTank), Arm(10, 0), Complete(kWaterHint)},
              Replay{ArmUnlessDone(10, 0), Complete(kWaterHint)});
  }
};

// The truck's cab waits for Clara's word, the key and the door, then the ignition, the gate and the handbrake. The
// square sends the player to the lock-up or the yard by what is done; the book, once unlocked, comes first.
class HintManager_1109 : public CaseHints {
  void Declare() override {
    LeadThroughBook(42, 2);
    const level::Condition heardRope = Flag("Text2Played");
    InZoomShot({9, 10, 11}, {{Pending(13), Redirect(13)},
                             {Pending(15), Redirect(15)},
                             {Pending(17), Redirect(17)},
                             {Pending(10), Point(10)},
                             {Pending(19), Redirect(19)},
                             {Pending(11), Point(11)}});
    // The way to the yard, once used, is the yard's next step.
    InRoom(0, {{Done(0) && Pending(49), Point(8)},
               {Done(10) && Pending(20), Point(8)},
               {Done(9) && !heardRope && Pending(12), Point(12)},
               {Done(9) && !heardRope, RedirectToRoom(kYard)},
               {Pending(23) && heardRope, Point(8)},
               {Pending(23), Base()},
               {Pending(12), Point(12)},
               {Otherwise(), RedirectToRoom(kYard)}});
    InRoom(1, {{Done(20) && Pending(0), Point(21)},
               {heardRope && Pending(22), Point(22)},
               {heardRope && Pending(23), Point(23)}});
    // The two valves open the way to the water board.
    AfterUsing({32, 33}, If(Done({32, 33}), Close(31)));
    // The rope's hint glows over the hatch for a while.
    OnShowItem(41, {{Otherwise(), {Base(), Show("hint_glow"), Later(2, Hide("hint_glow"))}}});
  }
};

TOLV_COMPONENT(LevelManager_1109);
TOLV_COMPONENT(HintManager_1109);

}  // namespace
}  // namespace tolv::levels
