// The Halcyon.

#include "level/script/case_script.h"
#include "puzzles/case_book.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;
using level::Condition;
using level::Effect;
using level::Range;

constexpr int kHold = 4;

class LevelManager_1093 : public CaseScript {
 public:
  LevelManager_1093() : CaseScript(1093) {}

 private:
  // What the closed book says it still waits for: the next thing on the case's way that is not yet done.
  Effect BookWaitsFor() {
    return Verb([this] {
      const auto saved = [this](const char* flag) { return CountFlags({flag}) > 0; };
      const char* text = !saved("Text6Played")    ? "Tolv_L1093_Book"
                         : !saved("ChairmanSeen") ? "Tolv_L1093_Book_log"
                         : !saved("Call")         ? "Tolv_L1093_Book_phone"
                                                  : "Tolv_L1093_Book_hold";
      Scene().FindBelow<puzzles::CaseBook>()->lockedText = text;
    });
  }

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
        {10, kEveryTime, "voss worried", 10, 7, 7},
        {11, kEveryTime, "voss angry", 11, 9, 9},
        {12, kEveryTime, "voss", 12},
        {13, kEveryTime, "voss surprised", 13, 10, 10},
        {14, kEveryTime, "voss", 14},
        {15, kEveryTime, "voss", 15},
        {16, kEveryTime, "voss worried", 16},
    });

    // The bottom of the shaft is the hold, whether it was reached or skipped to; the frame completes after.
    Handler("IntoTheHold", GoToRoom(kHold, false));
    Handler("MinigameSolved", Record("L1093_MiniGameCompleted"));
    Handler("Puzzle1Solved", {});
    Handler("BookSolved", Complete(60));
    // The bridge's chart, up close, is read out as it opens.
    Handler("ChartSeen", Remark("Tolv_L1093_see_chart"));
    // In the dark hold the fuse box switches the work lamps on; the scene keeps them lit.
    Handler("LightOn", Remark("Tolv_L1093_lights_on"));
    // The cabin telephone starts ringing once the log is read, and goes on until it is answered.
    Handler("PhoneRings", {Remark("Tolv_L1093_phone_rings"), BookWaitsFor()});
    Always(BookWaitsFor());

    Whenever(Heard(8), Record("ShowTaskOneCompleted"));
    Whenever(Heard(13), {Record("ShowTaskTwoCompleted"), UnlockBook()});
  }
};

// Hints: 11 the captain's log, 13 the hatch, 17 the recorder, 21 the console, 22 the keypad's close-up, 23 the keypad,
// 24 the torn manifest, 25 its page, 31 the cable trays.
class HintManager_1093 : public CaseHints {
  void Declare() override {
    // The book's three blanks show the pictures 1 to 3; the keypad's side hint, the plaque, is picture 0.
    LeadThroughBook(60, 3, /*firstSolvingHint*/ 2, /*firstPicture*/ 1);
    OnShowSolving(1, {Call("cabin_lock.ShowSolvingSideHint"), ShowPicture(0)});

    // On deck the cabin's log comes before the hatch, and the hatch before the hold; on the quay, the hatch once the
    // log is read. The order of the rooms would put the hatch first. Each waits until its step can be done, so that
    // the button never leads to a refusal.
    const Condition hatchOpen = Flag("ShowTaskOneCompleted");
    InRoom(1, {{Pending(11) && Flag("Text6Played"), Point(11)},
               {Pending(13) && hatchOpen, Point(13)},
               {Pending(17) && Flag("Landed"), Point(17)},
               {Pending(25) && Done({22, 24}), Point(25)},
               {Pending(31) && Done(22) && Flag("Text12Played"), Point(31)}});
    InRoom(0, {{Pending(13) && Done(11) && hatchOpen, Point(13)}});
    // At the plaque, the console and then the keypad's close-up.
    InZoomShot(20, {{Pending(21), Point(21)}, {Pending(22), Point(22)}});
  }
};

TOLV_COMPONENT(LevelManager_1093);
TOLV_COMPONENT(HintManager_1093);

}  // namespace
}  // namespace tolv::levels
