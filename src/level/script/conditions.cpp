// LevelLogic: what a table can ask about the level.

#include <algorithm>

#include "level/core/base_level_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/steps/animation_manager.h"
#include "level/script/level_logic.h"

namespace tolv::level {

Condition LevelLogic::Otherwise() {
  return [] { return true; };
}

Condition LevelLogic::Flag(std::string flag) { return Flags({std::move(flag)}); }

// An empty list holds at once (0 == 0), and a flag given twice is counted on both sides. NeedFlag
// notes the names only while tables are being declared.
Condition LevelLogic::Flags(Names flags) {
  for (const std::string& flag : flags) NeedFlag(flag);
  return [this, flags] { return CountFlags(flags) == std::ssize(flags); };
}

int LevelLogic::CountFlags(const Names& flags) const {
  return static_cast<int>(std::ranges::count_if(flags, [this](const auto& flag) { return Hub().HasFlag(flag); }));
}

// The entries that NeedHints returns replace the argument: they are the ones that a name's lookup
// fills in, so the lambda must hold them. For three hints Done asks for 3 marks and AnyDone for 1;
// with two marked, only AnyDone holds. An empty list satisfies Done (0 >= 0) but never AnyDone (0
// >= 1).
Condition LevelLogic::HintsWith(bool HintClueObjects::*mark, Ids hints, size_t atLeast) {
  hints = NeedHints(hints);
  // Only completion counts as waiting; Opened and AnyOpened read another mark and leave
  // AwaitedHints alone.
  if (declaring_ && mark == &HintClueObjects::IsCompleted) awaitedHintIds_.push_back(hints);
  return [this, mark, hints, atLeast] {
    const auto marked = std::ranges::count_if(hints, [&](int id) { return Hints().GetHintClueObject(id)->*mark; });
    return static_cast<size_t>(marked) >= atLeast;
  };
}

Condition LevelLogic::Done(Ids hints) { return HintsWith(&HintClueObjects::IsCompleted, hints, hints.size()); }

Condition LevelLogic::AnyDone(Ids hints) { return HintsWith(&HintClueObjects::IsCompleted, hints, 1); }

Condition LevelLogic::Opened(Ids hints) { return HintsWith(&HintClueObjects::IsOpenedZS, hints, hints.size()); }

Condition LevelLogic::AnyOpened(Ids hints) { return HintsWith(&HintClueObjects::IsOpenedZS, hints, 1); }

Condition LevelLogic::StepDone(Id step) {
  step = NeedStep(step);
  return [this, step] { return Hub().animationManager->FindAnimationTypes(step.Number(0), step.Number(1))->IsDone; };
}

Condition LevelLogic::Collected(Id item, int collectable) {
  // The collectable goes along so that the pair is checked too, which the lambda relies on when it
  // dereferences the result.
  item = NeedItem(item, collectable);
  return [this, item, collectable] {
    return Hub().inventoryObjectManager->FindInventoryObjectCollectable(item, collectable)->IsCollected;
  };
}

Condition LevelLogic::InBar(Id item) {
  item = NeedItem(item, {});
  return [this, item] { return Hub().inventoryObjectManager->SlotHolding(item) != nullptr; };
}

Condition LevelLogic::Room(Ids rooms) {
  rooms = NeedRooms(rooms);
  // Unlike Flags or Done, one match is enough, as the level is in one room at a time.
  return [this, rooms] { return rooms.Has(Hub().CurrentBGIndex); };
}

Condition LevelLogic::Task(Id task) {
  task = NeedTask(task);
  return [this, task] { return Hub().taskManager->CurrentTaskIndex == task; };
}

Condition LevelLogic::TaskShown(Id task) {
  task = NeedTask(task);
  return [this, task]() -> bool { return Hub().taskManager->IsTaskShown.at(task); };
}

Condition LevelLogic::Shown(Objects objects) {
  NeedObjects(objects);
  // The objects are looked up anew at each test, so the answer follows their present state.
  return [this, objects] { return std::ranges::all_of(objects.In(Scene()), &Object::IsActive); };
}

}  // namespace tolv::level
