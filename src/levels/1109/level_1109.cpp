// The Rope.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

class LevelManager_1109 : public CaseScript {
 public:
  LevelManager_1109() : CaseScript(1109) {}

 private:
  void Declare() override {
    Story({
        // name, number, once or every time, who, the words of `words:`, and a flag besides.
        {"front_shut", 0, kOnce, "voss"},
        {"lift_held", 1, kOnce, "voss", {"twelfth_floor"}, "Letter9"},
        {"louvre", 2, kOnce, "voss", {"rope"}, "Letter6"},
        {"clara_truck", 3, kOnce, "clara worried", {"crane_truck"}, "Letter2"},
        {"machine_room", 4, kOnce, "voss", {"machine_room"}, "Letter7"},
        {"winder_still", 5, kOnce, "voss", {"winding_machine"}, "Letter10"},
        {"clara_plays", 6, kEveryTime, "clara"},
        {"gate_key", 7, kOnce, "voss", {"gate_key"}, "Letter4"},
        {"gate_open", 8, kOnce, "voss"},
        {"tank_water", 9, kOnce, "voss", {"brake_water"}, "Letter8"},
        {"brake_shoes", 10, kOnce, "voss"},
        {"morrows_window", 11, kEveryTime, "voss", {"morrows_window"}, "Letter3"},
        {"shaft_hatch", 12, kEveryTime, "voss"},
        {"violin", 13, kEveryTime, "voss"},
        {"boom_at_louvre", 14, kOnce, "voss"},
    });
    // Once the lift is held, getting in is done: the phone is told, though not shown, until the rope goes down.
    Whenever(Heard("lift_held"), Record("ShowTaskOneCompleted"));

    // The phone: into the tower, then down to the lift. Word 1 follows the first task, word 5 the first task done.
    Tasks({.next = {"task_down", kNoTask}, .delay = 1, .allShown = PlayCutScene("cutscenes.ending")});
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
    Step({"zm2solved", "Zoom2Solved"}, Live{CloseAllZoomShots(), Finish("locker_lamp")},
         Replay(If(StepDone("locker_lamp"), Finish("locker_open_door"), Finish("locker_lamp"))));
    Step({"zm3solved", "Zoom3Solved"}, Live{CloseAllZoomShots(), Finish("gate_open")}, Replay(Finish("gate_open")));
    // The machine's cabinet, once unscrewed, opens on its board.
    Handler("zm5solved", OpenZoomShot("cabinet_open", false));

    // The handbrake off, the crane truck is driven through the alley gate round to the back yard, where it arrives
    // with Voss, and raises its boom to the louvre.
    Step({"zm9solved", "VehicleOn"}, Live{Record("Zoom9Solved"), CloseAllZoomShots(), Remark("Tolv_L1109_brake_off")},
         Replay(If(Done("yard"), Finish("truck_arrives"))));
    // Once the truck has gone, the open gate is the way after it.
    Handler("TruckGone", DrawEye("gate"));
    // The key that Clara says the foreman leaves by the front wheel glints there as she says it.
    Handler("KeyTold", DrawEye("truck_key"));
    Handler("anim7call", Finish("truck_arrives"));
    Step({"zm10solved", "Zoom10Solved"}, Live{CloseAllZoomShots(), Finish("boom_up")}, Replay(Finish("boom_up")));
    // The boom at the louvre, the way up is the rope: the louvre takes Voss in.
    Handler("BoomRaised", Tell("boom_at_louvre"));
    // The first time through the lock-up's door, what it is and why it opened.
    Handler("LockupEntered", Remark("Tolv_L1109_lockup_in"));

    // The brake: its shoes close on the drum, and its pin holds the lift.
    Step({"zm13solved", "Zoom13Solved"}, Live{CloseAllZoomShots(), Finish("brake_closes")},
         Replay(Finish("brake_closes")));
    Step({"zm14solved", "Zoom14Solved"}, Live{CloseAllZoomShots(), Finish("brake_locks")},
         Replay(Finish("brake_locks")));

    // The rope down the shaft, tied at the hatch where Voss stands, and the book takes its words.
    SceneStep({"RopeDragFun", "RopeDrag1"},
              Live{Record("RopeDrag"), UnlockBook(), Later(2, Run("anim12call")), Run("task1"),
                   Later(1, Run("letter5funCall"))},
              Replay{Run("anim12call"), Run("ShowTaskOneCompleted"), UnlockBook(), Run("letter5fun")});
    // The truck's lamp goes on in the yard, whatever else is said meanwhile.
    Handler("anim12call", {Finish("boom_lowers"), Later(0.1f, Finish("lamp_off"))});

    // The machine's six stages, and the water board that fills the brake's tank. A reopened level keeps the tank
    // ready to fill.
    SceneStep({"Puzzle1Solved", "L1109_Puzzle1Completed"},
              Live{CloseAllZoomShots(), Play("winder_stops"), Complete("machine_board")},
              Replay{Finish("winder_stops"), Complete("machine_board")});
    SceneStep({"Puzzle2Solved", "L1109_Puzzle2Completed"},
              Live{OpenZoomShot("tank_zs"), Arm("tank_fills"), Complete("water_board")},
              Replay{ArmUnlessDone("tank_fills"), Complete("water_board")});
  }
};

// The truck's cab waits for Clara's word, the key and the door, then the ignition, the gate and the handbrake. The
// square sends the player to the lock-up or the yard by what is done; the book, once unlocked, comes first.
class HintManager_1109 : public CaseHints {
  void Declare() override {
    LeadThroughBook("book_button", 2);
    const Condition heardRope = Flag("Text2Played");
    InZoomShot({"cab", "engine_on", "handbrake_off"}, {{Pending("clara_key"), Redirect("clara_key")},
                                                       {Pending("truck_key"), Redirect("truck_key")},
                                                       {Pending("cab_open"), Redirect("cab_open")},
                                                       {Pending("engine_on"), Point("engine_on")},
                                                       {Pending("gate_unlocked"), Redirect("gate_unlocked")},
                                                       {Pending("handbrake_off"), Point("handbrake_off")}});
    // In the square: the lock-up for the gate's key and the spanner, the gate to the yard once the cab is done and
    // until the rope is asked for, the lock-up for the rope, and the gate again once it is in hand.
    InRoom("square", {{Done("clamp_off") && Pending("gate_key"), Point("lockup")},
                      {Done("engine_on") && Pending("spanner"), Point("lockup")},
                      {Done("cab") && !heardRope, Point("yard")},
                      {Pending("lockup.rope") && heardRope, Point("lockup")},
                      {Pending("lockup.rope"), Base()},
                      {Otherwise(), Point("yard")}});
    InRoom("lockup", {{Done("spanner") && Pending("clamp_off"), Point("lockup_to_square")},
                      {heardRope && Pending("tarp_off"), Point("tarp_off")},
                      {heardRope && Pending("lockup.rope"), Point("lockup.rope")}});
    // The two valves open the way to the water board.
    const Ids valves = {"valve_a_open", "valve_b_open"};
    AfterUsing(valves, If(Done(valves), Close("pipes_zs")));
    // The rope's hint glows over the hatch for a while.
    OnShowItem("rope_down", {{Otherwise(), {Base(), Show("hint_glow"), Later(2, Hide("hint_glow"))}}});
  }
};

TOLV_COMPONENT(LevelManager_1109);
TOLV_COMPONENT(HintManager_1109);

}  // namespace
}  // namespace tolv::levels
