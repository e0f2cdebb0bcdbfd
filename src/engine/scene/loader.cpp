/*
 * Turns a description into a subtree of objects under a given parent. SceneBuilder does the work
 * for BuildScene and InstantiateFrom alike, and its `loading_` flag on the new root keeps the
 * whole subtree hidden until Activate clears it. BuildScene leaves that step and the handling of
 * problems to its caller, while InstantiateFrom activates at once and throws if there was a
 * problem. Instantiate and Blueprint::Make only put a description together and pass it on.
 */
#include "engine/scene/loader.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene_reader.h"
#include "engine/scene/templates.h"

namespace tolv::engine {
namespace {

// The words of `anchor`. Each also puts the pivot at the same side, so that `at` is a margin.
struct Anchoring {
  std::string_view word;
  Vec2 min;
  Vec2 max;
};
// With min and max apart the object stretches along that axis: `fill_top` with a size of (0, 40)
// spans the parent's width and is 40 high.
constexpr Anchoring kAnchorings[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},        {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},       {"top_left", {0, 1}, {0, 1}},
    {"top_right", {1, 1}, {1, 1}},          {"bottom_left", {0, 0}, {0, 0}},
    {"bottom_right", {1, 0}, {1, 0}},       {"fill", {0, 0}, {1, 1}},
    {"fill_x", {0, 0.5f}, {1, 0.5f}},       {"fill_y", {0.5f, 0}, {0.5f, 1}},
    {"fill_top", {0, 1}, {1, 1}},           {"fill_bottom", {0, 0}, {1, 0}},
    {"fill_left", {0, 0}, {0, 1}},          {"fill_right", {1, 0}, {1, 1}},
};

bool IsSwitchedOff(const Value& value) { return value.IsBool() && !value.AsBool(); }

// An appending key that met no list is the list.
void DropAppendMarks(Value& fields) {
  for (auto& [key, value] : fields.Members()) {
    if (key.ends_with('+')) key.pop_back();
    DropAppendMarks(value);
  }
}

}  // namespace

// Builds one tree in three passes: all objects and components, then their fields, which may name any of them, then
// OnLoad.
class SceneBuilder {
 public:
  explicit SceneBuilder(Problems& problems) : problems_(problems), reader_(problems) {}

  Object* Build(Value description, Object& parent, std::string name, bool fill) {
    // `problems_` may already hold lines from before, such as those of SceneDescription. Only new
    // ones skip OnLoad, but a line of either kind discards the tree at the end.
    const size_t known = problems_.Lines().size();
    Object& root = parent.AddChild(std::move(name));
    root.loading_ = true;
    // AddChild copied the parent's visibility. Left on, it would pass to the children too, and
    // Attach would bring components to life before their fields are read.
    root.visible_ = false;
    if (fill) Anchor(root, "fill");
    Populate(root, std::move(description), 0);
    for (const auto& [component, fields] : components_) {
      reader_.SetOrigin(component->Self());
      Described(*component).Read(fields, reader_);
    }
    // OnLoad may rely on every name having been found.
    if (problems_.Lines().size() == known) {
      for (const auto& [component, fields] : components_) Load(*component);
    }
    if (problems_.IsEmpty()) return &root;
    // The returned owner is dropped, so the whole subtree is destroyed here and not at the end of
    // the frame.
    root.Detach();
    return nullptr;
  }

  static void Activate(Object& root) {
    root.loading_ = false;
    root.Refresh();
  }

 private:
  static constexpr int kMaxDepth = 64;

  void Populate(Object& object, Value description, int depth) {
    if (!description.where.file.empty()) object.where = description.where;
    reader_.Index(object);
    if (!description.IsMap() && !description.IsNull()) return reader_.Expected("an object", description);
    // The root has depth 0, so 64 levels pass. The test stands before ResolveObject, so that a
    // description at the limit is not unfolded any further.
    if (depth == kMaxDepth) return problems_.Add(object.where, "objects are nested too deeply");
    description = ResolveObject(std::move(description), problems_);

    Value children = description.Take("children");
    if (!children.IsMap() && !children.IsNull()) reader_.Expected("children by name", children);
    if (const Value anchor = description.Take("anchor"); !anchor.IsNull()) Anchor(object, anchor);
    Value own = Value::Map();
    for (auto& [key, value] : description.Members()) {
      if (!IsComponentKey(key)) {
        own.Set(key, std::move(value));
      } else if (!IsSwitchedOff(value)) {
        AddComponent(object, ComponentName(key), std::move(value));
      }
    }
    // Read after the anchor word, so a `pivot` or `anchorMin` written out wins over what the word
    // set.
    Described(object).Read(own, reader_);
    for (auto& [name, child] : children.Members()) {
      if (!IsSwitchedOff(child)) Populate(object.AddChild(name), std::move(child), depth + 1);
    }
  }

  void Anchor(Object& object, const Value& word) {
    const auto* found = std::ranges::find(kAnchorings, word.Text(), &Anchoring::word);
    if (found == std::end(kAnchorings)) return reader_.Expected("an anchor such as top_left or fill", word);
    object.anchorMin = found->min;
    object.anchorMax = found->max;
    object.pivot = (found->min + found->max) / 2;
  }

  void AddComponent(Object& object, std::string_view name, Value fields) {
    const ComponentType* type = ComponentType::Find(name);
    if (!type) return problems_.Add(fields.where, fmt::format("unknown component '{}'", name));
    if (fields.IsBool()) fields = {};
    DropAppendMarks(fields);
    components_.emplace_back(&object.Attach(type->make()), std::move(fields));
  }

  void Load(Component& component) {
    try {
      // A throw becomes a problem at the object's place in the file, so the other components still
      // load and Build then discards the tree.
      component.OnLoad(problems_);
    } catch (const std::exception& failure) {
      problems_.Add(component.Self().where, failure.what());
    }
  }

  Problems& problems_;
  SceneReader reader_;
  std::vector<std::pair<Component*, Value>> components_;
};

Object* BuildScene(std::string_view file, Object& parent, Problems& problems) {
  Value description = SceneDescription(file, problems);
  // `scenes/hall` is named `hall`. Without a slash, npos + 1 wraps to 0 and the name is kept
  // whole.
  return SceneBuilder(problems).Build(std::move(description), parent, std::string(file.substr(file.rfind('/') + 1)),
                                      true);
}

void Activate(Object& built) { SceneBuilder::Activate(built); }

Object& InstantiateFrom(Value description, Object& parent, std::string name) {
  Problems problems;
  Object* object = SceneBuilder(problems).Build(std::move(description), parent, std::move(name), false);
  if (!object) throw std::runtime_error(problems.Text());
  Activate(*object);
  return *object;
}

Object& Instantiate(std::string_view templateName, Object& parent, Value with) {
  return Blueprint{Value::Map({{"use", templateName}})}.Make(parent, std::move(with));
}

Object& Blueprint::Make(Object& parent, Value with) const {
  const std::string& use = description["use"].Text();
  // The stored description is copied, so a blueprint can be used again and again. Given values are
  // laid over those it has under `with`.
  Value made = with.IsNull() ? description : MergeObjects(description, Value::Map({{"with", std::move(with)}}));
  return InstantiateFrom(std::move(made), parent, use.empty() ? "item" : use.substr(use.rfind('/') + 1));
}

void Codec<Blueprint>::Read(const Value& value, Blueprint& target, Reader&) {
  target.description = value.IsScalar() ? Value::Map({{"use", value}}).Locate(value.where) : value;
}

Value Codec<Blueprint>::Write(const Blueprint& source) { return source.description; }

}  // namespace tolv::engine
