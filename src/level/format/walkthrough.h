#pragma once

#include "engine/ui/pointer_handlers.h"
#include "level/core/level_component.h"
#include "level/interaction/hints/hint_guide.h"
#include "level/interaction/interaction_state.h"

namespace tolv::engine {
class Button;
}

namespace tolv::level {

class BaseNumberSolving;
class Cutscene;
class DialogueBox;
class GameFrame;
class Hotspot;
class InventorySlot;
struct AnimationType;
struct InventoryObjectCollectable;

inline constexpr int kNone = -1;

// Something that has happened: one of a beat (by its place in the list), a progress flag or a completed hint.
struct Prerequisite {
  int beat = kNone;
  std::string flag;
  int hint = kNone;
  TOLV_RECORD(beat, flag, hint)
};

// A room, a zoom shot or an inner panel.
struct Place {
  Ref<Object> root;
  // One of these three is set.
  int room = kNone;
  int zoomShot = kNone;
  int innerPanel = kNone;

  // A close-up opens from its trigger in the place `parent`, or from the slot of `item`.
  int parent = kNone;
  Ref<Hotspot> trigger;
  int item = kNone;
  std::vector<Prerequisite> after;
  std::vector<Prerequisite> until;
  // Points at the way in. It is completed when the place has been seen and all of `doneAfter` holds.
  int hint = kNone;
  std::optional<std::vector<Prerequisite>> doneAfter;
  // Recorded when it is first seen.
  std::string flag;
  TOLV_RECORD(root, room, zoomShot, innerPanel, parent, trigger, item, after, until, hint, doneAfter, flag)
};

// An id that level.yaml leaves out, by its family in `saved_ids` (hints, steps, zoom_shots...) and the key it is kept
// or made under. Scripts must not use one: what a script uses, the file gives.
struct UngivenId {
  std::string family;
  int id = kNone;
  std::string key;
  TOLV_RECORD(family, id, key)
};

// An entry of level.yaml by the names that a script may call it (docs/level-scripts.md), and the numbers that they
// stand for: a step's animated object and step, a remark's number and line, or one id.
struct EntryName {
  std::string kind;
  std::vector<std::string> names;
  std::vector<int> ids;
  // How level.yaml knows it, for messages.
  std::string label;
  TOLV_RECORD(kind, names, ids, label)
};

// What a step says when it comes before one of the things it waits for.
struct EarlyRemark {
  std::vector<Prerequisite> missing;
  TextKey text;
  TOLV_RECORD(missing, text)
};

enum class BeatKind { kStep, kTake, kDoor, kSee, kSolve, kLook, kToggle, kPoint, kEvent, kTask };
TOLV_ENUM_WORDS(BeatKind, "step take door see solve look toggle point event task")

// One entry of a level's walkthrough: something that the player does, or that then happens.
struct Beat {
  enum class State { kWaiting, kReady, kDone };

  std::string name;
  BeatKind kind = BeatKind::kEvent;
  int place = kNone;
  Ref<Hotspot> spot;
  std::vector<Prerequisite> after;
  // Ends a look or a point, and completes a toggle, which goes on working.
  std::vector<Prerequisite> until;
  // The level's script arms this step.
  bool scripted = false;
  // The hint button never suggests it, though it may lead through such a door.
  bool optional = false;
  // Of the step or collectable; for a door the first is the room, for a task they are the task and the next.
  std::array<int, 2> ids{kNone, kNone};
  int hint = kNone;
  // Recorded when it is done.
  std::string flag;
  // The lock, puzzle or game to solve. It can be played once its clues hold: a lock's wheels turn, a riddle's frame
  // shows its buttons. Its side hint is recorded under `sideHint` as well, and shown again whenever the level opens.
  Ref<Object> game;
  std::vector<Prerequisite> clues;
  std::string sideHint;

  // Remarks: on a tap; on a tap that comes too early; on the wrong item.
  TextKey remark;
  TextKey early;
  TextKey wrong;
  // Spoken in place of `early` by the first whose condition does not hold yet.
  std::vector<EarlyRemark> earlyFor;

  // Applied when it is done, and again each time the level is opened.
  InteractionState change;
  Event<> onSettled;
  Event<> onReady;
  // What an event does. One that is cut short by quitting starts again.
  Event<> onStart;
  // Exactly once, when it is done (for a look, on each tap); after quitting in the middle of it, when the level is next
  // opened.
  Event<> then;
  // A toggle's taps, in turn.
  Event<> onOpened, onClosed;
  // Of a toggle that keeps its position: the flag recorded while it is open, and the one while it is shut.
  std::vector<std::string> positions;
  TOLV_RECORD(name, kind, place, spot, after, until, scripted, optional, ids, hint, flag, game, clues, sideHint, remark,
              early, wrong, earlyFor, change, onSettled, onReady, onStart, then, onOpened, onClosed, positions)

  State state = State::kWaiting;
  // Of a toggle. It is not saved unless it has `positions`: a level opens with its drawers shut.
  bool isOpen = false;
  // Of a game: the clues that it has been told of, and whether it has been let be played.
  bool gameStarted = false;
  std::vector<bool> cluesTold;
  std::optional<bool> playable;
};

// Runs a level written in the level format. All that it decides follows from the saved game, so a level goes on from
// wherever it was left. It is also the hint engine's guide: it knows what can be done now, and the way there.
class Walkthrough : public LevelComponent, public HintGuide {
 public:
  void Describe(Description& d) override;

