// LevelLogic: declaring, and checking what was declared against the scene.

#include "level/script/level_logic.h"

#include <algorithm>
#include <map>

#include "level/core/base_level_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/format/walkthrough.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/steps/animation_manager.h"

namespace tolv::level {
namespace {

// The file of the script, from its folder `src/` on.
std::string_view FileOf(const Id& id) {
  // The last `src/` counts: "/work/src/game/src/door.cpp" gives "src/door.cpp".
  const std::string_view file = id.Where().file_name();
  const size_t src = file.rfind("src/");
  return src == std::string_view::npos ? file : file.substr(src);
}

std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : std::string(between)) + part;
  return joined;
}

size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the distance table is enough: row[j] is the cost of turning the part of `a` read so
  // far into the first j letters of `b`. "bolt" and "bolts" come out at 1, "lid" and "ldi" at 2,
  // since a swap counts as two edits.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = std::exchange(row[0], i);
    for (size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, as the next column needs the previous row's value for its
      // diagonal.
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Whether the flag stands in a document as a value or as an argument of a call.
bool Mentions(const Value& value, const std::string& flag) {
  const std::string& text = value.Text();
  for (size_t at = text.find(flag); at != std::string::npos; at = text.find(flag, at + 1)) {
    const size_t end = at + flag.size();
    const auto isOneOf = [](char c, std::string_view marks) { return marks.find(c) != std::string_view::npos; };
    // Both neighbours must be delimiters or the ends of the text, so part of a longer word does
    // not count: `bolted` is found in "Record(bolted, 2)" but not in "unbolted" or "bolted_twice".
    // After a miss the search goes on to the next occurrence.
    if ((at == 0 || isOneOf(text[at - 1], "( '\"")) && (end == text.size() || isOneOf(text[end], "),'\""))) return true;
  }
  return std::ranges::any_of(value.Items(), [&](const Value& item) { return Mentions(item, flag); }) ||
         std::ranges::any_of(value.Members(), [&](const auto& member) { return Mentions(member.second, flag); });
}

}  // namespace

void LevelLogic::Describe(Description& d) {
  Component::Describe(d);
  // The loader may ask for a script's handlers before anything else is called on it.
  DeclareOnce();
}

void LevelLogic::DeclareOnce() {
  // Set before Declare runs, so a call that comes back here meanwhile returns at once.
  if (std::exchange(declared_, true)) return;
  // While this is on, Verb, Need and Want store what they are given; otherwise they act, check or
  // look up at once.
  declaring_ = true;
  Declare();
  declaring_ = false;
}

BaseHintManager& LevelLogic::Hints() const { return *Hub().baseHintManager; }

Object& LevelLogic::Scene() const { return Hub().Self(); }

// The order matters: all scripts are declared, then names get their numbers, and only then are
// requirements tested, since the tests read those numbers. The lookup covers every script, but the
// checks at the end cover only what this one uses.
void LevelLogic::OnLoad(Problems& problems) {
  std::vector<LevelLogic*> scripts = Scene().FindAllBelow<LevelLogic>();
  // A script that is not found below the scene object must still be declared and have its names
  // looked up.
  if (!Contains(scripts, this)) scripts.push_back(this);
  for (LevelLogic* script : scripts) script->DeclareOnce();
  // Each script's names are looked up once, by whichever loads first, so that the checks below see them all.
  for (LevelLogic* script : scripts) {
    if (script->namesFound_) continue;
    script->namesFound_ = true;
    script->FindNames(problems);
    // NamesFound may use the same words as Declare, so they must be stored and not carried out. It
    // comes after the lookup because it depends on the numbers.
    script->declaring_ = true;
    script->NamesFound();
    script->declaring_ = false;
  }
  // The set reports a thing once however many rows use it: three rows on a missing hint 12 give
  // one problem.
  std::set<std::string> missing;
  for (const Requirement& requirement : std::exchange(requirements_, {})) {
    if (!requirement.exists()) missing.insert(requirement.what);
  }
  for (const std::string& what : missing) {
    problems.Add(Self().where, fmt::format("{} uses {}, which the level lacks", TypeName(typeid(*this)), what));
  }
  CheckFlags(problems);
  CheckIdsAreGiven(problems);
}

