// The Night Drive.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

class LevelManager_1108 : public CaseScript {
 public:
  LevelManager_1108() : CaseScript(1108) {}

 private:
  void Declare() override {
    Story({
        // name, number, once or every time, who, the words of `words:`, and a flag besides.
        {"relay_house", 0, kOnce, "voss", {"relay_house"}, "Letter1"},
        {"fuse", 1, kOnce, "clara", {"brandts_fuse"}, "Letter2"},
        {"door_drawn", 2, kOnce, "voss"},
        {"clara", 3, kEveryTime, "clara"},
        {"christmas", 4, kOnce, "voss", {"music_box"}, "Letter3"},
        {"brick", 5, kOnce, "voss", {"loose_brick"}, "Letter10"},
        {"tree", 6, kEveryTime, "voss"},
        {"drawer", 7, kOnce, "voss", {"candle"}, "Letter4"},
        {"card", 8, kOnce, "voss", {"blank_card"}, "Letter5"},
        {"lemon_juice", 9, kOnce, "voss", {"password"}, "Letter6"},
        {"files", 10, kOnce, "voss", {"morrows_order"}, "Letter7"},
        {"copied", 11, kOnce, "voss", {"midnight"}, "Letter8"},
        {"floor12", 12, kOnce, "voss worried", {"twelfth_floor"}, "Letter9"},
        {"clock", 13, kEveryTime, "voss"},
    });

    // The phone: into the relay house, then Morrow's order; the book opens, glowing, once both are shown.
    Tasks({.next = {"task_order", kNoTask}, .delay = 1, .allShown = UnlockBook()});
    ReplayIf(Flag("ShowTaskOneCompleted"), Complete("parlour"));
    // The book records its end as it closes; a level reopened after that is over.
    SceneFlag("Level_1108_Book_Completed", CompleteLevel());
    Words(10);
    LevelEnd();
    Book("BookSolved_1108");

    // The drive: when the opening ends it starts at once, and again on reopening until it is won, which shows the
    // first task. Then the car stands in the relay house's yard.
    Step("opemnini", If(!Flag("firsttaskshown") && !Flag("ShowFirstTask"), Call("drive.Open")));
    Step("navibg", Live{Show("yard_car"), GoToRoom("yard")}, Replay(Show("yard_car")));

    // The fireplace's loose brick.
    Step("hidden", Live{OpenZoomShot("brick_zs"), Arm("brick_out")}, Replay(ArmUnlessDone("brick_out")));
    // The present and its tin, emptied, are put by.
    Handler("giftEmptied", If(Collected("tin"), TakeAway("gift", 0, true)));
    Handler("tinEmptied", If(Collected("bird"), TakeAway("tin", 0, true)));
    // The two toys on the music box's pegs, in either order, lay bare its comb of discs.
    Step("toy1", Live(Run("toydrag")), Replay());
    Step("toy2", Live(Run("toydrag")), Replay());
    StepIf("toydrag", Flags({"toy1", "toy2"}), Live{Record("toydrag"), Show("music_box.comb")},
           Replay(Show("music_box.comb")));
    // The discs set, the comb plays and its drawer slides out; the comb stays in sight with its discs, as set.
    Step("swapsolving", Live{OpenZoomShot("drawer_zs"), Arm("drawer_out")}, Replay(ArmUnlessDone("drawer_out")));
    // Brandt's card: the login takes keys from now on.
    Step("cluee", {});
    // The warmed card shows its digits at once, and Voss reads them out: the login takes them from then on, and the
    // card need not be looked at again.
    Handler("codeSeen", Complete("code_read"));
    Whenever(StepDone("card_warmed"), Complete("code_read"));
    // The door's drive.
    Step("Puzzlecompleted", Live{OpenZoomShot("door_zs"), Arm("door_open"), Complete("wheels")},
         Replay{ArmUnlessDone("door_open"), Complete("wheels")});
    Step("solving1Completed",
         Live{OpenZoomShot("drawer_zs"), Arm("drawer_out"), Complete("swap_step"), Select("drawer_zs")},
         Replay{ArmUnlessDone("drawer_out"), Complete("swap_step"), Select("drawer_zs")});
    // Brandt's login: the screen, and his desktop with Morrow's order once it is in. Woken, the screen says so, in
    // place of whatever was said of it dark.
    const Effect awake = {Show("login_screen"), Show("terminal.screen_on")};
    Step("loginnn", Live{awake, Remark("Tolv_L1108_terminal_wakes")}, Replay(awake));
    const Effect loggedIn = {Show("terminal.screen_on"), Show("files"), Show("plan_screen.plan"), Hide("login_screen"),
                             Complete({"login_read", "login"})};
    Step("solving2Completed", Live{CloseZoomShot(), loggedIn, Arm("copied")},
         Replay{loggedIn, ArmUnlessDone("copied")});
    // The solved book's last word fills the bar and plays the ending.
    Step("endinng", Live(FillProgress()), Replay());
  }
};

