#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Effect;
using level::Rule;
using level::Rules;

constexpr int kFirstCodeDialogue = 2;
constexpr int kBoxHint = 1;
constexpr int kWheelsHint = 2;
constexpr int kPlatesHint = 4;
constexpr int kPadlockHint = 5;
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
constexpr int kLockerFront = 247739;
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

// The bulb leads through the yard, the barn and the kitchen in turn, and back to the coupé once the hose and the coil
// are both in hand. In the coupé's engine bay, with a part in hand it points at the engine; without, it leads on to
// wherever the level stands.
class HintManager_965 : public level::HintRouter {
  void Declare() override {
    const Condition firstRow = Flag("BG1_clue1_solved");
    const Condition bothRows = Flag("BG1_clue2_solved");
    const Condition bothParts = Collected(kHose) && Collected(kCoil);
    const Rule toTheEngine = {bothParts && (Pending(kHoseIn) || Pending(kCoilIn)), Point(kEngineBay)};

    // Where the level stands, as redirects from a close-up.
    const Rules wayOn = {
        {Pending(kBonnet), Point(kBonnet)},  // in the engine bay itself
        {!Opened(kBoxHint), Redirect(kWheelsHint)},
        {!Opened(kPlatesHint), Redirect(kPlatesHint)},
        {!firstRow && Pending(kPlankHint), Redirect(kWheelsHint)},
        {firstRow && Pending(kPlankHint), Redirect(kPlankHint)},
        {Done(kPlankHint) && Pending(kWheelsHint), Redirect(kWheelsHint)},
        {Pending(kWiring), Redirect(kWiring)},
        {!Opened(kPhotograph), Redirect(kPhotograph)},
        {Pending(kLockerCode), Redirect(kLockerFront)},
        {Done(kLockerCode) && Pending(kTakeHose), Redirect(kTakeHose)},
        {!Opened(kRallyBook), Redirect(kRallyBook)},
        {Pending(kCorner), Redirect(kCorner)},
        {Pending(kLeads), Redirect(kLeads)},
        {Done(kLeads) && Pending(kTakeCoil), Redirect(kTakeCoil)},
    };

    InRoom(kYard, {{Pending(kBonnet), Redirect(kBonnet)},
                   {!Opened(kBoxHint), Redirect(kWheelsHint)},
                   toTheEngine,
                   {!Opened(kPlatesHint), Redirect(kPlatesHint)},
                   {!firstRow && Pending(kPlankHint), Redirect(kWheelsHint)},
                   {firstRow && !bothRows && Pending(kPlankHint), Redirect(kPlankHint)},
                   {Done(kPlankHint) && Pending(kWheelsHint), Redirect(kWheelsHint)},
                   {Collected(kHose) && Pending(kHoseIn), Redirect(kEngineBay)},
                   {Done(kWheelsHint) && Pending(kWiring), Redirect(kWiring)},
                   {Done(kWiring) && Pending(kTakeHose), Redirect(kToBarn)},
                   {Otherwise(), Base()}});

    InRoom(kBarn, {{!Opened(kPhotograph), Redirect(kPhotograph)},
                   {Pending(kLockerCode), Redirect(kLockerFront)},
                   {Done(kLockerCode) && Pending(kTakeHose), Redirect(kTakeHose)},
                   {Done(kTakeHose) && Pending(kLockerFront), Redirect(kLockerFront)},
                   {Done(kLockerFront) && Pending(kPhotograph), Redirect(kPhotograph)},
                   {bothParts && (Pending(kHoseIn) || Pending(kCoilIn)), Redirect(kBarnToYard)},
                   {Done(kTakeHose) && Pending(kTakeCoil), Redirect(kToKitchen)},
                   {Otherwise(), Base()}});

    InRoom(kKitchen, {{!Opened(kRallyBook), Redirect(kRallyBook)},
                      {Pending(kCorner), Redirect(kCorner)},
                      {Done(kCorner) && Pending(kRallyBook), Redirect(kRallyBook)},
                      {Done(kRallyBook) && Pending(kLeads), Redirect(kLeads)},
                      {Done(kLeads) && Pending(kTakeCoil), Redirect(kTakeCoil)},
                      {Done(kTakeCoil) && (Pending(kHoseIn) || Pending(kCoilIn)), Redirect(kKitchenToBarn)},
                      {Otherwise(), Base()}});

    // The engine bay: a part in hand goes in; without one the bulb leads on.
    InZoomShot(kEngineBay, {{Pending(kHoseIn) && Collected(kHose), Point(kHoseIn)},
                            {Pending(kCoilIn) && Collected(kCoil), Point(kCoilIn)},
                            Chain(wayOn),
                            {Otherwise(), Base()}});
    // Greta's photograph, once seen, sends the player to her locker; the book, once its page is turned, to the stand.
    InZoomShot(kPhotograph, {{Opened(kPhotograph) && Pending(kLockerCode), Redirect(kLockerFront)},
                             {Done(kLockerCode) && Pending(kTakeHose), Redirect(kTakeHose)},
                             {Otherwise(), Base()}});
    InZoomShot(kRallyBook, {{Pending(kCorner), Point(kCorner)},
                            {Done(kCorner) && Pending(kLeads), Redirect(kLeads)},
                            {Otherwise(), Base()}});
    // Once the first row of the padlock is open, the back of the plank comes before the padlock again.
    InZoomShot({kBoxHint, kWheelsHint, kPlatesHint, kPadlockHint},
               {{firstRow && !Flag("BG1_clue2viewed"), Point(kPlankHint)}});
    // The motor box: its padlock, until both rows are open.
    InZoomShot(kBoxHint, {{Pending(kWheelsHint), Point(kPadlockHint)}});
    InZoomShot(kPadlockHint, {{Pending(kWheelsHint), Point(kWheelsHint)}});

    ReturnTo(kEngineBay, {kHoseIn, kCoilIn}, {kHoseIn, kCoilIn});
    ReturnTo(kRallyBook, {kCorner});
  }
};

TOLV_COMPONENT(LevelManager_965);
TOLV_COMPONENT(HintManager_965);

}  // namespace
}  // namespace tolv::levels
