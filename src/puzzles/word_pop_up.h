#pragma once

#include <deque>

#include "engine/engine.h"
#include "level/script/case_book_view.h"

namespace tolv::puzzles {

// Shows each clue word as it is collected: it grows, stays a moment and flies to the case book. Words wait their turn.
class WordPopUp : public Component, public level::WordShow {
 public:
  void Describe(Description& d) override;
  void StartText(TextKey key) override;

  Ref<Object> textcanvas;
  Ref<Object> targetObject;
  float growDuration = 1;
  float frontWaitTime = 1;
  float moveSpeed = 1152;
  float smallScale = 0.2f;

 private:
  Routine GrowMoveShrinkRoutine();

  std::deque<TextKey> waiting_;
  TaskHandle currentRoutine_;
};

}  // namespace tolv::puzzles
