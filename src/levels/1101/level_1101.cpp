// The Weeping Statue.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kCargo = 7;     // The van's load space, once its lock is open.
constexpr int kPlinth = 10;   // The statue's plinth, once its studs glow.
constexpr int kPadOpen = 13;  // The service door's keypad, showing green.
constexpr int kVanLockHint = 20;
constexpr int kStudsHint = 27;
constexpr int kPadHint = 30;

class LevelManager_1101 : public CaseScript {
 public:
  LevelManager_1101() : CaseScript(1101) {}

 private:
  void Declare() override {
    // Steps that the scene starts, which play again on reopening unless they have finished.
    const auto once = [this](const std::string& handler, int animation, int step) {
      OnceStep(handler, If(!StepDone(animation, step), Play(animation, step)));
    };
    once("vanmove", 11, 0);        // the abandoned van settles on its springs
    once("manmove", 12, 0);        // Finn Rook steps out from behind the crate
    once("mansecondmove", 12, 1);  // and staggers
    once("MANDEATH", 17, 0);       // and falls
    Tasks({.next = {1, -1}, .delay = 1.5f});
    Words(15);
    LevelEnd();
    Book("BookSolved");

    // The van's lock, the statue's plinth and its switch.
    SceneStep({"PUZZLECOMPLETED", "puzzlecompleted"},
              Live{Arm(5, 1), OpenZoomShot(kCargo, false), Complete(kVanLockHint)},
              Replay{Arm(5, 1), Complete(kVanLockHint)});
    Step({"PUZZLECOMPLETED2", "puzzlecompleted2"}, Live{Arm(8, 0), OpenZoomShot(kPlinth), Complete(kStudsHint)},
         Replay{Arm(8, 0), Complete(kStudsHint)});
    Step({"statuepoewr", "power"}, Live{CloseZoomShot(), Play(15, 0)}, Replay(If(!StepDone(15, 0), Play(15, 0))));

    // The museum's service door: its keypad goes green, and the door opens on a tap.
    Step("bg2door", {});
    SceneStep("solvingcompleted", Live{Complete(kPadHint), Arm(9, 0), OpenZoomShot(kPadOpen, false)},
              Replay{Arm(9, 0), Complete(kPadHint)});

    // The diamond's sequence ends with the book taking its words.
    Step("diamondoff", UnlockBook());
    Always(Run("vanmove"));
  }
};

// The keypad's two clues come before it, the cab first; once the book is unlocked its button, its cover and its five
// blanks follow.
class HintManager_1101 : public CaseHints {
  void Declare() override {
    InRoom(0, /*next in order*/ 26, {{!Opened(31), Redirect(31)}, {!Opened(29), Redirect(29)}});
    InZoomShot(31, {{!Opened(29), Redirect(29)}, {Pending(26), Redirect(26)}});
    LeadThroughBook(37, 5, /*firstSolvingHint*/ 0);
    // After the van's lock, the delivery note in its load space.
    AfterUsing(kVanLockHint, Select(16));
  }
};

TOLV_COMPONENT(LevelManager_1101);
TOLV_COMPONENT(HintManager_1101);

}  // namespace
}  // namespace tolv::levels
