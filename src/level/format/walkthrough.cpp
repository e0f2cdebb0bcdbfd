#include "level/format/walkthrough.h"

#include <algorithm>
#include <set>

#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/alpha_text_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/core/tap_shield.h"
#include "level/cutscenes/cutscene.h"
#include "level/cutscenes/dialogue/dialogue_box.h"
#include "level/format/hotspot.h"
#include "level/format/lens.h"
#include "level/format/remark.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/interaction/frames/game_frame.h"
#include "level/interaction/frames/solving_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/inventory/inventory_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/inventory/inventory_slot.h"
#include "level/interaction/steps/animation_manager.h"

namespace tolv::level {
namespace {

using State = Beat::State;

constexpr char kNotYet[] = "Level_NotYet";
// How long a close-up that a drop opened may take to open before the drop is given up.
constexpr float kCarrySeconds = 3;

// Stands in the save record from the moment a beat is saved until its `then` has run.
std::string OwedFlag(const Beat& beat) { return "Owed:" + beat.name; }

BaseNumberSolving* LockOf(const Beat& beat) { return beat.game ? beat.game->FindBelow<BaseNumberSolving>() : nullptr; }

Frame* FrameOf(const Beat& beat) { return beat.game ? beat.game->FindBelow<Frame>() : nullptr; }

}  // namespace

TOLV_COMPONENT(Walkthrough);

void Walkthrough::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(places, beats, ungiven, names, level);
}

void Walkthrough::OnLoad(Problems& problems) {
  seen_.resize(places.size());
  for (Cutscene* cutscene : Self().FindAllBelow<Cutscene>()) cutscenes_.emplace_back(cutscene);
  for (DialogueBox* box : Self().FindAllBelow<DialogueBox>()) dialogueBoxes_.emplace_back(box);
  for (GameFrame* frame : Self().FindAllBelow<GameFrame>()) frames_.emplace_back(frame);
  for (Beat& beat : beats) {
    if (beat.game) PrepareGame(beat, problems);
  }
}

void Walkthrough::PrepareGame(Beat& beat, Problems& problems) {
  const auto adopt = [&beat](std::string& flag, int& hint) {
    if (flag.empty()) flag = "Won:" + beat.name;
    if (hint == kNone) hint = beat.hint;
  };
  if (BaseNumberSolving* lock = LockOf(beat)) {
    adopt(lock->SaveCompleteString, lock->HintUniqueID);
    if (!beat.clues.empty()) lock->NumberOfClues = static_cast<int>(beat.clues.size());
  } else if (Frame* frame = FrameOf(beat)) {
    adopt(frame->flag, frame->HintUniqueID);
  } else {
    problems.Add(beat.game->where, "'" + beat.game->name + "' holds no lock and no frame, so it cannot be solved");
  }
}

void Walkthrough::OnCreate() {
  std::set<Hotspot*> spots;
  for (Beat& beat : beats) {
    Listen(beat);
    if (beat.spot) spots.insert(beat.spot.Get());
  }
  for (Hotspot* spot : spots) {
    if (Button* button = spot->Self().Get<Button>()) button->onClick.Add(this, [this, spot] { OnTap(*spot); });
  }
  for (const Place& place : places) {
    if (place.trigger) spots.insert(place.trigger.Get());
  }
  // A thing that is only to be looked at still answers an item dropped on it, as a step on it would.
  for (Hotspot* spot : Self().FindAllBelow<Hotspot>()) {
    if (spot->Self().Get<Remark>()) {
      spots.insert(spot);
      remarked_.push_back(spot);
    }
  }
  Pointer::Get().anyDown.Add(this, [this](const PointerEvent& event) { OnPressWhileMoving(event); });
  Pointer::Get().anyUp.Add(this, [this](const PointerEvent& event) { OnReleaseWhileMoving(event); });
  if (InventoryManager* bar = Hub().inventoryManager) {
    bar->onStrayDrop.Add(this, [this](InventorySlot* slot, Vec2 point) { OnStrayDrop(slot, point); });
  }
  for (Hotspot* spot : spots) {
    spot->onDrop.Add(this, [this, spot](InventorySlot* slot) {
      // Only an item is refused: a finger that drags something of the scene's own, such as a sheet it reads down,
      // drops nothing.
      if (!slot) return;
      After(0, [this, spot, item = Ref<InventorySlot>(slot)] { OnRefusedDrop(*spot, item.Get()); });
    });
  }
}

