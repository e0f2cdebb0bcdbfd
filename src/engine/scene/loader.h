#pragma once

// Makes objects from their descriptions. docs/engine.md explains the format.

#include "engine/scene/component.h"

namespace tolv::engine {

// Makes an object from a template ("kit/templates/row") with values for its parameters. Under a visible parent it is
// created and enabled inside the call. Throws if the content is faulty.
Object& Instantiate(std::string_view templateName, Object& parent, Value with = {});
// The same from a whole description, which may say `use` and override anything.
Object& InstantiateFrom(Value description, Object& parent, std::string name);

// A field that says how to make objects at run time: a template's name, or a description in place.
struct Blueprint {
  Value description;

  bool IsEmpty() const { return description.IsNull(); }
  Object& Make(Object& parent, Value with = {}) const;
};
TOLV_DECLARE_CODEC(Blueprint);

// Builds the scene in `file` (no ending) to fill `parent`, with all its data applied but nothing created yet. Gives
// null and leaves nothing behind if it has problems. Follow with Activate, or with Destroy after a mere check.
Object* BuildScene(std::string_view file, Object& parent, Problems& problems);
void Activate(Object& built);

// The parsed "<name>.yaml" of the content, cached until the content changes or a round of scenes leaves it unused.
// Null, with a problem at `usedAt`, if it is missing or broken.
const Value& LoadDocument(std::string_view name, const Location& usedAt, Problems& problems);
// A scene that replaces all others begins a round, and once it is in, the files that no load of the round has used
// are let go, so that what is kept follows what is played. What LoadDocument gave stays valid until then.
std::uint64_t BeginDocumentRound();
void ForgetDocumentsUnusedSince(std::uint64_t round);
// The parsed files that `root` and the objects below it were described in, for checks that read the scene as written.
std::vector<const Value*> SourceDocuments(const Object& root, Problems& problems);

// Lays one description of an object over another: maps merge, `key+` appends to a list, anything else replaces.
Value MergeObjects(Value base, const Value& over);

// An expander turns one key of a description (`Prop: kit/props/locker`) into more description, which is laid under
// the object's own. If the key is also a component's name, the component is made as usual and `fields` is a map.
using Expander = Value (*)(const Value& fields, const Value& object, Problems& problems);
bool RegisterExpander(std::string_view key, Expander expander);

// A format translates a whole scene file that says `format: <name>` into a plain description.
using SceneFormat = Value (*)(const Value& document, Problems& problems);
bool RegisterSceneFormat(std::string_view name, SceneFormat format);

// Says how the loader finds out whether a picture, sound or text key exists. Without a check, all do.
using NameCheck = std::function<bool(std::string_view name)>;
bool SetNameCheck(NameKind kind, NameCheck check);

}  // namespace tolv::engine
