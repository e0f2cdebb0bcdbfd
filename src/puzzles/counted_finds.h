#pragma once

#include <vector>

#include "engine/render/label.h"
#include "level/core/level_component.h"

namespace tolv::level {
class HiddenGameManager;
}  // namespace tolv::level

namespace tolv::puzzles {

// A search with no list: each thing spins away where it lies, and a number counts down. It stands in a hidden-object
// frame that has no finds of its own, so the frame's check passes whenever this asks for it.
class CountedFinds : public level::LevelComponent {
 public:
  void Describe(Description& d) override;
  int CountingNum() const;

  // The children of the first are sought; those of the second only shake their heads.
  Ref<Object> things;
  Ref<Object> decoys;
  Ref<Label> Countext;
  // A find is recorded under this and its place among the things.
  std::string flagPrefix = "HiddenGame_";

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string FlagOf(const Object& thing) const;
  void OrderCheck(Object& thing);
  Routine DoFinds(Ref<Object> thing);
  Ref<Object> NextWaiting();
  Routine DoAnim(Ref<Object> thing);
  Routine DoWrongAnim(Ref<Object> decoy);
  void ShowCount();

  Ref<level::HiddenGameManager> frame_;
  TaskHandle tweening_;
  std::vector<Ref<Object>> waiting_;
};

}  // namespace tolv::puzzles
