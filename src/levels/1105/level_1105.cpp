// The Pendant.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kJewelBox = 4;  // Clara's jewel box, in her cabinet in the hall.
constexpr int kDresser = 11;  // The dresser's drawer in her room, which the music box's watches open.
constexpr int kDialsHint = 14;
constexpr int kRingsHint = 10;
constexpr int kWatchesHint = 35;

class LevelManager_1105 : public CaseScript {
 public:
  LevelManager_1105() : CaseScript(1105) {}

 private:
  void Declare() override {
    // The phone: into the house, then what the pendant opens; once both were shown the book takes its words.
    Tasks({.next = {1, -1}, .delay = 1, .allShown = UnlockBook()});

    // The garden: the tap's water washes the window, through which the latch of the door can be reached.
    Handler("BG1_WaterTapOpened", CloseAllZoomShots());
    Step("DoorOpened", {});
    Handler("BG2_KeyDragged", {});

    // The hall: the cabinet's dials, then the rings of the jewel box in it.
    SceneStep("BG2_SolvingCompleted", Live{CloseAllZoomShots(), Arm(5, 1), Complete(kDialsHint)},
              Replay{ArmUnlessDone(5, 1), Complete(kDialsHint)});
    SceneStep({"puzzlecompleted2", "BG2_PuzzleCompleted"},
              Live{OpenZoomShot(kJewelBox), Arm(3, 0), Complete(kRingsHint)},
              Replay{ArmUnlessDone(3, 0), Complete(kRingsHint)});

    // Clara's room: the music box's watches open the dresser.
    SceneStep({"BG3_PuzzleCompleted", "BG3_PuzzleCompleted"},
              Live{OpenZoomShot(kDresser), Arm(9, 1), Complete(kWatchesHint)},
              Replay{ArmUnlessDone(9, 1), Complete(kWatchesHint)});

    // The two books that the pendant opens.
    Handler("BG4_BookCollected", {});

    Words(15);
    Book("BookSolved_1105");
    LevelEnd();
  }
};

class HintManager_1105 : public CaseHints {
  void Declare() override { LeadThroughBook(46, 3); }
};

TOLV_COMPONENT(LevelManager_1105);
TOLV_COMPONENT(HintManager_1105);

}  // namespace
}  // namespace tolv::levels
