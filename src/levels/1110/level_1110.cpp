// The Twelfth Floor.

#include <algorithm>

#include "level/core/base_level_manager.h"
#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kCorridor = 1;
constexpr int kOffice = 2;
constexpr int kSystem = 3;
constexpr int kWatch = 3;
constexpr int kRegisterItem = 4;
constexpr int kPlug = 5;
constexpr int kRegister = 1;  // The inner panel of Morrow's register.
constexpr int kCorridorDoorHint = 384011;
constexpr int kOfficeDoorHint = 300733;
constexpr int kSystemDoorHint = 997672;
constexpr int kCaseHint = 6;      // The trophy case's signs.
constexpr int kSlidersHint = 14;  // The safe's two bolts.
constexpr int kSwapHint = 34;     // The portrait of the Twelve.
constexpr int kPathHint = 56;     // The cancel order's five stages.

const level::Names kWatches = {"object1", "object2", "object3", "object4", "object5", "object6", "object7"};
const level::Names kPlugs = {"zs1", "zs2", "zs3", "zs4", "zs5"};

class LevelManager_1110 : public CaseScript {
 public:
  LevelManager_1110() : CaseScript(1110) {}

  void Describe(Description& d) override {
    CaseScript::Describe(d);
    TOLV_OPERATIONS(BG2Drags, BG3Drags);
  }

  // A watch in its bed on Morrow's door; the seventh opens it.
  void BG2Drags(const std::string& placed) { Placed(placed, kWatches, "objectdraging", "ChangeAnimation"); }
  // A plug in the last system's ports; the fifth brings the system up.
  void BG3Drags(const std::string& placed) { Placed(placed, kPlugs, "lastsytemon", "ChangeAnimation222"); }

 private:
  // Each after the one before by half a second, or all at once.
  level::Effect TakeAwayInTurn(bool slide) {
    const std::vector<std::pair<int, int>> items = {{kWatch, 0}, {kWatch, 1}, {kWatch, 2},       {kPlug, 0},
                                                    {kPlug, 1},  {kPlug, 2},  {kRegisterItem, 0}};
    level::Effect effect = TakeAway(items.back().first, items.back().second, slide);
    for (auto item = items.rbegin() + 1; item != items.rend(); ++item) {
      effect = {TakeAway(item->first, item->second, slide), slide ? Later(0.5f, effect) : effect};
    }
    return effect;
  }

  void Placed(const std::string& placed, const level::Names& all, const std::string& last, const std::string& then) {
    Save(placed);
    if (CountFlags(all) == static_cast<int>(all.size()) && !Hub().HasFlag(last)) {
      Save(last);
      Run(then);
    }
  }

