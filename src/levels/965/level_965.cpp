#include "level/interaction/frames/base_number_solving.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

// The Rally Book. The motor box's padlock wants two codes, one from each side of Greta's plank of rally plates; the
// rest of the level says its story in its steps.
class LevelManager_965 : public level::LevelScript {
 private:
  void Declare() override {
    const Effect firstRow = Call("wheels.board.SetStage(1)");
    // A save made between the second code and the padlock opening comes back open.
    const Effect secondRow = {Call("wheels.board.SetStage(2)"), Call("wheels.board.OpenIfPassed")};
    Stages("BG_1_codeFound",
           {{"BG1_clue1_solved", Live{firstRow, SayOnce("first_code")}, Replay(firstRow)},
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
  void Declare() override {
    const Condition firstRow = Flag("BG1_clue1_solved");
    const Condition bothRows = Flag("BG1_clue2_solved");
    const Condition stage0 = !firstRow;
    const Condition stage1 = firstRow && !bothRows;
    // The plates have been seen, so the padlock's first row can be read.
    const Condition wheelsFree = Done("see plates");
    const Condition partsInHand = Collected("hose") && Collected("coil");
    const Condition engineWaits = Pending("hose_in") || Pending("coil_in");

    // The yard's padlock and wiring, from wherever the bulb is pressed.
    const Rules theYard = {
        {!Opened("box_front"), Redirect("box_front")},
        {!wheelsFree, Redirect("plates")},
        {stage0 && Pending("plank"), Redirect("wheels")},
        {stage1 && Pending("plank"), Redirect("plank")},
        {Done("plank") && Pending("wheels"), Redirect("wheels")},
        {Pending("wiring"), Redirect("wiring")},
    };
    // Greta's locker: its lock first, then the photograph that gives its number, then the locker again.
    const Rules theLocker = {
        {!Opened("keypad"), Redirect("locker_front")},
        {Pending("photograph"), Redirect("photograph")},
        {Pending("locker_front"), Redirect("locker_front")},
    };
    // The kitchen: the rally book and its page, the stand's leads, the coil.
    const Rules theKitchen = {
        {!Opened("rally_book"), Redirect("rally_book")},
        {Pending("rally_book"), Redirect("rally_book")},
        {Pending("leads"), Redirect("leads")},
        {Pending("coil"), Redirect("coil")},
    };

    InRoom("yard", {{Pending("bonnet_open"), Redirect("bonnet_open")},
                    {partsInHand && engineWaits, Redirect("engine_bay")},
                    Chain(theYard),
                    {Collected("hose") && Pending("hose_in"), Redirect("engine_bay")},
                    {Done("wiring") && Pending("coil"), Redirect("barn")},
                    {Otherwise(), Base()}});

    InRoom("barn", {{partsInHand && engineWaits, Redirect("barn_to_yard")},
                    {!Opened("keypad"), Redirect("locker_front")},
                    {Pending("photograph"), Redirect("photograph")},
                    {Done("photograph") && Pending("locker_front"), Redirect("locker_front")},
                    {Done("locker_front") && Pending("coil"), Redirect("kitchen")},
                    {Done("coil") && Pending("coil_in"), Redirect("barn_to_yard")},
                    {Otherwise(), Base()}});

    InRoom("kitchen", {{!Opened("rally_book"), Redirect("rally_book")},
                       {Pending("rally_book"), Redirect("rally_book")},
                       {Done("rally_book") && Pending("leads"), Redirect("leads")},
                       {Done("leads") && Pending("coil"), Redirect("coil")},
                       {partsInHand && engineWaits, Redirect("kitchen_to_barn")},
                       {Done("coil") && Pending("coil_in"), Redirect("kitchen_to_barn")},
                       {Otherwise(), Base()}});

    // The coupé's engine bay: a part in hand goes in; without one the bulb leads on to wherever the level stands.
    InZoomShot("engine_bay", {{Pending("hose_in") && Collected("hose"), Point("hose_in")},
                              {Pending("coil_in") && Collected("coil"), Point("coil_in")},
                              {Pending("bonnet_open"), Point("bonnet_open")},
                              Chain(theYard),
                              Chain(theLocker),
                              Chain(theKitchen),
                              {Otherwise(), Base()}});
    // The locker: its lock, then onward to the kitchen once the hose is out.
    InZoomShot("locker_front",
               {{!Opened("keypad"), Point("keypad")}, Chain(Done("locker_front"), theKitchen), {Otherwise(), Base()}});
    // The photograph, once seen, sends the player back to the locker's lock.
    InZoomShot("photograph", {{!Opened("keypad"), Redirect("locker_front")},
                              {Opened("keypad") && Pending("see photograph"), Point("see photograph")},
                              {Pending("locker_front"), Redirect("locker_front")},
                              Chain(theKitchen),
                              {Otherwise(), Base()}});
    // The rally book, once its page is turned, sends the player to the stand.
    InZoomShot("rally_book", {{Done("corner") && Pending("leads"), Redirect("leads")}, {Otherwise(), Base()}});

    // The padlock: at its first row before the plank was looked at, the plates; at its second, the back of the plank.
    OnReachingSolving("wheels", {{wheelsFree && stage1 && Pending("plank"), Redirect("plank")},
                                 {wheelsFree, PointAtSubject()},
                                 {Otherwise(), Redirect("plates")}});
    // The locker's lock: its wheels once its number is known, its button once they show it, else the photograph.
    OnReachingSolving(
        "locker_code",
        {{[this] { return baseNumberSolving_2->IsAllCluesViewed && !baseNumberSolving_2->CheckShowLock(); },
          PointAtSubject()},
         {[this] { return baseNumberSolving_2->IsAllCluesViewed; }, PointAtObject("locker_code.try_code")},
         {Pending("photograph"), Redirect("photograph")}});
    OnShowSolving("wheels", {Base(), If(stage0 && Pending("plank"), Record("hint1viewed"),
                                        If(stage1 && Done("plank"), Record("hint2viewed")))});
    OnShowSolving("locker_code", {Base(), Record("CS_HintViewed")});

    ReturnTo("engine_bay", {"hose_in", "coil_in"}, {"hose_in", "coil_in"});
    ReturnTo("rally_book", {"corner"});
  }
};

TOLV_COMPONENT(LevelManager_965);
TOLV_COMPONENT(HintManager_965);

}  // namespace
}  // namespace tolv::levels
