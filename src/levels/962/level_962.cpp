/*
 * Declares, in two components, how the second room's devices drive one another and where the hint
 * goes next. The level script binds named events to effects, and most of them meet through
 * recorded flags rather than through direct calls: one handler leaves a flag, another tests it.
 * Live branches act in play, while replay branches rebuild the same state when a level is opened
 * again. When the time runs out, one table lists what the office forgets. The hint router shares
 * no variable with the script; it reads progress, open close-ups and the same flags, through rule
 * lists in which order decides.
 */
#include <array>

#include "level/script/script.h"

namespace tolv::levels {
namespace {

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
    Handler("InnerVisibles", {TakeAway("disc"), CloseAllZoomShots()});
    Handler("RemovesuitINventry", TakeAway("looking_glass"));
    // The fridge shuts as the water is taken; a level opened again has it shut, whichever room it opens in.
    Whenever(Collected("water"), Call("fridge.JumpToEnd(close)"));
    // In play the cut scene leads on to the records room. On replay the move is made only for a
    // player who is still in the lock-up, so one who was already further on is not moved again.
    SceneStep({"MiddleCutsceneHasEnd", "middleCutsceneHaSEnd"}, Live(GoToRoom("records", false)),
              Replay(If(Room("lockup"), GoToRoom("records", false))));
  }

  void DeclareOffice() {
    Handler("BG2_timer_Start", Call("countdown.StartCountdown"));
    Handler("TimerStop", Call("countdown.ProcessCompleted"));

    // Against the clock, each find takes the player straight to the next place.
    // Each close-up's hint is its own.
    const auto moveOnTo = [this](const char* closeUp) { return MoveOnTo(closeUp, closeUp); };
    // The green card and the blank card can be found in either order, and both orders end at the
    // writer. Green first: the blank is pending, so on to the drawers, and the blank then finds
    // the green card done and goes to the writer. Blank first: on to the clerk, and the green card
    // then goes to the writer.
    Handler("greenCard_nodatacolect", If(Pending("blank_card"), moveOnTo("book_drawers"), moveOnTo("card_writer")));
    Handler("BlankCardCollected", If(Done("green_card"), moveOnTo("card_writer"), moveOnTo("clerk")));
    Handler("CardCollectOpen", moveOnTo("computer"));
    Handler("RequestSent", If(Pending("see label_view"), moveOnTo("rack"), moveOnTo("pad")));

    // The keypad wants both the terminal's request and the code from the server.
    const Effect keypadGate = If(Flags({"NumclueViewed", "keyPadSolvin_clueView"}),
                                 {Call("code_pad:SolvingManager.SetCanShowSolvingCanvas(true)"),
                                  Call("code_pad.board.SetCanPlaySolving(true)")});
    // The gate hangs on both steps because either flag may come last. The first to arrive finds
    // the other flag missing and leaves the keypad as it is; the second passes the test and makes
    // both calls.
    OnceStep("NumclueViewed", keypadGate);
    Handler("KeypadRefused", Remark("Tolv_L962_keypad_dead"));
    Step({"Bg2NumsolvingStart", "keyPadSolvin_clueView"}, Live(keypadGate), Replay());
    // The solved keypad stops the clock through the same handler that answers the scene's own stop
    // event, so there is one place where the countdown is ended.
    SceneFlag("NumsolvingCompleted", Run("TimerStop"));

    // Closing comes first: the other way round, the file's close-up would be shut together with
    // the rest.
    Handler("CarMovingBg2", {CloseAllZoomShots(), OpenZoomShot("file", false)});
    // Covers a level left between the start of the car's animation and the end of its dialogue.
    // Once the dialogue is complete the file is not opened again.
    ReplayIf(Flag("CarAnimStart") && !Flag("CarDialogueComplete"), OpenZoomShot("file", false));
  }

