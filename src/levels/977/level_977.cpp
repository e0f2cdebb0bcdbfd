#include <fmt/core.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/script/script.h"

namespace tolv::levels {
namespace {

constexpr int kFinds = 10;
constexpr int kGroup = 5;
constexpr int kTokens = 4;
// The reef search's own record that it was won, as saves hold it.
constexpr const char* kSearchWon = "Won:solve reef_search 0";

// Live Water: the electric fish, the coin machine and its valve board, the reef tank's chest, the panda door, the
// winch, Rusk and the sea gate.
class LevelManager_977 : public level::LevelScript {
 private:
  void Declare() override {
    DeclareTankHall();
    DeclareCoinHall();
    DeclareGateRoom();
  }

  void DeclareTankHall() {
    SceneStep("StartVideoCutsceneCompleted", Live{ShowTask(), Run("Text_StartText")}, Replay());
    Handler("Text_StartText", SayOnce("start"));
    Handler("Text_BG3FishText", SayOnce("reef"));
    Handler("Text_BG3TabViewText", {Complete("tablet_talk"), SayOnce("tablet")});
    Handler("Text_BG1FishTankText", SayOnce("tank"));
    // The discharge lights the tank; the pumps come on two seconds later, and the eye is drawn to them.
    // Its close-up stays open meanwhile, so that the discharge is seen, and shuts as the pumps come on.
    Handler("FishDischarged", Later(2, {Run("BG1_FishPowerConsume"), CloseAllZoomShots(), DrawEye("pump")}));
    // Spent, the fish no longer asks to be teased.
    Step({"BG1_FishPowerConsume", "BG1FishPowerConsumeCompleted"},
         Live{Complete("teased"), Arm("powered"), Hide("fish.say"), Run("Task1Completed")},
         Replay{Complete("teased"), ArmUnlessDone("powered"), Hide("fish.say")});
  }

  void DeclareCoinHall() {
    SceneStep({"BG2_PuzzleCompleted", "PuzzleCompleted"},
              // The board set, the sea door's button is the player's to find and press.
              Live{Complete("valves"), Arm("board_set"), DrawEye("gate_button")},
              Replay{Complete("valves"), ArmUnlessDone("board_set")});
    // Four coins in the slot start the machine.
    const Effect machineRuns =
        If(StepDone("coin_c_in") && StepDone("coin_old_in") && StepDone("coin_b_in") && StepDone("coin_a_in"),
           {Record("BG2CoinProcessCompleted"), If(!StepDone("machine_runs"), Play("machine_runs"))});
    // The slot's display lights a lamp for each token in, at once, up close and in the room; the machine checks them
    // half a second later.
    const std::vector<Condition> tokensIn = {StepDone("coin_c_in"), StepDone("coin_old_in"), StepDone("coin_b_in"),
                                             StepDone("coin_a_in")};
    std::vector<Effect> lamps;
    for (int lamp = 1; lamp <= kTokens; ++lamp) {
      const Condition lit = [tokensIn, lamp] {
        return std::ranges::count_if(tokensIn, [](const Condition& in) { return static_cast<bool>(in); }) >= lamp;
      };
      // The slot's close-up, and the display over it in the room.
      const std::string name = fmt::format("token_lamp_{}", lamp);
      const std::string room = fmt::format("token_room_{}", lamp);
      lamps.push_back(If(lit, {Show(name), Show(room)}, {Hide(name), Hide(room)}));
    }
    const Effect countTokens = [lamps] {
      for (const Effect& lamp : lamps) lamp.Run();
    };
    Handler("BG2_CoinDragCheck", {countTokens, Later(0.5f, Run("BG2CoinDragDelayCheck"))});
    Always(countTokens);
    Handler("BG2CoinDragDelayCheck", machineRuns);
    SceneFlag("BG2CoinProcessCompleted", ArmUnlessDone("machine_runs"));
    ReplayIf(!Flag("BG2CoinProcessCompleted"), Run("BG2_CoinDragCheck"));
    const Effect payOut = {If(!Collected("coin_a"), Give("coin_a")), If(!Collected("coin_b"), Give("coin_b")),
                           If(!Collected("coin_c"), Give("coin_c")),
                           Complete({"paid_coin_a", "paid_coin_b", "paid_coin_c"})};
    OnceStep({"BG2_CoinCollectContinusely", "BG2CoinCollectContinusely"}, payOut);
    const Effect doorOpens = If(!StepDone("door_open"), Play("door_open"));
    Handler("BG2_BGDoorOpen", {CloseAllZoomShots(), Later(0.5f, doorOpens)});
    SceneFlag("BG2BGDoorOpend", doorOpens);
  }

