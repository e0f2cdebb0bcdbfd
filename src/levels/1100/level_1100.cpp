// Two Doors.

#include "engine/audio/audio.h"
#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kJunctionBox = 14;  // The box on Voss's wall that works Amir's lock.
constexpr int kCellDoor = 3;      // Voss's own door, which Amir's side of it opens.
constexpr int kWiresHint = 24;
constexpr int kTilesHint = 33;
constexpr int kBookHint = 28;

// What Voss and Amir say through the wall, in the order the hints give them.
constexpr int kGrating = 1;
constexpr int kCellDoorLook = 2;
constexpr int kWiresLook = 3;
constexpr int kAmirFree = 4;
constexpr int kTileLock = 5;
constexpr int kAmirOutside = 6;
constexpr int kTheLock = 7;
constexpr int kAmirReads = 8;
constexpr int kLockAgain = 9;
constexpr int kSender = 17;  // The screen's sender, read on from the message itself.

// Hints made from the entries' names, which saves hold.
constexpr int kBoxCloseUp = 358806;
constexpr int kBoxSeen = 605127;
constexpr int kBoxSpark = 610214;
constexpr int kLockCloseUp = 254894;
constexpr int kLockSeen = 956037;
constexpr int kDoorOpens = 608949;

class LevelManager_1100 : public CaseScript {
 public:
  LevelManager_1100() : CaseScript(1100) {}

 private:
  void Declare() override {
    Remarks({
        // step, once or every time, who, line, letter, words
        {1, kEveryTime, "amir worried", 1, 1, {1}},
        {2, kEveryTime, "voss", 2, 2, {3}},
        {3, kEveryTime, "amir happy", 3},
        {4, kEveryTime, "voss", 10, 2, {2}},
        {5, kEveryTime, "amir", 11, 4, {4}},
        {6, kEveryTime, "voss", 12, 8, {8}},
        {7, kEveryTime, "voss", 13, 8},
        {8, kEveryTime, "amir", 8, 6, {6}},
        {9, kEveryTime, "voss", 15, 9, {9}},
        {10, kOnce, "amir", 16},
        {11, kEveryTime, "amir", 17, 5, {5}},
        {12, kEveryTime, "voss", 18},
        {13, kEveryTime, "voss", 19},
        {14, kOnce, "voss", 20, 7, {7}},
        {15, kEveryTime, "amir worried", 21},
        {16, kOnce, "voss angry", 22},
        {17, kOnce, "voss", 23},
        {18, kOnce, "amir", 24, 10, {10}},
    });
    // The phone: out of the cellar, then who sent the tip-off. The first is shown done alone as Voss comes up into
    // the press room, and the phone turns to the second, which it announces a moment later; the book answers it.
    Tasks({.next = {-1, -1}, .turnTo = {1}});
    Handler("UpFromTheCellar", {Run("task1"), Later(7, ShowTask())});
    // A game saved in the press room before the way up counted still has the cellar done, once a word is said there.
    Whenever((Heard({13}) || Heard({15})) && !Flag("ShowTaskOneCompleted"), Run("task1"));

    // The door, tried first, is out of reach; Amir is heard through the grating at once.
    Handler("GateFirst", {Tell(2), Tell(1), Complete({kGrating, kCellDoorLook})});
    // His lock clunks open through the wall, and the two talk it over, line after line, as he comes round to her door
    // and reads her lock's picture off its other side.
    Handler(
        "AmirFreed",
        {Verb([] { engine::Audio::Get().Play("metal_door"); }), Tell(3), Tell(7), Tell(4), Tell(5), Tell(6), Tell(8),
         Tell(9), Complete({kAmirFree, kWiresLook, kTileLock, kAmirOutside, kTheLock, kAmirReads, kLockAgain})});

    // Each opens the other's lock: Voss wires Amir's, and Amir reads out the picture on hers.
    SceneStep({"Puzzle1Solved", "L1100_Puzzle1Completed"},
              Live{OpenZoomShot(kJunctionBox), Arm(3, 0), Complete(kWiresHint)},
              Replay{ArmUnlessDone(3, 0), Complete(kWiresHint)});
    SceneStep({"Puzzle2Solved", "L1100_Puzzle2Completed"},
              Live{OpenZoomShot(kCellDoor), Arm(1, 1), Complete(kTilesHint)},
              Replay{ArmUnlessDone(1, 1), Complete(kTilesHint)});

    // The first reading of the screen runs on: who could have sent it, and what that makes of the night. Then the two
    // go out into the street to decide what to do, and the book takes its words.
    Handler("ScreenRead", {Tell(14), Tell(16), Complete(kSender)});
    Whenever(Heard({16}) && !Heard({17}), {Tell(17), Tell(18)});
    // A game saved in the street before the last two lines were said hears them there.
    Handler("Cut2Ended", {Tell(17), Tell(18)});
    Whenever(Heard({18}), UnlockBook());

    Words(10);
    Book("BookSolved_1100");
    LevelEnd();
  }
};

// Up close at the junction box, once its wires have sparked, the bulb takes what the two say next through the wall -
// Amir free, the wires looked at again, the tile lock, Amir outside her door - and at the tile lock it goes back to
// whatever of that is still unsaid before the lock itself. Once the tile lock and Amir outside have been spoken of, the
// cell door's remark is closed.
class HintManager_1100 : public CaseHints {
  void Declare() override {
    LeadThroughBook(kBookHint, 3);

    InZoomShot(
        {kCellDoorLook, kWiresLook, kAmirFree, kTileLock, kAmirOutside, kBoxCloseUp, kBoxSeen, kWiresHint, kBoxSpark},
        {Chain(Done(kBoxSpark), {FirstPending({kAmirFree, kWiresLook, kTileLock, kAmirOutside})})});
    InZoomShot({kTheLock, kTilesHint, kLockCloseUp, kLockSeen, kDoorOpens},
               {{Pending(kGrating), Redirect(kGrating)},
                {Pending(kTileLock), Redirect(kCellDoorLook)},
                {Pending(kAmirReads), Point(kAmirReads)},
                {Pending(kTilesHint), Point(kTilesHint)}});
    AfterUsing({kCellDoorLook, kTileLock, kAmirOutside}, If(Done({kTileLock, kAmirOutside}), Close(kCellDoorLook)));
  }
};

TOLV_COMPONENT(LevelManager_1100);
TOLV_COMPONENT(HintManager_1100);

}  // namespace
}  // namespace tolv::levels
