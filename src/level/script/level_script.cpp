/*
 * Turns the rows a level declares into tables and runs the level from them. Declaring a row stores
 * its effects and registers checks; the live half runs when the scene calls the handler by name,
 * the replay half when the level opens. On start the saved flags are copied, the replay rows run
 * in declared order, and the Whenever rows follow. Rows may be declared before names are looked
 * up, so their lambdas hold ids whose shared slot is filled in later.
 */
#include "level/script/level_script.h"

#include <algorithm>

#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/cutscenes/cutscene.h"
#include "level/cutscenes/sequencers/base_cutscene_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/steps/animation_manager.h"

namespace tolv::level {
namespace {

constexpr float kReloadDelay = 0.2f;

}  // namespace

void LevelScript::Describe(Description& d) {
  LevelLogic::Describe(d);
  TOLV_FIELDS(baseCutsceneManager);
  TOLV_OPERATIONS(Save, PlayDialogueInOrder);
  // The operation keeps a pointer into the map. Map nodes stay put when other handlers are added,
  // so it remains valid as long as the entry is not erased.
  for (const auto& [name, effect] : handlers_) d.Operation(name, [handler = &effect] { handler->Run(); });
  for (const auto& [name, spot] : spotHandlers_) {
    d.Operation(name, [handler = &spot](const std::string& flag) { (*handler)(flag); });
  }
}

void LevelScript::OnLoad(Problems& problems) {
  // A manager that is already set is kept. The search precedes the base class's loading, so code
  // reached from there can use the result. It may still be null, and Sequencer() dereferences it
  // without a test.
  if (!baseCutsceneManager) baseCutsceneManager = Scene().FindBelow<BaseCutsceneManager>();
  LevelLogic::OnLoad(problems);
}

void LevelScript::NamesFound() {
  // Taking the list out leaves it empty, so a second call does not repeat the work. Unresolved
  // names are passed over, because converting one to a number throws.
  for (const Id& dialogue : std::exchange(namedDialogues_, {})) {
    if (dialogue.IsFound()) Records({FlagOfDialogue(dialogue)});
  }
}

void LevelScript::OnStart() {
  // The rows made by AddReplay test this copy, so a flag recorded by one replay effect does not
  // set off a later row for that flag.
  savedFlags_ = Hub().Record().customSave;
  for (const Rule& row : replay_) {
    // With no flags saved nothing is replayed, not even a ReplayIf row whose condition holds. Each
    // condition is tested just before its own effect.
    if (!savedFlags_.empty() && row.when) row.then.Run();
  }
  Restfun();
}

void LevelScript::AddHandler(const std::string& handler, Effect live) {
  TablesOnly("a story row");
  // For a duplicate name emplace keeps the first handler, and the second one leaves behind a check
  // that cannot pass.
  if (handlers_.emplace(handler, std::move(live)).second) return;
  Need(fmt::format("a second handler '{}'", handler), [] { return false; });
}

void LevelScript::AddReplay(const std::string& flag, Effect replay) {
  ReplayIf([this, flag] { return Contains(savedFlags_, flag); }, std::move(replay));
}

void LevelScript::Step(const Named& step, Live live, Replay replay) {
  // The flag goes first in the list, so the live effect and the conditions it tests run after the
  // recording.
  AddHandler(step.handler, {Record(step.flag), std::move(live)});
  AddReplay(step.flag, std::move(replay));
}

void LevelScript::OnceStep(const Named& step, Live live, Replay replay) {
  AddHandler(step.handler, If(!Flag(step.flag), {Record(step.flag), std::move(live)}));
  AddReplay(step.flag, std::move(replay));
}

void LevelScript::SceneStep(const Named& step, Live live, Replay replay) {
  AddHandler(step.handler, std::move(live));
  SceneFlag(step.flag, std::move(replay));
}

void LevelScript::Stages(const std::string& handler, std::vector<Stage> stages) {
  Rules next;
  for (size_t at = 0; at < stages.size(); ++at) {
    const Stage& stage = stages[at];
    const Effect live = {Record(stage.flag), stage.live};
    // The first unrecorded stage is the one that runs, and the last row has no test of its own.
    // With stages a, b, c and only a saved, a call records b and does its live effect; with all
    // three saved, it falls through to c again.
    next.push_back({at + 1 < stages.size() ? !Flag(stage.flag) : Otherwise(), live});
    AddReplay(stage.flag, stage.replay);
  }
  AddHandler(handler, FirstOf(std::move(next)));
}

void LevelScript::StepIf(std::string handler, Condition condition, Live live, Replay replay) {
  // The handler must take its copy before the condition is moved into the replay row; the other
  // way round it would hold an emptied one.
  AddHandler(handler, If(condition, std::move(live)));
  ReplayIf(std::move(condition), std::move(replay));
}

void LevelScript::VehicleChain(const std::string& handler, const std::string& flag, std::vector<Leg> legs) {
  for (Leg& leg : legs) {
    // The ids are replaced before the two lambdas below copy the legs, so both copies share the
    // slots that the lookup fills.
    leg.room = NeedRooms(leg.room)[0];
    leg.step = NeedStep(leg.step);
  }
  // After quitting in the middle of a leg, the replay has already sent the vehicle on.
  AddHandler(handler, [this, legs] {
    if (!Hub().animationManager->IsPlaying()) DriveOn(legs, /*atOnce=*/false);
  });
  SceneFlag(flag, [this, legs] { DriveOn(legs, /*atOnce=*/true); });
}

void LevelScript::DriveOn(const std::vector<Leg>& legs, bool atOnce) {
  for (const Leg& leg : legs) {
    // One call moves the vehicle by one leg at most. With legs A, B, C and only A done, it goes to
    // B's room and returns; with all of them done it does nothing.
    if (StepDone(leg.step)) continue;
    GoToRoom(leg.room, /*withEffect=*/!atOnce);
    if (atOnce) {
      Play(leg.step);
    } else {
      // The leg is captured by value, so the delayed action does not depend on the list that the
      // loop refers to.
      After(0.5f, [this, leg] { Finish(leg.step); });
    }
    return;
  }
}

void LevelScript::Spots(const std::string& handler, Names flags, Live live, Replay replay) {
  TablesOnly("a story row");
  Records(flags);
  const Condition allFound = Flags(flags);
  if (!spotHandlers_
           .emplace(handler,
                    [this, allFound, live](const std::string& flag) {
                      // Recording before the test lets the report that completes the set run
                      // `live` in the same call. With man1 saved and both man1 and man2 wanted,
                      // reporting man2 is enough.
                      Record(flag);
                      if (allFound) live.Run();
                    })
           .second) {
    Need(fmt::format("a second handler '{}'", handler), [] { return false; });
  }
  ReplayIf(allFound, std::move(replay));
}

void LevelScript::Handler(std::string handler, Effect live) { AddHandler(handler, std::move(live)); }

void LevelScript::SceneFlag(std::string flag, Effect replay) {
  NeedFlag(flag);
  AddReplay(flag, std::move(replay));
}

void LevelScript::ReplayIf(Condition condition, Effect replay) {
  TablesOnly("ReplayIf");
  // Flag rows from AddReplay land in this same list, so declaration order decides what a condition
  // here can already see.
  replay_.push_back({std::move(condition), std::move(replay)});
}

void LevelScript::Whenever(Condition condition, Effect effect) {
  TablesOnly("Whenever");
  whenever_.push_back({std::move(condition), std::move(effect)});
}

void LevelScript::Restfun() {
  for (const Rule& row : whenever_) {
    // The rows are independent: each one that holds runs, unlike a table where the first match
    // wins.
    if (row.when) row.then.Run();
  }
}

Effect LevelScript::Run(std::string handler) {
  // The name is looked up when the check and the verb run, so a row may refer to a handler
  // declared further down. Spot handlers live in another map and cannot be run this way.
  Need(fmt::format("the handler '{}'", handler), [=, this] { return handlers_.contains(handler); });
  return Verb([=, this] { handlers_.at(handler).Run(); });
}

BaseCutsceneManager& LevelScript::Sequencer() const { return *baseCutsceneManager; }

Id LevelScript::NeedDialogue(const Id& named) {
  const Id dialogue = Want(named, "dialogue");
  Need(fmt::format("dialogue {}", Spelled(dialogue)), [=, this] {
    // An unresolved name has no number to test, and reading it below would throw.
    if (!dialogue.IsFound()) return true;
    // The sequencer may not have been loaded yet, and then its ids are still those that the scene gave.
    if (!baseCutsceneManager) return false;
    const auto& all = Sequencer().OrderID;
    // A position in OrderID is accepted while the entry there still has a negative id. With five
    // entries, 4 is the highest position that can pass.
    return Sequencer().FindDialogue(dialogue) || (dialogue >= 0 && dialogue < std::ssize(all) && all[dialogue].id < 0);
  });
  return dialogue;
}

// These strings are keys in the save, so changing a format would leave dialogues already played
// unrecognised. The by-name form needs a dialogue that the sequencer can find, since the result is
// dereferenced.
std::string LevelScript::FlagOfDialogue(int dialogue) const {
  switch (dialogueFlag) {
    case DialogueFlag::kPlayed: return fmt::format("Dialogue_{}_Played", dialogue);
    case DialogueFlag::kByName: return fmt::format("{}_{}", Sequencer().FindDialogue(dialogue)->Name, dialogue);
    case DialogueFlag::kTextPlayed: return fmt::format("Text{}Played", dialogue);
    default: return fmt::format("DialogueID{}", dialogue);
  }
}

Effect LevelScript::MoveOnTo(Id zoomShot, Id hint) {
  // Closing has to come before opening, or the new close-up would be closed as well.
  return {CloseAllZoomShots(), OpenZoomShot(zoomShot, false), MarkOpened(hint), Select(hint)};
}

Effect LevelScript::Say(Id dialogue) {
  dialogue = NeedDialogue(dialogue);
  return Verb([=, this] { Sequencer().PlayDialogueNew(dialogue); });
}

Effect LevelScript::SayOnce(Id dialogue) {
  dialogue = NeedDialogue(dialogue);
  // The by-name flag is built from the sequencer's data, which may not be loaded yet, so it is not
  // declared here.
  if (dialogueFlag != DialogueFlag::kByName) {
    // A name is found only as the level loads: its flag is told to the check then.
    if (dialogue.IsFound()) {
      Records({FlagOfDialogue(dialogue)});
    } else {
      namedDialogues_.push_back(dialogue);
    }
  }
  return Verb([=, this] {
    // The flag is built on each call, when the id has been resolved, and recorded before the
    // dialogue starts, so one that is interrupted still counts as said.
    const std::string flag = FlagOfDialogue(dialogue);
    if (Flag(flag)) return;
    Record(flag);
    Say(dialogue);
  });
}

Effect LevelScript::EndDialogue() {
  return Verb([this] { Sequencer().SkipDialogIntheConversation(); });
}

Effect LevelScript::PlayCutScene(Objects cutScene) {
  Need(fmt::format("the cut scene '{}'", cutScene.Path()), [=, this] {
    // A path gives one entry, null if the object is missing, which fails the check. An empty list
    // field passes, and playing it does nothing.
    return std::ranges::all_of(cutScene.In(Scene()), [](Object* object) { return object && object->Get<Cutscene>(); });
  });
  return Verb([=, this] {
    for (Object* object : cutScene.In(Scene())) object->Get<Cutscene>()->Play();
  });
}

Effect LevelScript::SkipCutScene() {
  return Verb([this] {
    if (auto* playing = Scene().FindBelow<Cutscene>(Search::kVisible)) playing->Finish();
  });
}

Effect LevelScript::CompleteLevel() {
  return Verb([this] { Hub().CompleteLevel(); });
}

Effect LevelScript::ResetRoom(RoomReset reset, bool reload) {
  for (Id& zoomShot : reset.zoomShots) zoomShot = NeedZoomShot(zoomShot);
  for (RoomReset::Steps& steps : reset.steps) {
    if (steps.steps.empty()) {
      steps.animation = NeedStep(steps.animation);
    } else {
      // With a list of steps the animation must be given by number: it is converted here, and a
      // name not yet looked up would throw.
      for (const int step : steps.steps) (void)NeedStep(Id::Step(steps.animation, step));
    }
  }
  for (RoomReset::Items& items : reset.items) items.item = NeedItem(items.item, items.collectables);
  // The hints are forgotten in the save alone, so they need no record in the level.
  reset.hints = Want(reset.hints, "hint");

  return Verb([=, this] {
    // Forgetting happens at once, so the room's progress is gone from the save even if the delayed
    // reload is never reached.
    ForgetRoom(reset);
    if (Hub().GetIsInZoomShot()) CloseAllZoomShots();
    if (!reload) return;
    Hub().SetFullScreenCanvasState(true);
    After(kReloadDelay, [=, this] {
      // A step that was under way may have saved itself meanwhile.
      ForgetRoom(reset);
      Hub().mainContainerLevelManager->ReloadCurrentLevel();
    });
  });
}

// ResetRoom can call this twice for one reset, so each removal must bear finding its entry already
// gone.
void LevelScript::ForgetRoom(const RoomReset& reset) {
  BaseLevelManager& hub = Hub();
  for (const int zoomShot : reset.zoomShots) {
    // A reset that lists close-ups needs the manager; the null test further down covers only the
    // hints.
    hub.zoomShotManager->RemoveZoomShotTurnOnZooms({zoomShot});
    hub.zoomShotManager->RemoveClickZoomShotFromSaveData(zoomShot);
  }
  for (const auto& [animation, steps] : reset.steps) {
    std::vector<int> numbers(steps.begin(), steps.end());
    // Without a list, the id carries both numbers: a step resolved to 12 and 3 removes step 3 of
    // animation 12.
    if (steps.empty()) numbers = {animation.Number(1)};
    hub.animationManager->RemoveAnimationCompletedFromSaveData({animation});
    hub.animationManager->RemoveAnimationTypeFromSaveData(animation, numbers);
  }
  for (const auto& [item, collectables] : reset.items) {
    TakeAway(item, collectables);
    hub.inventoryObjectManager->RemoveInventoryObjectFromSaveData(item, collectables);
    hub.inventoryObjectManager->RemoveInventoryObjectCollectableLifeTimeFromSaveData(item, collectables);
  }
  // The loop walks a copy of the names, because Forget may change the saved list meanwhile.
  for (const std::string& flag : Names(hub.Record().customSave)) {
    if (MatchesAny(flag, reset.flags)) Forget(flag);
  }
  for (const int hint : reset.hints) {
    Hints().RemoveCompletedHints(hint);
    if (hub.zoomShotManager) hub.zoomShotManager->RemoveIsOpenedZoomShotFromSaveData(hint);
  }
  if (hub.progressManager) hub.progressManager->RewindTo(reset.progress);
}

}  // namespace tolv::level
