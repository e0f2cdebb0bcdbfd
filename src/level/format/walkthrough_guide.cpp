/*
 * Picks the hint to show next and, when its object lies elsewhere, the hint for the first move
 * towards it. NextHint goes through the beats in their listed order, tests them with CanDo and
 * asks FirstMove whether their place can be reached. WayTo finds the place of a hint's button and
 * puts the same question. FirstMove climbs from the goal out through its close-ups, and leaves the
 * rest to FirstDoor when the goal lies in another room. Places are passed about as indices into
 * `places`, while the managers deal in ids, and CurrentPlace turns one into the other.
 */
#include <algorithm>
#include <map>

#include "level/core/base_level_manager.h"
#include "level/format/hotspot.h"
#include "level/format/walkthrough.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/steps/animations.h"

namespace tolv::level {

HintClueObjects* Walkthrough::NextHint() {
  const int current = CurrentPlace();
  const Beat* chosen = nullptr;
  const Beat* lookAgain = nullptr;
  const Beat* visit = nullptr;
  for (const Beat& beat : beats) {
    if (beat.optional || beat.hint == kNone || IsHintDone(beat.hint)) continue;
    // FirstMove is tested here for having an answer, not for its number: a kNone inside the
    // optional means "close this first" and still counts as a way.
    if (!CanDo(beat)) {
      // Where nothing else is to be done, the level waits for the player to come and see what it plays by itself.
      if (!visit && AwaitsVisit(beat, current) && FirstMove(beat.place)) visit = &beat;
      continue;
    }
    if (beat.state == Beat::State::kDone && IsLookedAgain(beat)) {
      if (!lookAgain && (beat.place == kNone || beat.place == current || FirstMove(beat.place))) lookAgain = &beat;
      continue;
    }
    // What can be done in the open close-up comes first.
    if (beat.place == current && current != kNone && places[current].room == kNone) {
      // This overrides a beat chosen earlier in the list, so that the player isn't sent out of a
      // close-up where something can still be done.
      chosen = &beat;
      break;
    }
    if (!chosen && (beat.place == kNone || beat.place == current || FirstMove(beat.place))) chosen = &beat;
  }
  if (!chosen) chosen = visit;
  if (!chosen) chosen = lookAgain;
  if (chosen) return Hub().baseHintManager->GetHintClueObject(chosen->hint);

  // A hint that the level lists on its own is for its script to complete, and may be all that is left.
  HintClueObjects* inOrder = Hub().baseHintManager->GetCurrentHintInOrder();
  // A hint that belongs to a beat or a place was already weighed by its own conditions, so falling
  // back to it here would suggest something that can't be done yet.
  if (!inOrder || std::ranges::count(beats, inOrder->UniqueID, &Beat::hint) > 0) return nullptr;
  return std::ranges::count(places, inOrder->UniqueID, &Place::hint) > 0 ? nullptr : inOrder;
}

HintClueObjects* Walkthrough::WayTo(HintClueObjects& hint) {
  const int place = PlaceOf(hint.button.Get());
  if (place == kNone || place == CurrentPlace()) return &hint;
  const std::optional<int> move = FirstMove(place);
  return move ? Hub().baseHintManager->GetHintClueObject(*move) : &hint;
}

int Walkthrough::CurrentPlace() const {
  const BaseLevelManager& hub = Hub();
  const auto find = [this](int Place::*id, int wanted) {
    const auto found = std::ranges::find(places, wanted, id);
    return found == places.end() ? kNone : static_cast<int>(found - places.begin());
  };
  // The order matters: the room's index still holds while a close-up is open, so the room is the
  // answer only when neither kind of close-up is.
  if (const auto& shot = hub.zoomShotManager->OpenedZoomShot) return find(&Place::zoomShot, shot->UniqueID);
  if (const auto& panel = hub.innerPanelManager->OpenedInnerPanel) return find(&Place::innerPanel, panel->UniqueID);
  return find(&Place::room, hub.CurrentBGIndex);
}

int Walkthrough::PlaceOf(const Object* object) const {
  const auto found =
      std::ranges::find_if(places, [&](const Place& each) { return object && object->IsUnder(*each.root); });
  return found == places.end() ? kNone : static_cast<int>(found - places.begin());
}

bool Walkthrough::CanDo(const Beat& beat) const {
  if (!IsArmed(beat) || beat.isOpen) return false;
  if (beat.spot && !(beat.spot->Self().IsActive() && beat.spot->IsSubjectShown())) return false;
  if (const InventoryObjectCollectable* collectable = CollectableOf(beat)) return collectable->CanClick;
  const AnimationType* step = StepOf(beat);
  // A drop can be done only while its item lies in a slot of the bar; other steps need no more
  // than the checks above.
  if (!step || step->animationTriggerType != AnimationTriggerType::kDragDrop) return true;
  return Hub().inventoryObjectManager->SlotHolding(step->InventoryUniqueID) != nullptr;
}

// A step that plays by itself is armed, and waits only for its room or close-up to come on screen: going there is the
// player's part in it, and the way there is what the bulb shows.
bool Walkthrough::AwaitsVisit(const Beat& beat, int current) const {
  const AnimationType* step = StepOf(beat);
  return step && step->animationTriggerType == AnimationTriggerType::kAutomatic && beat.state == Beat::State::kReady &&
         step->CanPlay && !step->IsDone && beat.place != kNone && beat.place != current;
}

// Only for close-ups, as `record` is used without a test; FirstMove calls it for places whose
// `room` is kNone.
bool Walkthrough::CanOpen(const Place& place) const {
  const BaseLevelManager& hub = Hub();
  const CloseUp* record = hub.zoomShotManager->FindZoomShot(place.zoomShot);
  if (!record) record = hub.innerPanelManager->FindInnerPanel(place.innerPanel);
  if (!record->CanClick) return false;
  if (place.item != kNone) return hub.inventoryObjectManager->SlotHolding(place.item) != nullptr;
  return place.trigger && place.trigger->IsOffered();
}

std::optional<int> Walkthrough::FirstMove(int place) const {
  const int current = CurrentPlace();
  if (current == kNone) return std::nullopt;
  const bool inRoom = places[current].room != kNone;

  // Outwards from the goal, through the close-ups around it.
  int outermost = place;
  // With close-up 3 in room 0 and panel 5 in close-up 3, the way from 0 to 5 gives the hint of 3,
  // and from 3 the hint of 5. One close-up on the way that can't open means no way at all.
  for (; places[outermost].room == kNone; outermost = places[outermost].parent) {
    const Place& closeUp = places[outermost];
    if (!CanOpen(closeUp)) return std::nullopt;
    if (closeUp.parent == current) return closeUp.hint;
    // Without a parent it opens from an item's slot, which takes no door, but a close-up that is
    // open now must be closed first.
    if (closeUp.parent == kNone) return inRoom ? closeUp.hint : kNone;
  }
  // The goal is in this room but not inwards from here, so the player has to back out of the open
  // close-up.
  if (places[outermost].room == Hub().CurrentBGIndex) return kNone;
  const std::optional<int> door = FirstDoor(Hub().CurrentBGIndex, places[outermost].room);
  return door && !inRoom ? kNone : door;
}

// Searches breadth first, so the route has the fewest doors. With doors 1 to 2 (hint 10) and 2 to
// 3 (hint 11), going from 1 to 3 gives 10, because each room inherits the first hint of the room
// it was reached from.
std::optional<int> Walkthrough::FirstDoor(int fromRoom, int toRoom) const {
  std::map<int, int> firstDoorTo{{fromRoom, kNone}};
  std::vector<int> queue{fromRoom};
  for (size_t next = 0; next < queue.size(); ++next) {
    const int room = queue[next];
    if (room == toRoom) return firstDoorTo[room];
    for (const Beat& door : beats) {
      if (door.kind != BeatKind::kDoor || places[door.place].room != room || !CanDo(door)) continue;
      // The insertion fails for a room already reached, which keeps the shorter route and ends the
      // search where doors lead in circles.
      if (firstDoorTo.emplace(door.ids[0], room == fromRoom ? door.hint : firstDoorTo[room]).second) {
        queue.push_back(door.ids[0]);
      }
    }
  }
  return std::nullopt;
}

}  // namespace tolv::level
