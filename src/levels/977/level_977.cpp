#include <fmt/core.h>

#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Effect;
using level::Rules;

constexpr int kFishZoomShot = 3;
constexpr int kGateZoomShot = 8;
constexpr int kPanda = 13;
constexpr int kNoTask = -1;
constexpr int kFinds = 10;
constexpr int kGroup = 5;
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
    Handler("Text_StartText", SayOnce(0));
    Handler("Text_BG3FishText", SayOnce(1));
    Handler("Text_BG3TabViewText", {Complete(37), SayOnce(2)});
    Handler("Text_BG1FishTankText", SayOnce(3));
    // The discharge lights the tank; the pumps come on two seconds later and the tank's close-up stays open.
    Handler("FishDischarged", Later(2, {Run("BG1_FishPowerConsume"), OpenZoomShot(kFishZoomShot, false)}));
    // Spent, the fish no longer asks to be teased.
    Step({"BG1_FishPowerConsume", "BG1FishPowerConsumeCompleted"},
         Live{Complete(12), Arm(2, 1), Hide("fish.say"), Run("Task1Completed")},
         Replay{Complete(12), ArmUnlessDone(2, 1), Hide("fish.say")});
  }

  void DeclareCoinHall() {
    SceneStep({"BG2_PuzzleCompleted", "PuzzleCompleted"}, Live{Complete(26), Arm(4, 0), OpenZoomShot(kGateZoomShot)},
              Replay{Complete(26), ArmUnlessDone(4, 0)});
    // Four coins in the slot start the machine.
    const Effect machineRuns = If(StepDone(5, 0) && StepDone(5, 1) && StepDone(5, 2) && StepDone(5, 3),
                                  {Record("BG2CoinProcessCompleted"), If(!StepDone(5, 4), Play(5, 4))});
    Handler("BG2_CoinDragCheck", Later(0.5f, Run("BG2CoinDragDelayCheck")));
    Handler("BG2CoinDragDelayCheck", machineRuns);
    SceneFlag("BG2CoinProcessCompleted", ArmUnlessDone(5, 4));
    ReplayIf(!Flag("BG2CoinProcessCompleted"), Run("BG2_CoinDragCheck"));
    const Effect payOut = {If(!Collected(5), Give(5)), If(!Collected(6), Give(6)), If(!Collected(7), Give(7)),
                           Complete({28, 29, 30})};
    OnceStep({"BG2_CoinCollectContinusely", "BG2CoinCollectContinusely"}, payOut);
    const Effect doorOpens = If(!StepDone(9, 0), Play(9, 0));
    Handler("BG2_BGDoorOpen", {CloseAllZoomShots(), Later(0.5f, doorOpens)});
    SceneFlag("BG2BGDoorOpend", doorOpens);
  }

  void DeclareGateRoom() {
    Step({"BG3_PandaDoorOpen", "BG3PandaDoorOpen"}, Live(Arm(11, 0)), Replay(ArmUnlessDone(11, 0)));
    // The second group found counts as the search done, even if the level was left before it said so.
    level::Names secondGroup;
    for (int find = kGroup; find < kFinds; ++find) secondGroup.push_back(fmt::format("HiddenObj{}", find));
    Records(secondGroup);
    const Effect reward = {Complete(47), If(!Collected(kPanda), GiveWithFrame(kPanda))};
    Step({"BG3_HiddenGameCompleted", "BG3HiddenGameCompleted"}, reward);
    ReplayIf(Flags(secondGroup) && !Flag("BG3HiddenGameCompleted"),
             {Record("BG3HiddenGameCompleted"), reward, Call("reef_search:HiddenGameManager.Complete")});
    // A search that was won, or skipped, and left before its prize was handed over still gives the figure.
    Records({kSearchWon});
    ReplayIf(Flag(kSearchWon) && !Flag("BG3HiddenGameCompleted"), {Record("BG3HiddenGameCompleted"), reward});
    Step({"Task1Completed", "FirstTaskCompleted"}, CompleteTask(0, 1));
    Step({"Task2Completed", "SecondTaskCompleted"}, CompleteTask(1, 2));
    Step({"Task3Completed", "ThirdTaskCompleted"}, CompleteTask(2, kNoTask));
    Handler("EndVidoeCutsceneCall", PlayCutScene("cutscenes.departure"));
  }
};

// The hint button, room by room, in the order of play: the fish, the coins and the valve board, then the gate room's
// chest, panda door, winch, console, Rusk, his tablet and the sea gate.
class HintManager_977 : public level::HintRouter {
  void Declare() override {
    const Rules gateRoom = {{Pending(47), Point(47)}, {Pending(48), Point(48)}, {Pending(51), Point(51)},
                            {Pending(54), Point(53)}, {Pending(56), Point(55)}, {Pending(59), Point(57)},
                            {Pending(38), Point(69)}, {Pending(62), Point(60)}};
    InAnyRoom({{Done(47) && Pending(48), Point(48)}, {Done(48) && Pending(51), Point(51)}});
    InRoom(2, 40,
           {{!Opened(40), Point(40)},
            {!Opened(44), Point(44)},
            {Pending(47), Point(47)},
            {Pending(54), Point(53)},
            {Pending(56), Point(55)},
            {Pending(59), Point(57)},
            {Pending(38), Point(69)},
            {Pending(62), Point(60)}});
    InRoom(1, 17,
           {{!Opened(17), Point(17)},
            {!Opened(19), Point(19)},
            {Pending(25), Point(25)},
            {Pending(19), Point(19)},
            {Pending(26), Point(26)},
            {Pending(31), Point(31)},
            {Pending(34), Point(34)}});
    InRoom(0, 8, {{Pending(9), Point(8)}, {Pending(11), Point(11)}});

    InZoomShot(11, {{Pending(4), Point(2)},
                    {Done(9) && Pending(12), Point(12)},
                    {Done(9) && Done(12), Base()},
                    {Otherwise(), Point(8)}});
    InZoomShot(17, {{!Opened(19), Point(19)},
                    {Pending(25), Point(25)},
                    {Pending(19), Point(19)},
                    {Pending(26), Point(26)},
                    {Pending(31), Point(31)},
                    {Pending(34), Point(34)},
                    {Otherwise(), Base()}});
    InZoomShot(19, {{InBar(7) && Pending(20), Point(20)},
                    {InBar(4) && Pending(21), Point(21)},
                    {InBar(6) && Pending(22), Point(22)},
                    {InBar(5) && Pending(23), Point(23)},
                    {Pending(25), Point(25)},
                    {Otherwise(), Base()}});
    InZoomShot(40, {{!Opened(44), Point(44)}, Chain(gateRoom), {Otherwise(), Base()}});
    InZoomShot(44, {Chain(gateRoom), {Otherwise(), Base()}});
    InZoomShot(55, {{Done(54), Base()}, {Otherwise(), Point(53)}});

    ReturnTo(11, {9, 12});
    ReturnTo(19, {20, 21, 22, 23});
    AfterUsing(54, Select(55));
  }
};

TOLV_COMPONENT(LevelManager_977);
TOLV_COMPONENT(HintManager_977);

}  // namespace
}  // namespace tolv::levels
