#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

// Checkpoint North. Its steps, dialogues and cut scenes restore themselves; the script starts the drive to the bridge,
// and puts a player who left it half-way back at the wheel.
class LevelManager_964 : public level::LevelScript {
  void Declare() override {
    const level::Effect openTheDrive = Call("escape:MiniGameManager.MiniGameOpen");
    Step({"BG1_MiniGameopen", "BG1minigameStatred"}, Live(openTheDrive),
         Replay(If(!Flag("BG1MinigameCompleted"), openTheDrive)));
  }
};

TOLV_COMPONENT(LevelManager_964);

}  // namespace
}  // namespace tolv::levels
