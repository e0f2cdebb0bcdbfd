// The Night Drive.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kStreet = 0;
constexpr int kYard = 1;
constexpr int kDoor = 2;       // The relay house's door, once its drive runs.
constexpr int kBrick = 7;      // The fireplace, its loose brick found.
constexpr int kDrawer = 10;    // The music box's drawer.
constexpr int kGift = 889047;  // The present under the tree, and the tin inside it: they leave the bar once
constexpr int kTin = 849368;   // emptied, as their panels close.
constexpr int kBird = 125018;
constexpr int kWheelsHint = 3;
constexpr int kDoorHint = 7;
constexpr int kDiscsHint = 33;
constexpr int kDrawerHint = 34;
constexpr int kLoginHint = 47;
constexpr int kLoginSolvedHint = 48;

class LevelManager_1108 : public CaseScript {
 public:
  LevelManager_1108() : CaseScript(1108) {}

 private:
  void Declare() override {
    Remarks({
        // step, once or every time, who, line, letter, words
        {0, kOnce, "voss", 0, 1, {1}},
        {1, kOnce, "clara", 1, 2, {2}},
        {2, kOnce, "voss", 2},
        {3, kEveryTime, "clara", 3},
        {4, kOnce, "voss", 4, 3, {3}},
        {5, kOnce, "voss", 5, 10, {10}},
        {6, kEveryTime, "voss", 6},
        {7, kOnce, "voss", 7, 4, {4}},
        {8, kOnce, "voss", 8, 5, {5}},
        {9, kOnce, "voss", 9, 6, {6}},
        {10, kOnce, "voss", 10, 7, {7}},
        {11, kOnce, "voss", 11, 8, {8}},
        {12, kOnce, "voss worried", 12, 9, {9}},
        {13, kEveryTime, "voss", 13},
    });

    // The phone: into the relay house, then Morrow's order; the book opens, glowing, once both are shown.
    Tasks({.next = {1, -1}, .delay = 1, .allShown = UnlockBook()});
    ReplayIf(Flag("ShowTaskOneCompleted"), Complete(kDoorHint));
    // The book records its end as it closes; a level reopened after that is over.
    SceneFlag("Level_1108_Book_Completed", CompleteLevel());
    Words(10);
    LevelEnd();
    Book("BookSolved_1108");

    // The drive: when the opening ends it starts at once, and again on reopening until it is won, which shows the
    // first task. Then the car stands in the relay house's yard.
    Step("opemnini", If(!Flag("firsttaskshown") && !Flag("ShowFirstTask"), Call("drive.Open")));
    Step("navibg", Live{Show("yard_car"), GoToRoom(kYard)}, Replay(Show("yard_car")));

    // The fireplace's loose brick.
    Step("hidden", Live{OpenZoomShot(kBrick), Arm(2, 0)}, Replay(ArmUnlessDone(2, 0)));
    // The present and its tin, emptied, are put by.
    Handler("giftEmptied", If(Collected(kTin), TakeAway(kGift, 0, true)));
    Handler("tinEmptied", If(Collected(kBird), TakeAway(kTin, 0, true)));
    // The two toys on the music box's pegs, in either order, lay bare its comb of discs.
    Step("toy1", Live(Run("toydrag")), Replay());
    Step("toy2", Live(Run("toydrag")), Replay());
    StepIf("toydrag", Flags({"toy1", "toy2"}), Live{Record("toydrag"), Show("music_box.comb")},
           Replay(Show("music_box.comb")));
    // The discs set, the comb plays and its drawer slides out; a reopened level keeps the comb put away.
    Step("swapsolving", Live{Hide("music_box.comb"), OpenZoomShot(kDrawer), Arm(7, 0)},
         Replay{Hide("music_box.comb"), ArmUnlessDone(7, 0)});
    // Brandt's card: the login takes keys from now on.
    Step("cluee", {});
    // The door's drive.
    Step("Puzzlecompleted", Live{OpenZoomShot(kDoor), Arm(12, 0), Complete(kWheelsHint)},
         Replay{ArmUnlessDone(12, 0), Complete(kWheelsHint)});
    Step("solving1Completed", Live{OpenZoomShot(kDrawer), Arm(7, 0), Complete(kDiscsHint), Select(kDrawerHint)},
         Replay{ArmUnlessDone(7, 0), Complete(kDiscsHint), Select(kDrawerHint)});
    // Brandt's login: the screen, and his desktop with Morrow's order once it is in.
    Step("loginnn", {Show("login_screen"), Show("terminal.screen_on")});
    const level::Effect loggedIn = {Show("terminal.screen_on"), Show("files"), Show("plan_screen.plan"),
                                    Hide("login_screen"), Complete({kLoginHint, kLoginSolvedHint})};
    Step("solving2Completed", Live{CloseZoomShot(), loggedIn, Arm(11, 1)}, Replay{loggedIn, ArmUnlessDone(11, 1)});
    // The solved book's last word fills the bar and plays the ending.
    Step("endinng", Live(FillProgress()), Replay());
  }
};