void LevelLogic::CheckIdsAreGiven(Problems& problems) const {
  const Walkthrough* walkthrough = Scene().FindBelow<Walkthrough>();
  if (!walkthrough) return;
  for (const UngivenId& ungiven : walkthrough->ungiven) {
    // usedIds_ holds only entries that the script gives by bare number. If it says Done(12) and
    // hint 12 is among the ungiven, that is a problem; the same hint used by name is not.
    if (!usedIds_.contains({ungiven.family, ungiven.id})) continue;
    // A family noted in usedIds_ needs a row here, as at() throws for one that is absent.
    static const std::map<std::string, std::string> kWhat = {{"hints", "hint"},
                                                             {"steps", "step"},
                                                             {"zoom_shots", "zoom shot"},
                                                             {"inner_panels", "inner panel"},
                                                             {"items", "item"}};
    problems.Add(Self().where, fmt::format("{} uses the {} id {} of '{}', which level.yaml leaves out: give it there",
                                           TypeName(typeid(*this)), kWhat.at(ungiven.family), ungiven.id, ungiven.key));
  }
}

void LevelLogic::CheckFlags(Problems& problems) const {
  if (testedFlags_.empty()) return;
  const std::vector<const Value*> documents = SourceDocuments(Scene(), problems);
  const std::vector<LevelLogic*> scripts = Scene().FindAllBelow<LevelLogic>();

  for (const std::string& flag : testedFlags_) {
    const auto records = [&](const LevelLogic* script) { return MatchesAny(flag, script->recordedFlags_); };
    const auto mentions = [&](const Value* document) { return Mentions(*document, flag); };
    // The zoom shots make up flags of their own.
    if (flag.starts_with("ZoomShot_") || std::ranges::any_of(scripts, records)) continue;
    // A mention as a value or argument is enough, whether or not that place records the flag.
    if (std::ranges::any_of(documents, mentions)) continue;
    problems.Add(Self().where,
                 fmt::format("{} tests the flag '{}', which nothing records", TypeName(typeid(*this)), flag));
  }
}

void LevelLogic::Records(Names flags) {
  if (declaring_) recordedFlags_.insert(recordedFlags_.end(), flags.begin(), flags.end());
}

// The empty effect returned after acting at once keeps the action from running again when a caller
// passes the result on.
Effect LevelLogic::Verb(std::function<void()> action) {
  if (declaring_) return action;
  action();
  return {};
}

// The test is stored because it needs the loaded scene and the numbers of names, neither of which
// Declare can count on; OnLoad runs it.
void LevelLogic::Need(std::string what, std::function<bool()> exists) {
  if (declaring_) {
    requirements_.push_back({std::move(what), std::move(exists)});
  } else if (!exists()) {
    throw std::runtime_error(fmt::format("{} uses {}, which the level lacks", TypeName(typeid(*this)), what));
  }
}

void LevelLogic::TablesOnly(std::string_view word) const {
  if (!declaring_) throw std::logic_error(fmt::format("{} belongs in Declare(), outside any lambda", word));
}

void LevelLogic::NeedFlag(const std::string& flag) {
  if (declaring_) testedFlags_.insert(flag);
}

Ids LevelLogic::NeedHints(const Ids& hints) {
  Ids wanted;
  for (const Id& hint : Want(hints, "hint")) {
    if (declaring_ && !hint.IsNamed()) usedIds_.insert({"hints", hint});
    // A name that was not found passes, as its lookup has reported it already and a second message
    // would add nothing. The manager is tested first because Hints dereferences it.
    Need(fmt::format("hint {}", Spelled(hint)),
         [this, hint] { return !hint.IsFound() || (Hub().baseHintManager && Hints().GetHintClueObject(hint)); });
    wanted.push_back(hint);
  }
  return wanted;
}

