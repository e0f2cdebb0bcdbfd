// LevelPlan: items, the entries of `steps`, and ids.

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

#include "engine/assets/picture.h"
#include "engine/core/strings.h"
#include "level/format/level_plan.h"

namespace tolv::level::format {
namespace {

struct VerbRow {
  std::string_view word;
  Verb verb;
  // The keys that this verb takes beyond kCommonKeys and the verb itself; CheckKeys reports
  // others, so a key that the code starts to read must be added here too.
  std::string_view keys;
};
// ReadEntry finds a row by the first key of the step.
constexpr VerbRow kVerbs[] = {
    {"take", Verb::kTake, "from object at scale angle hidden item remark early hint optional set"},
    {"tap", Verb::kTap, "step clip sound seconds early hint optional set"},
    {"drop", Verb::kDrop, "on put at scale angle step clip sound seconds remark early wrong hint optional set"},
    {"auto", Verb::kAuto, "step clip sound seconds hint set"},
    {"door", Verb::kDoor, "on arrow back back_hint hidden early hint optional"},
    {"see", Verb::kSee, "hint optional"},
    {"solve", Verb::kSolve, "on clues side_hint early hint optional"},
    {"look", Verb::kLook, "remark early until hint"},
    {"toggle", Verb::kToggle, "clip opened closed positions early until hint"},
    {"point", Verb::kPoint, "until hint"},
    {"say", Verb::kSay, ""},
    {"cutscene", Verb::kCutscene, ""},
    {"task", Verb::kTask, "next"},
    {"do", Verb::kDo, ""},
    {"finish", Verb::kFinish, ""},
};
constexpr std::string_view kCommonKeys = "name called in after show hide give flag then always open close";

struct ArrowRow {
  std::string_view side;
  float x;
  float y;
};
// Where each arrow stands at first, as the middle of its picture. PlaceArrows may slide it from
// there, by the row of kSlides with the same side.
constexpr ArrowRow kArrows[] = {{"left", -700, -20}, {"right", 875, -20}, {"up", 0, 320}, {"down", 0, -455}};

// Used for an item lying in the scene unless its step gives a `scale`.
constexpr float kItemScale = 0.45f;
// How many different ids can be derived: with kFirstDerivedId they run from 100000 to 999999.
constexpr int kDerivedIds = 900000;

// What is left out becomes kNowhere: `[6]` gives 6 and kNowhere.
std::array<int, 2> IdPair(const Value& ids) {
  const std::vector<Value> both = ids.AsList();
  return {both.size() > 0 ? both[0].AsInt(kNowhere) : kNowhere, both.size() > 1 ? both[1].AsInt(kNowhere) : kNowhere};
}

// The ids of one family. Those that the level gives are claimed first, then those that `saved_ids` keeps, and the rest
// are derived from their keys; an id that two claim is reported.
class IdPool {
 public:
  // `saved_` is looked up through `family_`, since the parameter has been moved from by then. This
  // works because `family_` is declared before `saved_`.
  IdPool(LevelPlan& plan, std::string_view what, std::string family)
      : plan_(plan), what_(what), family_(std::move(family)), saved_(plan.document["saved_ids"][family_]) {}

  // The object and step of an animated entry, `tap lift 0: [6, 8]`, or its object alone, whose step is 0. Several
  // entries may share the object, so it is not claimed here.
  void KeepStep(std::array<int, 2>& ids, const std::string& key, const Value& source) {
    const Value& saved = saved_[key];
    if (saved.IsNull()) return;
    // Marked even when the line is refused below, so that Finish does not report it a second time
    // as belonging to nothing.
    kept_.insert(key);
    if (ids[0] != kNowhere)
      return plan_.Fault(source, fmt::format("'{}' has its {} id in `saved_ids` too", key, what_));
    ids = saved.IsList() ? IdPair(saved) : std::array{saved.AsInt(kNowhere), 0};
    plan_.madeIds.push_back({family_, ids[0], key});
  }

