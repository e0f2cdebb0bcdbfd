/*
 * Makes a slot for each released level of the current chapter at the first showing, and keeps the
 * slots for later showings, which only refresh them and scroll to the player's level. It also
 * opens that level on request, or a level that has just been unlocked.
 */
#include "menu/levels/new_level_selection_manager.h"

#include "data/data_manager.h"
#include "engine/ui/layout.h"
#include "menu/progress.h"

namespace tolv::menu {

using data::DataManager;

TOLV_COMPONENT(NewLevelSelectionManager);

void NewLevelSelectionManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(TolvScrollView, slot, emblems, opensOnUnlock);
  TOLV_OPERATIONS(OpenCurrent);
}

void NewLevelSelectionManager::OnCreate() {
  DataManager::Get().OnLevelUnlocked.Add(this, [this] { OpenNextLevelOnUnlock(); });
}

void NewLevelSelectionManager::OnEnable() {
  if (slots_.empty()) AddState();
  if (slots_.empty()) return;
  for (LevelSelect* each : slots_) each->updateState();
  // New slots have no settled positions until the content is laid out, so this must come before
  // the scroll.
  ForceLayout(*TolvScrollView->content);
  TolvScrollView->ScrollTo(&slots_[CurrentIndex()]->Self());
}

void NewLevelSelectionManager::AddState() {
  const std::vector<int> levels = ReleasedLevels(CurrentChapter());
  for (const int level : levels) {
    // The first slot gets side 1, the second -1, the third 1. The last has leadsOn false, as no
    // level follows it.
    const Value with = Value::Map({{"side", slots_.size() % 2 == 0 ? 1 : -1}, {"leadsOn", level != levels.back()}});
    Object& made = slot.Make(*TolvScrollView->content, with);
    made.name = fmt::format("level_{}", level);
    slots_.push_back(made.Get<LevelSelect>());
    slots_.back()->SetLevel(level, emblems.at(std::to_string(level)));
  }
}

// Relies on the slots being in ascending order. With levels 11, 12 and 14 and the player at 13, it
// gives index 1, level 12. It also gives 0 when there are no slots, so callers check for that
// first.
int NewLevelSelectionManager::CurrentIndex() const {
  const int current = DataManager::Get().levelData.Of(CurrentChapter()).CurrentLevel;
  int index = 0;
  while (index + 1 < std::ssize(slots_) && slots_[index + 1]->Level() <= current) ++index;
  return index;
}

void NewLevelSelectionManager::OpenCurrent() {
  if (!slots_.empty()) slots_[CurrentIndex()]->LevelSelection();
}

void NewLevelSelectionManager::OpenNextLevelOnUnlock() {
  if (IsLive() && opensOnUnlock) OpenLevel(DataManager::Get().gameData.currentLevelForPurchase);
}

}  // namespace tolv::menu