// In a close-up the hints lead to the next thing there, or back to what is missing for it; once the book is
// unlocked it comes first in the rooms.
class HintManager_1108 : public CaseHints {
  void Declare() override {
    LeadThroughBook("book_button", 3, /*firstSolvingHint*/ 0, /*firstPicture*/ 1);
    // Clara's fuse, and the door's drive.
    InZoomShot("clara_zs", {{Done("fuse"), Base()}, {Otherwise(), Point("fuse")}});
    InZoomShot("motor_zs", {{Pending("screwdriver"), Redirect("boot_zs")}, {Pending("fuse"), Redirect("clara_zs")}});
    // The cupboard, the music box and its drawer.
    InZoomShot("cupboard_zs", {{Pending("cupboard_open"), Redirect("cupboard_open")},
                               {Pending("chest_open"), Point("chest_open")},
                               {Pending("robot"), Point("robot")}});
    InZoomShot("music_zs", {{Pending("robot_on") && Done("cupboard_zs"), Point("robot_on")},
                            {Pending("bird_on") && Done("tin_panel"), Point("bird_on")},
                            {Pending("loose_brick"), Redirect("loose_brick")},
                            {Pending("pliers"), Redirect("desk_zs")},
                            {Pending("cupboard_open"), Redirect("cupboard_open")},
                            {Pending("robot"), Redirect("cupboard_zs")},
                            {Pending("gift"), Redirect("gift")},
                            {Pending("tin"), Redirect("gift_panel")},
                            {Pending("bird"), Redirect("tin_panel")},
                            {Done("swap_step"), Base()},
                            {Done({"robot_on", "bird_on"}), Point("swap_step")}});
    InZoomShot("drawer_zs", {{Pending("lighter"), Point("lighter")}});
    // The card, the candle and the terminal.
    InZoomShot("card_zs", {{Pending("card"), Point("card")}, {Pending("login"), Redirect("terminal_zs")}});
    InZoomShot("flame_zs", {{Pending("candle_in"), Redirect("holder_zs")},
                            {Pending("candle_lit"), Point("candle_lit")},
                            {Pending("card_warmed"), Point("card_warmed")},
                            {Pending("code_read"), Point("code_read")}});
    InZoomShot("terminal_zs", {{Pending("login_shown"), Point("login_shown")},
                               {Pending("login_read"), Point("login_read")},
                               {Pending("card"), Redirect("card_zs")},
                               {Pending("login"), Point("login")},
                               {Pending("candle_in"), Redirect("holder_zs")},
                               {Pending("code_read"), Redirect("flame_zs")},
                               {Pending("files_read"), Point("files_read")},
                               {Pending("copied"), Point("copied")}});
    InZoomShot("plan_zs", {{Pending("candle_in"), Redirect("holder_zs")},
                           {Pending("card"), Redirect("card_zs")},
                           {Pending("code_read"), Redirect("flame_zs")},
                           {Pending("copied"), Redirect("terminal_zs")},
                           {Pending("floor_seen"), Point("floor_seen")}});
    // The present under the tree, and the tin inside it.
    InInnerPanel("gift_panel", {{Pending("gift"), Redirect("gift")},
                                {Pending("ribbon_off"), Point("ribbon_off")},
                                {Pending("tin"), Point("tin")}});
    InInnerPanel("tin_panel", {{Pending("pliers"), Redirect("desk_zs")},
                               {Pending("gift"), Redirect("gift")},
                               {Pending("tin"), Redirect("gift_panel")},
                               {Pending("lid_off"), Point("lid_off")},
                               {Pending("tissue_up"), Point("tissue_up")},
                               {Pending("bird"), Point("bird")}});
    // The discs' order is shown beside them; the login's paid hint only once the card is in hand.
    OnShowSolving("swap_step",
                  {Record("solve1"), Call("swap_step:SolvingManager.ShowSolvingSideHint"), ShowPicture(0)});
    OnShowSolving("login", If(Pending("card"), Redirect("card_zs"),
                              {Record("solve2"), Call("login:SolvingManager.ShowSolvingPaidHint")}));
    AfterUsing({"robot_on", "bird_on"}, Select("music_zs"));
    AfterUsing("screwdriver", Select("clara_zs"));
    AfterUsing("card", Select("card_zs"));
    AfterUsing("files_read", Select("terminal_zs"));
  }
};

TOLV_COMPONENT(LevelManager_1108);
TOLV_COMPONENT(HintManager_1108);

}  // namespace
}  // namespace tolv::levels
