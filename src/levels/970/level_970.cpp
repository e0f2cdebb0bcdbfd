#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

// Stock-taking. Its steps restore themselves; this answers a press on the door's wiring before the magnifier has
// shown which colour goes where.
class LevelManager_970 : public level::LevelScript {
  void Declare() override { Handler("BG1WiresRefused", Remark("Tolv_L970_wires_dead")); }
};

TOLV_COMPONENT(LevelManager_970);

}  // namespace
}  // namespace tolv::levels