void Walkthrough::Listen(Beat& beat) {
  if (AnimationType* step = StepOf(beat)) {
    step->OnStarted.Add(this, [this, &beat] { Hub().AddCustomStringToSaveData(OwedFlag(beat)); });
    step->OnCompleted.Add(this, [this, &beat] { Finish(beat); });
  } else if (InventoryObjectCollectable* collectable = CollectableOf(beat)) {
    collectable->OnCollected.Add(this, [this, &beat] { Finish(beat); });
  } else if (beat.game) {
    ListenToGame(beat);
  }
}

void Walkthrough::ListenToGame(Beat& beat) {
  SolvingManager* frame = beat.game->FindBelow<SolvingManager>();
  BaseNumberSolving* lock = LockOf(beat);
  if (frame && !lock) {
    HintClueObjects* hint = Hub().baseHintManager->GetHintClueObject(beat.hint);
    if (hint && hint->onShow.IsEmpty()) hint->onShow.Add(frame, [frame] { frame->ShowSolvingPaidHint(); });
  }
  if (beat.sideHint.empty()) return;
  const auto record = [this, &beat] { Hub().AddCustomStringToSaveData(beat.sideHint); };
  if (lock) {
    lock->OnSideClueViewed.Add(this, record);
  } else if (frame) {
    frame->OnSolvingSideHint.Add(this, record);
  }
}

void Walkthrough::UpdateGame(Beat& beat) {
  BaseNumberSolving* lock = LockOf(beat);
  SolvingManager* frame = lock ? nullptr : beat.game->FindBelow<SolvingManager>();
  if (!std::exchange(beat.gameStarted, true)) {
    // A lock that is brought back from the save knows its clues already.
    beat.cluesTold.assign(beat.clues.size(), lock && lock->IsAllCluesViewed);
    const bool sideHintSeen = !beat.sideHint.empty() && Hub().HasFlag(beat.sideHint);
    if (sideHintSeen && lock && !lock->IsSideHintViewed) lock->ShowSideHintClue();
    if (sideHintSeen && frame) frame->ShowSolvingSideHint();
  }
  for (size_t i = 0; i < beat.clues.size(); ++i) {
    if (beat.cluesTold[i] || !Holds({beat.clues[i]})) continue;
    beat.cluesTold[i] = true;
    if (lock) lock->ClueViewed(static_cast<int>(i));
  }
  if (!frame || beat.clues.empty()) return;
  const bool playable = std::ranges::all_of(beat.cluesTold, std::identity());
  if (beat.playable != playable) frame->SetCanShowSolvingCanvas(playable);
  beat.playable = playable;
}

// The hub has restored its managers by now, and the level's script has not yet replayed its flags.
void Walkthrough::OnEnable() {
  for (Beat& beat : beats) {
    if (WasDone(beat)) Settle(beat);
    // A toggle that keeps its position opens in the one it was left in.
    if (beat.kind == BeatKind::kToggle && beat.positions.size() == 2 && !beat.isOpen &&
        Hub().HasFlag(beat.positions[0])) {
      beat.isOpen = true;
      beat.onOpened.Raise();
    }
  }
  counting_ = true;
  CountProgress();
  // A remark belongs to the place on screen, or to the scene that covers it.
  if (const Ref<AlphaTextManager>& remarks = Hub().alphaTextManager) {
    remarks->view = [this, self = Ref<Walkthrough>(this)] {
      if (!self) return kNone;
      const bool story = std::ranges::any_of(cutscenes_, [](const auto& cutscene) { return cutscene->IsLive(); });
      return story ? -2 : CurrentPlace();
    };
  }
}

// What the player does on every way through: the steps, takes, looks, buttons to press and games, but no way in or
// out, no close-up merely seen (nothing is done by looking), nor what the hint button never suggests.
bool Walkthrough::Counts(const Beat& beat) {
  if (beat.optional) return false;
  switch (beat.kind) {
    case BeatKind::kStep:
    case BeatKind::kTake:
    case BeatKind::kSolve:
    case BeatKind::kLook:
    case BeatKind::kPoint: return true;
    default: return false;
  }
}

