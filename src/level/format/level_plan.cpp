/*
 * Reads a level document into a plan and writes the scene from it only if no problem was found.
 * The constructor does the reading in passes: places first, then the things in them, then the
 * steps as entries, and after that the links between entries, which refer to each other by index.
 * Find and Require turn dotted names into things, and PathOf turns places and things into paths in
 * the scene. Faults are gathered along the way, so one run can report several.
 */
#include "level/format/level_plan.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/assets/picture.h"
#include "engine/core/strings.h"
#include "engine/scene/loader.h"

namespace tolv::level::format {
namespace {

Value ExpandLevel(const Value& document, Problems& problems) {
  const LevelPlan plan(document, problems);
  return problems.IsEmpty() ? WriteScene(plan) : Value::Map();
}

[[maybe_unused]] const bool kRegistered = engine::RegisterSceneFormat("level", ExpandLevel);

}  // namespace

LevelPlan::LevelPlan(const Value& levelDocument, Problems& levelProblems)
    : document(levelDocument), number(document["level"].Text()), problems_(levelProblems) {
  CheckKeys(document,
            "level music tasks items rooms zoom_shots inner_panels objects dialogues cutscenes steps hints "
            "script scene saved_ids words");
  if (number.empty()) Fault(document, "a level needs its number: `level: 974`");
  ReadItems();
  ReadRooms();
  // Without this stop, the passes below would run with no place to refer to.
  if (places.empty()) {
    Fault(document, "a level needs a room");
    return;
  }
  ReadCloseUps(document["zoom_shots"], PlacePlan::Kind::kZoomShot);
  ReadCloseUps(document["inner_panels"], PlacePlan::Kind::kInnerPanel);
  ReadThings(document["objects"], kNowhere);
  for (PlacePlan& place : places) LinkCloseUp(place);
  for (const Value& source : document["steps"].Items()) ReadEntry(source);
  // Linking relies on the entries read so far, so it is not tried once something has been refused.
  if (!problems_.IsEmpty()) return;

  for (int index = 0; index < std::ssize(entries); ++index) LinkEntry(index);
  // Loops over a copy, so that it stays valid if AddWayBack changes `entries`.
  for (const Entry& entry : std::vector(entries)) {
    if (entry.source.Has("back")) AddWayBack(entry);
  }
  PlaceArrows();
  for (PlacePlan& place : places) {
    // Needs are kept as indices of entries found by name, so they are read only once the entries
    // stand.
    place.after = ReadNeeds(place.source["after"]);
    place.until = ReadNeeds(place.source["until"]);
  }
  LabelEntries();
  GiveIds();
  CheckItems();
  if (problems_.IsEmpty()) CheckPlayable();
}

// With a place `kitchen`, `kitchen.drawer.key` is the thing `drawer` there and its piece `key`. An
// unknown name gives an empty target without a fault, which Require adds.
Target LevelPlan::Find(const Value& path) const {
  std::vector<std::string> names = engine::Split(path.Text(), ".");
  const auto named = [&](const std::string& name, int place) {
    std::vector<int> found;
    for (int i = 0; i < std::ssize(things); ++i) {
      if (things[i].name == name && (place == kNowhere || things[i].place == place)) found.push_back(i);
    }
    return found;
  };

  std::vector<int> found;
  const auto place = std::ranges::find(places, names[0], &PlacePlan::name);
  if (place != places.end() && names.size() > 1) found = named(names[1], static_cast<int>(place - places.begin()));
  const int used = found.empty() ? 1 : 2;
  // No such thing in that place, or no place named: the first name is then tried as a thing
  // anywhere, and the rest is its piece.
  if (found.empty()) found = named(names[0], kNowhere);
  if (found.empty()) return {};
  if (found.size() > 1) Fault(path, fmt::format("several places have a '{}': put the place's name first", names[0]));
  names.erase(names.begin(), names.begin() + used);
  return {found[0], engine::Join(names, ".")};
}

Target LevelPlan::Require(const Value& path) const {
  const Target target = Find(path);
  if (!target) Fault(path, fmt::format("unknown object '{}'", path.Text()));
  return target;
}

int LevelPlan::RequirePlace(const Value& name) const {
  const auto found = std::ranges::find(places, name.Text(), &PlacePlan::name);
  if (found != places.end()) return static_cast<int>(found - places.begin());
  Fault(name, fmt::format("unknown room or close-up '{}'", name.Text()));
  // After the fault the caller still gets an index that exists, once the constructor has made sure
  // of at least one place.
  return 0;
}

std::string LevelPlan::PathOf(const PlacePlan& place) const {
  // Indexed by PlacePlan::Kind, so the order must match that enum.
  static constexpr std::string_view kHolders[] = {"rooms", "zoom_shots", "inner_panels"};
  return fmt::format("{}.{}", kHolders[static_cast<int>(place.kind)], place.name);
}

std::string LevelPlan::PathOf(const Target& target) const {
  const Thing& thing = things[target.thing];
  // A held thing takes its holder's path first: a `key` held by `drawer` in the room `kitchen`
  // becomes `rooms.kitchen.stage.drawer.key`.
  std::string path = thing.holder              ? PathOf(thing.holder)
                     : thing.place == kNowhere ? "level_objects"
                                               : PathOf(places[thing.place]) + ".stage";
  return path + "." + thing.name + (target.piece.empty() ? "" : "." + target.piece);
}

Value LevelPlan::PictureOf(const Value& name) const {
  if (name.IsNull()) return name;
  const std::string own = fmt::format("levels/{}/art/", number);
  // The first folder that has the picture wins, so a level's own art goes before the kit's. A name
  // found nowhere is returned as it was.
  for (const std::string folder : {own.c_str(), "kit/props/", "kit/scenery/", "kit/items/", "kit/rooms/", "kit/"}) {
    if (engine::Picture::Exists(folder + name.Text())) return Value(folder + name.Text()).Locate(name.where);
  }
  return name;
}

Value LevelPlan::KeyOf(const Value& key) const {
  const std::string& text = key.Text();
  // A key that starts with a capital counts as complete; in level 974, `door` becomes
  // `Tolv_L974_door`.
  if (text.empty() || (text[0] >= 'A' && text[0] <= 'Z')) return key;
  return Value(fmt::format("Tolv_L{}_{}", number, text)).Locate(key.where);
}

std::vector<Need> LevelPlan::ReadNeeds(const Value& names) const {
  std::vector<Need> needs;
  for (const Value& name : names.AsList()) {
    const size_t known = needs.size();
    if (name.Has("flag")) needs.push_back({.flag = name["flag"].Text()});
    if (name.Has("hint")) needs.push_back({.hint = name["hint"].AsInt()});
    // A name that several entries share stands for them all.
    for (int i = 0; i < std::ssize(entries); ++i) {
      if (name.IsScalar() && entries[i].name == name.Text()) needs.push_back({.entry = i});
    }
    // Nothing was added for this name, so it matched no flag, hint or entry.
    if (needs.size() == known) Fault(name, fmt::format("no step is named {}", name.ToJson()));
  }
  return needs;
}

// Climbs the parents from `place`. A place is within itself, and every place is within kNowhere,
// where the climb ends.
bool LevelPlan::IsWithin(int place, int outer) const {
  while (place != kNowhere && place != outer) place = places[place].parent;
  return place == outer;
}

void LevelPlan::CheckKeys(const Value& map, std::string_view keys) const {
  const std::vector<std::string> known = engine::Split(keys, " ");
  for (const auto& [key, value] : map.Members()) {
    if (std::ranges::count(known, key) == 0) Fault(value, fmt::format("unknown key '{}' (known: {})", key, keys));
  }
}

int HintIdIn(const Value& source) {
  // Takes both `hint: 3` and a map with `id: 3`, and gives kNowhere where there is no id.
  const Value& hint = source["hint"];
  return (hint.IsMap() ? hint["id"] : hint).AsInt(kNowhere);
}

}  // namespace tolv::level::format