Ids LevelLogic::NeedRooms(const Ids& rooms) {
  const Ids wanted = Want(rooms, "room");
  for (const Id& room : wanted) {
    // With four rooms, 0 to 3 pass. Room and task numbers are not noted in usedIds_, so
    // CheckIdsAreGiven does not cover them.
    Need(fmt::format("room {}", Spelled(room)),
         [this, room] { return !room.IsFound() || (room >= 0 && room < std::ssize(Hub().BGs)); });
  }
  return wanted;
}

void LevelLogic::NeedObjects(const Objects& objects) {
  // One missing object among several is enough to fail the requirement.
  Need(objects.Path().empty() ? "an object in a field" : fmt::format("the object '{}'", objects.Path()),
       [this, objects] { return !Contains(objects.In(Scene()), nullptr); });
}

Id LevelLogic::NeedStep(const Id& step) {
  const Id wanted = Want(step, "step");
  if (declaring_ && !wanted.IsNamed()) usedIds_.insert({"steps", wanted});
  // A step given by number is a pair, which Spelled, writing a single number, could not identify.
  const std::string what = wanted.IsNamed() ? fmt::format("step {}", Spelled(wanted))
                                            : fmt::format("step ({}, {})", wanted.Number(0), wanted.Number(1));
  Need(what, [this, wanted] {
    return !wanted.IsFound() ||
           (Hub().animationManager && Hub().animationManager->FindAnimationTypes(wanted.Number(0), wanted.Number(1)));
  });
  return wanted;
}

Id LevelLogic::NeedItem(const Id& item, const Collectables& collectables) {
  const Id wanted = Want(item, "item");
  if (declaring_ && !wanted.IsNamed()) usedIds_.insert({"items", wanted});
  Need(fmt::format("item {}", Spelled(wanted)), [this, wanted] {
    return !wanted.IsFound() ||
           (Hub().inventoryObjectManager && Hub().inventoryObjectManager->FindInventoryObject(wanted));
  });
  // Each collectable is a requirement of its own besides the item, so that the message can name
  // the exact pair.
  for (const int collectable : collectables) {
    Need(fmt::format("collectable ({}, {})", Spelled(wanted), collectable), [this, wanted, collectable] {
      InventoryObjectManager* items = Hub().inventoryObjectManager;
      return !wanted.IsFound() || (items && items->FindInventoryObjectCollectable(wanted, collectable));
    });
  }
  return wanted;
}

Id LevelLogic::NeedZoomShot(const Id& zoomShot) {
  // This kind must match the one in the walkthrough's entries; the family in usedIds_ and the
  // message use other words for it.
  const Id wanted = Want(zoomShot, "close-up");
  if (declaring_ && !wanted.IsNamed()) usedIds_.insert({"zoom_shots", wanted});
  Need(fmt::format("zoom shot {}", Spelled(wanted)), [this, wanted] {
    return !wanted.IsFound() || (Hub().zoomShotManager && Hub().zoomShotManager->FindZoomShot(wanted));
  });
  return wanted;
}

Id LevelLogic::NeedTask(const Id& task) {
  const Id wanted = Want(task, "task");
  Need(fmt::format("task {}", Spelled(wanted)), [this, wanted] {
    return !wanted.IsFound() || (Hub().taskManager && wanted >= 0 && wanted < std::ssize(Hub().taskManager->TaskTexts));
  });
  return wanted;
}

// A bare number needs no lookup. For a name, callers must keep the returned entry, which carries
// the kind and receives the numbers. While declaring, the lookup waits for FindNames; otherwise a
// fault throws with the script's file and line.
Id LevelLogic::Want(const Id& id, const std::string& kind) {
  if (!id.IsNamed()) return id;
  const Id wanted = id.As(kind);
  if (declaring_) {
    named_.push_back(wanted);
  } else if (const std::string fault = Find(wanted); !fault.empty()) {
    throw std::runtime_error(fmt::format("{}:{}: {}", FileOf(wanted), wanted.Where().line(), fault));
  }
  return wanted;
}

Ids LevelLogic::Want(const Ids& ids, const std::string& kind) {
  Ids wanted;
  for (const Id& id : ids) wanted.push_back(Want(id, kind));
  return wanted;
}