  // Once the ledger is as it was, a drawer that is shut stays shut. `Bg2Bookdraw` has the open ones.
  void DeclareBookDrawers() {
    const Condition ledgerIsBack = Flags({"BookISclosed", "CardISDragged"});
    // Indexed like `Bg2Bookdraw`. Handlers and flags count from 0 but scene objects from 1, so
    // drawer 0 has "OpenDrawer0", "drawButtons0" and "archive_drawer1_spot". The first drawer has
    // two hints to complete, the others one each.
    const Ids hintsOfDrawer[] = {{"drawer1", "shut_drawer1"}, "archive.drawer2", "archive.drawer3"};
    // Starts as a condition that holds, so that each turn of the loop can add one drawer to it.
    // After the loop it asks that all three be shut.
    Condition allShut = Otherwise();
    for (int drawer = 0; drawer < std::ssize(hintsOfDrawer); ++drawer) {
      const std::string flag = fmt::format("drawButtons{}", drawer);
      const Effect seal = Hide(fmt::format("archive_drawer{}_spot", drawer + 1));
      Handler(fmt::format("OpenDrawer{}", drawer), {Set(Bg2Bookdraw[drawer]), Select("book_drawers")});
      // The drawer is marked shut before the closing step is run, since that step's condition
      // reads the same marks; run earlier, the last drawer would still count as open. Before the
      // ledger is back, shutting a drawer neither seals it nor records anything.
      Handler(
          fmt::format("ShutDrawer{}", drawer),
          {Set(Bg2Bookdraw[drawer], false), Select("book_drawers"),
           If(ledgerIsBack, {seal, Record(flag), Complete(hintsOfDrawer[drawer])}), Run("Bg2DrawHintAndZoomFAlse")});
      // The open marks are plain members and start out false, so a reopened level learns from the
      // recorded flag which drawers were sealed.
      ReplayIf(Flag(flag), seal);
      allShut = allShut && !Is(Bg2Bookdraw[drawer]);
    }
    // Tried after every shutting, but it passes only with the ledger back and no drawer open. With
    // drawers 0 and 2 open, shutting 0 fails the test and shutting 2 passes it. All the hints are
    // completed here, which also covers a drawer that was never opened after the ledger's return.
    StepIf("Bg2DrawHintAndZoomFAlse", ledgerIsBack && allShut,
           {Record("Bg2DrawHintAndZoomFAlse"),
            Complete({"book_drawers", "drawer1", "shut_drawer1", "archive.drawer2", "archive.drawer3"})});
  }

  void DeclareTimeOut() {
    // What a second attempt at the office must not find done. A new step, item, flag or hint in
    // this room needs its entry here, or it survives the reset. A trailing star takes in a family
    // of names, as "drawButtons*" does for the flags numbered 0 to 2. The lock-up's finds are left
    // out, so that room stays solved.
    const RoomReset office = {
        .zoomShots = {"clerk", "book_drawers", "card_writer", "computer", "rack", "pad", "file", "writer_screen",
                      "label_view"},
        .steps = {"ledger", "ledger_shut", "filed", "writer_wakes", "clerk_locker.door", "coat", "signed_in",
                  "blank_in", "written", "card_read", "request", "server", "drive", "granted", "car", "server_shut",
                  "card_returned"},
        .items = {{"green_card"}, {"blank_card"}, {"request_card"}, {"wiped_card"}, {"clerks_card"}},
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
        .hints = {"clerk",
                  "clerk_locker.door",
                  "green_card",
                  "book_drawers",
                  "drawer1",
                  "ledger",
                  "blank_card",
                  "filed",
                  "ledger_shut",
                  "shut_drawer1",
                  "archive.drawer2",
                  "archive.drawer3",
                  "card_writer",
                  "signed_in",
                  "blank_in",
                  "punches",
                  "request_card",
                  "clerks_card",
                  "computer",
                  "card_read",
                  "wiped_card",
                  "rack",
                  "relays",
                  "drive",
                  "see label_view",
                  "server_shut",
                  "pad",
                  "code_pad",
                  "file",
                  "granted",
                  "car",
                  "coat",
                  "card_returned",
                  "request",
                  "writer_screen",
                  "label_view",
                  "writer_wakes"},
        .progress = kStepsBeforeTheClock};
    // "TimeRanOut" is kept out of the reset's flags on purpose of order: the replay branch hangs
    // on it. That branch forgets it before making the remark, so the remark comes once after a
    // timeout and not at every later opening.
    Step({"resetBG1", "TimeRanOut"}, Live{Record("progressvalue"), ResetRoom(office)},
         Replay{Forget("TimeRanOut"), Later(1, Remark("Tolv_L962_time_out"))});
  }