  void DeclareGateRoom() {
    Step({"BG3_PandaDoorOpen", "BG3PandaDoorOpen"}, Live(Arm("panda_open")), Replay(ArmUnlessDone("panda_open")));
    // The second group found counts as the search done, even if the level was left before it said so.
    Names secondGroup;
    for (int find = kGroup; find < kFinds; ++find) secondGroup.push_back(fmt::format("HiddenObj{}", find));
    Records(secondGroup);
    const Effect reward = {Complete("reef_search"), If(!Collected("panda"), GiveWithFrame("panda"))};
    Step({"BG3_HiddenGameCompleted", "BG3HiddenGameCompleted"}, reward);
    ReplayIf(Flags(secondGroup) && !Flag("BG3HiddenGameCompleted"),
             {Record("BG3HiddenGameCompleted"), reward, Call("reef_search:HiddenGameManager.Complete")});
    // A search that was won, or skipped, and left before its prize was handed over still gives the figure.
    Records({kSearchWon});
    ReplayIf(Flag(kSearchWon) && !Flag("BG3HiddenGameCompleted"), {Record("BG3HiddenGameCompleted"), reward});
    Step({"Task1Completed", "FirstTaskCompleted"}, CompleteTask("task_power", "task_gate"));
    Step({"Task2Completed", "SecondTaskCompleted"}, CompleteTask("task_gate", "task_core"));
    Step({"Task3Completed", "ThirdTaskCompleted"}, CompleteTask("task_core", kNoTask));
    // His say said, Rusk has his tablet back: it no longer lies on the quay, nor is there a close-up of it.
    const Effect tabletTaken = {Hide("tablet"), ShowTrigger("tablet_close", false)};
    Handler("TabletTaken", {tabletTaken, CloseZoomShot()});
    ReplayIf(Flag("DialogueID2"), tabletTaken);
    Handler("EndVidoeCutsceneCall", PlayCutScene("cutscenes.departure"));
  }
};

// The hint button, room by room, in the order of play: the fish, the coins and the valve board, then the gate room's
// chest, panda door, winch, console, Rusk, his tablet and the sea gate.
class HintManager_977 : public level::HintRouter {
  void Declare() override {
    const Rules gateRoom = {{Pending("reef_search"), Point("reef_search")},
                            {Pending("panda_in"), Point("panda_in")},
                            {Pending("crank"), Point("crank")},
                            {Pending("cranked"), Point("winch_close")},
                            {Pending("console_on"), Point("console_close")},
                            {Pending("rusk_awake"), Point("rusk_close")},
                            {Pending("look tablet"), Point("tablet_close")},
                            {Pending("gate_open"), Point("gate_close")}};
    InAnyRoom({{Done("reef_search") && Pending("panda_in"), Point("panda_in")},
               {Done("panda_in") && Pending("crank"), Point("crank")}});
    InRoom("gate_room", "reef_close",
           {{!Opened("reef_close"), Point("reef_close")},
            {!Opened("chest_close"), Point("chest_close")},
            {Pending("reef_search"), Point("reef_search")},
            {Pending("cranked"), Point("winch_close")},
            {Pending("console_on"), Point("console_close")},
            {Pending("rusk_awake"), Point("rusk_close")},
            {Pending("look tablet"), Point("tablet_close")},
            {Pending("gate_open"), Point("gate_close")}});
    InRoom("coin_hall", "machine_close",
           {{!Opened("machine_close"), Point("machine_close")},
            {!Opened("slot_close"), Point("slot_close")},
            {Pending("pay_out"), Point("pay_out")},
            {Pending("slot_close"), Point("slot_close")},
            {Pending("valves"), Point("valves")},
            {Pending("gate_button.button"), Point("gate_button.button")},
            {Pending("gate_room"), Point("gate_room")}});
    InRoom("tank_hall", "tank_close",
           {{Pending("fed"), Point("tank_close")}, {Pending("fish_close"), Point("fish_close")}});

    InZoomShot("fish_close", {{Pending("fish_food"), Point("cupboard_close")},
                              {Done("fed") && Pending("teased"), Point("teased")},
                              {Done("fed") && Done("teased"), Base()},
                              {Otherwise(), Point("tank_close")}});
    InZoomShot("machine_close", {{!Opened("slot_close"), Point("slot_close")},
                                 {Pending("pay_out"), Point("pay_out")},
                                 {Pending("slot_close"), Point("slot_close")},
                                 {Pending("valves"), Point("valves")},
                                 {Pending("gate_button.button"), Point("gate_button.button")},
                                 {Pending("gate_room"), Point("gate_room")},
                                 {Otherwise(), Base()}});
    InZoomShot("slot_close", {{InBar("coin_c") && Pending("coin_c_in"), Point("coin_c_in")},
                              {InBar("coin_old") && Pending("coin_old_in"), Point("coin_old_in")},
                              {InBar("coin_b") && Pending("coin_b_in"), Point("coin_b_in")},
                              {InBar("coin_a") && Pending("coin_a_in"), Point("coin_a_in")},
                              {Pending("pay_out"), Point("pay_out")},
                              {Otherwise(), Base()}});
    InZoomShot("reef_close", {{!Opened("chest_close"), Point("chest_close")}, Chain(gateRoom), {Otherwise(), Base()}});
    InZoomShot("chest_close", {Chain(gateRoom), {Otherwise(), Base()}});
    InZoomShot("console_close", {{Done("cranked"), Base()}, {Otherwise(), Point("winch_close")}});

    ReturnTo("fish_close", {"fed", "teased"});
    ReturnTo("slot_close", {"coin_c_in", "coin_old_in", "coin_b_in", "coin_a_in"});
    AfterUsing("cranked", Select("console_close"));
  }
};

TOLV_COMPONENT(LevelManager_977);
TOLV_COMPONENT(HintManager_977);

}  // namespace
}  // namespace tolv::levels