  // The id may be given already.
  void Claim(int& id, const std::string& key, const Value& source) {
    // An id comes from the level, from `saved_ids` or, failing both, from its key in Finish. One
    // that has both of the first two is reported and keeps the level's.
    const Value& saved = saved_[key];
    if (!saved.IsNull()) {
      kept_.insert(key);
      if (id != kNowhere) {
        plan_.Fault(source, fmt::format("'{}' has its {} id in `saved_ids` too", key, what_));
      } else {
        id = saved.AsInt(kNowhere);
        plan_.madeIds.push_back({family_, id, key});
      }
    }
    // The pool keeps a pointer to the id and writes through it in Finish, so the vector that holds
    // the id must not grow or move until then.
    if (id == kNowhere) return unnamed_.push_back({&id, key, source});
    Take(id, source);
  }

  void Take(int id, const Value& source) {
    if (!taken_.insert(id).second) plan_.Fault(source, fmt::format("the {} id {} is used twice", what_, id));
  }

  // Derives the ids left out, and reports the lines of `saved_ids` that belong to nothing.
  void Finish() {
    // Comes after all claims, so that a derived id is checked against every id that was given or
    // saved. On a clash it is reported and not moved to a free number: an id then depends on its
    // family and key alone, and does not change because another was added.
    for (const auto& [id, key, source] : unnamed_) {
      *id = DerivedId(family_, key);
      plan_.madeIds.push_back({family_, *id, key});
      if (!taken_.insert(*id).second) {
        plan_.Fault(source,
                    fmt::format("the {} id {} that '{}' takes from its name is another's: give one of them an id",
                                what_, *id, key));
      }
    }
    for (const auto& [key, value] : saved_.Members()) {
      if (!kept_.contains(key)) {
        plan_.Fault(value, fmt::format("`saved_ids` keeps the {} id of '{}', which the level lacks", what_, key));
      }
    }
  }

 private:
  struct Unnamed {
    // Where Finish writes the derived id; the pool does not own it.
    int* id;
    std::string key;
    Value source;
  };

