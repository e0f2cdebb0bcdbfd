#include "level/core/base_level_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/interaction/frames/frame.h"
#include "level/interaction/hiddenobject/hidden_object_target.h"

namespace tolv::level {

// Restores the level's frames, locks and bag targets as it starts. They cannot see to that themselves, because most of
// them lie hidden in other rooms and closed close-ups.
class FrameRestorer : public LevelComponent {
 protected:
  void OnStart() override {
    RestoreAll<Frame>();
    RestoreAll<BaseNumberSolving>();
    // Last, as they take their items out of a bag that a frame has filled.
    RestoreAll<HiddenObjectTarget>();
  }

 private:
  template <class T>
  void RestoreAll() {
    for (T* each : Hub().Self().FindAllBelow<T>()) each->Restore();
  }
};

TOLV_COMPONENT(FrameRestorer);

}  // namespace tolv::level