void Walkthrough::CountProgress() {
  if (!counting_ || !Hub().progressManager) return;
  int done = 0;
  int needless = 0;
  int total = 0;
  // Those that wait for the player's hand, rather than play by themselves once another is done.
  int playersLeft = 0;
  bool awaitsAuto = false;
  for (const Beat& beat : beats) {
    if (!Counts(beat)) continue;
    ++total;
    if (beat.state == State::kDone) {
      ++done;
    } else if ((beat.hint != kNone && IsHintDone(beat.hint)) || (!beat.until.empty() && Holds(beat.until)) ||
               (beat.kind == BeatKind::kLook && Hub().progressManager->IsCaseClosed())) {
      // Another way past has made it needless (its hint is completed), or a look has served its turn (or the case
      // it was for is closed). It counts with the next step that the player does, so that nothing counts by choosing a
      // way or by looking.
      ++needless;
    } else if (const AnimationType* step = StepOf(beat);
               !step || step->animationTriggerType != AnimationTriggerType::kAutomatic) {
      ++playersLeft;
      awaitsAuto = awaitsAuto || WaitsForAuto(beat);
    }
  }
  // A step of the player's that still waits for the level to play one of its own is not yet to be taken: until that
  // has played, it is not the last one left, and the card does not yet send the player to it.
  if (awaitsAuto) ++playersLeft;
  const bool first = doneCounted_ < 0;
  const bool moved = std::exchange(doneCounted_, done) != done;
  if (first && done + needless < total) {
    // A level opened again counts what it counted when it was left, no more: what became needless since the last
    // step still waits for the next one.
    neededCounted_ = std::clamp(Hub().Record().currentObjectCount - done, 0, needless);
  } else if (moved || !neededCounted_ || done + needless == total) {
    neededCounted_ = needless;
  }
  Hub().progressManager->CountSteps(done + std::min(*neededCounted_, needless), total, playersLeft);
}

bool Walkthrough::WaitsForAuto(const Beat& beat, size_t depth) const {
  if (depth > beats.size()) return false;
  return std::ranges::any_of(beat.after, [this, depth](const Prerequisite& condition) {
    if (condition.beat == kNone) return false;
    const Beat& before = beats[condition.beat];
    if (before.state == State::kDone) return false;
    const AnimationType* step = StepOf(before);
    return (step && step->animationTriggerType == AnimationTriggerType::kAutomatic) || WaitsForAuto(before, depth + 1);
  });
}

bool Walkthrough::WasDone(const Beat& beat) const {
  if (const AnimationType* step = StepOf(beat)) return step->IsDone;
  if (const InventoryObjectCollectable* collectable = CollectableOf(beat)) return collectable->IsCollected;
  return Hub().HasFlag(beat.flag);
}

void Walkthrough::OnUpdate() {
  // The record has been cleared, and must stay so.
  if (Hub().mainContainerLevelManager->IsCompleted()) return;
  if (!std::exchange(resumed_, true)) {
    for (Beat& beat : beats) {
      if (beat.state == State::kDone && Hub().HasFlag(OwedFlag(beat))) Finish(beat);
    }
  }
  for (Beat& beat : beats) {
    if (beat.game) UpdateGame(beat);
    Advance(beat);
  }
  OfferHotspots();
  CompletePlaceHint();
  CountProgress();
  AnswerTapMadeDuringClip();
}

// A step's clip holds all taps off, so that nothing changes under it, and a thing that moves may slip from under the
// finger before it lifts. A tap on what a drawer or door that still moves already shows is the player's answer to what
// they see, and is answered once it stands still.
const Hotspot* Walkthrough::ShownWhileMovingAt(Vec2 point) const {
  const int place = CurrentPlace();
  if (place == kNone) return nullptr;
  const Hotspot* found = nullptr;
  const auto area = [](const Hotspot& spot) { return spot.Self().size.x * spot.Self().size.y; };
  for (const Beat& beat : beats) {
    const Hotspot* spot = beat.spot.Get();
    if (!spot || !spot->Self().IsActive() || !spot->Self().IsUnder(*places[place].root)) continue;
    if (!spot->IsSubjectShown() || !spot->IsSubjectMoving() || spot->IsCoveredAt(point)) continue;
    if (!spot->Self().WorldBounds().Contains(point) || !spot->Hits(point)) continue;
    // The smaller lies on top.
    if (!found || area(*spot) < area(*found)) found = spot;
  }
  return found;
}

void Walkthrough::OnPressWhileMoving(const PointerEvent& event) {
  pressedWhileMoving_ = event.primary ? ShownWhileMovingAt(event.position) : nullptr;
}

void Walkthrough::OnReleaseWhileMoving(const PointerEvent& event) {
  const Ref<const Hotspot> pressed = std::exchange(pressedWhileMoving_, nullptr);
  const bool isTap = event.primary && !event.cancelled && !event.dragged &&
                     Distance(event.position, event.pressPosition) < Pointer::kDragThreshold;
  if (!pressed || !isTap) return;
  tappedDuringClip_ = pressed;
  // Answered here, on what the finger was on, the tap is not played again where it fell.
  if (KeptTaps* keeper = Hub().Self().Get<KeptTaps>()) keeper->Waive();
}

void Walkthrough::AnswerTapMadeDuringClip() {
  if (!tappedDuringClip_ || Hub().animationManager->IsPlaying() || tappedDuringClip_->IsSubjectMoving()) return;
  const Ref<const Hotspot> spot = std::exchange(tappedDuringClip_, nullptr);
  // Not if the clip has taken the player elsewhere or the thing away.
  const int place = CurrentPlace();
  if (!spot || place == kNone || !spot->IsOffered() || !spot->IsSubjectShown() ||
      !spot->Self().IsUnder(*places[place].root)) {
    return;
  }
  OnTap(*spot);
}

