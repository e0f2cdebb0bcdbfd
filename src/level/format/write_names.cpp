// SceneWriter: the names by which a level's script and hint tables mean its entries.

#include <fmt/core.h>

#include <algorithm>

#include "level/format/scene_writer.h"

namespace tolv::level::format {
namespace {

// Empty and repeated names are dropped here, so callers can pass whatever fields they have. The
// ids are kept as they come, because their position has a meaning, as in a step's object and step.
Value NameRow(std::string_view kind, const std::vector<std::string>& names, const std::vector<int>& ids,
              const std::string& label) {
  Value row = Value::Map({{"kind", std::string(kind)}, {"label", label}});
  Value& list = row.At("names") = Value::List();
  for (const std::string& name : names) {
    if (!name.empty() && std::ranges::find(list.Items(), name, &Value::Text) == list.Items().end()) list.Push(name);
  }
  Value& numbers = row.At("ids") = Value::List();
  for (const int id : ids) numbers.Push(id);
  return row;
}

}  // namespace

// An entry "box" in the place "hall" that is called "crate" gives "box", "hall.box" and "crate".
// The `called` name is added last so that it gets no place before it.
std::vector<std::string> SceneWriter::NamesOf(const Entry& entry) const {
  std::vector<std::string> names = {entry.name};
  // A look is known by what it looks at, as in the file; a close-up's name is its own, and seeing it is "see page".
  if (entry.verb == Verb::kLook) names.push_back(entry.source["look"].Text());
  // Returns before the place is put in front, so a "see" entry has no dotted form.
  if (entry.verb == Verb::kSee) return {"see " + entry.name, entry.source["called"].Text()};
  if (entry.place != kNowhere) {
    const std::string& place = plan_.places[entry.place].name;
    // `own` is fixed before the loop, since the list grows inside it and the new names must not be
    // prefixed again.
    for (size_t i = 0, own = names.size(); i < own; ++i) names.push_back(place + "." + names[i]);
  }
  names.push_back(entry.source["called"].Text());
  return names;
}

Value SceneWriter::NamesOf() const {
  const Value& document = plan_.document;
  Value rows = Value::List();
  for (const PlacePlan& place : plan_.places) {
    // The words are indexed by the value of PlacePlan::Kind, so they must stay in the order of
    // that enum.
    static constexpr std::string_view kKinds[] = {"room", "close-up", "inner panel"};
    rows.Push(NameRow(kKinds[static_cast<int>(place.kind)], {place.name}, {place.id}, place.name));
    if (place.hint != kNowhere) rows.Push(NameRow("hint", {place.name}, {place.hint}, place.name));
  }
  for (const ItemPlan& item : plan_.items) rows.Push(NameRow("item", {item.name}, {item.id}, item.name));
  for (const Entry& entry : plan_.entries) {
    const std::vector<std::string> names = NamesOf(entry);
    // One entry can give up to three rows, for its step, its hint and its puzzle. They share the
    // same names, and the kind tells them apart.
    if (entry.IsAnimated()) rows.Push(NameRow("step", names, {entry.ids[0], entry.ids[1]}, entry.label));
    if (entry.hint != kNowhere) rows.Push(NameRow("hint", names, {entry.hint}, entry.label));
    if (const Value& solving = entry.source["hint"]["SolvingHintID"]; !solving.IsNull()) {
      rows.Push(NameRow("puzzle", names, {solving.AsInt()}, entry.label));
    }
  }
  for (const Value& hint : document["hints"].Items()) {
    // The label is for messages, so a hint without a `called` name goes by its id, as in "hint
    // 12".
    const std::string label =
        hint["called"].IsNull() ? fmt::format("hint {}", hint["id"].Text()) : hint["called"].Text();
    rows.Push(NameRow("hint", {hint["called"].Text(), hint["on"].Text()}, {hint["id"].AsInt()}, label));
    if (hint.Has("SolvingHintID"))
      rows.Push(NameRow("puzzle", {hint["called"].Text()}, {hint["SolvingHintID"].AsInt()}, label));
  }
  const Value dialogues = DialoguesOf();
  for (const Value& dialogue : dialogues.Items()) {
    rows.Push(NameRow("dialogue", {dialogue["Name"].Text()}, {dialogue["id"].AsInt()}, dialogue["Name"].Text()));
  }
  const std::vector<Value>& tasks = document["tasks"].Items();
  for (int i = 0; i < std::ssize(tasks); ++i) {
    // A task's id is its position in the list, counted from 0, so moving a task in the file
    // changes the number that its names stand for.
    rows.Push(NameRow("task", {tasks[i]["called"].Text(), tasks[i]["text"].Text()}, {i}, tasks[i]["text"].Text()));
  }
  // A detective's clue words go by the numbers that their text keys carry.
  for (const auto& [name, number] : document["words"].Members()) {
    rows.Push(NameRow("word", {name}, {number.AsInt()}, name));
  }
  return rows;
}

}  // namespace tolv::level::format