  // Must have as many entries as `hintsOfDrawer`, whose length bounds the loop that indexes this
  // array.
  std::array<bool, 3> Bg2Bookdraw{};
};

// Chooses the next hint from rule lists, one per room view, close-up or puzzle. A list is read
// from the top and the first rule that holds wins, so later rules may rely on the earlier ones
// having failed, and moving a line changes the hints. In the close-ups, `Point` marks something at
// hand and `Redirect` leads to another place.
class HintManager_962 : public level::HintRouter {
  void Declare() override {
    DeclareLockUp();
    DeclareOffice();
    DeclareOfficeCloseUps();
  }

  void DeclareLockUp() {
    InRoom("lockup", "blue_drawer",
           {{!Opened("wardrobe"), Point("wardrobe")}, {!Opened("desk_drawers"), Point("desk_drawers")}});
    // With the locker key found and the beans missing, the wardrobe is named before the fitting.
    // Once the fitting is done, the mill is named until it has been opened.
    InRoom("lockup", "desk_drawers",
           {{Done({"disc", "locker_key"}) && Pending("hologram"), Point("hologram")},
            {Done("locker_key") && Pending("beans") && Pending("wardrobe"), Point("wardrobe")},
            {Done("locker_key") && Pending("beans") && Pending("fitting"), Point("fitting")},
            {!Opened("mill") && Done("fitting"), Point("mill")}});
    InRoom("lockup", "cold_box", {{!Opened("machine"), Point("machine")}});
    InRoom("lockup", "machine", {{Done("watered") && Pending("mill"), Point("mill")}});

    // A drawer's inside is shown while it is open. The desk's top drawer covers the one that holds the beans.
    const Condition topDrawerOpen = Shown("lockup.desk.inside1");
    // The desk key is pointed out only after the desk has been opened once, so the player meets
    // the lock before the key.
    InZoomShot("blue_drawer",
               {{Pending("blue_stand.drawer") && !Shown("blue_stand.inside"), Point("blue_stand.drawer")},
                {Pending("disc"), Point("disc")},
                {!Opened("desk_drawers") && Pending("desk_key"), Redirect("desk_drawers")},
                {Pending("desk_key"), Point("desk_key")}});
    // This list and the blue drawer's send the player to each other without going round in
    // circles. An unopened desk draws the player here; the missing key sends them back, and by
    // then the desk counts as opened, so the blue drawer points at the key. For the beans, the
    // open top drawer is dealt with first, then the second drawer is opened, and only then are the
    // beans themselves pointed at.
    InZoomShot("desk_drawers", {{Pending("desk_key"), Redirect("blue_drawer")},
                                {Pending("unlocked"), Point("unlocked")},
                                {Pending("locker_key") && !Shown("lockup.desk.inside4"), Point("desk.drawer4")},
                                {Pending("locker_key"), Point("locker_key")},
                                {Pending("blue_drawer"), Redirect("blue_drawer")},
                                {Done("disc") && Pending("hologram"), Redirect("hologram")},
                                {Pending("wardrobe"), Redirect("wardrobe")},
                                {!Opened("mill") && Done("fitting"), Redirect("mill")},
                                {Pending("beans") && topDrawerOpen, Point("desk.drawer1")},
                                {Pending("beans") && !Shown("lockup.desk.inside2"), Point("desk.drawer2")},
                                {Pending("beans"), Point("beans")}});
    InZoomShot("wardrobe", {{!Opened("desk_drawers"), Redirect("desk_drawers")},
                            {Pending("blue_drawer"), Redirect("blue_drawer")},
                            {Pending("locker_key"), Redirect("desk_drawers")},
                            {Pending("locker.door"), Point("locker.door")},
                            {Done("disc") && Pending("hologram"), Point("hologram")}});
    InZoomShot("cold_box", {{!Opened("machine"), Redirect("machine")}});
    // Water and cups come before the mill, and brewing comes last, when nothing from the other
    // close-ups is pending.
    InZoomShot("machine", {{Pending("cold_box"), Redirect("cold_box")},
                           {Pending("watered"), Point("watered")},
                           {Pending("cups"), Redirect("cups")},
                           {Pending("cupped"), Point("cupped")},
                           {!Opened("mill"), Redirect("mill")},
                           {Pending("desk_drawers"), Redirect("desk_drawers")},
                           {Pending("mill"), Redirect("mill")},
                           FirstPending({"brewed", "coffee"})});
    // The pending water leads to the machine and not to the cold box, because the cold box has
    // been ruled out two lines earlier and the machine's list then points at the filling.
    InZoomShot("mill", {{Pending("desk_drawers"), Redirect("desk_drawers")},
                        {!Opened("machine"), Redirect("machine")},
                        {Pending("cold_box"), Redirect("cold_box")},
                        {Pending("cups"), Redirect("cups")},
                        {Pending("watered"), Redirect("machine")},
                        FirstPending({"grinder", "grounds"})});
    InInnerPanel("hologram", {FirstPending({"projector", "slides"}),
                              {!Opened("desk_drawers"), Redirect("desk_drawers")},
                              {Pending("blue_drawer"), Redirect("blue_drawer")},
                              {Pending("locker_key"), Redirect("desk_drawers")},
                              {Pending("wardrobe"), Redirect("wardrobe")}});

    AfterUsing({"disc", "desk_key"}, Select("blue_drawer"));
    AfterUsing({"locker_key", "beans"}, Select("desk_drawers"));
    AfterUsing({"uniform", "badge", "cap"}, Select("wardrobe"));
    AfterUsing("fridge.door", Select("cold_box"));
  }

