#include <array>

#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Effect;
using level::Range;

// What the progress bar counts up to the press of the camera's button.
constexpr int kStepsBeforeTheClock = 29;

// The Sweeper. Its steps, dialogues and cut scenes restore themselves; this joins the timed room's devices to one
// another, and starts that room over when the time is up.
class LevelManager_962 : public level::LevelScript {
  void Declare() override {
    DeclareLockUp();
    DeclareOffice();
    DeclareBookDrawers();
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
    On("BG2_timer_Start", Later(1, Call("countdown.StartCountdown")));
    On("TimerStop", Call("countdown.ProcessCompleted"));

    // Against the clock, each find takes the player straight to the next place.
    const auto goTo = [this](int zoomShot, int hint) {
      return Effect{CloseAllZoomShots(), OpenZoomShot(zoomShot, false), MarkOpened(hint), Select(hint)};
    };
    On("greenCard_nodatacolect", If(Pending(44), goTo(9, 41), goTo(10, 50)));
    On("BlankCardCollected", If(Done(40), goTo(10, 50), goTo(8, 38)));
    On("CardCollectOpen", goTo(11, 56));
    On("RequestSent", If(Pending(62), goTo(12, 59), goTo(13, 64)));

    // The keypad wants both the terminal's request and the code from the server.
    const Effect keypadGate = If(Flags({"NumclueViewed", "keyPadSolvin_clueView"}),
                                 {Call("code_pad:SolvingManager.SetCanShowSolvingCanvas(true)"),
                                  Call("code_pad.board.SetCanPlaySolving(true)")});
    Milestone("NumclueViewed", keypadGate);
    On("KeypadRefused", Remark("Tolv_L962_keypad_dead"));
    On("Bg2NumsolvingStart", {Record("keyPadSolvin_clueView"), keypadGate});
    OnReplay("NumsolvingCompleted", Run("TimerStop"));
    OnReplay("BallsideHint", Call("punches.ShowSolvingSideHint"));
    OnReplay("typesideHint", Call("code_pad.ShowSolvingSideHint"));

    On("CarMovingBg2", {CloseAllZoomShots(), OpenZoomShot(14, false)});
    OnReplay(Flag("CarAnimStart") && !Flag("CarDialogueComplete"), OpenZoomShot(14, false));
  }

  // Once the ledger is as it was, a drawer that is shut stays shut. `Bg2Bookdraw` has the open ones.
  void DeclareBookDrawers() {
    const Condition ledgerIsBack = Flags({"BookISclosed", "CardISDragged"});
    const level::Ids hintsOfDrawer[] = {{42, 47}, 48, 49};
    Condition allShut = Otherwise();
    for (int drawer = 0; drawer < std::ssize(hintsOfDrawer); ++drawer) {
      const std::string flag = fmt::format("drawButtons{}", drawer);
      const Effect seal = Hide(fmt::format("archive_drawer{}_spot", drawer + 1));
      On(fmt::format("OpenDrawer{}", drawer), {Set(Bg2Bookdraw[drawer]), Select(41)});
      On(fmt::format("ShutDrawer{}", drawer),
         {Set(Bg2Bookdraw[drawer], false), Select(41),
          If(ledgerIsBack, {seal, Record(flag), Complete(hintsOfDrawer[drawer])}), Run("Bg2DrawHintAndZoomFAlse")});
      OnReplay(flag, seal);
      allShut = allShut && !Is(Bg2Bookdraw[drawer]);
    }
    On("Bg2DrawHintAndZoomFAlse",
       If(ledgerIsBack && allShut, {Record("Bg2DrawHintAndZoomFAlse"), Complete({41, 42, 47, 48, 49})}));
    OnReplay(ledgerIsBack, Run("Bg2DrawHintAndZoomFAlse"));
  }

  void DeclareTimeOut() {
    const level::RoomReset office = {.zoomShots = Range(8, 16),
                                     .steps = {{10, Range(0, 2)},
                                               {11, Range(0, 2)},
                                               {12, Range(0, 2)},
                                               {13, {0, 1}},
                                               {14, {0, 1}},
                                               {15, 0},
                                               {16, 0},
                                               {17, 0},
                                               {18, 0}},
                                     .items = {{12}, {13}, {14}, {16}, {17}},
                                     .flags = {"CarDialogueComplete",
                                               "CarAnim*",
                                               "keyPadSolvin_clueView",
                                               "reverseCard",
                                               "bG2ReverseProcesStart",
                                               "BallsideHint",
                                               "typesideHint",
                                               "DrawFollowOrderChange",
                                               "BookISclosed",
                                               "CardISDragged",
                                               "bg2greenCardragged_true",
                                               "NumsolvingCompleted*",
                                               "NumclueViewed",
                                               "movesolvingCompleted*",
                                               "puzzleHasCompleted",
                                               "greenCard_nodatacolect",
                                               "DialogueID12",
                                               "DialogueID13",
                                               "timerSave*",
                                               "drawButtons*",
                                               "Bg2DrawHintAndZoomFAlse",
                                               "LedgerDrawerDone",
                                               "CodeLabelSeen",
                                               "WriterSolved",
                                               "ServerSolved",
                                               "KeypadSolved",
                                               "Owed:*"},
                                     .hints = Range(38, 73) + 75,
                                     .progress = kStepsBeforeTheClock};
    On("resetBG1", {Record("progressvalue"), Record("TimeRanOut"), ResetRoom(office)});
    OnReplay("TimeRanOut", {Forget("TimeRanOut"), Later(1, Remark("Tolv_L962_time_out"))});
  }

  std::array<bool, 3> Bg2Bookdraw{};
};

TOLV_COMPONENT(LevelManager_962);

}  // namespace
}  // namespace tolv::levels
