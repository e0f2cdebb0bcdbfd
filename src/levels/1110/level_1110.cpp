// The Twelfth Floor.

#include <algorithm>

#include <fmt/format.h>

#include "level/core/base_level_manager.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

const Names kWatches = {"object1", "object2", "object3", "object4", "object5", "object6", "object7"};
const Names kPlugs = {"zs1", "zs2", "zs3", "zs4", "zs5"};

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
  bool watchesGathered_ = false;
  bool plugsGathered_ = false;

  // The handlers `gather_watch1` to `_watch7` (and of the plugs): the one tapped brings the others.
  void Gather(const std::string& item, int count, bool& gathered) {
    for (int taken = 0; taken < count; ++taken) {
      Effect others;
      for (int other = 0; other < count; ++other) {
        // Those given go from the cushion at once, so that none can be picked up a second time: one watch is not two.
        const std::string picture = other == 0 ? item : fmt::format("{}{}", item, other + 1);
        if (other != taken) others = {others, Give(item, other), Hide(picture)};
      }
      Handler(fmt::format("gather_{}{}", item, taken + 1), If(!Is(gathered), {Set(gathered), others}));
    }
  }

  // Every drop of `steps` that is not done plays, and what is left of the item in the bar goes into them.
  Effect FillAll(const Names& steps, const char* item, level::Collectables all) {
    Effect effect;
    for (const std::string& step : steps) effect = {effect, Finish(step)};
    return {effect, TakeAway(item, std::move(all))};
  }

  // Each after the one before by half a second, or all at once.
  Effect TakeAwayInTurn(bool slide) {
    const std::vector<std::pair<const char*, int>> items = {{"watch", 0}, {"watch", 1}, {"watch", 2},   {"plug", 0},
                                                            {"plug", 1},  {"plug", 2},  {"register", 0}};
    Effect effect = TakeAway(items.back().first, items.back().second, slide);
    for (auto item = items.rbegin() + 1; item != items.rend(); ++item) {
      effect = {TakeAway(item->first, item->second, slide), slide ? Later(0.5f, effect) : effect};
    }
    return effect;
  }

  void Placed(const std::string& placed, const Names& all, const std::string& last, const std::string& then) {
    Save(placed);
    if (CountFlags(all) == static_cast<int>(all.size()) && !Hub().HasFlag(last)) {
      Save(last);
      Run(then);
    }
  }

  void Declare() override {
    Story({
        // name, number, once or every time, who, the words of `words:`, and a flag besides.
        {"faulty_hearts", 0, kOnce, "voss", {"faulty_hearts"}, "Letter9"},
        {"lift", 1, kOnce, "voss", {"floor_button"}, "Letter11"},
        {"stopped_watches", 2, kOnce, "voss"},
        {"founder", 3, kEveryTime, "voss"},
        {"portrait_twelve", 4, kOnce, "voss"},
        {"desk", 5, kEveryTime, "voss"},
        {"morrow", 6, kEveryTime, "voss"},
        {"racks_left", 7, kEveryTime, "voss"},
        {"by_radio", 9, kOnce, "morrow", {"radio"}, "Letter10"},
        {"cancel_through", 10, kOnce, "voss"},
        {"racks_right", 11, kEveryTime, "voss"},
        {"corridor_lamp", 12, kEveryTime, "voss"},
        {"rope_in_shaft", 13, kEveryTime, "voss"},
        {"steel_door", 14, kOnce, "voss"},
    });
    Records(kWatches);
    Records(kPlugs);
    Records({"objectdraging", "lastsytemon"});

    // The phone: reach the system, then cancel the order. The first is shown done alone, and the phone turns to the
    // second, which it announces once the system is up; once both are done the book takes its words.
    Tasks({.next = {kNoTask, kNoTask}, .delay = 1, .allShown = UnlockBook(), .turnTo = {"task_cancel"}});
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
    // is shown and read at once (a player who closes it unread has still seen it); once the seven watches are taken
    // the case shuts again.
    SceneStep({"numbersolvingcompleted", "solvingcompleted2505"},
              Live{Complete("case_code"), Arm("case_opens"), OpenInnerPanel("register_panel"),
                   Remark("Tolv_L1110_register_read"), Complete("register_read")},
              Replay{Complete("case_code"), ArmUnlessDone("case_opens"), Complete("register_read")});
    // The scene shuts it once all are taken, also in a level that was left before; the glass down on the empty
    // cushion, its close-up closes.
    SceneStep("objectcollectnextanimation", ArmUnlessDone("case_shuts"));
    Handler("caseShut", Later(1, CloseZoomShot()));
    // The safe's plugs taken, its close-up closes, and the lamp on the steel door to the last system turns green:
    // the door gives at Voss's push now, which before the plugs it does not.
    const Effect doorFree = {Hide("door_lamp.held"), Show("door_lamp.free")};
    Handler("LASTmove", Later(2, {CloseZoomShot(), doorFree, Remark("Tolv_L1110_door_click")}));
    ReplayIf(Done({"plug1", "plug2", "plug3", "plug4", "plug5"}), doorFree);
    // Her line comes as the door swings, with the tap that opened it.
    Handler("systemDoor", If(Done({"plug1", "plug2", "plug3", "plug4", "plug5"}), Run("LASTobjectcollectnextanimation"),
                             Remark("Tolv_L1110_see_system_way")));
    SceneStep("LASTobjectcollectnextanimation", Live{ArmUnlessDone("system_opens"), Later(0.3f, Tell("steel_door"))},
              Replay(ArmUnlessDone("system_opens")));
    // One tap in the case takes all seven watches, one watch in its bed fills the rest; the same for the plugs in
    // the safe and in the ports.
    // (The others' arrival calls it again while they are on their way: once is enough.)
    Gather("watch", 7, watchesGathered_);
    Gather("plug", 5, plugsGathered_);
    Handler("fillBeds", FillAll(kWatches, "watch", {0, 1, 2, 3, 4, 5, 6}));
    Handler("fillPorts", FillAll(kPlugs, "plug", {0, 1, 2, 3, 4}));
    SceneStep({"dragsolvingcompleted", "dragsolvingcompleted"}, Live{Complete("safe_code"), Arm("safe_opens")},
              Replay{Complete("safe_code"), ArmUnlessDone("safe_opens")});
    // Morrow's private lift: its doors close on Voss, it rises to his office and lights its lamp there. Reopened on
    // the way, it goes on from where it stood: its later legs follow the first by themselves.
    SceneStep("liftprocess", Live{CloseZoomShot(), Arm("lift_closes")}, Replay(ArmUnlessDone("lift_closes")));
    // Each cut scene takes Voss to the room where it plays, and a reopened level finds her in the last of them: the
    // corridor past the guards, the office the lift went up to, the last system.
    SceneFlag("minigamecompleted", GoToRoom("corridor", false));
    ReplayIf(Flag("NEXTBG") && StepDone("lift_closes") && StepDone("lift_rises"), GoToRoom("office", false));
    SceneFlag("lastone", GoToRoom("system", false));
    // The portrait of the Twelve swings aside on the safe, whose two bolts hold the system's plugs.
    SceneStep({"puzzlecompleted", "puzzlecompleted"}, Live{Complete("twelve_swap"), Arm("portrait_twelve_fixed")},
              Replay{Complete("twelve_swap"), ArmUnlessDone("portrait_twelve_fixed")});
    // The cancel order through the system's five stages.
    SceneStep({"puzzlecompleted2", "puzzlecompleted2"}, Live{Complete("cancel_path"), Arm("cancel_order")},
              Replay{Complete("cancel_path"), ArmUnlessDone("cancel_order")});
    // Seven watches open Morrow's lift, and the lock's red sign goes out.
    Handler("ChangeAnimation", {Hide("access_text"), Arm("access_opens")});
    ReplayIf(Flag("objectdraging"), {Hide("access_text"), ArmUnlessDone("access_opens")});
    // Five plugs bring the last system up, which puts the cancel order on the phone.
    const Effect systemUp = {Show("last_system"), Hide("dead_console")};
    // The dead console wakes behind the ports' close-up as the last plug goes in: Voss says so.
    Handler("ChangeAnimation222", {systemUp, Later(1.5f, {ShowTask(), Remark("Tolv_L1110_console_wakes")})});
    Whenever(Flag("lastsytemon"), systemUp);
    // The order cancelled, what is left of the watches, the plugs and the register goes from the bar, one by one,
    // into Voss's evidence bag, as she says; a reopened level has them gone at once.
    Handler("removeinventory", {TakeAwayInTurn(true), Later(1.5f, Remark("Tolv_L1110_bagged"))});
    SceneFlag("removeobject", TakeAwayInTurn(false));
    // Morrow's first words, once, as the scene ends; once heard, a reopened level does not start them again.
    Handler("cutscene6off", Run("chartecter1bg1"));
    Whenever(Heard("by_radio"), Record("IsplayedBG5Dialoge"));
    OnceStep({"chartecter1bg1", "bg1charcter"}, Live(Run("SwitchDia9")),
             Replay(If(!Flag("IsplayedBG5Dialoge"), Run("SwitchDia9"))));
    SceneFlag("acesson", ArmUnlessDone("access_opens"));
    // The guards' corridor is crossed in the stealth maze, which opens again if the level was left during it.
    // The lobby's door to the corridor: once the case has shut on its empty cushion, Voss slips through it; before,
    // she will not go without the watches.
    Handler("corridorDoor",
            If(StepDone("case_shuts"), Record("CorridorDoorTried"), Remark("Tolv_L1110_corridor_watches")));
    Step({"cutscene2off", "minigameon"}, Live(Call("corridor_maze.Open")),
         Replay(If(!Flag("minigamecompleted"), Call("corridor_maze.Open"))));
    Handler("minigamecompleted", {});
    SceneStep("cutscene1off", Later(0.7f, Run("ShowFirstTask")));
    // The doors that the cut scenes take her through are no longer the bulb's to suggest.
    Handler("cutscene3on", {GoToRoom("corridor", false), Complete("corridor")});
    // What the corridor says comes as it shows, before a watch can be carried to the door.
    Handler("cutscene3off", {GoToRoom("corridor", false), Run("SwitchDia0")});
    SceneStep({"cutscene4oN", "cutscene4on"}, {GoToRoom("office", false), Complete("office")});
    Handler("cutscene4off", {});
    SceneStep("cutscene6on", {GoToRoom("system", false), Complete("system")});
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
  void Declare() override {
    // In a close-up. At the trophy case's lock, the notice board first.
    InZoomShot("case_zs", {{Pending("plaque_zs"), Redirect("plaque_zs")}, {Pending("case_code"), Point("case_code")}});
    // In the lobby, once the case has shut on the watches: the door to the corridor.
    InRoom("lobby", {{StepDone("case_shuts") && !Flag("CorridorDoorTried"), Point("corridor_maze")}});
    // In the office, the painting's panels are set from its close-up: until that has been opened, it first.
    InRoom("office", /*next in order*/ "twelve_swap",
           {{Opened("painting_zs"), Base()}, {Otherwise(), Redirect("painting_zs")}});
    // In the last system's room, the cancel order waits for the plugs: until the last is in, the ports first.
    InRoom("system", /*next in order*/ "cancel_path", {{Done("zs5"), Base()}, {Otherwise(), Redirect("see ports_zs")}});
    // In the office, once the safe's plugs are taken: the steel door, which gives at a push now.
    InRoom("office", {{Done({"plug1", "plug2", "plug3", "plug4", "plug5"}) && !StepDone("system_opens"),
                       PointAtObject("system_way")}});

    // The cursor of a close-up has led to one of the locks: where its frame is open, that lock; elsewhere what comes
    // before it.
    OnReachingSolving("case_code", {{OnScreen("case_zs.case_code"), PointAtSubject()},
                                    {Pending("case_zs"), Redirect("case_zs")},
                                    {Otherwise(), Nothing()}});
    OnReachingSolving("safe_code", {{OnScreen("safe_zs.safe_code"), PointAtSubject()},
                                    {Pending("case_zs"), Redirect("case_zs")},
                                    {Pending("plaque_zs"), Redirect("plaque_zs")},
                                    {Pending("case_code"), Point("case_code")},
                                    {Pending("register_panel"), Point("register_panel")},
                                    {Otherwise(), PointAtSubject()}});

    // In Morrow's register: read it, then on to the watches it lists, in the open case, which shuts once all seven
    // are taken.
    InInnerPanel("register_panel", {{Pending("register_read"), Point("register_read")},
                                    {Pending("case_open"), Redirect("case_open")},
                                    {Pending("case_shuts"), Redirect("case_shuts")}});

    // In a room, once the book is unlocked.
    LeadThroughBook("book_button", 4);

    // How the two locks are explained: their page, then their side hint beside the lock, which stays shown.
    OnShowSolving("case_code",
                  {ShowPicture(kCaseSignsPage), Call("case_zs.case_code:SolvingManager.ShowSolvingSideHint"),
                   Record("solvingcompleted2505_SideHint")});
    OnShowSolving("safe_code",
                  {ShowPicture(kSafeBoltsPage), Call("safe_zs.safe_code:SolvingManager.ShowSolvingSideHint"),
                   Record("dragsolvingcompleted_SideHint")});

    // Once acted on, the cursor goes back to the register's panel, or to the portrait's close-up.
    AfterUsing("register_read", Select("register_panel"));
    AfterUsing("twelve_swap", Select("painting_zs"));
  }

  // The pages that explain the two locks of the level's own.
  static constexpr int kCaseSignsPage = 4;
  static constexpr int kSafeBoltsPage = 5;

  // A lock's frame is on the screen while its close-up is open.
  Condition OnScreen(level::Objects frame) {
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