  void DeclareOffice() {
    // The stretch between finding both the green card and the ledger and giving the card back. The
    // rules that use it name the writer, the computer and the rack in turn.
    const Condition searching = Done({"green_card", "ledger"}) && Pending("card_returned");
    // Each rule asks for the finished keypad, so none of them holds before that; afterwards the
    // rack and the computer are named ahead of the drawers.
    InRoom("records", "book_drawers",
           {{Done("pad") && Pending("rack"), Point("rack")},
            {Done("pad") && Pending("computer"), Point("computer")},
            {Done("pad"), Point("book_drawers")}});
    // The computer and the writer are shown once before any searching. The closing chain is tried
    // only after the keypad is done, and picks up whichever close-up is still unfinished.
    InRoom("records", "clerk",
           {{!Opened("computer"), Point("computer")},
            {!Opened("card_writer"), Point("card_writer")},
            {Done("green_card") && Pending({"ledger", "blank_card"}), Point("book_drawers")},
            {searching && Pending("request_card"), Point("card_writer")},
            {searching && Pending("request"), Point("computer")},
            {searching && Pending("see label_view"), Point("rack")},
            {Done("see label_view") && Pending("pad"), Point("pad")},
            Chain(Done("pad"), {FirstPending({"rack", "computer", "card_writer", "book_drawers"})})});

    // The first rule tests the same two flags as the keypad's gate in `LevelManager_962`, so the
    // hint points at the keypad only when it can be played; change the two together. The other
    // rules go through what is missing in the order in which it can be had.
    OnReachingSolving("code_pad", {{Flags({"NumclueViewed", "keyPadSolvin_clueView"}), PointAtSubject()},
                                   {!Opened("card_writer"), Redirect("card_writer")},
                                   {Pending("green_card"), Redirect("clerk")},
                                   {Pending({"ledger", "blank_card"}), Redirect("book_drawers")},
                                   {Pending("request_card"), Redirect("card_writer")},
                                   {Pending("request"), Redirect("computer")},
                                   {Pending("see label_view"), Redirect("rack")}});

    AfterUsing({"ledger", "blank_card", "filed", "ledger_shut"}, Select("book_drawers"));
    AfterUsing("request_card", Select("card_writer"));
    AfterUsing("request", Select("computer"));
    AfterUsing("relays", Select("rack"));
    AfterUsing("coat", Select("clerk"));
  }