bool Walkthrough::IsLookedAgain(const Beat& beat) const {
  return beat.kind == BeatKind::kLook && beat.hint != kNone && !beat.until.empty() && !Holds(beat.until);
}

void Walkthrough::Advance(Beat& beat) {
  if (beat.state == State::kDone && beat.kind == BeatKind::kLook && beat.hint != kNone && !IsHintDone(beat.hint) &&
      !IsLookedAgain(beat)) {
    Hub().baseHintManager->CompleteGivenHints(beat.hint);
  }
  if (beat.state == State::kDone) return;
  AnimationType* step = StepOf(beat);
  if (beat.state == State::kWaiting && Holds(beat.after)) {
    const bool startsByItself = beat.kind == BeatKind::kEvent || beat.kind == BeatKind::kTask ||
                                (step && step->animationTriggerType == AnimationTriggerType::kAutomatic);
    // Nor while an item is carried: a line or a step that came up under it would take the drop for itself.
    if (startsByItself && (!IsQuiet() || IsCarrying())) return;
    beat.state = State::kReady;
    beat.onReady.Raise();
    if (step && !beat.scripted) Hub().animationManager->Arm(beat.ids[0], beat.ids[1]);
    if (beat.kind == BeatKind::kTask) Hub().taskManager->ShowTaskCompleted(beat.ids[0], beat.ids[1]);
    beat.onStart.Raise();
    if (startsByItself) return;
  }
  // A script may have armed it while its place was already on screen.
  if (step && step->CanPlay && !step->IsDone && beat.place == CurrentPlace() && IsQuiet()) {
    Hub().animationManager->PlayAnimation(beat.ids[0], beat.ids[1], true);
  }
  if (HasHappened(beat)) Finish(beat);
}

// Steps, takes and looks report themselves.
bool Walkthrough::HasHappened(const Beat& beat) const {
  const bool ready = beat.state == State::kReady;
  switch (beat.kind) {
    case BeatKind::kDoor: return ready && !beat.optional && Hub().CurrentBGIndex == beat.ids[0];
    case BeatKind::kSee: return ready && CurrentPlace() == beat.place && !Hub().IsBlocked();
    case BeatKind::kSolve: return LockOf(beat) ? LockOf(beat)->IsCompleted : FrameOf(beat)->isCompleted;
    case BeatKind::kPoint: return beat.until.empty() ? IsHintDone(beat.hint) : Holds(beat.until);
    case BeatKind::kToggle: return !beat.until.empty() && Holds(beat.until);
    case BeatKind::kEvent: return ready && IsQuiet();
    case BeatKind::kTask: return Hub().taskManager->IsTaskShown[beat.ids[0]];
    default: return false;
  }
}

void Walkthrough::Settle(Beat& beat) {
  beat.state = State::kDone;
  if (!beat.flag.empty()) Hub().AddCustomStringToSaveData(beat.flag);
  if (beat.hint != kNone && !IsHintDone(beat.hint) && !IsLookedAgain(beat)) {
    Hub().baseHintManager->CompleteGivenHints(beat.hint);
  }
  beat.onReady.Raise();
  beat.change.SetInteractionState();
  beat.onSettled.Raise();
  CountProgress();
}

void Walkthrough::Finish(Beat& beat) {
  if (beat.state != State::kDone) Settle(beat);
  if (Hub().HasFlag(OwedFlag(beat))) Hub().RemoveCustomStringFromSaveData(OwedFlag(beat));
  beat.then.Raise();
}

bool Walkthrough::IsArmed(const Beat& beat) const {
  if (const AnimationType* step = StepOf(beat)) {
    return !step->IsDone && (step->CanPlay || step->CanClick || step->CanDragDrop);
  }
  if (beat.kind == BeatKind::kLook && !beat.until.empty() && Holds(beat.until)) return false;
  const bool repeats = beat.kind == BeatKind::kDoor || beat.kind == BeatKind::kLook || beat.kind == BeatKind::kToggle;
  return beat.state == State::kReady || (repeats && beat.state == State::kDone && Holds(beat.after));
}

