// Two Doors.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kJunctionBox = 14;  // The box on Voss's wall that works Amir's lock.
constexpr int kCellDoor = 3;      // Voss's own door, which Amir's side of it opens.
constexpr int kWiresHint = 24;
constexpr int kTilesHint = 33;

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
    Tasks({.next = {-1}});

    // Each opens the other's lock: Voss wires Amir's, and Amir reads out the picture on hers.
    SceneStep({"Puzzle1Solved", "L1100_Puzzle1Completed"},
              Live{OpenZoomShot(kJunctionBox), Arm(3, 0), Complete(kWiresHint)},
              Replay{ArmUnlessDone(3, 0), Complete(kWiresHint)});
    SceneStep({"Puzzle2Solved", "L1100_Puzzle2Completed"},
              Live{OpenZoomShot(kCellDoor), Arm(1, 1), Complete(kTilesHint)},
              Replay{ArmUnlessDone(1, 1), Complete(kTilesHint)});

    // Out in the street, the two say what the screen meant; then the book takes its words.
    Handler("Cut2Ended", {Tell(17), Tell(18)});
    Whenever(Heard({18}), UnlockBook());

    Words(10);
    Book("BookSolved_1100");
    LevelEnd();
  }
};

class HintManager_1100 : public CaseHints {
  void Declare() override { LeadThroughBook(28, 3); }
};

TOLV_COMPONENT(LevelManager_1100);
TOLV_COMPONENT(HintManager_1100);

}  // namespace
}  // namespace tolv::levels
