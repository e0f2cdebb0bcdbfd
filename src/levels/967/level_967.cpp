#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Range;

// What the progress bar counts up to the sealing of the vault.
constexpr int kStepsBeforeTheVault = 5;

// Good Dog. Its steps restore themselves; this starts the sealed vault over when its ninety seconds are up.
class LevelManager_967 : public level::LevelScript {
  void Declare() override {
    const level::RoomReset vault = {.zoomShots = {11, 12},
                                    .steps = {{11, 0}, {12, 0}},
                                    .items = {{7}},
                                    .flags = {"BG2SolvingCompleted", "Bg2numsides", "timerSave*"},
                                    .hints = Range(33, 38),
                                    .progress = kStepsBeforeTheVault};
    Step({"resetBG1", "TimeRanOut"}, Live{ResetRoom(vault)},
         Replay{Forget("TimeRanOut"), Later(1, Remark("Tolv_L967_time_out"))});
  }
};

TOLV_COMPONENT(LevelManager_967);

}  // namespace
}  // namespace tolv::levels
