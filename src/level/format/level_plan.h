#pragma once

// The level format (docs/levels.md) in two passes: a file is read into a plan, in which every name is resolved and
// every id given, and the plan is written out as a plain scene.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace tolv::level::format {

using engine::Location;
using engine::Problems;
using engine::Value;

inline constexpr int kNowhere = -1;

// An object, or a piece of one.
struct Target {
  int thing = kNowhere;
  std::string piece;

  explicit operator bool() const { return thing != kNowhere; }
};

// An object that the level places.
struct Thing {
  std::string name;
  // kNowhere for one that belongs to the level as a whole.
  int place = kNowhere;
  Target holder;
  Value description;
  // What a tap on it says and sounds, when no step answers there; or that it is plainly part of the wall.
  Value remark;
  Value sound;
  // What an item dropped on it hears, where no step on it has words of its own.
  Value wrong;
  bool wall = false;
};

// What a step or close-up waits for.
struct Need {
  int entry = kNowhere;
  std::string flag;
  int hint = kNowhere;
};

struct PlacePlan {
  enum class Kind { kRoom, kZoomShot, kInnerPanel };

  std::string name;
  Kind kind = Kind::kRoom;
  Value source;
  int id = 0;
  // The place of the room in which it lies.
  int room = 0;
  int parent = kNowhere;
  Target focus;
  Target trigger;
  int item = kNowhere;
  std::vector<Need> after;
  std::vector<Need> until;
  int hint = kNowhere;

  bool IsRoom() const { return kind == Kind::kRoom; }
};

struct Collectable {
  int id = kNowhere;
  // The entry that takes or gives it; kNowhere if the script does, or the player starts with it.
  int entry = kNowhere;
};

struct ItemPlan {
  std::string name;
  Value source;
  std::string picture;
  int id = kNowhere;
  int panel = kNowhere;
  int drops = 0;
  std::vector<Collectable> collectables;
};

// An id that the level file leaves out: kept in `saved_ids`, or made from its key.
struct MadeId {
  std::string family;
  int id = kNowhere;
  std::string key;
};

enum class Verb {
  kTake,
  kTap,
  kDrop,
  kAuto,
  kDoor,
  kSee,
  kSolve,
  kLook,
  kToggle,
  kPoint,
  kSay,
  kCutscene,
  kTask,
  kDo,
  kFinish
};

// One line of `steps`.
struct Entry {
  Verb verb = Verb::kDo;
  Value source;
  std::string name;
  // The verb, the name, and how many earlier entries have both: the beat's name and flag, and the key of its ids.
  std::string label;
  int place = kNowhere;
  Target target;
  // The lock or frame of a `solve`; the thing that a drop puts in place.
  Target object;
  int item = kNowhere;
  std::array<int, 2> ids{kNowhere, kNowhere};
  std::vector<Need> after;
  std::vector<Need> until;
  std::vector<Need> clues;
  // `early` as a map: what to say while each of the things that it names, in its order, is still missing.
  std::vector<std::pair<std::vector<Need>, Value>> earlyFor;
  bool scripted = false;
  bool optional = false;
  int hint = kNowhere;

  bool IsAnimated() const { return verb == Verb::kTap || verb == Verb::kDrop || verb == Verb::kAuto; }
  bool IsEvent() const { return verb >= Verb::kSay; }
};

class LevelPlan {
 public:
  LevelPlan(const Value& levelDocument, Problems& levelProblems);

  // `name`, `name.piece`, and either after the name of its room or close-up. Find says nothing if there is none.
  Target Find(const Value& path) const;
  Target Require(const Value& path) const;
  int RequirePlace(const Value& name) const;
  // The path by which the scene knows it.
  std::string PathOf(const Target& target) const;
  std::string PathOf(const PlacePlan& place) const;
  // The full name of a picture of this level or of the kit.
  Value PictureOf(const Value& name) const;
  // The full key of a text of this level.
  Value KeyOf(const Value& key) const;
  std::vector<Need> ReadNeeds(const Value& names) const;
  // The place is `outer` or lies inside it.
  bool IsWithin(int place, int outer) const;
  void Fault(const Value& at, const std::string& message) const { problems_.Add(at.where, message); }
  // Reports the members that are not among these blank-separated keys.
  void CheckKeys(const Value& map, std::string_view keys) const;
  // Reports what a player can see and tap to no answer, and a drop that can come too early and says nothing then.
  // `excused` is asked about each silent thing, by its picture, its path in the scene and whether a close-up shows it
  // too: it may be plainly part of the wall, or lie where a tap finds something else that answers.
  using Excuse = std::function<bool(const std::string& picture, const std::string& path, bool seenCloser)>;
  // The pieces of the thing at `path` in the scene that are drawn and shown, as `door` and `door.lock`.
  using Pieces = std::function<std::vector<std::string>(const std::string& path)>;
  // Whether a tap on the middle of the thing at `inner` lands on the thing at `outer`.
  using Covers = std::function<bool(const std::string& outer, const std::string& inner)>;
  void CheckAnswers(Problems& found, const Excuse& excused, const Pieces& pieces, const Covers& covers) const;
  // A close-up shows the thing through a lens, as part of what it is of.
  bool IsSeenCloser(int thing) const;

  const Value& document;
  std::string number;
  std::vector<PlacePlan> places;
  std::vector<Thing> things;
  std::vector<ItemPlan> items;
  std::vector<Entry> entries;
  std::vector<MadeId> madeIds;

 private:
  // In plan_scenery.cpp.
  void ReadRooms();
  void ReadCloseUps(const Value& closeUps, PlacePlan::Kind kind);
  void ReadThings(const Value& objects, int place);
  Target AddThing(std::string name, Value description, int place);
  void StandThing(Thing& thing, const Value& foot, const Value& on);
  void SetClockHands(Value& description, const Value& time);
  // Moves each room's arrows along their edge, off what is drawn there, and reports one that still covers something.
  void PlaceArrows();
  void LinkCloseUp(PlacePlan& place);
  // The names from the outermost object down, each followed by a dot.
  std::string ChainOf(const Target& target) const;
  int PlaceShowing(const Target& target) const;

  // In plan_steps.cpp.
  void ReadItems();
  int ItemNamed(const Value& name);
  void ReadEntry(const Value& source);
  void ReadSubject(Entry& entry, const Value& subject);
  void ReadTake(Entry& entry, const Value& subject);
  void ReadDoor(Entry& entry, const Value& subject);
  Target PlaceItem(const ItemPlan& item, const Value& holder, const Entry& entry);
  void AddWayBack(const Entry& door);
  void LinkEntry(int index);
  std::vector<Need> DefaultNeeds(int index) const;
  void LabelEntries();
  void GiveIds();

  // In plan_check.cpp.
  void CheckItems() const;
  void CheckPlayable() const;

  Problems& problems_;
};

// Ids that a level leaves out are made from the names of what they belong to (`family` is a key of `saved_ids`), from
// this one up: clear of those that scripts use, and of those that were handed out in order from 1000 before.
inline constexpr int kFirstDerivedId = 100000;
int DerivedId(std::string_view family, std::string_view key);
// What lies on or under a prop can be had, and seen, without opening it.
bool IsInTheOpen(const std::string& piece);

// The id in `hint: 7` or `hint: {id: 7, ...}`, or kNowhere.
int HintIdIn(const Value& source);

Value WriteScene(const LevelPlan& plan);

}  // namespace tolv::level::format
