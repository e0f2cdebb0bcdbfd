// Between Floors.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kStrongbox = 11;  // The chest on floor 6A, opened by its wheel lock.
constexpr int kMazeHint = 27;
constexpr int kBookHint = 36;
constexpr int kCarRoom = 1;

class LevelManager_1096 : public CaseScript {
 public:
  LevelManager_1096() : CaseScript(1096) {}

 private:
  void Declare() override {
    Remarks({
        // step, once or every time, who, line, letter, words
        // The lobby.
        {1, kEveryTime, "voss", 1, 1, 1},
        {2, kEveryTime, "voss", 2, 2, 2},
        {3, kEveryTime, "voss", 3, 3, 3},
        // The car.
        {4, kEveryTime, "voss", 4, 4, 4},
        {5, kOnce, "voss", 5, 5, 5},
        // The machine room.
        {6, kEveryTime, "voss", 6, 6, 6},
        {7, kEveryTime, "voss", 7},
        {8, kOnce, "voss", 8, 7, 7},
        {9, kEveryTime, "voss", 9, 8, 8},
        // Floor 6A.
        {10, kEveryTime, "voss", 10},
        {11, kEveryTime, "voss", 11},
        {12, kOnce, "voss", 12, 9, 9},
        {13, kOnce, "voss", 13, 10, 10},
        {14, kOnce, "voss surprised", 14},
        {15, kOnce, "voss", 15},
        {16, kEveryTime, "voss surprised", 16},
    });
    Tasks({.next = {1, -1}});

    // The lift's panel once the lobby has told who went up, and the car once the porter's key is in it.
    Step({"Zm4Solved", "Zoom4Solved"}, Live{CloseAllZoomShots(), Play(4, 0), Hide("lift_panel_trigger")},
         Replay(Finish(4, 0)));
    // Reopened between the open lift and the car's first remarks, the level goes back into the car.
    ReplayIf(Flag("Zoom4Solved") && !Flag("Text4Played") && !Flag("Text5Played"), GoToRoom(kCarRoom));
    // What the hatch and the tape say comes once their close-ups have settled, or when the level opens again.
    Handler("Zm6Solved", Later(1.7f, Tell(5)));
    ReplayIf(Flag("Zoom6Solved") && !Flag("Text5Played"), Tell(5));
    // The bookcase once the car has shown that nobody came in, and the stair behind it.
    Step({"Zm7Solved", "Zoom7Solved"}, Live{CloseAllZoomShots(), Play(7, 0), Hide("shelf_trigger")},
         Replay(Finish(7, 0)));
    Handler("Zm10Solved", Later(1.7f, Tell(8)));
    ReplayIf(Flag("Zoom10Solved") && !Flag("Text8Played"), Tell(8));
    Handler("Puzzle1Solved", {Complete(kMazeHint), OpenZoomShot(kStrongbox)});
    Whenever(Heard({1, 2, 3}) && !Flag("Zoom4Solved"), Show("lift_panel_trigger"));
    Whenever(Heard({4, 5}) && !Flag("Zoom7Solved"), Show("shelf_trigger"));

    // The book takes words once the chest has been read, and a solved book sets the telephone ringing.
    Book("BookSolved_1096");
    SceneStep({"BookSolved", "BookSolved_1096"}, Live{Play(13, 0), Complete(kBookHint), Show("call_trigger")},
              Replay{Finish(13, 0), Complete(kBookHint), Show("call_trigger")});
    Whenever(Heard({10, 11}) && !Flag("BookSolved_1096") && !Flag("ShowTaskTwoCompleted") && Is(bookOpen_, false),
             {Set(bookOpen_), UnlockBook()});
  }

  bool bookOpen_ = false;
};

class HintManager_1096 : public CaseHints {
  void Declare() override { LeadThroughBook(kBookHint, 4); }  // The book's button, its cover, then the four blanks.
};

TOLV_COMPONENT(LevelManager_1096);
TOLV_COMPONENT(HintManager_1096);

}  // namespace
}  // namespace tolv::levels
