#include <array>

#include "level/script/hint_router.h"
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
    Handler("OpenChase", If(!Flag("MinigameHasEnded"), Call("chase.Open")));
    Handler("InnerVisibles", {TakeAway(5), CloseAllZoomShots()});
    Handler("RemovesuitINventry", TakeAway(10));
    SceneStep({"MiddleCutsceneHasEnd", "middleCutsceneHaSEnd"}, Live(GoToRoom(1, false)),
              Replay(If(Room(0), GoToRoom(1, false))));
  }

  void DeclareOffice() {
    Handler("BG2_timer_Start", Call("countdown.StartCountdown"));
    Handler("TimerStop", Call("countdown.ProcessCompleted"));

    // Against the clock, each find takes the player straight to the next place.
    Handler("greenCard_nodatacolect", If(Pending(44), MoveOnTo(9, 41), MoveOnTo(10, 50)));
    Handler("BlankCardCollected", If(Done(40), MoveOnTo(10, 50), MoveOnTo(8, 38)));
    Handler("CardCollectOpen", MoveOnTo(11, 56));
    Handler("RequestSent", If(Pending(62), MoveOnTo(12, 59), MoveOnTo(13, 64)));

    // The keypad wants both the terminal's request and the code from the server.
    const Effect keypadGate = If(Flags({"NumclueViewed", "keyPadSolvin_clueView"}),
                                 {Call("code_pad:SolvingManager.SetCanShowSolvingCanvas(true)"),
                                  Call("code_pad.board.SetCanPlaySolving(true)")});
    OnceStep("NumclueViewed", keypadGate);
    Handler("KeypadRefused", Remark("Tolv_L962_keypad_dead"));
    Step({"Bg2NumsolvingStart", "keyPadSolvin_clueView"}, Live(keypadGate), Replay());
    SceneFlag("NumsolvingCompleted", Run("TimerStop"));

    Handler("CarMovingBg2", {CloseAllZoomShots(), OpenZoomShot(14, false)});
    ReplayIf(Flag("CarAnimStart") && !Flag("CarDialogueComplete"), OpenZoomShot(14, false));
  }

  // Once the ledger is as it was, a drawer that is shut stays shut. `Bg2Bookdraw` has the open ones.
  void DeclareBookDrawers() {
    const Condition ledgerIsBack = Flags({"BookISclosed", "CardISDragged"});
    const level::Ids hintsOfDrawer[] = {{42, 47}, 48, 49};
    Condition allShut = Otherwise();
    for (int drawer = 0; drawer < std::ssize(hintsOfDrawer); ++drawer) {
      const std::string flag = fmt::format("drawButtons{}", drawer);
      const Effect seal = Hide(fmt::format("archive_drawer{}_spot", drawer + 1));
      Handler(fmt::format("OpenDrawer{}", drawer), {Set(Bg2Bookdraw[drawer]), Select(41)});
      Handler(
          fmt::format("ShutDrawer{}", drawer),
          {Set(Bg2Bookdraw[drawer], false), Select(41),
           If(ledgerIsBack, {seal, Record(flag), Complete(hintsOfDrawer[drawer])}), Run("Bg2DrawHintAndZoomFAlse")});
      ReplayIf(Flag(flag), seal);
      allShut = allShut && !Is(Bg2Bookdraw[drawer]);
    }
    StepIf("Bg2DrawHintAndZoomFAlse", ledgerIsBack && allShut,
           {Record("Bg2DrawHintAndZoomFAlse"), Complete({41, 42, 47, 48, 49})});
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
    Step({"resetBG1", "TimeRanOut"}, Live{Record("progressvalue"), ResetRoom(office)},
         Replay{Forget("TimeRanOut"), Later(1, Remark("Tolv_L962_time_out"))});
  }

  std::array<bool, 3> Bg2Bookdraw{};
};

class HintManager_962 : public level::HintRouter {
  void Declare() override {
    DeclareLockUp();
    DeclareOffice();
    DeclareOfficeCloseUps();
  }

