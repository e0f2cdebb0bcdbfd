#pragma once

#include <map>

#include "engine/engine.h"
#include "engine/ui/scroll_view.h"
#include "menu/levels/level_select.h"

namespace tolv::menu {

// Lays out the released levels of the current chapter whenever it is shown: along a path, or on the case board.
class NewLevelSelectionManager : public Component {
 public:
  void Describe(Description& d) override;

  const std::vector<Ref<LevelSelect>>& Slots() const { return slots_; }
  // The slot of the level that the player is at, or else the last one before it.
  int CurrentIndex() const;
  // As a tap on that slot.
  void OpenCurrent();

  Ref<ScrollView> TolvScrollView;
  // Has a LevelSelect. Its parameter `side` is 1 and -1 by turns, for a line that winds.
  Blueprint slot;
  // The pictures of the levels, by global number.
  std::map<std::string, PictureName> emblems;
  // Whether a level that has just been paid for opens without a further tap.
  bool opensOnUnlock = false;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void AddState();
  void OpenNextLevelOnUnlock();

  std::vector<Ref<LevelSelect>> slots_;
};

}  // namespace tolv::menu