  void Declare() override {
    Remarks({
        // step, once or every time, who, line, letter, words
        {0, kOnce, "voss", 0, 9, {9}},
        {1, kOnce, "voss", 1, 11, {11}},
        {2, kOnce, "voss", 2},
        {3, kEveryTime, "voss", 3},
        {4, kOnce, "voss", 4},
        {5, kOnce, "voss", 5},
        {6, kEveryTime, "voss", 6},
        {7, kOnce, "voss", 7},
        {9, kOnce, "morrow", 9, 10, {10}},
        {10, kOnce, "voss", 10},
        {11, kOnce, "voss", 11},
        {12, kOnce, "voss", 12},
        {13, kEveryTime, "voss", 13},
    });
    Records(kWatches);
    Records(kPlugs);
    Records({"objectdraging", "lastsytemon"});

    // The phone: reach the system, then cancel the order. The first is shown done alone, and the phone turns to the
    // second, which it announces once the system is up; once both are done the book takes its words.
    Tasks({.next = {-1, -1}, .delay = 1, .allShown = UnlockBook(), .turnTo = {1}});
    Words(11);
    Book("BookSolved_1110");
    // Reopened once the book is solved, the level ends at once.
    SceneFlag("Level_1110_Book_Completed", CompleteLevel());
    // The last page written, the bar fills as the closing scene begins.
    Step("lastpage", Live(FillProgress()), Replay());
    LevelEnd();

    // The rows below stand in the order of the replay.
    //
    // The trophy case opens on the founders' signs, and its lock gives up Morrow's register of the watches, which
    // is shown at once; once the seven watches are taken the case shuts again.
    SceneStep({"numbersolvingcompleted", "solvingcompleted2505"},
              Live{Complete(kCaseHint), Arm(1, 0), OpenInnerPanel(kRegister)},
              Replay{Complete(kCaseHint), ArmUnlessDone(1, 0)});
    // The scene shuts it once all are taken, also in a level that was left before.
    SceneStep("objectcollectnextanimation", ArmUnlessDone(1, 1));
    // The safe's last plug taken, its close-up closes and the steel door to the last system swings open.
    Handler("LASTmove", Later(2, Run("LASTobjectcollectnextanimation")));
    SceneStep("LASTobjectcollectnextanimation", Live{CloseZoomShot(), ArmUnlessDone(15, 0)},
              Replay(ArmUnlessDone(15, 0)));
    SceneStep({"dragsolvingcompleted", "dragsolvingcompleted"}, Live{Complete(kSlidersHint), Arm(5, 0)},
              Replay{Complete(kSlidersHint), ArmUnlessDone(5, 0)});
    // Morrow's private lift: its doors close on Voss, it rises to his office and lights its lamp there. Reopened on
    // the way, it goes on from where it stood: its later legs follow the first by themselves.
    SceneStep("liftprocess", Live{CloseZoomShot(), Arm(13, 0)}, Replay(ArmUnlessDone(13, 0)));
    // Each cut scene takes Voss to the room where it plays, and a reopened level finds her in the last of them: the
    // corridor past the guards, the office the lift went up to, the last system.
    SceneFlag("minigamecompleted", GoToRoom(kCorridor, false));
    ReplayIf(Flag("NEXTBG") && StepDone(13, 0) && StepDone(13, 1), GoToRoom(kOffice, false));
    SceneFlag("lastone", GoToRoom(kSystem, false));
    // The portrait of the Twelve swings aside on the safe, whose two bolts hold the system's plugs.
    SceneStep({"puzzlecompleted", "puzzlecompleted"}, Live{Complete(kSwapHint), Arm(14, 1)},
              Replay{Complete(kSwapHint), ArmUnlessDone(14, 1)});
    // The cancel order through the system's five stages.
    SceneStep({"puzzlecompleted2", "puzzlecompleted2"}, Live{Complete(kPathHint), Arm(12, 1)},
              Replay{Complete(kPathHint), ArmUnlessDone(12, 1)});
    // Seven watches open Morrow's lift, and the lock's red sign goes out.
    Handler("ChangeAnimation", {Hide("access_text"), Arm(11, 0)});
    ReplayIf(Flag("objectdraging"), {Hide("access_text"), ArmUnlessDone(11, 0)});
    // Five plugs bring the last system up, which puts the cancel order on the phone.
    const level::Effect systemUp = {Show("last_system"), Hide("dead_console")};
    Handler("ChangeAnimation222", {systemUp, Later(1.5f, ShowTask())});
    Whenever(Flag("lastsytemon"), systemUp);
    // The order cancelled, what is left of the watches, the plugs and the register goes from the bar, one by one; a
    // reopened level has them gone at once.
    Handler("removeinventory", TakeAwayInTurn(true));
    SceneFlag("removeobject", TakeAwayInTurn(false));
    // Morrow's first words, once, as the scene ends; once heard, a reopened level does not start them again.
    Handler("cutscene6off", Run("chartecter1bg1"));
    Whenever(Heard({9}), Record("IsplayedBG5Dialoge"));
    OnceStep({"chartecter1bg1", "bg1charcter"}, Live(Run("SwitchDia9")),
             Replay(If(!Flag("IsplayedBG5Dialoge"), Run("SwitchDia9"))));
    SceneFlag("acesson", ArmUnlessDone(11, 0));
    // The guards' corridor is crossed in the stealth maze, which opens again if the level was left during it.
    Step({"cutscene2off", "minigameon"}, Live(Call("corridor_maze.Open")),
         Replay(If(!Flag("minigamecompleted"), Call("corridor_maze.Open"))));
    Handler("minigamecompleted", {});
    SceneStep("cutscene1off", Later(0.7f, Run("ShowFirstTask")));
    // The doors that the cut scenes take her through are no longer the bulb's to suggest.
    Handler("cutscene3on", {GoToRoom(kCorridor, false), Complete(kCorridorDoorHint)});
    Handler("cutscene3off", {GoToRoom(kCorridor, false), Later(0.7f, Run("SwitchDia0"))});
    SceneStep({"cutscene4oN", "cutscene4on"}, {GoToRoom(kOffice, false), Complete(kOfficeDoorHint)});
    Handler("cutscene4off", {});
    SceneStep("cutscene6on", {GoToRoom(kSystem, false), Complete(kSystemDoorHint)});
    // The closing scene played out, a reopened level ends; nothing is replayed after it.
    Step("cutscene5off", Live{}, Replay{});
    SceneFlag("cutsceneoff", Run("LevelComplete"));
  }
};

