#include "level/interaction/frames/base_number_solving.h"
#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Effect;
using level::Rules;

constexpr int kFirstCodeDialogue = 2;
constexpr int kBoxHint = 1;
constexpr int kWheelsHint = 2;
constexpr int kPlatesHint = 4;
constexpr int kSeePlates = 343435;
constexpr int kPlankHint = 6;

constexpr int kYard = 0;
constexpr int kBarn = 1;
constexpr int kKitchen = 2;
constexpr int kHose = 10;
constexpr int kCoil = 3;

// Hints made from the entries' names, which saves hold.
constexpr int kBonnet = 452399;
constexpr int kWiring = 586384;
constexpr int kToBarn = 175416;
constexpr int kBarnToYard = 563125;
constexpr int kPhotograph = 243615;
constexpr int kSeePhotograph = 804122;
constexpr int kLockerFront = 247739;
constexpr int kKeypad = 689003;
constexpr int kLockerCode = 420786;
constexpr int kTakeHose = 556509;
constexpr int kToKitchen = 705739;
constexpr int kKitchenToBarn = 713931;
constexpr int kRallyBook = 427851;
constexpr int kCorner = 297257;
constexpr int kLeads = 776057;
constexpr int kTakeCoil = 625215;
constexpr int kEngineBay = 789866;
constexpr int kHoseIn = 271280;
constexpr int kCoilIn = 651121;

// The Rally Book. The motor box's padlock wants two codes, one from each side of Greta's plank of rally plates; the
// rest of the level says its story in its steps.
class LevelManager_965 : public level::LevelScript {
 private:
  void Declare() override {
    const Effect firstRow = Call("wheels.board.SetStage(1)");
    // A save made between the second code and the padlock opening comes back open.
    const Effect secondRow = {Call("wheels.board.SetStage(2)"), Call("wheels.board.OpenIfPassed")};
    Stages("BG_1_codeFound",
           {{"BG1_clue1_solved", Live{firstRow, SayOnce(kFirstCodeDialogue)}, Replay(firstRow)},
            {"BG1_clue2_solved", Live{Call("wheels.board.SetStage(2)"), Later(0.6f, Call("wheels.board.OpenIfPassed"))},
             Replay(secondRow)}});
  }
};

