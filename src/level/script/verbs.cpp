// LevelLogic: what a table or a handler can do to the level.

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/scene_reader.h"
#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/inventory/inventory_item.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/inventory/inventory_slot.h"
#include "level/interaction/steps/animation_manager.h"
#include "level/interaction/steps/eye_catcher.h"
#include "level/script/level_logic.h"

namespace tolv::level {
namespace {

// Empty if the call is not sound.
Event<> Wire(const std::string& call, Object& origin) {
  // The call is read into a problem list of its own, so a malformed one shows up as an empty event
  // and not as an entry in some shared report.
  Problems problems;
  SceneReader reader(problems);
  reader.SetOrigin(origin);
  Event<> wired;
  Codec<Event<>>::Read(call, wired, reader);
  return problems.IsEmpty() ? wired : Event<>();
}

// Whether a text key or a picture that a verb names is there, as the level loads.
std::function<bool()> NameExists(NameKind kind, std::string name) {
  return [kind, name = std::move(name)] {
    Problems problems;
    SceneReader(problems).CheckName(kind, name);
    return problems.IsEmpty();
  };
}

}  // namespace

// Records takes the flag while the effect is being built, and the save data change only when the
// effect runs. Building Record("LampSeen") in a table therefore makes the name known but saves
// nothing yet.
Effect LevelLogic::Record(std::string flag) {
  Records({flag});
  return Verb([this, flag] { Hub().AddCustomStringToSaveData(flag); });
}

Effect LevelLogic::Forget(std::string flag) {
  return Verb([this, flag] { Hub().RemoveCustomStringFromSaveData(flag); });
}

// The step is resolved once, as the effect is built, and the lambda keeps the resolved copy. Its
// two numbers, Number(0) and Number(1), are what the animation manager finds a step by. The other
// step verbs work the same way.
Effect LevelLogic::Arm(Id step) {
  step = NeedStep(step);
  return Verb([=, this] { Hub().animationManager->Arm(step.Number(0), step.Number(1)); });
}

Effect LevelLogic::AllowDrop(Id step, bool allowed) {
  step = NeedStep(step);
  return Verb([=, this] { Hub().animationManager->SetCanDragDrop(step.Number(0), step.Number(1), allowed); });
}

Effect LevelLogic::AllowTap(Id step, bool allowed) {
  step = NeedStep(step);
  return Verb([=, this] { Hub().animationManager->SetCanClick(step.Number(0), step.Number(1), allowed); });
}

Effect LevelLogic::Play(Id step) {
  step = NeedStep(step);
  return Verb([=, this] { Hub().animationManager->PlayAnimation(step.Number(0), step.Number(1), true); });
}

// The condition is built with the effect but asked when it runs, so a step that was completed in
// the meantime is not played a second time.
Effect LevelLogic::Finish(Id step) {
  return Verb([=, this, done = StepDone(step)] {
    if (!done) Play(step);
  });
}

Effect LevelLogic::ArmUnlessDone(Id step) {
  return Verb([=, this, done = StepDone(step)] {
    if (!done) Arm(step);
  });
}

// Sets the mark alone and goes through neither Arm nor Play, so this verb starts no animation.
Effect LevelLogic::MarkDone(Id step) {
  step = NeedStep(step);
  return Verb([=, this] { Hub().animationManager->FindAnimationTypes(step.Number(0), step.Number(1))->IsDone = true; });
}

// Each collectable is tested by itself when the effect runs. With 0 and 1 listed and 0 already
// collected, only 1 is added, so the effect can be repeated on a reopened level without giving
// anything twice.
Effect LevelLogic::Give(Id item, Collectables collectables) {
  item = NeedItem(item, collectables);
  return Verb([=, this] {
    for (const int id : collectables) {
      if (!Collected(item, id)) Hub().inventoryObjectManager->AddInventoryObjectToSlot(item, id);
    }
  });
}

// Keeps the same guard as Give but moves the object to its slot instead of adding it there. The
// level tables use this one in live play and Give on replay.
Effect LevelLogic::GiveWithFrame(Id item, Collectables collectables) {
  item = NeedItem(item, collectables);
  return Verb([=, this] {
    for (const int id : collectables) {
      if (!Collected(item, id)) Hub().inventoryObjectManager->MoveInventoryObjectToSlot(item, id);
    }
  });
}

Effect LevelLogic::Rename(Id item, std::string textKey, Collectables collectables) {
  item = NeedItem(item, collectables);
  Need(fmt::format("the text '{}'", textKey), NameExists(NameKind::kTextKey, textKey));
  return Verb([=, this] {
    InventoryObjectManager& items = *Hub().inventoryObjectManager;
    // The object and each of its collectables hold a text of their own, so the new key has to be
    // written to all those listed or they would show different names.
    items.FindInventoryObject(item)->LocalizationText = textKey;
    for (const int id : collectables) items.FindInventoryObjectCollectable(item, id)->LocalizationText = textKey;
  });
}

Effect LevelLogic::Repicture(Id item, std::string picture) {
  item = NeedItem(item, 0);
  Need(fmt::format("the picture '{}'", picture), NameExists(NameKind::kPicture, picture));
  return Verb([=, this] {
    InventoryObjectManager& items = *Hub().inventoryObjectManager;
    InventoryObjects& kind = *items.FindInventoryObject(item);
    kind.sprite = picture;
    // The sprite is changed on the item itself, whether or not it is in the bar. Only when a slot
    // holds it is there a picture to redraw at once.
    if (InventorySlot* slot = items.SlotHolding(item)) ShowItemPicture(*slot->InventoryObjectImage, kind.sprite, kind);
  });
}

Effect LevelLogic::TakeAway(Id item, Collectables collectables, bool slide) {
  item = NeedItem(item, collectables);
  // One that is still on its way to the bar goes too: it vanishes as it arrives.
  return Verb([=, this] {
    InventoryObjectManager& items = *Hub().inventoryObjectManager;
    for (const int id : collectables) {
      // An item that is neither in a slot nor on its way is left alone, so the effect may run when
      // the player does not have it.
      if (items.SlotHolding(item) || items.IsOnItsWay(item, id)) items.RemoveInventoryObject(item, id, slide);
    }
  });
}

Effect LevelLogic::OpenZoomShot(Id zoomShot, bool animated) {
  zoomShot = NeedZoomShot(zoomShot);
  return Verb([=, this] { Hub().zoomShotManager->OpenNewZoomShot(zoomShot, animated); });
}

Effect LevelLogic::CloseZoomShot() {
  return Verb([this] { Hub().zoomShotManager->CloseCurrentZoomShot(); });
}

Effect LevelLogic::CloseAllZoomShots() {
  return Verb([this] { Hub().zoomShotManager->CloseAllZoomShots(); });
}

Effect LevelLogic::ShowTrigger(Id zoomShot, bool shown) {
  zoomShot = NeedZoomShot(zoomShot);
  return Verb([=, this] { Hub().zoomShotManager->FindZoomShot(zoomShot)->TriggerButton->Self().SetActive(shown); });
}

Effect LevelLogic::OpenInnerPanel(Id panel) {
  panel = Want(panel, "inner panel");
  Need(fmt::format("inner panel {}", Spelled(panel)), [=, this] {
    // A panel that Want did not find passes here, so this check speaks only of panels whose id is
    // known. A level without an inner panel manager fails it, and the effect below relies on that
    // when it uses the manager without asking.
    return !panel.IsFound() || (Hub().innerPanelManager && Hub().innerPanelManager->FindInnerPanel(panel));
  });
  return Verb([=, this] { Hub().innerPanelManager->OpenNewInnerPanel(panel); });
}

Effect LevelLogic::CloseInnerPanel() {
  return Verb([this] { Hub().innerPanelManager->CloseCurrentInnerPanel(); });
}

Effect LevelLogic::GoToRoom(Id room, bool withEffect) {
  room = NeedRooms(room)[0];
  return Verb([=, this] { Hub().ChangeToBG(room, withEffect); });
}

Effect LevelLogic::Complete(Ids hints) {
  hints = NeedHints(hints);
  // Found as the level loads, before the check asks for them.
  if (declaring_) completedHintIds_.push_back(hints);
  return Verb([=, this] {
    for (const int hint : hints) Hints().CompleteGivenHints(hint);
  });
}

Effect LevelLogic::MarkOpened(Id hint) {
  hint = NeedHints(hint)[0];
  // Saved as a close-up that the player opened is, so that a level opened again knows it was looked into.
  return Verb([=, this] {
    Hints().GetHintClueObject(hint)->IsOpenedZS = true;
    std::vector<int>& opened = Hub().Record().JSONNewHintShown;
    // A hint already in the record ends the effect here, so running it twice neither adds a
    // duplicate nor saves the level again.
    if (std::ranges::find(opened, hint) != opened.end()) return;
    opened.push_back(hint);
    Hub().SaveLevelData();
  });
}

Effect LevelLogic::Select(Id hint) {
  hint = NeedHints(hint)[0];
  return Verb([=, this] { Hints().SelectHint(hint); });
}

Effect LevelLogic::MarkClose(Id hint) {
  hint = NeedHints(hint)[0];
  return Verb([=, this] { Hints().GetHintClueObject(hint)->IsClose = true; });
}

Effect LevelLogic::SetNext(Id hint, Id next) {
  hint = NeedHints(hint)[0];
  next = NeedHints(next)[0];
  return Verb([=, this] { Hints().GetHintClueObject(hint)->NextHintID = next; });
}

Effect LevelLogic::HideMarker() {
  return Verb([this] { Hub().HideHintGameObject(); });
}

Effect LevelLogic::ShowTask() {
  (void)NeedTask(Id(0));
  return Verb([this] { Hub().taskManager->JustShowTask(); });
}

Effect LevelLogic::CompleteTask(Id task, Id next) {
  task = NeedTask(task);
  // kNoTask is the one value that may go through unchecked, for a task that has no successor. A
  // named id is looked up in any case, since its name has to be turned into a number first.
  if (next.IsNamed() || next != TaskManager::kNoTask) next = NeedTask(next);
  return Verb([=, this] { Hub().taskManager->ShowTaskCompleted(task, next); });
}

Effect LevelLogic::TurnToTask(Id task) {
  task = NeedTask(task);
  return Verb([=, this] {
    TaskManager& tasks = *Hub().taskManager;
    // Turning to the task that is already current does nothing, so SetCurrentTaskIndex is called
    // only for a real change.
    if (tasks.CurrentTaskIndex != task) tasks.SetCurrentTaskIndex(task);
  });
}

// Progress moves by one call for each step: 3 makes three calls, while zero or a negative number
// makes none.
Effect LevelLogic::AddProgress(int steps) {
  return Verb([=, this] {
    for (int step = 0; step < steps; ++step) Hub().progressManager->SetProgressPercent();
  });
}

Effect LevelLogic::Show(Objects objects) { return SetActive(std::move(objects), true); }

Effect LevelLogic::Hide(Objects objects) { return SetActive(std::move(objects), false); }

Effect LevelLogic::SetActive(Objects objects, bool active) {
  NeedObjects(objects);
  // The objects are looked up through Scene() each time the effect runs, so no pointer from load
  // time is kept.
  return Verb([=, this] {
    for (Object* object : objects.In(Scene())) object->SetActive(active);
  });
}

Effect LevelLogic::Trigger(Objects animators, std::string trigger) {
  NeedObjects(animators);
  Need(fmt::format("the clip '{}' of '{}'", trigger, animators.Path()), [=, this] {
    return std::ranges::all_of(animators.In(Scene()), [&](const Object* object) {
      // A missing object passes, because NeedObjects has already asked for it. One that is there
      // needs an animator with a clip of the trigger's own name.
      return !object || (object->Get<Animator>() && object->Get<Animator>()->HasClip(trigger));
    });
  });
  return Verb([=, this] {
    for (Object* object : animators.In(Scene())) object->Get<Animator>()->SetTrigger(trigger);
  });
}

Effect LevelLogic::DrawEye(Objects objects) {
  NeedObjects(objects);
  return Verb([=, this] {
    EyeCatcher* catcher = Hub().Self().Get<EyeCatcher>();
    // The catcher is optional: without one on the hub's object, the effect does nothing.
    if (!catcher) return;
    for (Object* object : objects.In(Scene())) {
      if (object) catcher->Catch(*object);
    }
  });
}

Effect LevelLogic::Remark(std::string textKey) {
  Need(fmt::format("the text '{}'", textKey), NameExists(NameKind::kTextKey, textKey));
  return Verb([=, this] { Hub().ShowAlphaText(textKey); });
}

// The call is wired twice, once for the check and again at each run, both times from this object
// as the origin. Nothing wired is kept in between.
Effect LevelLogic::Call(std::string call) {
  Need(fmt::format("the call '{}'", call), [=, this] { return !Wire(call, Self()).IsEmpty(); });
  return Verb([=, this] { Wire(call, Self()).Raise(); });
}

// Holds both branches and asks the condition only when it runs. In If(Flag("doorshocked"),
// SayOnce("lamps"), SayOnce("carp")) the flag's value at that moment decides, not its value when
// the table was written.
Effect LevelLogic::If(Condition condition, Effect then, Effect otherwise) {
  TablesOnly("If");
  return [=] { (condition ? then : otherwise).Run(); };
}

// Runs at most one rule, the first whose condition holds, so the order of the rules is their
// priority. If none holds, nothing happens.
Effect LevelLogic::FirstOf(Rules rules) {
  TablesOnly("FirstOf");
  return [rules] {
    if (const Rule* rule = FirstThatHolds(rules)) rule->then.Run();
  };
}

// The inner lambda takes its own copy of the effect, which must last until the delay is over.
// Conditions inside that effect are asked after the delay, not before it.
Effect LevelLogic::Later(float seconds, Effect effect) {
  TablesOnly("Later");
  return [=, this] { After(seconds, [effect] { effect.Run(); }); };
}

}  // namespace tolv::level
