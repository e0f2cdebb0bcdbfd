/*
 * Turns the descriptions read from YAML into plain ones that objects can be built from.
 * ResolveObject first lays an object's description over the template it uses, then lets expanders
 * write further parts, and last hands dotted overrides to the children they name. The layers meet
 * in MergeObjects, where the second argument wins. Documents come from a cache shared by all
 * callers, and templates are copied out of it before they are changed. Faults in the input are
 * added to Problems, and the work goes on with what is left.
 */
#include "engine/scene/templates.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/content.h"
#include "engine/scene/loader.h"

namespace tolv::engine {
namespace {

constexpr std::string_view kEnding = ".yaml";
constexpr int kMaxTemplateDepth = 16;

void AddSourceFiles(const Object& object, std::set<std::string_view>& files) {
  if (object.where.file.ends_with(kEnding)) files.insert(object.where.file);
  for (const Object* child : object.Children()) AddSourceFiles(*child, files);
}

template <class Entry>
std::map<std::string, Entry, std::less<>>& Registry() {
  // Made on first use, so an entry can be registered from another file's static initialiser,
  // whichever file is initialised first.
  static std::map<std::string, Entry, std::less<>> entries;
  return entries;
}

// `Image: name` as `Image: {picture: name}`.
Value Longhand(std::string_view key, const Value& fields) {
  if (fields.IsMap() || fields.IsNull() || fields.IsBool()) return fields;
  const ComponentType* type = ComponentType::Find(ComponentName(key));
  // A component is made just to ask which field its shorthand stands for. An unknown type, or one
  // without such a field, leaves the value as it is.
  const std::string field = type ? Described(*type->make()).ShorthandField() : "";
  return field.empty() ? fields : Value::Map({{field, fields}}).Locate(fields.where);
}

void Append(Value& map, const std::string& appendingKey, const Value& items) {
  // The key ends in '+', which is cut off here: `tags: [a]` with `tags+: [b]` over it gives `tags:
  // [a, b]`.
  Value* list = map.Find(std::string_view(appendingKey).substr(0, appendingKey.size() - 1));
  if (!list) list = &map.At(appendingKey);  // The list may yet come from a template further down.
  *list = Value::List(list->AsList()).Locate(items.where);
  for (Value& item : items.AsList()) list->Push(std::move(item));
}

Value MergeFields(Value base, const Value& over) {
  // A key written with nothing after it keeps the fields below. Over anything but a map, null
  // replaces the value like any other.
  if (over.IsNull() && base.IsMap()) return base;
  if (!base.IsMap() || !over.IsMap()) return over;
  for (const auto& [key, value] : over.Members()) {
    if (key.ends_with('+')) {
      Append(base, key, value);
    } else {
      // A plain key sets the whole value, so items still waiting to be appended are dropped. This
      // comes before At, because removing a member may shift the one referred to.
      base.Take(key + "+");
      Value& member = base.At(key);
      member = MergeFields(std::move(member), value);
    }
  }
  return base;
}

// The cast matters: std::isalnum is undefined for negative values, which a plain char can hold.
bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Replaces each "$name" or "${name}" that is a parameter.
std::string Interpolate(std::string text, const Value& parameters) {
  for (size_t at = 0; (at = text.find('$', at)) != std::string::npos;) {
    // Reading one past the last character is allowed and gives a null character, so a '$' at the
    // end of the text is fine and also stops the scan for the name.
    const size_t braces = text[at + 1] == '{' ? 1 : 0;
    size_t end = at + 1 + braces;
    while (IsNameCharacter(text[end])) ++end;
    // In "${n}x" the '$' is at 0, braces is 1 and end is 3, so the name is the one character at 2
    // and the four characters "${n}" are replaced.
    const Value* value = parameters.Find(std::string_view(text).substr(at + 1 + braces, end - at - 1 - braces));
    if (value) text.replace(at, end + braces - at, value->Text());
    // Steps over the inserted text, so a '$' in a parameter's value is not expanded again. An
    // unknown name stays as written.
    at += value ? value->Text().size() : 1;
  }
  return text;
}

// Finds the parameter when the text is nothing but "$name". The value then keeps its type and may
// be a list or a map, which insertion into text could not do.
const Value* WholeParameter(const Value& value, const Value& parameters) {
  return value.Text().starts_with('$') ? parameters.Find(std::string_view(value.Text()).substr(1)) : nullptr;
}

void Substitute(Value& value, const Value& parameters) {
  if (const Value* given = WholeParameter(value, parameters)) {
    // Returns without descending, so what the parameter holds is not substituted in turn. Problems
    // found in it later point to the place of use.
    value = Value(*given).Locate(value.where);
    return;
  }
  if (value.Text().find('$') != std::string::npos) {
    value = Value::FromWord(Interpolate(value.Text(), parameters)).Locate(value.where);
  }
  for (Value& item : value.Items()) Substitute(item, parameters);
  // A member whose parameter is null is left out, so that the field keeps its own default.
  std::erase_if(value.Members(), [&](const Value::Member& member) {
    // Checked before the loop below, which would turn the member into a null. Items of a list are
    // not dropped this way; they become null.
    const Value* given = WholeParameter(member.second, parameters);
    return given && given->IsNull();
  });
  for (auto& [key, member] : value.Members()) {
    if (key.find('$') != std::string::npos) key = Interpolate(key, parameters);
    Substitute(member, parameters);
  }
}

Value ApplyTemplate(Value body, const Value& with, Problems& problems) {
  // Neither the file's own templates nor its parameter list may end up in the object, so both are
  // taken out.
  body.Take("templates");
  Value parameters = body.Take("params");
  for (const auto& [name, value] : with.Members()) {
    if (!parameters.Has(name)) problems.Add(value.where, fmt::format("unknown parameter '{}'", name));
    // Values from `with` replace the defaults. An unknown one is reported and still set.
    parameters.Set(name, value);
  }
  // Without parameters a '$' in the text is left alone.
  if (parameters.IsMap()) Substitute(body, parameters);
  return body;
}

// A name without a slash is one of the `templates` of the file that uses it; "file/name" reaches another file's.
const Value& FindTemplate(const Value& use, Problems& problems) {
  const std::string& name = use.Text();
  const size_t slash = name.rfind('/');
  // A whole file can be a template too, and comes first: "ui/common/card" means the file
  // "ui/common/card.yaml" if it exists, and otherwise the template "card" in "ui/common.yaml".
  if (slash != std::string::npos && Content::Exists(name + std::string(kEnding))) {
    return LoadDocument(name, use.where, problems);
  }
  std::string_view file = slash == std::string::npos ? use.where.file : std::string_view(name).substr(0, slash);
  if (file.ends_with(kEnding)) file.remove_suffix(kEnding.size());
  // Problems with the file are not passed on; a failed lookup is reported once, below, as an
  // unknown template.
  Problems ignored;
  // Without a slash, npos + 1 wraps to 0 and the whole name is used.
  const Value& found = LoadDocument(file, use.where, ignored)["templates"][name.substr(slash + 1)];
  if (found.IsNull()) problems.Add(use.where, fmt::format("unknown template '{}'", name));
  return found;
}

Value ResolveTemplates(Value description, Problems& problems, int depth) {
  const Value use = description.Take("use");
  if (use.IsNull()) return description;
  // Only reached with a `use` still to resolve, so a chain of 16 templates passes and a
  // seventeenth is taken for a cycle.
  if (depth == kMaxTemplateDepth) {
    problems.Add(use.where, fmt::format("the template '{}' uses itself", use.Text()));
    return description;
  }
  const Value with = description.Take("with");
  Value base = ApplyTemplate(FindTemplate(use, problems), with, problems);
  // The base is resolved down to its own bases first, so the description nearest to the user is
  // merged last and wins.
  return MergeObjects(ResolveTemplates(std::move(base), problems, depth + 1), description);
}

Value RunExpanders(Value description, Problems& problems) {
  // What one expander writes may call for another, but each runs once.
  std::vector<std::string> done;
  for (size_t i = 0; i < description.Members().size(); ++i) {
    // A copy, because `description` is replaced below while the key is still needed.
    const std::string key = description.Members()[i].first;
    const auto expander = Registry<Expander>().find(key);
    if (expander == Registry<Expander>().end() || std::ranges::count(done, key) > 0) continue;
    done.push_back(key);
    const Value fields = Longhand(key, description[key]);
    // Writing `false` switches the expander off.
    if (fields.IsBool() && !fields.AsBool()) continue;
    Value base = expander->second(fields, description, problems).Locate(fields.where);
    // A key that also names a component stays, and its fields are merged over what the expander
    // wrote for it.
    if (!ComponentType::Find(key)) description.Take(key);
    description = MergeObjects(ResolveTemplates(std::move(base), problems, 0), description);
    // The merge may have brought new keys anywhere, so the search starts over: ++i wraps this to
    // 0. The list of finished keys keeps that from going on forever.
    i = static_cast<size_t>(-1);
  }
  return description;
}

// The shallowest description of this name below `object`, among those written out so far.
Value* FindDescription(Value& object, std::string_view name) {
  std::vector<Value*> queue{&object};
  // The queue grows during the loop, so it is walked by index. Children join behind their parents'
  // level, which puts shallower matches first.
  for (size_t next = 0; next < queue.size(); ++next) {
    Value* children = queue[next]->Find("children");
    if (!children) continue;
    for (auto& [key, child] : children->Members()) {
      if (key == name) return &child;
      queue.push_back(&child);
    }
  }
  return nullptr;
}

// A key with a dot names an object that exists. Only its first name can be looked up now, because what lies below may
// come from a template; the rest goes down as a key with a leading dot.
void HandDownOverrides(Value& description, Problems& problems) {
  Value* children = description.Find("children");
  if (!children) return;
  auto& members = children->Members();
  const auto plain = [](const Value::Member& member) { return member.first.find('.') == std::string::npos; };
  // The order among the overrides is kept, so where two set the same field the later one wins.
  const auto firstOverride = std::stable_partition(members.begin(), members.end(), plain);
  const std::vector<Value::Member> overrides(firstOverride, members.end());
  members.erase(firstOverride, members.end());

  for (const auto& [key, body] : overrides) {
    const std::string path = key.substr(key.starts_with('.') ? 1 : 0);
    const size_t dot = path.find('.');
    // Looked up afresh for each override, since an earlier merge may have added or moved
    // descriptions.
    Value* target = FindDescription(description, path.substr(0, dot));
    if (!target) {
      problems.Add(body.where, fmt::format("unknown object '{}'", path.substr(0, dot)));
    } else if (dot == std::string::npos) {
      *target = MergeObjects(std::move(*target), body);
    } else if (!target->IsBool()) {
      // For "panel.title.icon" the target is `panel`, which receives a child key ".title.icon".
      // Resolving `panel` strips the dot, finds `title` and hands it ".icon".
      const Value nested = Value::Map({{"children", Value::Map({{path.substr(dot), body}})}});
      *target = MergeObjects(std::move(*target), nested);
    }
  }
}

}  // namespace

bool IsComponentKey(std::string_view key) { return !key.empty() && key[0] >= 'A' && key[0] <= 'Z'; }

std::string_view ComponentName(std::string_view key) { return key.substr(0, key.find('#')); }

bool RegisterExpander(std::string_view key, Expander expander) {
  // The first entry under a key stays; a second one changes nothing and returns false.
  return Registry<Expander>().emplace(key, expander).second;
}

bool RegisterSceneFormat(std::string_view name, SceneFormat format) {
  return Registry<SceneFormat>().emplace(name, format).second;
}

namespace {

// The parsed files, each with the round of scenes that last used it.
struct ParsedFiles {
  struct Parsed {
    Value document;
    std::uint64_t round = 0;
  };
  std::map<std::string, Parsed, std::less<>> files;
  std::uint64_t revision = 0;
  std::uint64_t round = 0;
};

ParsedFiles& Parsed() {
  static ParsedFiles parsed;
  return parsed;
}

}  // namespace

// Takes the name without its ending. The reference points into the cache and holds until the
// document is forgotten or the content's revision changes. Failed loads are not cached, so they
// are tried and reported again.
const Value& LoadDocument(std::string_view name, const Location& usedAt, Problems& problems) {
  static const Value kNothing;
  ParsedFiles& parsed = Parsed();
  if (std::exchange(parsed.revision, Content::Revision()) != Content::Revision()) parsed.files.clear();
  if (const auto found = parsed.files.find(name); found != parsed.files.end()) {
    // Marks the document as in use, which keeps ForgetDocumentsUnusedSince from dropping it.
    found->second.round = parsed.round;
    return found->second.document;
  }

  const std::string file = std::string(name) + std::string(kEnding);
  const std::optional<std::string> text = Content::Read(file);
  if (!text) {
    problems.Add(usedAt, fmt::format("there is no file '{}'", file));
    return kNothing;
  }
  Value document = Value::ParseYaml(*text, file, problems);
  if (document.IsNull()) return kNothing;
  return parsed.files.emplace(name, ParsedFiles::Parsed{std::move(document), parsed.round}).first->second.document;
}

std::uint64_t BeginDocumentRound() { return ++Parsed().round; }

void ForgetDocumentsUnusedSince(std::uint64_t round) {
  std::erase_if(Parsed().files, [round](const auto& file) { return file.second.round < round; });
}

std::vector<const Value*> SourceDocuments(const Object& root, Problems& problems) {
  std::set<std::string_view> files;
  // Only names with the ending are collected, so cutting it off below is within bounds. The set
  // lists a file once however many objects come from it.
  AddSourceFiles(root, files);
  std::vector<const Value*> documents;
  for (std::string_view file : files) {
    file.remove_suffix(kEnding.size());
    documents.push_back(&LoadDocument(file, root.where, problems));
  }
  return documents;
}

Value MergeObjects(Value base, const Value& over) {
  if (over.IsNull()) return base;
  if (!base.IsMap() || !over.IsMap()) return over;
  // Problems then point to the place that overrides, not into the template.
  if (!over.where.file.empty()) base.where = over.where;
  for (const auto& [key, value] : over.Members()) {
    Value& member = base.At(key);
    if (key == "children") {
      for (const auto& [name, child] : value.Members()) {
        Value& known = member.At(name);
        // Children are matched by name: a known one is merged in turn, and a new one is taken over
        // whole.
        known = known.IsNull() ? child : MergeObjects(std::move(known), child);
      }
    } else if (IsComponentKey(key) && !member.IsNull()) {
      // Both sides are spelled out first, so `Image: {tint: red}` over `Image: a` adds to the
      // picture instead of replacing it.
      if (!value.IsNull()) member = MergeFields(Longhand(key, member), Longhand(key, value));
    } else {
      member = MergeFields(std::move(member), value);
    }
  }
  return base;
}

Value SceneDescription(std::string_view file, Problems& problems) {
  // This works on a copy, so taking keys out leaves the cached document whole.
  Value document = ApplyTemplate(LoadDocument(file, {}, problems), {}, problems);
  const Value format = document.Take("format");
  if (format.IsNull()) return document;
  const auto found = Registry<SceneFormat>().find(format.Text());
  if (found != Registry<SceneFormat>().end()) return found->second(document, problems).Locate(document.where);
  problems.Add(format.where, fmt::format("unknown format '{}'", format.Text()));
  return {};
}

Value ResolveObject(Value description, Problems& problems) {
  // Overrides come last, because the children they name may only be written by a template or an
  // expander.
  description = RunExpanders(ResolveTemplates(std::move(description), problems, 0), problems);
  HandDownOverrides(description, problems);
  return description;
}

}  // namespace tolv::engine
