/*
 * Registers tables of condition-and-effect rows that pick the next hint for the close-ups, rooms
 * and riddles of level 961. Declare fills them once, and their conditions look at progress, flags
 * and the wheel lock when a hint is wanted. Rows are tried from the top, so their order is the
 * logic: an early row hides those below it for as long as its condition holds. A Redirect leads on
 * to another id, whose own table then takes up the choice.
 */
#include "level/script/hint_router.h"
#include "puzzles/staged_wheel_lock.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Range;
using level::Rules;

// Chooses hints by the current task and by the stage of the locker's lock.
class HintManager_961 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(wheelLock);
  }

  // Must be bound before riddle 0 is reached: the lambda in DeclareRiddles dereferences it with no
  // check.
  Ref<puzzles::StagedWheelLock> wheelLock;

 private:
  Condition LiftIsUp() { return Flag("BG1DropSuspention"); }
  // True only between two flags. With Alternate2 set and Alternate3 unset it holds; once
  // Alternate3 is set it is false again, so its negation means "not there yet" or "already past".
  Condition AtLastStage() { return Flag("BG2NumAreaAlternate2") && !Flag("BG2NumAreaAlternate3"); }
  Condition LastCodeSeen() { return Flag("BG2SolvingClueHasViewed"); }
  Condition AWheelIsOff() { return AnyDone({24, 32, 38, 43}); }

  void Declare() override {
    DeclareCloseUps();
    DeclareGarage();
    DeclareEngineShop();
    DeclareRiddles();

    ReturnTo(79, {80, 81}, {80, 81});
    ReturnTo(6, Range(7, 13) + 83);
    ReturnTo(54, {55, 56}, {55, 56});
    ReturnTo(57, {60, 61}, {60, 61});
    ReturnTo(68, Range(69, 72));
    ReturnTo(64, {65, 66, 67}, {66, 67});
    ReturnTo(47, {48, 50}, {48, 50});
  }

  void DeclareCloseUps() {
    InZoomShot(6, {{Pending({7, 11}), Base()},
                   {Pending(75), Redirect(75)},
                   {Pending(83), Point(83)},
                   {Pending(76), Redirect(76)},
                   {Pending(12), Point(12)},
                   {Pending(47), Redirect(47)},
                   {Pending(51), Point(51)},
                   {Pending(55), Redirect(54)},
                   {!Opened(64), Redirect(64)},
                   {AtLastStage() && Pending(63), Redirect(62)},
                   {Pending(57), Redirect(57)},
                   {Pending({65, 66}), Redirect(64)},
                   {Pending(54), Redirect(54)},
                   {Pending(68), Redirect(68)},
                   {Pending(16), Point(16)}});
    // The last row is reached only with 48 done and 50 not.
    InZoomShot(47, {{Pending(48), Point(48)}, {Done(50), PointAtClose()}, {Otherwise(), Point(50)}});
    InZoomShot(54, {{Pending(55), Point(55)}, {Pending({65, 66}), PointAtClose()}});
    InZoomShot(57, {FirstPending({58, 60, 61})});
    // What the last row switches on, the hand and the animation canvas, its Later must switch off
    // again; keep the two halves paired.
    InZoomShot(62, {{!AtLastStage(), PointAtClose()},
                    {LastCodeSeen(), Redirect(57)},
                    {Otherwise(),
                     {Show("swipe_hand"), Call("BaseLevelManager.SetAnimationCanvasState(true)"),
                      Later(1, {Hide("swipe_hand"), Call("BaseLevelManager.SetAnimationCanvasState(false)")})}}});

    // Shared by close-ups 64 and 68. When neither row matches, as at the last stage with 62 done,
    // the chain lets the caller's next rows decide.
    const Rules toTheLock = {{!AtLastStage() && !LastCodeSeen(), Redirect(57)}, {Pending(62), Redirect(62)}};
    // 65 waits for 60, and 66 for 61. While 57 is pending, a missing one sends the player there,
    // where 60 and 61 are pointed at.
    InZoomShot(64, {Chain(toTheLock),
                    {Pending(65) && Done(60), Point(65)},
                    {Pending(66) && Done(61), Point(66)},
                    {Pending(57), Redirect(57)},
                    FirstPending({65, 66}),
                    {Pending(56), Redirect(54)},
                    {Pending(67), Point(67)},
                    {Pending(2), Redirect(2)},
                    {Pending(49), Redirect(49)}});
    // 69 needs 55 and 70 needs 4. With both pending and neither need met, the two Point rows are
    // passed over and Base() answers, which holds back everything below.
    InZoomShot(68, {{Pending(50), Redirect(47)},
                    {Pending(51), Point(51)},
                    {Pending(69) && Done(55), Point(69)},
                    {Pending(70) && Done(4), Point(70)},
                    {Pending({69, 70}), Base()},
                    Chain(toTheLock),
                    {Pending(57), Redirect(57)},
                    {Pending({65, 66}), Redirect(64)},
                    {Pending(54), Redirect(54)},
                    {Pending(64), Redirect(64)},
                    {Pending(71), Point(71)},
                    {Pending(72) && Done(3), Point(72)}});
    // The chain for task 0 ends in Otherwise, so the rows after it count only outside that task.
    InZoomShot(79, {Chain(Task(0), {{Done(81), PointAtClose()}, {Otherwise(), Point(81)}}),
                    {Pending(80), Point(80)},
                    {AWheelIsOff(), Point(81)},
                    {Otherwise(), PointAtClose()}});
  }

  void DeclareGarage() {
    // Nothing is left to do while the car comes down.
    InAnyRoom({{Flags({"TaskOneHasCompleted", "TaskTwoHasCompleted"}), Nothing()}});

    // 23 is pointed at for different reasons: first until one of the four is opened, then until a
    // wheel is off. With the lift up, 23 opened, 80 done and no wheel off, it is 23 again.
    const Rules tyres = {
        {Pending(22), Point(22)}, {!LiftIsUp(), Point(5)},     {!AnyOpened({23, 31, 37, 42}), Point(23)},
        {Pending(80), Point(79)}, {!AWheelIsOff(), Point(23)}, {Pending(81), Point(79)},
        {Pending(30), Point(23)}, FirstPending({31, 37, 42})};
    InRoom(0, {Chain(Task(1), tyres), {Task(1), Base()}});

    // The plate is bolted down only while the bay is in view.
    const Condition plateIsLoose = Pending(83) || !StepDone(6, 4);
    // The lift is asked for twice. With 6 opened and the lift down, a pending 81 goes to Base()
    // first; only when 81 is done does the later row point at 5. The plate counts as loose until
    // 83 and step (6, 4) are both done.
    InRoom(0, 79,
           {{!Opened(64) || Pending(74), Point(21)},
            {!LiftIsUp() && !Opened(6), Point(5)},
            {!Opened(6), Point(6)},
            {Pending(81), Base()},
            {!LiftIsUp(), Point(5)},
            {Pending(11), Point(6)},
            {Pending(82), Point(82)},
            {Pending(75), Point(21)},
            {plateIsLoose, Point(6)},
            {Pending(77), Point(21)},
            {Pending({16, 15}), Point(6)}});
    // Unlike the table for 79, the lift comes before 6 here even if 6 has been opened.
    InRoom(0, 5,
           {{Pending(74), Point(21)},
            {!LiftIsUp(), Point(5)},
            {!Opened(6), Point(6)},
            {Pending(81), Point(79)},
            {Pending(11), Point(6)},
            {Pending(75), Point(21)},
            {plateIsLoose, Point(6)},
            {Pending(77), Point(21)},
            {Pending(6), Point(6)}});
    InRoom(0, 3, {{Pending({50, 49}), Point(21)}, {Pending(51), Point(51)}});
  }

  void DeclareEngineShop() {
    InRoom(1, 47, {{Pending(48), Point(47)}});
    InRoom(1, {47, 49}, {{Pending(2), Point(78)}});
    InRoom(1, 54,
           {{Pending(55), Point(54)},
            {!Opened(64), Point(64)},
            {AtLastStage() && Pending(63), Point(62)},
            {Pending(57), Point(57)},
            {Pending({65, 66}), Point(64)}});
    InRoom(1, 68, {{Done({69, 71}) && Pending(3), Point(78)}});
    // Room 0 points at 6 itself; from this room the same unfinished work leads to 78. Here step 3
    // of 6 is enough, while the row for 76 waits for step 4.
    InRoom(1, 75, {{!StepDone(6, 3), Point(78)}});
    InRoom(1, 76, {{!StepDone(6, 4), Point(78)}});
  }

  void DeclareRiddles() {
    // The first row tests the bare flag, not AtLastStage(), so it still holds after Alternate3 is
    // set. The lambda reads the wheels when the row is tried, not when the table is declared.
    OnReachingSolving(0, {{Flag("BG2NumAreaAlternate2") && !LastCodeSeen(), Redirect(62)},
                          {[this] { return wheelLock->CheckCorrectOrder(); }, PointAtObject("lock.try_code")}});
    // Each unset flag picks its stage: none set gives picture 0, Alternate1 alone gives picture 1,
    // both without Alternate3 give picture 2 with the side hint. After Alternate3 no row matches.
    OnShowSolving(
        0, FirstOf({{!Flag("BG2NumAreaAlternate1"), ShowPicture(0)},
                    {!Flag("BG2NumAreaAlternate2"), ShowPicture(1)},
                    {AtLastStage(),
                     {ShowPicture(2), Call("lock.ShowSolvingSideHint"), Record("BG2SolvingSideHintHasViewed")}}}));
    OnShowSolving(1, Call("firing.ShowSolvingPaidHint"));
  }
};

TOLV_COMPONENT(HintManager_961);

}  // namespace
}  // namespace tolv::levels
