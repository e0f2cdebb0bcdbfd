/*
 * Turns the names and calls written in a description into objects, components and functions. Names
 * are looked up from `origin_`, so it must be set before a field that names something is read.
 * ReadWires splits a list into calls, and ReadWire checks each while the scene loads, so that
 * mistakes become problems there. What is known by then is bound at once; calls to a component
 * type or with an event's arguments go through CallNow when the event comes, and its failures are
 * logged.
 */
#include "engine/scene/scene_reader.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"

namespace tolv::engine {
namespace {

std::map<NameKind, NameCheck>& NameChecks() {
  // Made at the first use, so that a check can be registered from the initializer of a global in
  // another file, whatever the order.
  static std::map<NameKind, NameCheck> checks;
  return checks;
}

// How far up from `origin` and then down again it is to `target`.
std::pair<int, int> Route(const Object& origin, const Object& target) {
  std::pair<int, int> route;
  const Object* shared = &origin;
  // Needs a common ancestor. From `locker.door` to its sibling `locker.key` the route is (1, 1).
  // Pairs compare the way up first, so a descendant at (0, 5) is nearer than a sibling.
  for (; !target.IsUnder(*shared); shared = shared->Parent()) ++route.first;
  for (const Object* step = &target; step != shared; step = step->Parent()) ++route.second;
  return route;
}

// "target:Type.Operation(arguments)", taken apart.
struct Call {
  std::string target;
  std::string type;
  std::string operation;
  std::vector<Value> arguments;
  bool handsOn = false;  // "(*)": the event's own arguments.
};

std::optional<Call> ParseCall(const std::string& text, const Location& where) {
  Call call;
  const size_t open = text.find('(');
  if (open != std::string::npos) {
    if (!text.ends_with(')')) return std::nullopt;
    const std::string inside = text.substr(open + 1, text.size() - open - 2);
    call.handsOn = inside == "*";
    Problems problems;
    // Reading the inside as a YAML list lets an argument be a list or quoted text: `1, [2, 3]` is
    // two arguments.
    if (!call.handsOn) call.arguments = Value::ParseYaml("[" + inside + "]", "", problems).Items();
    if (!problems.IsEmpty()) return std::nullopt;
    for (Value& argument : call.arguments) argument.Locate(where);
  }
  // The brackets are cut off first, so a dot in an argument does not count. `hall.door:Lock.Open`
  // splits at its last dot into target `hall.door`, type `Lock` and operation `Open`; a bare
  // `Open` goes to `self`.
  const std::string head = text.substr(0, open);
  const size_t dot = head.rfind('.');
  call.operation = head.substr(dot + 1);
  const std::vector<std::string> target = Split(dot == std::string::npos ? "self" : head.substr(0, dot), ":");
  call.target = target[0];
  if (target.size() > 1) call.type = target[1];
  return call;
}

// Binds at the time of the call, because the component or the arguments are not known before.
void CallNow(const Described& target, const std::string& operation, const std::vector<Value>& arguments,
             Object& origin) {
  // This reader has indexed no objects, so names in the arguments are found by the walk up from
  // `origin`, among what exists at that moment.
  Problems problems;
  SceneReader reader(problems);
  reader.SetOrigin(origin);
  const auto call = target.Bind(operation, arguments, reader);
  if (call && problems.IsEmpty()) return call();
  Log::Error("{} cannot call {}: {}", origin.Path(), operation, problems.Text());
}

// The nearest at or above `origin`, so that a template can call its own root; or else any.
Component* FindOfType(const ComponentType& type, const Object& origin) {
  for (const Object* object = &origin; object; object = object->Parent()) {
    for (const auto& component : object->Components()) {
      if (type.matches(*component)) return component.get();
    }
  }
  for (const Search search : {Search::kVisible, Search::kAll}) {
    for (Component* component : FindAllByType<Component>(search)) {
      if (type.matches(*component)) return component;
    }
  }
  return nullptr;
}

}  // namespace

bool SetNameCheck(NameKind kind, NameCheck check) {
  NameChecks()[kind] = std::move(check);
  return true;
}

void SceneReader::CheckName(NameKind kind, const Value& name) {
  // Indexed by the value of NameKind, so the order must be the same as there.
  static constexpr std::string_view kKinds[] = {"picture", "sound", "text key", "template"};
  const NameCheck& check = NameChecks()[kind];
  if (!check || check(name.Text())) return;
  GetProblems().Add(name.where, fmt::format("unknown {} '{}'", kKinds[static_cast<int>(kind)], name.Text()));
}

Object* SceneReader::FindNearest(const std::string& name, const Location& where) {
  if (name == "self") return origin_;
  if (name == "parent") return origin_->Parent();

  Object* nearest = nullptr;
  bool tied = false;
  for (auto [entry, end] = index_.equal_range(name); entry != end; ++entry) {
    const auto order =
        nearest ? Route(*origin_, *entry->second) <=> Route(*origin_, *nearest) : std::strong_ordering::less;
    // An equal route marks a tie and a shorter one clears it: after (1, 1) twice, a (0, 2) wins
    // alone. A tie is reported, but one of the objects is still returned, so no second problem
    // about an unknown name follows.
    if (order <= 0) {
      tied = order == 0;
      nearest = entry->second;
    }
  }
  if (tied) GetProblems().Add(where, fmt::format("more than one object is named '{}': give more of its path", name));

  // An object made at run time may name what is around it in its scene.
  for (Object* scope = origin_; !nearest && scope->Parent(); scope = scope->Parent()) {
    // Each step searches a wider subtree, so the closest surroundings win. The walk stops before
    // the tree's root, so objects that can be reached only through it are not found.
    nearest = scope->name == name ? scope : scope->Find(name);
  }
  return nearest;
}

Object* SceneReader::FindPath(std::string_view path, const Location& where) {
  const size_t dot = path.find('.');
  Object* first = FindNearest(std::string(path.substr(0, dot)), where);
  return first && dot != std::string_view::npos ? first->Find(path.substr(dot + 1)) : first;
}

Lifetime* SceneReader::Resolve(const Value& path, const std::type_info& type, bool (*fits)(Lifetime*)) {
  if (path.IsNull()) return nullptr;
  Object* object = path.IsScalar() ? FindPath(path.Text(), path.where) : nullptr;
  if (!object) {
    GetProblems().Add(path.where, fmt::format("unknown object '{}'", path.IsScalar() ? path.Text() : path.ToJson()));
    return nullptr;
  }
  if (fits(object)) return object;
  for (const auto& component : object->Components()) {
    if (fits(component.get())) return component.get();
  }
  GetProblems().Add(path.where, fmt::format("'{}' has no {}", path.Text(), TypeName(type)));
  return nullptr;
}

std::vector<Reader::Wire> SceneReader::ReadWires(const Value& calls, size_t eventArguments) {
  std::vector<Wire> wires;
  std::string text;
  for (const Value& item : calls.AsList()) {
    if (item.IsList()) {  // From a template's parameter.
      std::ranges::move(ReadWires(item, eventArguments), std::back_inserter(wires));
      continue;
    }
    if (item.IsMap()) Expected("a call", item);
    // YAML cuts [a.Do(1, 2)] at the comma.
    text += (text.empty() ? "" : ", ") + item.Text();
    // With `a.Do(1` read, the text is kept until `2)` closes it, then goes on as `a.Do(1, 2)`.
    if (text.empty() || std::ranges::count(text, '(') > std::ranges::count(text, ')')) continue;
    if (auto wire = ReadWire(std::exchange(text, {}), item.where, eventArguments)) wires.push_back(std::move(*wire));
  }
  if (!text.empty()) GetProblems().Add(calls.where, fmt::format("'{}' lacks a closing bracket", text));
  return wires;
}

std::optional<Reader::Wire> SceneReader::ReadWire(const std::string& text, const Location& where,
                                                  size_t eventArguments) {
  const auto refuse = [&](const std::string& message) {
    GetProblems().Add(where, message);
    return std::nullopt;
  };
  const std::optional<Call> call = ParseCall(text, where);
  if (!call) return refuse(fmt::format("'{}' is not a call", text));
  const size_t count = call->handsOn ? eventArguments : call->arguments.size();
  const std::string unknown =
      fmt::format("unknown operation '{}' with {} argument(s) on '{}'", call->operation, count, call->target);
  const Ref<Object> origin = origin_;

  // A component type's name goes before an object of the same name. The component is looked for at
  // each call, so it need not exist yet.
  if (const ComponentType* type = ComponentType::Find(call->target)) {
    const std::unique_ptr<Component> sample = type->make();
    if (!Described(*sample).HasOperation(call->operation, count)) return refuse(unknown);
    // The result is dropped: binding to the sample only brings faults in the arguments to light
    // while loading.
    if (!call->handsOn) Described(*sample).Bind(call->operation, call->arguments, *this);
    return Wire{origin, [type, call = *call, origin](const std::vector<Value>& given) {
                  Component* component = FindOfType(*type, *origin);
                  if (!component) return Log::Error("{} finds no {}", origin->Path(), type->name);
                  CallNow(*component, call.operation, call.handsOn ? given : call.arguments, *origin);
                }};
  }

  Object* object = FindPath(call->target, where);
  if (!object) return refuse(fmt::format("unknown object '{}'", call->target));
  const ComponentType* only = ComponentType::Find(call->type);
  if (!only && !call->type.empty()) return refuse(fmt::format("unknown component '{}'", call->type));
  std::vector<Component*> offering;
  for (const auto& component : object->Components()) {
    if ((!only || only->matches(*component)) && Described(*component).HasOperation(call->operation, count)) {
      offering.push_back(component.get());
    }
  }
  if (offering.size() > 1) {
    return refuse(fmt::format("several components have '{1}': write {0}:Type.{1}", call->target, call->operation));
  }
  // The object's own operations, such as Show, come last, when no component offers one of this
  // name and number of arguments.
  Described target = offering.empty() ? Described(*object) : Described(*offering[0]);
  if (call->handsOn) {
    if (!target.HasOperation(call->operation, count)) return refuse(unknown);
    return Wire{object, [target, object, operation = call->operation](const std::vector<Value>& given) {
                  CallNow(target, operation, given, *object);
                }};
  }
  // These arguments are known, so they are read once here, and the event's own are ignored.
  auto bound = target.Bind(call->operation, call->arguments, *this);
  if (!bound) return refuse(unknown);
  return Wire{object, [bound = std::move(bound)](const std::vector<Value>&) { bound(); }};
}

}  // namespace tolv::engine