// In a close-up the hints lead to the next thing there, or back to what is missing for it; once the book is
// unlocked it comes first in the rooms.
class HintManager_1108 : public CaseHints {
  void Declare() override {
    LeadThroughBook(56, 3, /*firstSolvingHint*/ 0, /*firstPicture*/ 1);
    // Clara's fuse, and the door's drive.
    InZoomShot(11, {{Done(12), Base()}, {Otherwise(), Point(12)}});
    InZoomShot(13, {{Pending(10), Redirect(9)}, {Pending(12), Redirect(11)}});
    // The cupboard, the music box and its drawer.
    InZoomShot(20, {{Pending(54), Redirect(54)}, {Pending(21), Point(21)}, {Pending(22), Point(22)}});
    InZoomShot(30, {{Pending(31) && Done(20), Point(31)},
                    {Pending(32) && Done(26), Point(32)},
                    {Pending(17), Redirect(17)},
                    {Pending(19), Redirect(18)},
                    {Pending(54), Redirect(54)},
                    {Pending(22), Redirect(20)},
                    {Pending(53), Redirect(53)},
                    {Pending(25), Redirect(23)},
                    {Pending(29), Redirect(26)},
                    {Done(33), Base()},
                    {Done({31, 32}), Point(33)}});
    InZoomShot(34, {{Pending(35), Point(35)}});
    // The card, the candle and the terminal.
    InZoomShot(39, {{Pending(40), Point(40)}, {Pending(48), Redirect(45)}});
    InZoomShot(
        41,
        {{Pending(38), Redirect(37)}, {Pending(42), Point(42)}, {Pending(43), Point(43)}, {Pending(44), Point(44)}});
    InZoomShot(45, {{Pending(46), Point(46)},
                    {Pending(47), Point(47)},
                    {Pending(40), Redirect(39)},
                    {Pending(48), Point(48)},
                    {Pending(38), Redirect(37)},
                    {Pending(44), Redirect(41)},
                    {Pending(49), Point(49)},
                    {Pending(50), Point(50)}});
    InZoomShot(51, {{Pending(38), Redirect(37)},
                    {Pending(40), Redirect(39)},
                    {Pending(44), Redirect(41)},
                    {Pending(50), Redirect(45)},
                    {Pending(52), Point(52)}});
    // The present under the tree, and the tin inside it.
    InInnerPanel(23, {{Pending(53), Redirect(53)}, {Pending(24), Point(24)}, {Pending(25), Point(25)}});
    InInnerPanel(26, {{Pending(19), Redirect(18)},
                      {Pending(53), Redirect(53)},
                      {Pending(25), Redirect(23)},
                      {Pending(27), Point(27)},
                      {Pending(28), Point(28)},
                      {Pending(29), Point(29)}});
    // The discs' order is shown beside them; the login's paid hint only once the card is in hand.
    OnShowSolving(3, {Record("solve1"), Call("swap_step:SolvingManager.ShowSolvingSideHint"), ShowPicture(0)});
    OnShowSolving(4,
                  If(Pending(40), Redirect(39), {Record("solve2"), Call("login:SolvingManager.ShowSolvingPaidHint")}));
    AfterUsing({31, 32}, Select(30));
    AfterUsing(10, Select(11));
    AfterUsing(40, Select(39));
    AfterUsing(49, Select(45));
  }
};

TOLV_COMPONENT(LevelManager_1108);
TOLV_COMPONENT(HintManager_1108);

}  // namespace
}  // namespace tolv::levels
