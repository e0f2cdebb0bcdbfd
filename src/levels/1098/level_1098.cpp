// The Gatehouse.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kGateDisplay = 0;     // The gate's screen, which lights once the gatehouse switch is thrown.
constexpr int kCabinetInside = 22;  // The ward's cabinet, once its wheels are set.
constexpr int kWheelsHint = 68;

class LevelManager_1098 : public CaseScript {
 public:
  LevelManager_1098() : CaseScript(1098) {}

 private:
  void Declare() override {
    // The phone: the gate, then the wards; once both were shown the book takes its words.
    Tasks({.next = {1, -1}, .delay = 1, .allShown = UnlockBook()});

    // The gate. The switch powers its screen, and the keypad's right code opens it in the street.
    Step({"IDOORDISPLAYON", "DISPLAYON"}, Live{Arm(2, 0), OpenZoomShot(kGateDisplay, false)}, Replay(Arm(2, 0)));
    SceneStep({"bg1solvingcompleted", "bg1Solving1Completed"}, Live{CloseAllZoomShots(), Arm(23, 0)},
              Replay(Arm(23, 0)));

    // The ward's cabinet opens once its stones are home, and shows what lay in it.
    SceneStep("puzzlecompleted", Live{Arm(21, 0), OpenZoomShot(kCabinetInside, false), Complete(kWheelsHint)},
              Replay{Arm(21, 0), Complete(kWheelsHint)});

    // The words of the case book; the admission card brings three.
    Words(15, {{13, 14}, {14, 15}});
    Book("BookSolved");
    LevelEnd();
  }
};

class HintManager_1098 : public CaseHints {
  void Declare() override { LeadThroughBook(69, 3); }
};

TOLV_COMPONENT(LevelManager_1098);
TOLV_COMPONENT(HintManager_1098);

}  // namespace
}  // namespace tolv::levels