// The bulb, by the room on screen and by the close-up that is open. In the yard: the bonnet, the motor box, the
// plates for the padlock's first row, the back of the plank for its second, the wiring, then the barn; in the barn:
// Greta's locker, her photograph for its code, the locker again, then the kitchen; in the kitchen: the rally book, the
// stand's leads and the coil. With both parts in hand, wherever the player stands, the way back to the coupé's engine.
class HintManager_965 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(baseNumberSolving_2);
  }

  // Greta's locker.
  Ref<level::BaseNumberSolving> baseNumberSolving_2;

 private:
  // The padlock's solving hint, and the locker's.
  static constexpr int kWheelsSolving = 0;
  static constexpr int kLockerSolving = 1;

  void Declare() override {
    const Condition firstRow = Flag("BG1_clue1_solved");
    const Condition bothRows = Flag("BG1_clue2_solved");
    const Condition stage0 = !firstRow;
    const Condition stage1 = firstRow && !bothRows;
    // The plates have been seen, so the padlock's first row can be read.
    const Condition wheelsFree = Done(kSeePlates);
    const Condition partsInHand = Collected(kHose) && Collected(kCoil);
    const Condition engineWaits = Pending(kHoseIn) || Pending(kCoilIn);

    // The yard's padlock and wiring, from wherever the bulb is pressed.
    const Rules theYard = {
        {!Opened(kBoxHint), Redirect(kBoxHint)},
        {!wheelsFree, Redirect(kPlatesHint)},
        {stage0 && Pending(kPlankHint), Redirect(kWheelsHint)},
        {stage1 && Pending(kPlankHint), Redirect(kPlankHint)},
        {Done(kPlankHint) && Pending(kWheelsHint), Redirect(kWheelsHint)},
        {Pending(kWiring), Redirect(kWiring)},
    };
    // Greta's locker: its lock first, then the photograph that gives its number, then the locker again.
    const Rules theLocker = {
        {!Opened(kKeypad), Redirect(kLockerFront)},
        {Pending(kPhotograph), Redirect(kPhotograph)},
        {Pending(kLockerFront), Redirect(kLockerFront)},
    };
    // The kitchen: the rally book and its page, the stand's leads, the coil.
    const Rules theKitchen = {
        {!Opened(kRallyBook), Redirect(kRallyBook)},
        {Pending(kRallyBook), Redirect(kRallyBook)},
        {Pending(kLeads), Redirect(kLeads)},
        {Pending(kTakeCoil), Redirect(kTakeCoil)},
    };

    InRoom(kYard, {{Pending(kBonnet), Redirect(kBonnet)},
                   {partsInHand && engineWaits, Redirect(kEngineBay)},
                   Chain(theYard),
                   {Collected(kHose) && Pending(kHoseIn), Redirect(kEngineBay)},
                   {Done(kWiring) && Pending(kTakeCoil), Redirect(kToBarn)},
                   {Otherwise(), Base()}});

    InRoom(kBarn, {{partsInHand && engineWaits, Redirect(kBarnToYard)},
                   {!Opened(kKeypad), Redirect(kLockerFront)},
                   {Pending(kPhotograph), Redirect(kPhotograph)},
                   {Done(kPhotograph) && Pending(kLockerFront), Redirect(kLockerFront)},
                   {Done(kLockerFront) && Pending(kTakeCoil), Redirect(kToKitchen)},
                   {Done(kTakeCoil) && Pending(kCoilIn), Redirect(kBarnToYard)},
                   {Otherwise(), Base()}});

    InRoom(kKitchen, {{!Opened(kRallyBook), Redirect(kRallyBook)},
                      {Pending(kRallyBook), Redirect(kRallyBook)},
                      {Done(kRallyBook) && Pending(kLeads), Redirect(kLeads)},
                      {Done(kLeads) && Pending(kTakeCoil), Redirect(kTakeCoil)},
                      {partsInHand && engineWaits, Redirect(kKitchenToBarn)},
                      {Done(kTakeCoil) && Pending(kCoilIn), Redirect(kKitchenToBarn)},
                      {Otherwise(), Base()}});

    // The coupé's engine bay: a part in hand goes in; without one the bulb leads on to wherever the level stands.
    InZoomShot(kEngineBay, {{Pending(kHoseIn) && Collected(kHose), Point(kHoseIn)},
                            {Pending(kCoilIn) && Collected(kCoil), Point(kCoilIn)},
                            {Pending(kBonnet), Point(kBonnet)},
                            Chain(theYard),
                            Chain(theLocker),
                            Chain(theKitchen),
                            {Otherwise(), Base()}});
    // The locker: its lock, then onward to the kitchen once the hose is out.
    InZoomShot(kLockerFront,
               {{!Opened(kKeypad), Point(kKeypad)}, Chain(Done(kLockerFront), theKitchen), {Otherwise(), Base()}});
    // The photograph, once seen, sends the player back to the locker's lock.
    InZoomShot(kPhotograph, {{!Opened(kKeypad), Redirect(kLockerFront)},
                             {Opened(kKeypad) && Pending(kSeePhotograph), Point(kSeePhotograph)},
                             {Pending(kLockerFront), Redirect(kLockerFront)},
                             Chain(theKitchen),
                             {Otherwise(), Base()}});
    // The rally book, once its page is turned, sends the player to the stand.
    InZoomShot(kRallyBook, {{Done(kCorner) && Pending(kLeads), Redirect(kLeads)}, {Otherwise(), Base()}});

    // The padlock: at its first row before the plank was looked at, the plates; at its second, the back of the plank.
    OnReachingSolving(kWheelsSolving, {{wheelsFree && stage1 && Pending(kPlankHint), Redirect(kPlankHint)},
                                       {wheelsFree, PointAtSubject()},
                                       {Otherwise(), Redirect(kPlatesHint)}});
    // The locker's lock: its wheels once its number is known, its button once they show it, else the photograph.
    OnReachingSolving(
        kLockerSolving,
        {{[this] { return baseNumberSolving_2->IsAllCluesViewed && !baseNumberSolving_2->CheckShowLock(); },
          PointAtSubject()},
         {[this] { return baseNumberSolving_2->IsAllCluesViewed; }, PointAtObject("locker_code.try_code")},
         {Pending(kPhotograph), Redirect(kPhotograph)}});
    OnShowSolving(kWheelsSolving, {Base(), If(stage0 && Pending(kPlankHint), Record("hint1viewed"),
                                              If(stage1 && Done(kPlankHint), Record("hint2viewed")))});
    OnShowSolving(kLockerSolving, {Base(), Record("CS_HintViewed")});

    ReturnTo(kEngineBay, {kHoseIn, kCoilIn}, {kHoseIn, kCoilIn});
    ReturnTo(kRallyBook, {kCorner});
  }
};

TOLV_COMPONENT(LevelManager_965);
TOLV_COMPONENT(HintManager_965);

}  // namespace
}  // namespace tolv::levels
