#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Effect;
using level::Rules;

constexpr int kFirstCodeDialogue = 2;
constexpr int kBoxHint = 1;
constexpr int kWheelsHint = 2;
constexpr int kPlatesHint = 4;
constexpr int kPadlockHint = 5;
constexpr int kPlankHint = 6;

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

// Once the first row of the padlock is open, the back of the plank comes before the padlock again.
class HintManager_965 : public level::HintRouter {
  void Declare() override {
    const Rules toThePlank = {{Flag("BG1_clue1_solved") && !Flag("BG1_clue2viewed"), Point(kPlankHint)}};
    InZoomShot({kBoxHint, kWheelsHint, kPlatesHint, kPadlockHint}, toThePlank);
    InAnyRoom(toThePlank);
  }
};

TOLV_COMPONENT(LevelManager_965);
TOLV_COMPONENT(HintManager_965);

}  // namespace
}  // namespace tolv::levels
