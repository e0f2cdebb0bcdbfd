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

// Whether the flag stands in a document as a value or as an argument of a call.
bool Mentions(const Value& value, const std::string& flag) {
  const std::string& text = value.Text();
  for (size_t at = text.find(flag); at != std::string::npos; at = text.find(flag, at + 1)) {
    const size_t end = at + flag.size();
    const auto isOneOf = [](char c, std::string_view marks) { return marks.find(c) != std::string_view::npos; };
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
  if (std::exchange(declared_, true)) return;
  declaring_ = true;
  Declare();
  declaring_ = false;
}

BaseHintManager& LevelLogic::Hints() const { return *Hub().baseHintManager; }

Object& LevelLogic::Scene() const { return Hub().Self(); }

void LevelLogic::OnLoad(Problems& problems) {
  for (LevelLogic* script : Scene().FindAllBelow<LevelLogic>()) script->DeclareOnce();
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
    if (!usedIds_.contains({ungiven.family, ungiven.id})) continue;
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
    if (std::ranges::any_of(documents, mentions)) continue;
    problems.Add(Self().where,
                 fmt::format("{} tests the flag '{}', which nothing records", TypeName(typeid(*this)), flag));
  }
}

void LevelLogic::Records(Names flags) {
  if (declaring_) recordedFlags_.insert(recordedFlags_.end(), flags.begin(), flags.end());
}

Effect LevelLogic::Verb(std::function<void()> action) {
  if (declaring_) return action;
  action();
  return {};
}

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

void LevelLogic::NeedHints(const Ids& hints) {
  for (const int id : hints) {
    if (declaring_) usedIds_.insert({"hints", id});
    Need(fmt::format("hint {}", id), [this, id] { return Hub().baseHintManager && Hints().GetHintClueObject(id); });
  }
}

void LevelLogic::NeedRooms(const Ids& rooms) {
  for (const int room : rooms) {
    Need(fmt::format("room {}", room), [this, room] { return room >= 0 && room < std::ssize(Hub().BGs); });
  }
}

void LevelLogic::NeedObjects(const Objects& objects) {
  Need(objects.Path().empty() ? "an object in a field" : fmt::format("the object '{}'", objects.Path()),
       [this, objects] { return !Contains(objects.In(Scene()), nullptr); });
}

void LevelLogic::NeedStep(int animation, int step) {
  if (declaring_) usedIds_.insert({"steps", animation});
  Need(fmt::format("step ({}, {})", animation, step), [this, animation, step] {
    return Hub().animationManager && Hub().animationManager->FindAnimationTypes(animation, step);
  });
}

void LevelLogic::NeedItem(int item, const Ids& collectables) {
  if (declaring_) usedIds_.insert({"items", item});
  Need(fmt::format("item {}", item), [this, item] {
    return Hub().inventoryObjectManager && Hub().inventoryObjectManager->FindInventoryObject(item);
  });
  for (const int collectable : collectables) {
    Need(fmt::format("collectable ({}, {})", item, collectable), [this, item, collectable] {
      InventoryObjectManager* items = Hub().inventoryObjectManager;
      return items && items->FindInventoryObjectCollectable(item, collectable);
    });
  }
}

void LevelLogic::NeedZoomShot(int zoomShot) {
  if (declaring_) usedIds_.insert({"zoom_shots", zoomShot});
  Need(fmt::format("zoom shot {}", zoomShot),
       [this, zoomShot] { return Hub().zoomShotManager && Hub().zoomShotManager->FindZoomShot(zoomShot); });
}

void LevelLogic::NeedTask(int task) {
  Need(fmt::format("task {}", task),
       [this, task] { return Hub().taskManager && task >= 0 && task < std::ssize(Hub().taskManager->TaskTexts); });
}

}  // namespace tolv::level