void Walkthrough::OfferHotspots() {
  // A drop's `early` answers the item that comes too early, and leaves a tap to what lies under its spot.
  const auto wantsTaps = [this](const Beat& beat) {
    const AnimationType* step = StepOf(beat);
    const bool isDrop = step && step->animationTriggerType == AnimationTriggerType::kDragDrop;
    return IsArmed(beat) || (beat.state != State::kDone && HasEarly(beat) && !isDrop);
  };
  for (const Beat& beat : beats) {
    if (beat.spot) beat.spot->open = false;
  }
  for (const Beat& beat : beats) {
    if (beat.spot && beat.kind != BeatKind::kLook) beat.spot->open |= wantsTaps(beat);
  }
  for (const Place& place : places) {
    if (!place.trigger) continue;
    place.trigger->open = Holds(place.after) && (place.until.empty() || !Holds(place.until));
    place.trigger->exhausted = place.doneAfter && Holds(*place.doneAfter) && IsHintDone(place.hint);
  }
  for (const Beat& beat : beats) {
    if (beat.spot && beat.kind == BeatKind::kLook) beat.spot->open |= wantsTaps(beat) && !LeadsSomewhere(*beat.spot);
  }
}

bool Walkthrough::LeadsSomewhere(const Hotspot& spot) const {
  const auto isRival = [&](const Ref<Hotspot>& way) {
    return way && way->subject.Get() == spot.subject.Get() && way->Self().Parent() == spot.Self().Parent() &&
           way->IsOffered();
  };
  const auto isOpenDoor = [&](const Beat& beat) {
    return beat.kind == BeatKind::kDoor && isRival(beat.spot) && IsArmed(beat);
  };
  return std::ranges::any_of(places, isRival, &Place::trigger) || std::ranges::any_of(beats, isOpenDoor);
}

void Walkthrough::CompletePlaceHint() {
  const int current = CurrentPlace();
  if (current != kNone) seen_[current] = true;
  if (current != kNone && !places[current].flag.empty() && !Hub().HasFlag(places[current].flag)) {
    Hub().AddCustomStringToSaveData(places[current].flag);
  }
  for (size_t i = 0; i < places.size(); ++i) {
    const Place& place = places[i];
    if (!place.doneAfter || IsHintDone(place.hint)) continue;
    if (place.doneAfter->empty() ? seen_[i] : Holds(*place.doneAfter)) {
      Hub().baseHintManager->CompleteGivenHints(place.hint);
    }
  }
}

void Walkthrough::OnTap(const Hotspot& spot) {
  // The animation manager has heard the tap first: a step that it started is the answer. A tap on anything else while
  // a clip plays is answered once the clip has ended, so that no room or close-up changes under it; so is one on what
  // a drawer or door that still moves shows.
  const AnimationManager& animations = *Hub().animationManager;
  if (animations.StartedThisFrame()) return;
  if (animations.IsPlaying() || spot.IsSubjectMoving()) {
    tappedDuringClip_ = &spot;
    return;
  }
  Beat* remarking = nullptr;
  for (Beat& beat : beats) {
    if (beat.spot.Get() != &spot || !IsArmed(beat)) continue;
    if (const InventoryObjectCollectable* collectable = CollectableOf(beat)) {
      if (!beat.remark.empty()) Hub().ShowAlphaText(beat.remark);
      Hub().HideHintGameObject();
      return collectable->TriggerButton->onClick.Raise();
    }
    if (beat.kind == BeatKind::kToggle) {
      Hub().HideHintGameObject();
      beat.isOpen = !beat.isOpen;
      // A switch that keeps its position records the one it is left in, and forgets the other.
      if (beat.positions.size() == 2) {
        Hub().RemoveCustomStringFromSaveData(beat.positions[beat.isOpen ? 1 : 0]);
        Hub().AddCustomStringToSaveData(beat.positions[beat.isOpen ? 0 : 1]);
      }
      return (beat.isOpen ? beat.onOpened : beat.onClosed).Raise();
    }
    if (beat.kind == BeatKind::kDoor) return Hub().ChangeToBG(beat.ids[0]);
    if (auto* frame = dynamic_cast<GameFrame*>(FrameOf(beat))) return frame->Open();
    if (!remarking && (beat.kind == BeatKind::kLook || !beat.remark.empty())) remarking = &beat;
  }
  if (!remarking) return RemarkEarly(spot);
  if (!remarking->remark.empty()) Hub().ShowAlphaText(remarking->remark);
  if (remarking->kind != BeatKind::kLook) return;
  // One that waits for its `until` keeps its hint open till then.
  IsLookedAgain(*remarking) ? Hub().HideHintGameObject()
                            : Hub().baseHintManager->OnHintObjectAnimation(remarking->hint);
  Finish(*remarking);
}

