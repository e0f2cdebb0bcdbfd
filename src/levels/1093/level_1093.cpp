// The Halcyon.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;
using level::Range;

constexpr int kHold = 4;

class LevelManager_1093 : public CaseScript {
 public:
  LevelManager_1093() : CaseScript(1093) {}

 private:
  void Declare() override {
    Remarks({
        // step, once or every time, who, line, letter, words
        {1, kOnce, "voss", 1, 4, {1, 2}},
        {2, kOnce, "amir", 2, 5, 4},
        {3, kOnce, "captain worried", 3, 6, {3, 5}},
        {4, kEveryTime, "voss", 4, 3, 6},
        {5, kEveryTime, "voss", 5},
        {6, kOnce, "voss surprised", 6, 2, 8},
        {7, kOnce, "voss", 7},
        {8, kOnce, "voss angry", 8, 11, 11},
        {9, kEveryTime, "voss worried", 9},
        {10, kOnce, "voss worried", 10, 7, 7},
        {11, kOnce, "voss angry", 11, 9, 9},
        {12, kEveryTime, "voss", 12},
        {13, kOnce, "voss surprised", 13, 10, 10},
        {14, kEveryTime, "voss", 14},
        {15, kEveryTime, "voss", 15},
        {16, kEveryTime, "voss worried", 16},
    });

    // The bottom of the shaft is the hold, whether it was reached or skipped to; the frame completes after.
    Handler("IntoTheHold", GoToRoom(kHold, false));
    Handler("MinigameSolved", Record("L1093_MiniGameCompleted"));
    Handler("Puzzle1Solved", {});
    Handler("BookSolved", Complete(60));

    Whenever(Heard(8), Record("ShowTaskOneCompleted"));
    Whenever(Heard(13), {Record("ShowTaskTwoCompleted"), UnlockBook()});
  }
};

class HintManager_1093 : public CaseHints {
  void Declare() override {
    LeadThroughBook(60, 3);
    // The cabin's keypad: the two years that the plaque gives, and the plaque itself.
    OnShowSolving(4, {Call("cabin_lock.ShowSolvingSideHint"), ShowPicture(3)});
  }
};

TOLV_COMPONENT(LevelManager_1093);
TOLV_COMPONENT(HintManager_1093);

}  // namespace
}  // namespace tolv::levels