  void DeclareOfficeCloseUps() {
    // Shared tail of four close-ups. When the request, the label and the keypad are all done, no
    // rule in it holds and the reading goes on below the chain.
    const Rules toTheKeypad = {{Pending("request"), Redirect("computer")},
                               {Pending("see label_view"), Redirect("rack")},
                               {Pending("pad"), Redirect("pad")}};
    const Condition bookDrawerOpen = Shown("archive.inside1");

    InZoomShot("clerk", {FirstPending({"clerk_locker.door", "coat"}),
                         {!Opened("card_writer"), Redirect("card_writer")},
                         {Pending("green_card"), Point("green_card")},
                         {Pending({"ledger", "blank_card"}), Redirect("book_drawers")},
                         {Pending("request_card"), Redirect("card_writer")},
                         Chain(toTheKeypad),
                         {Pending("card_writer"), Redirect("card_writer")},
                         {Pending("card_returned"), Point("card_returned")}});
    // The first drawer must be open for the ledger's work, so opening it comes before everything
    // else. Shutting the drawers comes last: with the first and third open and all else done, the
    // hint goes to the first, then to the third.
    InZoomShot("book_drawers", {{!bookDrawerOpen && Pending({"filed", "ledger_shut"}), Point("drawer1")},
                                {!Opened("card_writer") && Pending("ledger"), Redirect("card_writer")},
                                FirstPending({"ledger", "blank_card"}),
                                {Pending("green_card"), Redirect("clerk")},
                                {Pending("request_card"), Redirect("card_writer")},
                                Chain(toTheKeypad),
                                {Pending("rack"), Redirect("rack")},
                                {Pending("computer"), Redirect("computer")},
                                FirstPending({"filed", "ledger_shut"}),
                                {bookDrawerOpen, Point("shut_drawer1")},
                                {Shown("archive.inside2"), Point("archive.drawer2")},
                                {Shown("archive.inside3"), Point("archive.drawer3")}});
    // The green card is needed before signing in, and the blank before the remaining work at the
    // writer, so each is fetched first.
    InZoomShot("card_writer", {{Pending("green_card"), Redirect("clerk")},
                               {Pending("signed_in"), Point("signed_in")},
                               {Pending({"ledger", "blank_card"}), Redirect("book_drawers")},
                               FirstPending({"blank_in", "punches", "request_card"}),
                               Chain(toTheKeypad)});
    // The shared tail could send the player from the computer to the computer, but it is never
    // reached with the request pending: with the card read, the first rule takes it, and with the
    // card unread, the rule just above the tail does.
    InZoomShot("computer", {{Done("card_read") && Pending("request"), Point("request")},
                            {!Opened("card_writer"), Redirect("card_writer")},
                            {Pending("green_card"), Redirect("clerk")},
                            {Pending({"ledger", "blank_card"}), Redirect("book_drawers")},
                            {Pending("request_card"), Redirect("card_writer")},
                            {Pending("card_read"), Point("card_read")},
                            Chain(toTheKeypad),
                            {Pending("rack"), Redirect("rack")}});
    // The server is to be shut only after the keypad is done. If the rack's own three are done but
    // one of the four named finds is missing, no rule here holds.
    InZoomShot("rack", {FirstPending({"relays", "drive", "see label_view"}),
                        {Done({"green_card", "ledger", "request_card", "request"}) && Pending("pad"), Redirect("pad")},
                        {Done("pad") && Pending("server_shut"), Point("server_shut")}});
  }
};

TOLV_COMPONENT(LevelManager_962);
TOLV_COMPONENT(HintManager_962);

}  // namespace
}  // namespace tolv::levels