// The step that has taken the item is playing by now. Otherwise the player hears why not: the right item too early
// is told what is still missing, a close-up that takes it opens and takes it there, and anything else does not fit,
// in the words of a step on that thing where it has some. A close-up that has no use for the item stays shut.
void Walkthrough::OnRefusedDrop(const Hotspot& spot, InventorySlot* slot) {
  const int item = slot ? slot->InventoryObject->UniqueID : kNone;
  if (IsStartedBy(item, spot)) return;
  // A lock under the finger that has words for other items says them, rather than the item going to another part of
  // the same thing (a close-up's way in passes items on, below).
  const bool opensCloseUp =
      std::any_of(places.begin(), places.end(), [&](const auto& p) { return p.trigger.Get() == &spot; });
  if (!opensCloseUp && !DropFor(item, [&](const Beat& beat) { return beat.spot.Get() == &spot; })) {
    for (const Beat& beat : beats) {
      if (beat.state != State::kDone && !beat.wrong.empty() && beat.spot.Get() == &spot) {
        return Hub().ShowAlphaText(beat.wrong);
      }
    }
  }
  // An item that is wanted now on the part of this thing under the finger is not too early, even if a later drop of it
  // there still waits for this one: on the thing's own close-up it goes to that spot, and from the room its close-up
  // takes it there. Another part of the same thing does not take it.
  const auto wantedOnThing = [&](const Beat& beat) {
    return beat.spot && IsArmed(beat) && !IsShut(beat.place) && ThingUnder(*beat.spot) == ThingUnder(spot);
  };
  const Beat* wanted = DropUnder(item, spot, wantedOnThing);
  if (wanted && wanted->place == CurrentPlace() && IsQuiet()) return PlayDrop(*wanted, slot);
  // A close-up that enlarges the room shows its things as they are: one seen there takes what its step wants, also
  // where that step lies in another close-up of the same room that enlarges it (a panel seen beside the machine it
  // serves). One that opens from here takes the item in there, below.
  const auto besideHere = [&](int place) {
    return place != kNone && CurrentPlace() != kNone && places[place].parent == places[CurrentPlace()].parent;
  };
  if (wanted && spot.lens &&
      (IsWithin(CurrentPlace(), wanted->place) || (wanted->spot->lens && besideHere(wanted->place))) && IsQuiet()) {
    return PlayDrop(*wanted, slot);
  }
  if (!wanted) wanted = DropFor(item, wantedOnThing);
  // From the room, the close-up that shows the thing takes it there, as a drop on the close-up's trigger does.
  if (wanted && wanted->place != kNone && places[wanted->place].zoomShot != kNone &&
      places[wanted->place].parent == CurrentPlace()) {
    const Hotspot* trigger = places[wanted->place].trigger.Get();
    const Button* button = trigger ? trigger->Self().Get<Button>() : nullptr;
    if (button && button->clickable && trigger->IsOffered()) {
      if (!IsQuiet()) return;
      button->onClick.Raise();
      StartRoutine(CarryingInto(wanted->place, static_cast<int>(wanted - beats.data()), slot));
      return;
    }
  }
  // A drop in a close-up that cannot be opened yet comes as early as one that waits itself, and so does one in a
  // close-up of its own that opens, however deep, from this thing.
  const auto tooEarlyHere = [&](const Beat& beat) {
    return beat.spot && (!IsArmed(beat) || IsShut(beat.place)) &&
           (beat.spot.Get() == &spot || ThingUnder(*beat.spot) == ThingUnder(spot) ||
            OpensFrom(beat.place, ThingUnder(spot)));
  };
  // Where another part of the thing takes it now, the part under the finger may still wait for it: that part says so.
  const auto tooEarlyUnder = [&](const Beat& beat) {
    return beat.spot && (!IsArmed(beat) || IsShut(beat.place)) && ThingUnder(*beat.spot) == ThingUnder(spot);
  };
  if (const Beat* waiting = wanted ? DropUnder(item, spot, tooEarlyUnder) : DropFor(item, tooEarlyHere)) {
    const TextKey early = EarlyOf(*waiting);
    return Hub().ShowAlphaText(early.empty() ? TextKey(kNotYet) : early);
  }
  for (size_t i = 0; i < places.size(); ++i) {
    const int place = static_cast<int>(i);
    const Button* button = places[i].trigger ? places[i].trigger->Self().Get<Button>() : nullptr;
    if (places[i].trigger.Get() != &spot || !button || !button->clickable || !spot.IsOffered()) continue;
    if (!slot || !DropFor(item, [&](const Beat& beat) { return IsWithin(beat.place, place); })) break;
    if (!IsQuiet()) return;
    // The drop that lies under the finger as the room shows it, or else the first that the close-up holds; but a
    // lock under the finger that has words for other items says them, rather than the item going to another part.
    const auto inside = [&](const Beat& beat) { return beat.place == place; };
    const Beat* carried = DropUnder(item, spot, inside);
    if (!carried) {
      for (const Beat& beat : beats) {
        if (beat.state != State::kDone && !beat.wrong.empty() && beat.spot && beat.spot->subject &&
            IsWithin(beat.place, place) && spot.Sees(*beat.spot->subject, spot.DropPoint())) {
          return Hub().ShowAlphaText(beat.wrong);
        }
      }
    }
    button->onClick.Raise();
    if (!carried) carried = DropFor(item, inside);
    if (carried) StartRoutine(CarryingInto(place, static_cast<int>(carried - beats.data()), slot));
    return;
  }
  const auto refuses = [&](const Beat& beat, bool here) {
    return beat.state != State::kDone && !beat.wrong.empty() && beat.spot &&
           (here ? beat.spot.Get() == &spot : ThingUnder(*beat.spot) == ThingUnder(spot));
  };
  for (const bool here : {true, false}) {
    for (const Beat& beat : beats) {
      if (refuses(beat, here)) return Hub().ShowAlphaText(beat.wrong);
    }
    // The right item on another part of the thing than the one that takes it: the other parts' words are for wrong
    // items, but a part with words of its own for what is let go on it (a post's face saying where its socket is)
    // says them.
    if (wanted) {
      const Remark* own = spot.Self().Get<Remark>();
      return Hub().ShowAlphaText(own && !own->wrong.empty() ? own->wrong : TextKey(InventorySlot::kWrongItem));
    }
  }
  // Or in the thing's own words, wherever it is seen.
  for (const Ref<Hotspot>& remarked : remarked_) {
    const Remark* remark = remarked ? remarked->Self().Get<Remark>() : nullptr;
    if (remark && !remark->wrong.empty() && (remarked.Get() == &spot || ThingUnder(*remarked) == ThingUnder(spot))) {
      return Hub().ShowAlphaText(remark->wrong);
    }
  }
  Hub().ShowAlphaText(InventorySlot::kWrongItem);
}

