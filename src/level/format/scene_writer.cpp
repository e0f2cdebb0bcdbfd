/*
 * Turns a level plan into the tree of values that makes up its scene: rooms, close-ups, hints,
 * dialogues, cutscenes and the fields of their managers. Write first runs the passes over remarks,
 * places, entries and extra hints, which gather records in member lists and spots in one map per
 * place, and then assembles the results under a single root. A close-up's own hint is not listed
 * at once but waits in waitingHints_, where AddHint picks it up just ahead of the first hint
 * inside that close-up. HintManagerFields lists those still waiting, so it has to run after the
 * passes.
 */
#include "level/format/scene_writer.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/scene/loader.h"

namespace tolv::level::format {

// Each plan gets a fresh writer, because Write adds to member lists that are not cleared; a second
// Write on one writer would list places and hints twice.
Value WriteScene(const LevelPlan& plan) { return SceneWriter(plan).Write(); }

// Replaces whole top-level members: a map or list in `over` takes the place of the one in `base`
// and is not merged with it. `base` comes by value, so the result is built without touching the
// caller's own.
Value Overlaid(Value base, const Value& over) {
  for (const auto& [key, value] : over.Members()) base.Set(key, value);
  return base;
}

// Spot maps are indexed like plan_.places, but hint lists only by room. HintManagerFields uses the
// same number for both, so it relies on the rooms standing first among the places, in order.
SceneWriter::SceneWriter(const LevelPlan& plan)
    : plan_(plan),
      spots_(plan.places.size(), Value::Map()),
      roomHints_(plan.document["rooms"].Members().size(), Value::List()) {}

Value SceneWriter::Write() {
  const Value& document = plan_.document;
  WriteRemarks();
  // Places go before entries and extra hints: WritePlace parks the close-up hints that AddHint
  // looks for when a hint inside the close-up arrives.
  for (int i = 0; i < std::ssize(plan_.places); ++i) WritePlace(i);
  for (int i = 0; i < std::ssize(plan_.entries); ++i) WriteEntry(i);
  for (const Value& hint : document["hints"].Items()) WriteExtraHint(hint);

  Value hub = Value::Map();
  Value parts = Value::Map();
  for (int i = 0; i < std::ssize(plan_.places); ++i) {
    const PlacePlan& place = plan_.places[i];
    const std::string path = plan_.PathOf(place);
    // The part of the path before the first dot names the holder: "rooms.hall" would go under
    // "rooms".
    Value& holder = parts.At(path.substr(0, path.find('.')));
    holder.At("children").Set(place.name, place.IsRoom() ? RoomOf(i) : CloseUpOf(i));
    if (place.IsRoom()) hub.At("BGs").Push(path);
    if (place.source["pinch"].AsBool()) hub.Set("HasBGPinchZoom", true);
  }
  parts.Set("level_objects", Value::Map({{"anchor", "fill"}, {"children", ObjectsOf(kNowhere)}}));
  parts.Set("cutscenes", Value::Map({{"anchor", "fill"}, {"children", CutscenesOf()}}));
  if (document.Has("script")) parts.Set("script", document["script"]);

  Value items = Value::List();
  for (int i = 0; i < std::ssize(plan_.items); ++i) items.Push(ItemOf(i));
  Value& interaction = parts.At(".interaction");
  interaction.At("AnimationManager").Set("animations", animations_);
  interaction.At("ZoomShotManager").Set("zoomShots", zoomShots_);
  interaction.At("InnerPanelManager").Set("innerPanels", innerPanels_);
  interaction.At("InventoryObjectManager").Set("InventoryObject", items);
  parts.At(".hints").Set("BaseHintManager", HintManagerFields());
  parts.At(".dialogues").At("BaseCutsceneManager").Set("OrderID", DialoguesOf());
  if (!remarks_.Items().empty()) parts.At(".dialogues").At("BaseDialogueManager").Set("dialogueList", remarks_);

  // An entry that is both animated and a take counts once; one that is neither adds nothing to the
  // bar.
  const auto counts = [](const Entry& entry) { return entry.IsAnimated() || entry.verb == Verb::kTake; };
  const int steps = static_cast<int>(std::ranges::count_if(plan_.entries, counts));
  Value root = Value::Map({{"use", "kit/templates/level"}, {"BaseLevelManager", hub}});
  // The walkthrough counts the bar's steps as the level runs; this is the bar's size until it does.
  root.At("with").Set("steps", steps);
  if (document.Has("music")) root.At("with").Set("music", document["music"]);
  root.Set("TaskManager", TaskManagerFields());
  Value ungiven = Value::List();
  for (const MadeId& made : plan_.madeIds) {
    ungiven.Push(Value::Map({{"family", made.family}, {"id", made.id}, {"key", made.key}}));
  }
  root.Set("Walkthrough", Value::Map({{"places", places_},
                                      {"beats", beats_},
                                      {"ungiven", ungiven},
                                      {"names", NamesOf()},
                                      {"level", plan_.number}}));
  root.Set("children", parts);
  // The document's own `scene` is merged last, onto the finished tree, so it can reach anything
  // written above.
  return engine::MergeObjects(root.Locate(document.where), document["scene"]);
}

void SceneWriter::WriteRemarks() {
  for (int i = 0; i < std::ssize(plan_.things); ++i) {
    const Thing& thing = plan_.things[i];
    // A `wrong` line alone makes no remark here; it is written only next to a text or a sound.
    if (thing.place == kNowhere || (thing.remark.IsNull() && thing.sound.IsNull())) continue;
    Value remark = Value::Map();
    if (!thing.remark.IsNull()) remark.Set("text", plan_.KeyOf(thing.remark));
    if (!thing.sound.IsNull()) remark.Set("sound", thing.sound);
    if (!thing.wrong.IsNull()) remark.Set("wrong", plan_.KeyOf(thing.wrong));
    const Target target{i, ""};
    for (int place = 0; place < std::ssize(plan_.places); ++place) {
      // A close-up that enlarges the room shows whatever of it falls within its picture, not only what it is of.
      const Target& focus = plan_.places[place].focus;
      // With a clock and a painting both in place 0, and place 2 a close-up of the painting, the
      // clock's remark is added in places 0 and 2.
      const bool throughLens = focus && plan_.things[focus.thing].place == thing.place;
      if (place != thing.place && !throughLens) continue;
      const std::string spot = AddSpot(place, thing.name + "_remark", target, thing.description, "remark");
      // Spots are keyed by the last name of their path. A path without a dot is used whole, since
      // npos + 1 wraps round to 0.
      spots_[place].At(spot.substr(spot.rfind('.') + 1)).Set("Remark", remark);
    }
  }
}

void SceneWriter::WritePlace(int index) {
  // Indexed by the numeric value of PlacePlan::Kind, so the order here must follow that enum.
  static constexpr std::string_view kIdFields[] = {"room", "zoomShot", "innerPanel"};
  const PlacePlan& place = plan_.places[index];
  Value record = Value::Map({{"root", plan_.PathOf(place)}});
  record.Set(kIdFields[static_cast<int>(place.kind)], place.id);
  if (!place.IsRoom()) {
    // Stays empty when the place has no trigger, which WriteCloseUpRecord reads as a close-up
    // opened by other means.
    std::string trigger;
    if (place.trigger) {
      trigger = AddSpot(place.parent, place.name + "_trigger", place.trigger, place.source, "trigger");
      record.Set("trigger", trigger);
    }
    record.Set("parent", place.parent);
    record.Set("after", ConditionsOf(place.after));
    record.Set("until", ConditionsOf(place.until));
    record.Set("hint", place.hint);
    if (place.source.Has("flag")) record.Set("flag", place.source["flag"]);
    if (place.item != kNowhere) record.Set("item", plan_.items[place.item].id);

    // Three cases: "script" leaves `doneAfter` out altogether, a missing `done` means every
    // non-optional entry within this place, and anything else is read as explicit needs. With no
    // such entries the default is an empty list, not a missing key.
    const Value& done = place.source["hint"]["done"];
    std::vector<Need> inside;
    for (int i = 0; i < std::ssize(plan_.entries); ++i) {
      const Entry& entry = plan_.entries[i];
      if (!entry.optional && plan_.IsWithin(entry.place, index)) inside.push_back({.entry = i});
    }
    if (done.Text() != "script") record.Set("doneAfter", ConditionsOf(done.IsNull() ? inside : plan_.ReadNeeds(done)));
    WriteCloseUpRecord(index, trigger);
  }
  // Write calls this by rising index, so records keep the plan's order and the `parent` numbers
  // above match positions in the list.
  places_.Push(record.Locate(place.source.where));
}

void SceneWriter::WriteCloseUpRecord(int index, const std::string& trigger) {
  const PlacePlan& place = plan_.places[index];
  const bool isZoomShot = place.kind == PlacePlan::Kind::kZoomShot;
  const std::string type = isZoomShot ? "ZoomShot" : "InnerPanel";
  Value record = Value::Map({{"Name", place.name},
                             {"UniqueID", place.id},
                             {isZoomShot ? "ZoomShotObject" : "InnerPanel", plan_.PathOf(place)},
                             {"On" + type + "Opened", CallsOf(place.source["opened"])},
                             {"On" + type + "Closed", CallsOf(place.source["closed"])}});
  // The hint type starts as "Nothing", becomes "ZoomShot" with a trigger, and "InnerPanel" if an
  // item is attached. The item is checked last, so it wins when both are present, though `button`
  // stays set.
  Value hint = Value::Map({{"Name", place.name}, {"hintType", "Nothing"}});
  if (!trigger.empty()) {
    record.Set("TriggerButton", trigger);
    if (isZoomShot) record.Set("glow", trigger + ".glint");
    hint.Set("hintType", "ZoomShot");
    hint.Set("button", trigger);
  } else if (place.parent != kNowhere) {
    record.Set("OpenedFrom", plan_.PathOf(plan_.places[place.parent]));
  }
  if (!isZoomShot) record.Set("InnerPanelHintID", place.hint);
  if (place.item != kNowhere) {
    record.Set("InventoryObjectUniqueID", plan_.items[place.item].id);
    hint.Set("hintType", "InnerPanel");
    hint.Set("InventoryObjectUniqueID", plan_.items[place.item].id);
  }
  if (place.parent != kNowhere) hint.Set("BackHintID", plan_.places[place.parent].hint);
  (isZoomShot ? zoomShots_ : innerPanels_).Push(Overlaid(record, place.source["set"]).Locate(place.source.where));
  // Held back rather than listed, so that it lands directly before the first hint that needs this
  // close-up open.
  waitingHints_[index] = hint.Locate(place.source.where);
}

// Lists a hint after the waiting hints of the close-ups that lead to it. Say panel 5 lies in zoom
// shot 3 in room 0, and both still wait: the first hint in 5 lists 3's hint, then 5's, then
// itself.
void SceneWriter::AddHint(int place, int id, Value record, const Value& given) {
  const PlacePlan* where = place == kNowhere ? nullptr : &plan_.places[place];
  // Extracting removes the entry before the recursive call, so each waiting hint is listed once.
  // The call is made for the parent, which releases the parent's own waiting hint in turn.
  if (auto waiting = waitingHints_.extract(place)) {
    const int room = where->parent == kNowhere ? where->room : where->parent;
    AddHint(room, where->hint, std::move(waiting.mapped()), where->source["hint"]);
  }
  record.Set("UniqueID", id);
  if (where && !where->IsRoom() && !record.Has("BackHintID") && where->parent != kNowhere) {
    record.Set("BackHintID", plan_.places[where->parent].hint);
  }
  // The given fields come after the derived ones and override them, BackHintID included. The keys
  // taken out below must go after this step, or the overlay would bring them back.
  record = Overlaid(std::move(record), given);
  for (const char* key : {"id", "done", "on", "in", "called"}) record.Take(key);
  if (record.Has("onShow")) record.Set("onShow", CallsOf(record["onShow"]));
  if (const Value explain = record.Take("explain"); !explain.IsNull()) {
    // The size before the push is the index of the new explanation: with two already listed, this
    // hint gets 2.
    record.Set("HintOrderConfigShowingID", static_cast<int>(explanations_.Items().size()));
    explanations_.Push(Value::Map({{"CheckHintID", id},
                                   {"RedirectID", id},
                                   {"ShowHintMessage", plan_.KeyOf(explain["text"])},
                                   {"HintGuideImage", plan_.PictureOf(explain["picture"])}}));
  }
  // A hint without a place joins the last room's list.
  roomHints_[where ? where->room : roomHints_.size() - 1].Push(std::move(record));
}

void SceneWriter::WriteExtraHint(const Value& source) {
  // An explicit `in` wins; otherwise the hint belongs where the thing it is `on` stands, and with
  // neither it has no place.
  int place = source.Has("in") ? plan_.RequirePlace(source["in"]) : kNowhere;
  Value record = Value::Map({{"hintType", "Nothing"}});
  if (source.Has("on")) {
    const Target target = plan_.Find(source["on"]);
    if (target && place == kNowhere) place = plan_.things[target.thing].place;
    // Without both a known thing and a place there is no spot to share, so the button is the first
    // path of `on`, which must then hold at least one name.
    const bool hasSpot = target && place != kNowhere;
    record.Set("hintType", "BG");
    record.Set("button",
               hasSpot ? Value(SharedSpot(place, target, source) + ".mark") : PathsOf(source["on"]).Items()[0]);
  }
  AddHint(place, source["id"].AsInt(), record.Locate(source.where), source);
}

Value SceneWriter::HintManagerFields() {
  // These are close-ups in which no hint was listed. They go straight to their room's list.
  while (!waitingHints_.empty()) {
    auto waiting = waitingHints_.extract(waitingHints_.begin());
    const PlacePlan& place = plan_.places[waiting.key()];
    AddHint(place.room, place.hint, std::move(waiting.mapped()), place.source["hint"]);
  }
  Value hints = Value::List();
  // Running totals, beginning at 0: rooms with 2, 0 and 3 hints give 0, 2, 2, 5. An empty room
  // repeats the number before it, and the last number is the total.
  Value starts = Value::List({0});
  for (size_t room = 0; room < roomHints_.size(); ++room) {
    const std::vector<Value>& order = plan_.places[room].source["hint_order"].Items();
    // Hints are ranked by position in `hint_order`, compared as text; unlisted ones rank past the
    // end and, the sort being stable, keep their order. With order 7, 4 the hints 4, 9, 7 become
    // 7, 4, 9.
    std::ranges::stable_sort(roomHints_[room].Items(), {}, [&](const Value& hint) {
      return std::ranges::find(order, hint["UniqueID"].Text(), &Value::Text) - order.begin();
    });
    for (const Value& hint : roomHints_[room].Items()) hints.Push(hint);
    starts.Push(static_cast<int>(hints.Items().size()));
  }
  return Value::Map({{"hintClueObjects", hints}, {"HintBGStartIndex", starts}, {"dynamicOrderList", explanations_}});
}

Value SceneWriter::TaskManagerFields() const {
  Value fields = Value::Map();
  for (const Value& task : plan_.document["tasks"].Items()) {
    plan_.CheckKeys(task, "text picture done called");
    // Each task adds one element to all three lists, so a shared index ties them together. A task
    // without a `done` picture repeats its first one to keep them level.
    fields.At("TaskTexts").Push(plan_.KeyOf(task["text"]));
    fields.At("TaskStartSprites").Push(plan_.PictureOf(task["picture"]));
    fields.At("TaskEndSprites").Push(plan_.PictureOf(task[task.Has("done") ? "done" : "picture"]));
  }
  // Every level says in its own words what is left when only the last step is, in the row `last_step` of its texts.
  fields.Set("LastStepText", plan_.KeyOf(Value("last_step").Locate(plan_.document["tasks"].where)));
  return fields;
}

Value SceneWriter::DialoguesOf() const {
  Value dialogues = Value::List();
  for (const auto& [name, source] : plan_.document["dialogues"].Members()) {
    Value dialogue = Value::Map({{"id", static_cast<int>(dialogues.Items().size())}, {"Name", name}});
    // A source that is not a map is shorthand for its lines. Ids count up from 0 in document order
    // unless the source gives its own `id`, which replaces the number.
    dialogue = Overlaid(dialogue, source.IsMap() ? source : Value::Map({{"lines", source}}));
    if (dialogue.Has("OnComplete")) dialogue.Set("OnComplete", CallsOf(dialogue["OnComplete"]));
    dialogues.Push(dialogue.Locate(source.where));
  }
  return dialogues;
}

Value SceneWriter::CutscenesOf() const {
  Value cutscenes = Value::Map();
  for (const auto& [name, storyboard] : plan_.document["cutscenes"].Members()) {
    cutscenes.Set(name, Value::Map({{"Storyboard", storyboard}}).Locate(storyboard.where));
  }
  return cutscenes;
}

// A name that is none of the level's things is left to the scene: a trigger, or a part of the template.
Value SceneWriter::PathsOf(const Value& names) const {
  Value paths = Value::List();
  for (const Value& name : names.AsList()) {
    const Target target = plan_.Find(name);
    paths.Push(target ? Value(plan_.PathOf(target)).Locate(name.where) : name);
  }
  return paths;
}

Value SceneWriter::CallsOf(const Value& calls) const {
  Value written = Value::List();
  for (const Value& call : calls.AsList()) {
    const std::string& text = call.Text();
    // Cutting at the bracket first keeps dots and colons in the arguments out of the search below.
    const std::string head = text.substr(0, text.find('('));
    // The thing's name ends at the first colon or the last dot, whichever is earlier; npos is the
    // largest value, so a missing one loses. "lamp:Light.TurnOn(0.5)" gives 4, so "lamp" is looked
    // up and ":Light.TurnOn(0.5)" is put behind its path. With neither mark the call stays as
    // written.
    const size_t end = std::min(head.find(':'), head.rfind('.'));
    const Target target =
        end == std::string::npos ? Target() : plan_.Find(Value(head.substr(0, end)).Locate(call.where));
    written.Push(target ? Value(plan_.PathOf(target) + text.substr(end)).Locate(call.where) : call);
  }
  return written;
}

// `beat` is the index of an entry in the plan, so the order of entries matters to conditions
// already written. All three fields are written for each need, whichever of them it uses.
Value SceneWriter::ConditionsOf(const std::vector<Need>& needs) {
  Value conditions = Value::List();
  for (const Need& need : needs)
    conditions.Push(Value::Map({{"beat", need.entry}, {"flag", need.flag}, {"hint", need.hint}}));
  return conditions;
}

}  // namespace tolv::level::format