  // Nothing is moving or talking, and no game is open.
  bool IsQuiet() const;
  // An item is being carried from the bar, or is on its way back to it.
  bool IsCarrying() const;

  HintClueObjects* NextHint() override;
  HintClueObjects* WayTo(HintClueObjects& hint) override;

  std::vector<Place> places;
  std::vector<Beat> beats;
  std::vector<UngivenId> ungiven;
  std::vector<EntryName> names;
  std::string level;

 protected:
  void OnLoad(Problems& problems) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  AnimationType* StepOf(const Beat& beat) const;
  InventoryObjectCollectable* CollectableOf(const Beat& beat) const;
  bool IsHintDone(int hint) const;
  bool Holds(const std::vector<Prerequisite>& conditions) const;

  void PrepareGame(Beat& beat, Problems& problems);
  void ListenToGame(Beat& beat);
  // Tells the game of the clues that have come to hold.
  void UpdateGame(Beat& beat);
  void Listen(Beat& beat);
  bool WasDone(const Beat& beat) const;
  void Advance(Beat& beat);
  bool HasHappened(const Beat& beat) const;
  void Settle(Beat& beat);
  static bool Counts(const Beat& beat);
  // The beat waits, by its `after` or that of a beat it waits for, on a step that plays by itself and has not yet.
  bool WaitsForAuto(const Beat& beat, size_t depth = 0) const;
  void CountProgress();
  void Finish(Beat& beat);
  void OfferHotspots();
  void CompletePlaceHint();
  bool IsArmed(const Beat& beat) const;
  // A look with a hint and `until` that has been tapped: its hint stays open until `until` holds, and the hint button
  // comes back to it when nothing else can be done.
  bool IsLookedAgain(const Beat& beat) const;
  // A door or a close-up's trigger is on offer for the same thing.
  bool LeadsSomewhere(const Hotspot& spot) const;
  void OnTap(const Hotspot& spot);
  // A thing that a moving drawer or door shows at this point, if there is one.
  const Hotspot* ShownWhileMovingAt(Vec2 point) const;
  void OnPressWhileMoving(const PointerEvent& event);
  void OnReleaseWhileMoving(const PointerEvent& event);
  void AnswerTapMadeDuringClip();
  void OnRefusedDrop(const Hotspot& spot, InventorySlot* slot);
  // An item let go where nothing takes it.
  void OnStrayDrop(InventorySlot* slot, Vec2 point);
  // A step that this item starts on this thing is playing: the drop has been taken, or came while it played.
  bool IsStartedBy(int item, const Hotspot& spot) const;
  // The first drop of this item that is still to be done, among those `where` picks.
  const Beat* DropFor(int item, const std::function<bool(const Beat&)>& where) const;
  // The same, among those whose thing lies under the point where the item was let go over `spot`, as seen there;
  // the nearest if there are several.
  const Beat* DropUnder(int item, const Hotspot& spot, const std::function<bool(const Beat&)>& where) const;
  // Plays the drop, by its place among the beats, once the close-up is open.
  Routine CarryingInto(int place, int drop, Ref<InventorySlot> slot);
  void PlayDrop(const Beat& beat, InventorySlot* slot);
  static const Object* ThingUnder(const Hotspot& spot);
  // The way into the close-up, or into one around it, is not open yet.
  bool IsShut(int place) const;
  // The place is `outer`, or a close-up that opens from within it.
  bool IsWithin(int place, int outer) const;
  // Some close-up on the way to the place opens from a trigger on this thing.
  bool OpensFrom(int place, const Object* thing) const;
  void RemarkEarly(const Hotspot& spot);
  // What the beat says when it comes too early: for the first thing still missing that has words, or else its
  // `early`, which may be empty.
  TextKey EarlyOf(const Beat& beat) const;
  static bool HasEarly(const Beat& beat) { return !beat.early.empty() || !beat.earlyFor.empty(); }

  // In walkthrough_guide.cpp.
  int CurrentPlace() const;
  int PlaceOf(const Object* object) const;
  bool CanDo(const Beat& beat) const;
  bool AwaitsVisit(const Beat& beat, int current) const;
  bool CanOpen(const Place& place) const;
  // The hint for the first move towards a place; kNone for closing the open close-up; nothing if there is no way.
  std::optional<int> FirstMove(int place) const;
  std::optional<int> FirstDoor(int fromRoom, int toRoom) const;

  std::vector<Ref<GameFrame>> frames_;
  std::vector<Ref<Cutscene>> cutscenes_;
  std::vector<Ref<DialogueBox>> dialogueBoxes_;
  // The spots of things that are only to be looked at, which may refuse items in words of their own.
  std::vector<Ref<Hotspot>> remarked_;
  std::vector<bool> seen_;  // By place.
  // The last tap made while a clip played, or on what a drawer or door that still moves shows; answered when that
  // has ended.
  Ref<const Hotspot> tappedDuringClip_;
  // What such a drawer or door showed under the finger when it went down.
  Ref<const Hotspot> pressedWhileMoving_;
  bool resumed_ = false;
  // The bar follows the beats once the saved ones are restored.
  bool counting_ = false;
  // The steps done when last counted, and the needless ones then counted with them.
  int doneCounted_ = -1;
  std::optional<int> neededCounted_;
};

}  // namespace tolv::level