// A drop that waits leaves its spot shut, so that a tap there goes to what lies under it. An item let go there too
// early, where nothing else takes it, still hears what is missing.
void Walkthrough::OnStrayDrop(InventorySlot* slot, Vec2 point) {
  const int place = CurrentPlace();
  const auto waitsHere = [&](const Beat& beat) {
    const Object& spot = beat.spot->Self();
    return place != kNone && !IsArmed(beat) && spot.IsUnder(*places[place].root) && spot.IsActive() &&
           beat.spot->IsSubjectShown() && spot.WorldBounds().Contains(point) && beat.spot->Hits(point);
  };
  const Beat* waiting = slot ? DropFor(slot->InventoryObject->UniqueID, waitsHere) : nullptr;
  if (!waiting) return Hub().ShowAlphaText(InventorySlot::kWrongItem);
  const TextKey early = EarlyOf(*waiting);
  Hub().ShowAlphaText(early.empty() ? TextKey(kNotYet) : early);
}

bool Walkthrough::IsStartedBy(int item, const Hotspot& spot) const {
  if (!Hub().animationManager->IsPlaying()) return false;
  return std::ranges::any_of(beats, [&](const Beat& beat) {
    const AnimationType* step = StepOf(beat);
    return step && step->animationTriggerType == AnimationTriggerType::kDragDrop && step->InventoryUniqueID == item &&
           beat.spot && ThingUnder(*beat.spot) == ThingUnder(spot) && Hub().HasFlag(OwedFlag(beat));
  });
}

bool Walkthrough::OpensFrom(int place, const Object* thing) const {
  for (int at = place; at != kNone; at = places[at].parent) {
    if (thing && places[at].trigger && ThingUnder(*places[at].trigger) == thing) return true;
  }
  return false;
}

bool Walkthrough::IsWithin(int place, int outer) const {
  for (int at = place; at != kNone; at = places[at].parent) {
    if (at == outer) return true;
  }
  return false;
}

// The object of the room or close-up that the spot's subject is, or is a part of.
const Object* Walkthrough::ThingUnder(const Hotspot& spot) {
  const Object* thing = spot.subject.Get();
  while (thing && thing->Parent() && thing->Parent() != spot.stage.Get()) thing = thing->Parent();
  return thing;
}

bool Walkthrough::IsShut(int place) const {
  for (int at = place; at != kNone && places[at].room == kNone; at = places[at].parent) {
    const Place& each = places[at];
    if (!Holds(each.after) || (!each.until.empty() && Holds(each.until))) return true;
  }
  return false;
}

const Beat* Walkthrough::DropFor(int item, const std::function<bool(const Beat&)>& where) const {
  for (const Beat& beat : beats) {
    const AnimationType* step = StepOf(beat);
    if (beat.state == State::kDone || !step || !where(beat)) continue;
    if (step->animationTriggerType == AnimationTriggerType::kDragDrop && step->InventoryUniqueID == item) return &beat;
  }
  return nullptr;
}