// The bulb on the twelfth floor. Once both tasks are done the book is all that is left: its button, its cover, then
// the first wrong blank. Before that: the trophy case's lock wants the notice board first; Morrow's register sends the
// player on to the watches in the open case; the case's signs and the safe's bolts are explained on a page of their
// own, and their frames then show their side hints; the portrait put in order, the hints go on from its close-up.
class HintManager_1110 : public CaseHints {
  // The lobby.
  static constexpr int kPlaque = 340083;       // the notice board with the founders' signs, up close
  static constexpr int kCaseLock = 415175;     // the trophy case's lock, up close
  static constexpr int kRegisterPanel = 9;     // Morrow's register, in its panel
  static constexpr int kRegisterRead = 10;     // the register read
  static constexpr int kOpenCase = 257832;     // the open case with the watches on its cushion
  static constexpr int kCaseEmptied = 977864;  // the case shut again once all seven are taken
  // The office.
  static constexpr int kPortrait = 871871;  // the portrait of the Twelve, up close
  static constexpr int kSwap = 34;          // its six portraits in order
  // The two locks of the level's own, by their SolvingHintID, and the pages that explain them.
  static constexpr int kCaseSigns = 5;
  static constexpr int kSafeBolts = 6;
  static constexpr int kCaseSignsPage = 4;
  static constexpr int kSafeBoltsPage = 5;

  void Declare() override {
    // In a close-up. At the trophy case's lock, the notice board first.
    InZoomShot(kCaseLock, {{Pending(kPlaque), Redirect(kPlaque)}});

    // The cursor of a close-up has led to one of the locks: where its frame is open, that lock; elsewhere what comes
    // before it.
    OnReachingSolving(kCaseSigns, {{OnScreen("case_zs.case_code"), PointAtSubject()},
                                   {Pending(kCaseLock), Redirect(kCaseLock)},
                                   {Otherwise(), Nothing()}});
    OnReachingSolving(kSafeBolts, {{OnScreen("safe_zs.safe_code"), PointAtSubject()},
                                   {Pending(kCaseLock), Redirect(kCaseLock)},
                                   {Pending(kPlaque), Redirect(kPlaque)},
                                   {Pending(kRegisterPanel), Point(kRegisterPanel)},
                                   {Otherwise(), PointAtSubject()}});

    // In Morrow's register: read it, then on to the watches it lists, in the open case.
    InInnerPanel(kRegisterPanel, {{Pending(kRegisterRead), Point(kRegisterRead)},
                                  {Pending(kOpenCase), Redirect(kOpenCase)},
                                  {Pending(kCaseEmptied), Redirect(kCaseEmptied)}});

    // In a room, once the book is unlocked.
    LeadThroughBook(49, 4);

    // How the two locks are explained: their page, then their side hint beside the lock, which stays shown.
    OnShowSolving(kCaseSigns,
                  {ShowPicture(kCaseSignsPage), Call("case_zs.case_code:SolvingManager.ShowSolvingSideHint"),
                   Record("solvingcompleted2505_SideHint")});
    OnShowSolving(kSafeBolts,
                  {ShowPicture(kSafeBoltsPage), Call("safe_zs.safe_code:SolvingManager.ShowSolvingSideHint"),
                   Record("dragsolvingcompleted_SideHint")});

    // Once acted on, the cursor goes back to the register's panel, or to the portrait's close-up.
    AfterUsing(kRegisterRead, Select(kRegisterPanel));
    AfterUsing(kSwap, Select(kPortrait));
  }

  // A lock's frame is on the screen while its close-up is open.
  level::Condition OnScreen(level::Objects frame) {
    NeedObjects(frame);
    return [this, frame] {
      return std::ranges::all_of(frame.In(Scene()), [](const Object* each) { return each && each->IsVisible(); });
    };
  }
};

TOLV_COMPONENT(LevelManager_1110);
TOLV_COMPONENT(HintManager_1110);

}  // namespace
}  // namespace tolv::levels