std::set<int> LevelLogic::Found(const std::vector<Ids>& lists) {
  std::set<int> found;
  for (const Ids& ids : lists) {
    for (const Id& id : ids) {
      // A name not looked up yet has no number and is left out, so the set is complete only after
      // FindNames.
      if (id.IsFound()) found.insert(id);
    }
  }
  return found;
}

std::string LevelLogic::Spelled(const Id& id) {
  return id.IsNamed() ? fmt::format("'{}'", id.Name()) : std::to_string(static_cast<int>(id));
}

void LevelLogic::FindNames(Problems& problems) {
  for (const Id& id : std::exchange(named_, {})) {
    if (const std::string fault = Find(id); !fault.empty())
      problems.Add({FileOf(id), static_cast<int>(id.Where().line())}, fault);
  }
}

const std::string& LevelLogic::LevelNumber() const {
  // Static, since a reference to it is returned.
  static const std::string kNone = "?";
  const Walkthrough* walkthrough = Scene().FindBelow<Walkthrough>();
  return walkthrough ? walkthrough->level : kNone;
}

std::string LevelLogic::Unknown(const Id& id, const std::string& level, const std::vector<std::string>& names) {
  std::vector<std::string> near;
  size_t best = std::max<size_t>(2, id.Name().size() / 3) + 1;
  for (const std::string& name : names) {
    const size_t distance = EditDistance(name, id.Name());
    // A closer name throws out those gathered so far, and equals pile up: distances 3, 2, 2 leave
    // the last two.
    if (distance < best) near.clear(), best = distance;
    if (distance == best && !Contains(near, fmt::format("'{}'", name))) near.push_back(fmt::format("'{}'", name));
  }
  if (near.empty()) return fmt::format("'{}' is no {} of level {}", id.Name(), id.Kind(), level);
  return fmt::format("'{}' is no entry of level {}: did you mean {}?", id.Name(), level, Joined(near, " or "));
}

std::string LevelLogic::Find(const Id& id) const {
  const Walkthrough* walkthrough = Scene().FindBelow<Walkthrough>();
  if (!walkthrough) return fmt::format("'{}' is a name, and only a level in the level format has names", id.Name());
  std::vector<const EntryName*> matches;
  std::vector<const EntryName*> others;
  for (const EntryName& row : walkthrough->names) {
    if (!Contains(row.names, id.Name())) continue;
    (row.kind == id.Kind() ? matches : others).push_back(&row);
  }
  // A single match of the right kind wins even if entries of other kinds share the name. Those
  // matter only for the message when nothing of the right kind matches.
  if (matches.size() == 1) {
    id.Found(matches[0]->ids);
    return {};
  }
  const std::string& level = walkthrough->level;
  if (matches.empty() && !others.empty()) {
    return fmt::format("'{}' is a {} of level {}, and no {}", id.Name(), others[0]->kind, level, id.Kind());
  }
  if (matches.empty()) {
    std::vector<std::string> names;
    for (const EntryName& row : walkthrough->names) {
      if (row.kind == id.Kind()) names.insert(names.end(), row.names.begin(), row.names.end());
    }
    return Unknown(id, level, names);
  }
  // Several entries answer to it: say which of their names are their own.
  std::map<std::string, int> sharing;
  // Counts each name over all entries of this kind. With entries {lid, red lid} and {lid, blue
  // lid}, `lid` counts 2 and cannot tell them apart, while `red lid` counts 1 and is offered for
  // the first.
  for (const EntryName& row : walkthrough->names) {
    if (row.kind != id.Kind()) continue;
    for (const std::string& name : row.names) ++sharing[name];
  }
  std::vector<std::string> ways;
  for (const EntryName* match : matches) {
    std::string own;
    for (const std::string& name : match->names) {
      if (own.empty() && sharing[name] == 1) own = name;
    }
    ways.push_back(own.empty() ? fmt::format("'{}' (give it a `called` name)", match->label)
                               : fmt::format("'{}' (say '{}')", match->label, own));
  }
  return fmt::format("'{}' means {} {}s of level {}: {}", id.Name(), matches.size(), id.Kind(), level,
                     Joined(ways, ", "));
}

}  // namespace tolv::level