// Once the close-up is open, the item goes where it was meant to go, as if it had been dropped there.
Routine Walkthrough::CarryingInto(int place, int drop, Ref<InventorySlot> slot) {
  for (float waited = 0; waited < kCarrySeconds; waited += Time::Delta()) {
    co_await WaitFrame();
    if (CurrentPlace() == place && IsQuiet()) break;
  }
  const Beat* beat = &beats[drop];
  if (!slot || beat->state == State::kDone || CurrentPlace() != place || !IsQuiet()) co_return;
  if (!IsArmed(*beat)) {
    const TextKey early = EarlyOf(*beat);
    co_return Hub().ShowAlphaText(early.empty() ? TextKey(kNotYet) : early);
  }
  PlayDrop(*beat, slot.Get());
}

const Beat* Walkthrough::DropUnder(int item, const Hotspot& spot, const std::function<bool(const Beat&)>& where) const {
  const Beat* nearest = nullptr;
  float nearestDistance = 0;
  for (const Beat& beat : beats) {
    const AnimationType* step = StepOf(beat);
    if (beat.state == State::kDone || !step || !beat.spot || !beat.spot->subject || !where(beat)) continue;
    if (step->animationTriggerType != AnimationTriggerType::kDragDrop || step->InventoryUniqueID != item) continue;
    const std::optional<float> distance =
        beat.spot.Get() == &spot ? 0.f : spot.Sees(*beat.spot->subject, spot.DropPoint());
    if (distance && (!nearest || *distance < nearestDistance)) {
      nearest = &beat;
      nearestDistance = *distance;
    }
  }
  return nearest;
}

void Walkthrough::PlayDrop(const Beat& beat, InventorySlot* slot) {
  AnimationType& step = *StepOf(beat);
  if (Animations* object = Hub().animationManager->FindAnimations(beat.ids[0]); object && step.CanDragDrop) {
    Hub().animationManager->OnAnimationPlayed(*object, step, slot);
  }
}

void Walkthrough::RemarkEarly(const Hotspot& spot) {
  for (const Beat& beat : beats) {
    if (beat.spot.Get() != &spot || beat.state == State::kDone) continue;
    if (IsArmed(beat)) return;
    if (const TextKey early = EarlyOf(beat); !early.empty()) return Hub().ShowAlphaText(early);
  }
}

TextKey Walkthrough::EarlyOf(const Beat& beat) const {
  for (const EarlyRemark& remark : beat.earlyFor) {
    if (!Holds(remark.missing)) return remark.text;
  }
  return beat.early;
}

bool Walkthrough::IsCarrying() const {
  const InventoryManager* bar = Hub().inventoryManager.Get();
  return bar && bar->IsDragging;
}

bool Walkthrough::IsQuiet() const {
  const BaseLevelManager& hub = Hub();
  const auto isBusy = [](const Ref<GameFrame>& frame) { return frame && frame->IsOpen(); };
  if (std::ranges::any_of(cutscenes_, [](const auto& cutscene) { return cutscene->IsLive(); })) return false;
  if (std::ranges::any_of(dialogueBoxes_, [](const auto& box) { return box->IsLive(); })) return false;
  return !hub.IsBlocked() && !hub.animationManager->IsPlaying() && !hub.inventoryObjectManager->IsCollecting() &&
         !hub.GetIsInSettingsPage() && !hub.GetIsInStorePage() && std::ranges::none_of(frames_, isBusy);
}

AnimationType* Walkthrough::StepOf(const Beat& beat) const {
  return beat.kind == BeatKind::kStep ? Hub().animationManager->FindAnimationTypes(beat.ids[0], beat.ids[1]) : nullptr;
}

InventoryObjectCollectable* Walkthrough::CollectableOf(const Beat& beat) const {
  if (beat.kind != BeatKind::kTake) return nullptr;
  return Hub().inventoryObjectManager->FindInventoryObjectCollectable(beat.ids[0], beat.ids[1]);
}

bool Walkthrough::IsHintDone(int hint) const {
  const HintClueObjects* record = Hub().baseHintManager->GetHintClueObject(hint);
  return record && record->IsCompleted;
}

bool Walkthrough::Holds(const std::vector<Prerequisite>& conditions) const {
  return std::ranges::all_of(conditions, [this](const Prerequisite& condition) {
    if (condition.beat != kNone) return beats[condition.beat].state == State::kDone;
    return condition.hint != kNone ? IsHintDone(condition.hint) : Hub().HasFlag(condition.flag);
  });
}

}  // namespace tolv::level