  void DeclareLockUp() {
    InRoom(0, 0, {{!Opened(11), Point(11)}, {!Opened(4), Point(4)}});
    InRoom(0, 4,
           {{Done({2, 7}) && Pending(16), Point(16)},
            {Done(7) && Pending(9) && Pending(11), Point(11)},
            {Done(7) && Pending(9) && Pending(19), Point(19)},
            {!Opened(33) && Done(19), Point(33)}});
    InRoom(0, 25, {{!Opened(28), Point(28)}});
    InRoom(0, 28, {{Done(29) && Pending(33), Point(33)}});

    // A drawer's inside is shown while it is open. The desk's top drawer covers the one that holds the beans.
    const Condition topDrawerOpen = Shown("lockup.desk.inside1");
    InZoomShot(0, {{Pending(1) && !Shown("blue_stand.inside"), Point(1)},
                   {Pending(2), Point(2)},
                   {!Opened(4) && Pending(3), Redirect(4)},
                   {Pending(3), Point(3)}});
    InZoomShot(4, {{Pending(3), Redirect(0)},
                   {Pending(5), Point(5)},
                   {Pending(7) && !Shown("lockup.desk.inside4"), Point(6)},
                   {Pending(7), Point(7)},
                   {Pending(0), Redirect(0)},
                   {Done(2) && Pending(16), Redirect(16)},
                   {Pending(11), Redirect(11)},
                   {!Opened(33) && Done(19), Redirect(33)},
                   {Pending(9) && topDrawerOpen, Point(10)},
                   {Pending(9) && !Shown("lockup.desk.inside2"), Point(8)},
                   {Pending(9), Point(9)}});
    InZoomShot(11, {{!Opened(4), Redirect(4)},
                    {Pending(0), Redirect(0)},
                    {Pending(7), Redirect(4)},
                    {Pending(12), Point(12)},
                    {Done(2) && Pending(16), Point(16)}});
    InZoomShot(25, {{!Opened(28), Redirect(28)}});
    InZoomShot(28, {{Pending(25), Redirect(25)},
                    {Pending(29), Point(29)},
                    {Pending(21), Redirect(21)},
                    {Pending(30), Point(30)},
                    {!Opened(33), Redirect(33)},
                    {Pending(4), Redirect(4)},
                    {Pending(33), Redirect(33)},
                    FirstPending({31, 32})});
    InZoomShot(33, {{Pending(4), Redirect(4)},
                    {!Opened(28), Redirect(28)},
                    {Pending(25), Redirect(25)},
                    {Pending(21), Redirect(21)},
                    {Pending(29), Redirect(28)},
                    FirstPending({34, 35})});
    InInnerPanel(16, {FirstPending({17, 18}),
                      {!Opened(4), Redirect(4)},
                      {Pending(0), Redirect(0)},
                      {Pending(7), Redirect(4)},
                      {Pending(11), Redirect(11)}});

    AfterUsing({2, 3}, Select(0));
    AfterUsing({7, 9}, Select(4));
    AfterUsing({13, 14, 15}, Select(11));
    AfterUsing(26, Select(25));
  }

  void DeclareOffice() {
    const Condition searching = Done({40, 43}) && Pending(70);
    InRoom(1, 41, {{Done(64) && Pending(59), Point(59)}, {Done(64) && Pending(56), Point(56)}, {Done(64), Point(41)}});
    InRoom(1, 38,
           {{!Opened(56), Point(56)},
            {!Opened(50), Point(50)},
            {Done(40) && Pending({43, 44}), Point(41)},
            {searching && Pending(54), Point(50)},
            {searching && Pending(71), Point(56)},
            {searching && Pending(62), Point(59)},
            {Done(62) && Pending(64), Point(64)},
            Chain(Done(64), {FirstPending({59, 56, 50, 41})})});

    OnReachingSolving(1, {{Flags({"NumclueViewed", "keyPadSolvin_clueView"}), PointAtSubject()},
                          {!Opened(50), Redirect(50)},
                          {Pending(40), Redirect(38)},
                          {Pending({43, 44}), Redirect(41)},
                          {Pending(54), Redirect(50)},
                          {Pending(71), Redirect(56)},
                          {Pending(62), Redirect(59)}});

    AfterUsing({43, 44, 45, 46}, Select(41));
    AfterUsing(54, Select(50));
    AfterUsing(71, Select(56));
    AfterUsing(60, Select(59));
    AfterUsing(69, Select(38));
  }

  void DeclareOfficeCloseUps() {
    const level::Rules toTheKeypad = {
        {Pending(71), Redirect(56)}, {Pending(62), Redirect(59)}, {Pending(64), Redirect(64)}};
    const Condition bookDrawerOpen = Shown("archive.inside1");

    InZoomShot(38, {FirstPending({39, 69}),
                    {!Opened(50), Redirect(50)},
                    {Pending(40), Point(40)},
                    {Pending({43, 44}), Redirect(41)},
                    {Pending(54), Redirect(50)},
                    Chain(toTheKeypad),
                    {Pending(50), Redirect(50)},
                    {Pending(70), Point(70)}});
    InZoomShot(41, {{!bookDrawerOpen && Pending({45, 46}), Point(42)},
                    {!Opened(50) && Pending(43), Redirect(50)},
                    FirstPending({43, 44}),
                    {Pending(40), Redirect(38)},
                    {Pending(54), Redirect(50)},
                    Chain(toTheKeypad),
                    {Pending(59), Redirect(59)},
                    {Pending(56), Redirect(56)},
                    FirstPending({45, 46}),
                    {bookDrawerOpen, Point(47)},
                    {Shown("archive.inside2"), Point(48)},
                    {Shown("archive.inside3"), Point(49)}});
    InZoomShot(50, {{Pending(40), Redirect(38)},
                    {Pending(51), Point(51)},
                    {Pending({43, 44}), Redirect(41)},
                    FirstPending({52, 53, 54}),
                    Chain(toTheKeypad)});
    InZoomShot(56, {{Done(57) && Pending(71), Point(71)},
                    {!Opened(50), Redirect(50)},
                    {Pending(40), Redirect(38)},
                    {Pending({43, 44}), Redirect(41)},
                    {Pending(54), Redirect(50)},
                    {Pending(57), Point(57)},
                    Chain(toTheKeypad),
                    {Pending(59), Redirect(59)}});
    InZoomShot(59, {FirstPending({60, 61, 62}),
                    {Done({40, 43, 54, 71}) && Pending(64), Redirect(64)},
                    {Done(64) && Pending(63), Point(63)}});
  }
};

TOLV_COMPONENT(LevelManager_962);
TOLV_COMPONENT(HintManager_962);

}  // namespace
}  // namespace tolv::levels