  LevelPlan& plan_;
  std::string_view what_;
  std::string family_;
  const Value& saved_;
  // Every id claimed so far in this family.
  std::set<int> taken_;
  // Keys found in `saved_ids` by something in the level; the other lines there are reported at the
  // end.
  std::set<std::string> kept_;
  std::vector<Unnamed> unnamed_;
};

}  // namespace

// An empty piece is the thing as a whole. The words are matched as beginnings, so `top.left` and
// `hook2` count as open, while `drawer` does not.
bool IsInTheOpen(const std::string& piece) {
  return piece.empty() || piece.starts_with("top") || piece.starts_with("under") || piece.starts_with("hook");
}

int DerivedId(std::string_view family, std::string_view key) {
  // FNV-1a, so that the id is the same on every machine and in every version.
  std::uint32_t hash = 2166136261u;
  // The zero byte marks where the family ends; without it `ab` with `c` and `a` with `bc` would
  // get the same id.
  for (const std::string_view part : {family, std::string_view("\0", 1), key}) {
    // Through unsigned char, because plain char is signed on some platforms and would give other
    // ids for letters beyond ASCII. The multiplication is meant to wrap at 32 bits.
    for (const char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  // A hash of 1900005 leaves 100005 and becomes 200005. Changing either constant changes the
  // derived ids.
  return kFirstDerivedId + static_cast<int>(hash % kDerivedIds);
}

void LevelPlan::ReadItems() {
  for (const auto& [name, source] : document["items"].Members()) {
    CheckKeys(source, "id picture colors text uses held scripted set");
    ItemPlan& item = items[ItemNamed(Value(name).Locate(source.where))];
    // These have no entry, so DryRun counts the item as had from the start. An id left out is
    // filled in by GiveIds.
    for (const Value& id : source["scripted"].AsList()) item.collectables.push_back({id.AsInt(kNowhere)});
    // An item held from the start needs one collectable to stand for it, unless `scripted` has
    // given it some.
    if (source["held"].AsBool() && item.collectables.empty()) item.collectables.emplace_back();
  }
}

// Finds the item or adds it at its first mention, so an item that only a step names needs no line
// in `items`. It returns an index because adding one may move the vector: a reference to an item
// must not be kept across a call of this.
int LevelPlan::ItemNamed(const Value& name) {
  const auto found = std::ranges::find(items, name.Text(), &ItemPlan::name);
  if (found != items.end()) return static_cast<int>(found - items.begin());

  Value source = document["items"][name.Text()];
  // An item without a map of its own gets an empty one placed where it was named, so that later
  // faults have a line to point to.
  if (!source.IsMap()) source = Value::Map().Locate(name.where);
  const Value& shortName = source.Has("picture") ? source["picture"] : name;
  // An item's own picture comes before a prop of the same name.
  std::string picture = PictureOf(shortName).Text();
  // Tried only when the name led to one of the kit's pictures; a picture of the level's own is
  // kept.
  if (picture.starts_with("kit/") && engine::Picture::Exists("kit/items/" + shortName.Text())) {
    picture = "kit/items/" + shortName.Text();
  }
  if (!engine::Picture::Exists(picture)) Fault(name, fmt::format("the item '{}' has no picture", name.Text()));
  items.push_back({.name = name.Text(), .source = source, .picture = picture, .id = source["id"].AsInt(kNowhere)});
  return static_cast<int>(items.size()) - 1;
}

// Reads one step into an entry, with its name, place and target. What it waits for is left to
// LinkEntry, when other entries can be looked up.
void LevelPlan::ReadEntry(const Value& source) {
  // The verb is whichever key comes first, so the order of keys in a step matters.
  const std::string word = source.Members().empty() ? "" : source.Members()[0].first;
  const auto* row = std::ranges::find(kVerbs, word, &VerbRow::word);
  if (row == std::end(kVerbs)) return Fault(source, "a step must begin with its verb: take, tap, drop, door...");
  CheckKeys(source, fmt::format("{} {} {}", word, kCommonKeys, row->keys));

  Entry entry{.verb = row->verb, .source = source, .hint = HintIdIn(source)};
  const Value& subject = source[word];
  entry.name = subject.Text();
  // A look without a `hint`, or a toggle without `until`, is optional unless it says otherwise.
  // DefaultNeeds passes over optional entries, so no later step waits for them by default.
  entry.optional = source["optional"].AsBool((entry.verb == Verb::kLook && !source.Has("hint")) ||
                                             (entry.verb == Verb::kToggle && !source.Has("until")));
  // Read before the subject, since ReadTake and ReadDoor put new things into this place.
  if (source.Has("in")) entry.place = RequirePlace(source["in"]);
  ReadSubject(entry, subject);
  // Without a place so far, the step happens in the closest view of its target.
  if (entry.place == kNowhere && entry.target) entry.place = PlaceShowing(entry.target);
  if (entry.place == kNowhere && entry.target && entry.verb != Verb::kPoint && entry.verb != Verb::kAuto) {
    Fault(source, "its target lies in no room or close-up");
  }
  // Last, so that a given name wins over the one that ReadSubject made.
  if (source.Has("name")) entry.name = source["name"].Text();

  for (const Value& gift : source["give"].AsList()) {
    const int item = ItemNamed(gift);
    // The index that this entry gets below. Nothing may be added to `entries` in between; ReadTake
    // counts on the same.
    items[item].collectables.push_back({.entry = static_cast<int>(entries.size())});
  }
  entries.push_back(std::move(entry));
}

// Reads what follows the verb. Most verbs resolve it to a target, an object or a place; a return
// after a fault leaves the rest of the entry at its defaults.
void LevelPlan::ReadSubject(Entry& entry, const Value& subject) {
  const Value& source = entry.source;
  if (entry.IsAnimated()) entry.ids = IdPair(source["step"]);
  switch (entry.verb) {
    case Verb::kTake: return ReadTake(entry, subject);
    case Verb::kDoor: return ReadDoor(entry, subject);
    case Verb::kDrop:
      if (!source.Has("on")) return Fault(source, "a drop needs `on`");
      entry.item = ItemNamed(subject);
      ++items[entry.item].drops;
      entry.target = Require(source["on"]);
      // A drop is named after where it lands, not after the item, so two items dropped on one
      // thing share a name.
      entry.name = source["on"].Text();
      if (source.Has("put")) {
        // `put: true` puts the item where it was dropped; a path puts it there instead.
        entry.object = PlaceItem(items[entry.item], source["put"].IsBool() ? source["on"] : source["put"], entry);
      }
      return;
    case Verb::kTap:
    case Verb::kAuto:
    case Verb::kLook:
    case Verb::kPoint:
      entry.target = Require(subject);
      // Keeps its name apart from that of a tap on the same thing: `look lamp` beside `lamp`.
      if (entry.verb == Verb::kLook) entry.name = "look " + entry.name;
      return;
    case Verb::kToggle:
      entry.target = Require(subject);
      if (source["clip"].Items().size() != 2) Fault(source, "a toggle needs `clip: [opening, closing]`");
      if (source.Has("positions") && source["positions"].Items().size() != 2) {
        Fault(source["positions"], "a toggle keeps its position in two flags: `positions: [open, shut]`");
      }
      return;
    case Verb::kSee: entry.place = RequirePlace(subject); return;
    case Verb::kSolve:
      // The lock is the object, and `on` gives what is tapped to get to it. Without a target, the
      // step happens where the lock is.
      entry.object = Require(subject);
      if (source.Has("on")) entry.target = Require(source["on"]);
      if (!entry.target && entry.object) entry.place = things[entry.object.thing].place;
      return;
    case Verb::kTask:
      entry.ids[0] = subject.AsInt(kNowhere);
      if (entry.ids[0] < 0 || entry.ids[0] >= std::ssize(document["tasks"].Items())) Fault(subject, "no such task");
      // The task that follows, by default the next in the list. Of three tasks, task 1 leads to 2,
      // while task 2 would lead to 3, which does not exist, and so gets kNowhere.
      entry.ids[1] = source["next"].AsInt(entry.ids[0] + 1);
      if (entry.ids[1] >= std::ssize(document["tasks"].Items())) entry.ids[1] = kNowhere;
      entry.name = "task" + entry.name;
      return;
    case Verb::kSay:
    case Verb::kCutscene:
      // Only a plain name is looked up; a subject with parts of its own is not checked here.
      if (subject.IsScalar() && !document[entry.verb == Verb::kSay ? "dialogues" : "cutscenes"].Has(subject.Text())) {
        Fault(subject, fmt::format("unknown dialogue or cut scene '{}'", subject.Text()));
      }
      return;
    // The remaining verbs have no name unless `name` gives one, so their labels differ by their
    // count.
    default: entry.name.clear();
  }
}

void LevelPlan::ReadTake(Entry& entry, const Value& subject) {
  const Value& source = entry.source;
  entry.item = ItemNamed(subject);
  ItemPlan& item = items[entry.item];
  // Here `item` is a pair: the id of the item, shared by all takes of it, and the id of this one
  // collectable. Either may be left out, and GiveIds then fills both in.
  entry.ids = IdPair(source["item"]);
  if (entry.ids[0] != kNowhere) {
    if (item.id != kNowhere && item.id != entry.ids[0]) Fault(source, fmt::format("'{}' has two ids", item.name));
    item.id = entry.ids[0];
  }
  item.collectables.push_back({entry.ids[1], static_cast<int>(entries.size())});

  // `object` takes something that the scene has already; otherwise the item's picture is placed as
  // a new thing, in or on `from`, or straight into the place given by `in`.
  if (source.Has("object")) {
    entry.target = Require(source["object"]);
  } else if (source.Has("from") || source.Has("in")) {
    entry.target = PlaceItem(item, source["from"], entry);
  } else {
    Fault(source, "a take needs `from`, `object`, or `in` with `at`");
  }
  if (!entry.target) return;
  // The inventory listens to a button on the thing itself, to which the hotspot hands its taps on.
  Value& description = things[entry.target.thing].description;
  // The button goes on the very piece that is taken, or on the whole thing if no piece is named.
  Value& taken = entry.target.piece.empty() ? description : description.At("children").At("." + entry.target.piece);
  taken.Set("Button", Value::Map({{"catchesPointer", false}}));
}

// Adds a thing that shows the item, for a take or for what a drop puts down. The holder's place,
// if it has a holder, replaces that of the entry in AddThing.
Target LevelPlan::PlaceItem(const ItemPlan& item, const Value& holder, const Entry& entry) {
  Value description = Value::Map({{"prop", item.picture}, {"scale", kItemScale}});
  if (item.source.Has("colors")) description.Set("colors", item.source["colors"]);
  if (!holder.IsNull()) description.Set("in", holder);
  // The step's own values replace the defaults, among them kItemScale.
  for (const char* key : {"at", "scale", "angle", "hidden"}) {
    if (entry.source.Has(key)) description.Set(key, entry.source[key]);
  }
  // It appears when the drop is done, so it starts hidden whatever the step says.
  if (entry.verb == Verb::kDrop) description.Set("hidden", true);

  const std::string stem = entry.verb == Verb::kDrop ? "put_" + item.name : item.name;
  std::string name = stem;
  // Names must differ over the whole level, whichever room they are in: a second `key` becomes
  // `key2`, a third `key3`, and a dropped one starts from `put_key`.
  for (int copy = 2; std::ranges::count(things, name, &Thing::name) > 0; ++copy) name = fmt::format("{}{}", stem, copy);
  return AddThing(name, description.Locate(entry.source.where), entry.place);
}

// `ids[0]` of a door is the index of the room that it leads to; DryRun finds the doors of a room
// by it.
void LevelPlan::ReadDoor(Entry& entry, const Value& subject) {
  const Value& source = entry.source;
  entry.ids[0] = RequirePlace(subject);
  if (!places[entry.ids[0]].IsRoom()) Fault(subject, "a door must lead to a room");
  if (source.Has("on")) {
    entry.target = Require(source["on"]);
    // A door stands where its thing stands, even if the step says `in`.
    if (entry.target) entry.place = things[entry.target.thing].place;
  } else {
    const auto* arrow = std::ranges::find(kArrows, source["arrow"].Text(), &ArrowRow::side);
    if (arrow == std::end(kArrows) || entry.place == kNowhere) {
      return Fault(source, "a door needs `on`, or `in` and an `arrow` (left, right, up or down)");
    }
    Value description = Value::Map({{"prop", fmt::format("kit/ui/room_arrow_{}", arrow->side)},
                                    {"at", Value::List({arrow->x, arrow->y})},
                                    {"on_top", true},
                                    {"hidden", true}});
    // The beginning of this name is how PlaceArrows tells arrows made by doors from those that a
    // level draws, so it must stay the same in both.
    entry.target = AddThing("arrow_to_" + subject.Text(), description.Locate(source.where), entry.place);
  }
  if (entry.target && (entry.place == kNowhere || !places[entry.place].IsRoom())) {
    Fault(source, "a door must stand in a room");
  }
}

// Writes the door back as a step of its own and has ReadEntry read it, so that it follows the same
// rules as one from the level. `back` is a side for an arrow, or the path of a thing in the room
// that the door leads to.
void LevelPlan::AddWayBack(const Entry& door) {
  const Value& back = door.source["back"];
  const bool isArrow = std::ranges::count(kArrows, back.Text(), &ArrowRow::side) > 0;
  const std::string& from = places[door.ids[0]].name;
  const std::string& to = places[door.place].name;
  // A player must see the way back: a bare tap area there is a door that nobody painted.
  if (const Target target = isArrow ? Target{} : Find(Value(from + "." + back.Text()));
      target && target.piece.empty() && things[target.thing].description["Prop"]["picture"].IsNull()) {
    Fault(back, fmt::format("the way back '{}' is not drawn: give it a `prop`, or make it an arrow", back.Text()));
  }
  // `door` must come first, as ReadEntry takes the first key for the verb. The way back is
  // optional, so DryRun does not count it as a way into a room, and by default no step waits for
  // it.
  Value source = Value::Map({{"door", to},
                             {"name", fmt::format("{}_to_{}", from, to)},
                             {"in", from},
                             {isArrow ? "arrow" : "on", back},
                             {"optional", true}});
  if (door.source.Has("back_hint")) source.Set("hint", door.source["back_hint"]);
  // Adds to `entries`, which may move them, so `door` must not be read after this if it is one of
  // them.
  ReadEntry(source.Locate(back.where));
}

// Turns the names in `after`, `until`, `clues` and `early` into needs. `script` is no step: it is
// taken out and sets `scripted`, and only an animated entry may have it.
void LevelPlan::LinkEntry(int index) {
  Entry& entry = entries[index];
  Value after = Value::List();
  for (const Value& name : entry.source["after"].AsList()) {
    if (name.Text() != "script") {
      after.Push(name);
    } else if (entry.IsAnimated()) {
      entry.scripted = true;
    } else {
      Fault(name, "a script arms only a tap, drop or auto; let this wait for `{flag: Name}`, or be `hidden`");
    }
  }
  // Of the entries that share a name, a step means those before it.
  const auto readEarlier = [&](const Value& names) {
    std::vector<Need> needs;
    for (const Value& name : names.AsList()) {
      std::vector<Need> named = ReadNeeds(Value::List({name}));
      // With `lift` at 2, 5 and 8, the entry at 6 waits for 2 and 5. If even the first lies later,
      // all of them are kept, so a step can still wait for one that is listed after it.
      if (!named.empty() && named[0].entry < index) {
        std::erase_if(named, [&](const Need& need) { return need.entry >= index; });
      }
      needs.insert(needs.end(), named.begin(), named.end());
    }
    return needs;
  };
  // An `after` that is there replaces the default needs even when nothing is left of it, so
  // `after: script` waits for the script alone.
  entry.after = entry.source.Has("after") ? readEarlier(after) : DefaultNeeds(index);
  // Not cut to earlier entries, since what ends a step may well come later.
  entry.until = ReadNeeds(entry.source["until"]);
  entry.clues = readEarlier(entry.source["clues"]);
  const Value& early = entry.source["early"];
  // An `early` that is not a map is one remark for all cases and stays in the source.
  if (!early.IsMap()) return;
  const auto isAwaited = [&](const Need& need) {
    return std::ranges::any_of(entry.after, [&](const Need& after) {
      return after.entry == need.entry && after.flag == need.flag && after.hint == need.hint;
    });
  };
  for (const auto& [name, text] : early.Members()) {
    std::vector<Need> needs = readEarlier(Value::List({Value(name).Locate(text.where)}));
    if (needs.empty()) continue;
    // Words for something that the step does not wait for could not be heard. They are reported,
    // and kept in the list all the same.
    if (!std::ranges::all_of(needs, isAwaited)) {
      Fault(text, fmt::format("`early` speaks of '{}', which this step does not wait for: name it in `after`", name));
    }
    entry.earlyFor.emplace_back(std::move(needs), text);
  }
}

// What an entry waits for when it does not say. Events and autos follow the nearest earlier entry
// that is not optional; a take, tap or drop follows the last animated one on the same prop.
std::vector<Need> LevelPlan::DefaultNeeds(int index) const {
  const Entry& entry = entries[index];
  // Climbs to the outermost holder and keeps the piece by which it holds: a key in the drawer of a
  // desk gives the desk with piece `drawer`.
  const auto propOf = [this](Target target) {
    while (things[target.thing].holder) target = things[target.thing].holder;
    return target;
  };
  const bool followsOn = entry.IsEvent() || entry.verb == Verb::kAuto;
  if (!followsOn && (!entry.target || entry.verb == Verb::kLook || entry.verb == Verb::kToggle)) return {};
  // A key on `desk.top` can be taken at once, while one in `desk.drawer` goes on to look for the
  // step that worked the desk.
  if (entry.verb == Verb::kTake && IsInTheOpen(propOf(entry.target).piece)) return {};

  for (int earlier = index - 1; earlier >= 0; --earlier) {
    const Entry& other = entries[earlier];
    if (other.optional) continue;
    // The order of the tests matters: an event may have no target, and propOf needs one.
    if (followsOn || (other.IsAnimated() && propOf(other.target).thing == propOf(entry.target).thing)) {
      return {{.entry = earlier}};
    }
  }
  return {};
}

// The first tap on `lift` is `tap lift 0`, the second `tap lift 1`. Ids are saved and derived by
// these labels, so they must be set before GiveIds, once all entries are read; an added namesake
// renumbers those after it.
void LevelPlan::LabelEntries() {
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    const auto isNamesake = [&](const Entry& other) { return other.verb == entry->verb && other.name == entry->name; };
    const auto namesakes = std::count_if(entries.begin(), entry, isNamesake);
    entry->label = fmt::format("{} {} {}", entry->source.Members()[0].first, entry->name, namesakes);
  }
}

// Works in an order that must be kept: claim or take what the level and `saved_ids` give, derive
// the rest, then number collectables, which need the finished item ids.
void LevelPlan::GiveIds() {
  CheckKeys(document["saved_ids"], "hints steps zoom_shots inner_panels items");
  // One pool to a family, so a zoom shot and an inner panel may have the same number. Hints share
  // one pool, whether they belong to a close-up, a step or the list `hints`.
  IdPool hints(*this, "hint", "hints"), zoomShots(*this, "zoom shot", "zoom_shots"),
      panels(*this, "inner panel", "inner_panels"), kinds(*this, "item", "items"), objects(*this, "step", "steps");
  for (PlacePlan& place : places) {
    if (place.IsRoom()) continue;
    (place.kind == PlacePlan::Kind::kZoomShot ? zoomShots : panels).Claim(place.id, place.name, place.source);
    place.hint = HintIdIn(place.source);
    hints.Claim(place.hint, place.name, place.source);
  }
  for (ItemPlan& item : items) kinds.Claim(item.id, item.name, item.source);
  for (Entry& entry : entries) {
    // Events get no hint, nor does a look that is optional; any other entry is given an id here if
    // it has none.
    if (!entry.IsEvent() && (entry.verb != Verb::kLook || !entry.optional))
      hints.Claim(entry.hint, entry.label, entry.source);
  }
  for (const Value& extra : document["hints"].Items()) {
    const int id = extra["id"].AsInt(kNowhere);
    if (id == kNowhere) {
      Fault(extra, "a hint needs its id");
    } else {
      hints.Take(id, extra);
    }
  }
  // Steps of one animated object share its id, so only those that the level leaves out are told apart by it.
  std::set<int> givenObjects;
  // First the saved steps are filled in and the known objects collected in a set, so that several
  // steps of one object count as one use of its id.
  for (Entry& entry : entries) {
    if (!entry.IsAnimated()) continue;
    objects.KeepStep(entry.ids, entry.label, entry.source);
    if (entry.ids[0] != kNowhere) givenObjects.insert(entry.ids[0]);
  }
  for (Entry& entry : entries) {
    if (!entry.IsAnimated() || entry.ids[0] != kNowhere) continue;
    // What still has no object after the first pass gets one of its own from its label.
    objects.Claim(entry.ids[0], entry.label, entry.source);
  }
  // Once for each object, and before Finish, so that no derived id can land on one of them
  // unnoticed.
  for (int id : givenObjects) objects.Take(id, document);
  for (IdPool* pool : {&hints, &zoomShots, &panels, &kinds, &objects}) pool->Finish();

  for (ItemPlan& item : items) {
    // A new pool for each item: collectables are numbered within their item, and two items may
    // both have a 0.
    IdPool own(*this, "collectable", "");
    int free = 0;
    for (Collectable& collectable : item.collectables) {
      while (collectable.id == kNowhere) {
        // Looks among all the item's collectables, so a number given further down is left alone:
        // with none, 0, none the result is 1, 0, 2.
        if (std::ranges::count(item.collectables, free, &Collectable::id) == 0) collectable.id = free;
        ++free;
      }
      own.Take(collectable.id, item.source);
      Entry* entry = collectable.entry == kNowhere ? nullptr : &entries[collectable.entry];
      // Only a take of this very item receives the pair. An entry that gives the item has another
      // use for its ids and keeps them.
      if (entry && entry->verb == Verb::kTake && &items[entry->item] == &item) entry->ids = {item.id, collectable.id};
    }
  }

  std::set<std::array<int, 2>> steps;
  for (Entry& entry : entries) {
    if (!entry.IsAnimated()) continue;
    // A missing step counts as 0. Entries may share an object but not both numbers: a second [6,
    // 0] is reported, while [6, 1] beside it is accepted.
    if (entry.ids[1] == kNowhere) entry.ids[1] = 0;
    if (!steps.insert(entry.ids).second) {
      Fault(entry.source, fmt::format("the step id [{}, {}] is used twice", entry.ids[0], entry.ids[1]));
    }
  }
}

}  // namespace tolv::level::format
