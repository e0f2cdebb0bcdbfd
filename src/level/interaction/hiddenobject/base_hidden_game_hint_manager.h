#pragma once

#include "level/core/level_component.h"
#include "level/interaction/hints/hint_records.h"

namespace tolv::level {

class HiddenGameManager;

// The hints of the hidden-object game on the same object: points at the first thing that is still missing.
class BaseHiddenGameHintManager : public LevelComponent {
 public:
  void Describe(Description& d) override;

  // Null if there is none.
  HintClueObjects* GetHintClueObject(int id);
  HintClueObjects* GetCurrentHintInOrder();

  void OnClickHintButton();
  // Shows the hint `HintIndex`.
  void OnHint();
  // Completes the hints that point at `thing`.
  void OnFound(const Object& thing);
  // Opens the hint of everything that is back in the picture.
  void OnHiddenGameHintReset();

  // Left empty, there is one for each of the game's finds, numbered from 0.
  std::vector<HintClueObjects> hintClueObjects;
  // Where the hand of a Custom hint glides to, by the hint's `SolvingHintID`.
  std::vector<Ref<Object>> FinalPos;
  int HintIndex = kNoHint;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  Ref<HiddenGameManager> game_;
};

}  // namespace tolv::level
