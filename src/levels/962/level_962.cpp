#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Range;

// The Sweeper. Its steps, dialogues and cut scenes restore themselves; this joins the timed room's devices to one
// another, and starts that room over when the time is up.
class LevelManager_962 : public level::LevelScript {
  void Declare() override {
    DeclareLockUp();
    DeclareOffice();
    DeclareTimeOut();
  }

  void DeclareLockUp() {
    On("OpenChase", If(!Flag("MinigameHasEnded"), Call("chase.Open")));
    On("InnerVisibles", {TakeAway(5), CloseAllZoomShots()});
    On("RemovesuitINventry", TakeAway(10));
    On("MiddleCutsceneHasEnd", GoToRoom(1, false));
    OnReplay(Flag("middleCutsceneHaSEnd") && Room(0), GoToRoom(1, false));
  }

  void DeclareOffice() {
    On("BG2_timer_Start", Call("countdown.StartCountdown"));
    On("TimerStop", Call("countdown.ProcessCompleted"));

    // The keypad wants both the terminal's request and the code from the server.
    const level::Effect keypadGate = If(Flags({"NumclueViewed", "keyPadSolvin_clueView"}),
                                        {Call("code_pad:SolvingManager.SetCanShowSolvingCanvas(true)"),
                                         Call("code_pad.board.SetCanPlaySolving(true)")});
    Milestone("NumclueViewed", keypadGate);
    On("KeypadRefused", Remark("Tolv_L962_keypad_dead"));
    On("Bg2NumsolvingStart", {Record("keyPadSolvin_clueView"), keypadGate});
    OnReplay("NumsolvingCompleted", Run("TimerStop"));

    On("CarMovingBg2", {CloseAllZoomShots(), OpenZoomShot(14, false)});
    OnReplay(Flag("CarAnimStart") && !Flag("CarDialogueComplete"), OpenZoomShot(14, false));

    const level::Condition drawerOpen =
        !StepDone(10, 3) || (StepDone(17, 0) && !StepDone(17, 1)) || (StepDone(17, 2) && !StepDone(17, 3));
    const level::Effect tidied = If(Flags({"BookISclosed", "CardISDragged"}) && !drawerOpen,
                                    {Record("Bg2DrawHintAndZoomFAlse"), Complete({41, 47, 48, 49})});
    On("Bg2DrawHintAndZoomFAlse", tidied);
    OnReplay("CardISDragged", tidied);
  }

  void DeclareTimeOut() {
    On("resetBG1", {Record("progressvalue"), ResetRoom({.zoomShots = Range(8, 16),
                                                        .steps = {{10, Range(0, 3)},
                                                                  {11, Range(0, 2)},
                                                                  {12, Range(0, 2)},
                                                                  {13, {0, 1}},
                                                                  {14, Range(0, 2)},
                                                                  {15, 0},
                                                                  {16, 0},
                                                                  {17, Range(0, 3)},
                                                                  {18, {0, 1}}},
                                                        .items = {{12}, {13}, {14}, {16}, {17}},
                                                        .flags = {"CarDialogueComplete",
                                                                  "CarAnim*",
                                                                  "keyPadSolvin_clueView",
                                                                  "reverseCard",
                                                                  "bG2ReverseProcesStart",
                                                                  "BookISclosed",
                                                                  "CardISDragged",
                                                                  "bg2greenCardragged_true",
                                                                  "NumsolvingCompleted*",
                                                                  "NumclueViewed",
                                                                  "CodeLabelSeen",
                                                                  "movesolvingCompleted*",
                                                                  "WriterSolved",
                                                                  "puzzleHasCompleted",
                                                                  "ServerSolved",
                                                                  "KeypadSolved",
                                                                  "greenCard_nodatacolect",
                                                                  "Bg2DrawHintAndZoomFAlse",
                                                                  "timerSave*",
                                                                  "Owed:*"},
                                                        .hints = Range(38, 73) + 75,
                                                        .progress = 25})});
  }
};

TOLV_COMPONENT(LevelManager_962);

}  // namespace
}  // namespace tolv::levels
