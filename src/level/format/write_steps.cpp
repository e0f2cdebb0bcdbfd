// SceneWriter: the beat, animation step, collectable and hint that each entry comes to.

#include <fmt/core.h>

#include <algorithm>

#include "level/format/scene_writer.h"

namespace tolv::level::format {
namespace {

// In the order of Verb.
constexpr std::string_view kBeatKinds[] = {"take",   "step",  "step",  "step",  "door", "see",   "solve", "look",
                                           "toggle", "point", "event", "event", "task", "event", "event"};

// Used by WriteStep for a step without a clip, which has no animation to take its length from.
constexpr float kPlainStepSeconds = 0.5f;
// Written as the DelayTime of each follow-up that opens or closes a close-up.
constexpr float kFollowUpSeconds = 0.4f;

// A remark given as a map is passed over here, so the beat gets only remarks that KeyOf can turn
// into one text key. A key that the source lacks stays absent from the beat instead of being
// written empty.
void CopyRemarks(const LevelPlan& plan, const Value& source, Value& beat) {
  for (const char* key : {"remark", "early", "wrong"}) {
    if (source.Has(key) && !source[key].IsMap()) beat.Set(key, plan.KeyOf(source[key]));
  }
}

}  // namespace

// Builds the beat in an order that the helpers depend on. WriteStep reads the beat's name, change
// and spot, so these have to be in place before it runs, and WriteEntryHint needs the path of the
// spot. The beat goes into beats_ last, when nothing more will be added to it.
void SceneWriter::WriteEntry(int index) {
  const Entry& entry = plan_.entries[index];
  const Value& source = entry.source;
  const std::string& label = entry.label;

  // The kind is looked up by the number of the verb, so kBeatKinds must keep one name for each
  // Verb, in the same order. The list under `then` starts with the source's own calls; gifts and a
  // follow-up are appended to it below and so come after them.
  Value beat = Value::Map({{"name", label},
                           {"kind", kBeatKinds[static_cast<int>(entry.verb)]},
                           {"place", entry.place},
                           {"ids", Value::List({entry.ids[0], entry.ids[1]})},
                           {"hint", entry.hint},
                           {"after", ConditionsOf(entry.after)},
                           {"until", ConditionsOf(entry.until)},
                           {"scripted", entry.scripted},
                           {"optional", entry.optional},
                           {"change", ChangeOf(entry)},
                           {"onSettled", CallsOf(source["always"])},
                           {"then", CallsOf(source["then"])}});
  CopyRemarks(plan_, source, beat);
  // Each pair becomes one record: the conditions that may still be missing, and the text key to go
  // with them.
  for (const auto& [needs, text] : entry.earlyFor) {
    beat.At("earlyFor").Push(Value::Map({{"missing", ConditionsOf(needs)}, {"text", plan_.KeyOf(text)}}));
  }
  // Steps and takes are in the save record anyway.
  const bool savedElsewhere = entry.IsAnimated() || entry.verb == Verb::kTake;
  // A flag named in the source is written for every verb. Without one, an entry that is neither
  // animated nor a take gets its label as the flag, so that its completion has a name to be saved
  // under.
  if (source.Has("flag") || !savedElsewhere) beat.Set("flag", source.Has("flag") ? source["flag"] : Value(label));
  if (entry.verb == Verb::kSolve) {
    beat.Set("game", plan_.PathOf(entry.object));
    beat.Set("clues", ConditionsOf(entry.clues));
    if (source.Has("side_hint")) beat.Set("sideHint", source["side_hint"]);
  }
  if (entry.verb == Verb::kToggle) WriteToggle(entry, beat);
  // The arrow is the entry's target itself, shown through a call when the beat becomes ready.
  if (source.Has("arrow")) beat.Set("onReady", plan_.PathOf(entry.target) + ".Show");

  // Hands over the collectables that are tied to this entry. A take already collects the one it is
  // named for, so that pair is left out. If a take with ids {3, 1} also yields collectable 1 of
  // item 4, only GiveOnce(4, 1) is added.
  for (const ItemPlan& item : plan_.items) {
    for (const Collectable& gift : item.collectables) {
      const bool isTaken = entry.verb == Verb::kTake && entry.ids == std::array{item.id, gift.id};
      if (gift.entry != index || isTaken) continue;
      beat.At("then").Push(fmt::format("InventoryObjectManager.GiveOnce({}, {})", item.id, gift.id));
    }
  }

  std::string spot;
  // A door gets a spot of its own, named after the entry, while other entries go through
  // SharedSpot for their place and target. Entries without a target or a place, and those that
  // only point, leave `spot` empty, which WriteStep and WriteEntryHint both treat as a case of its
  // own.
  if (entry.target && entry.place != kNowhere && entry.verb != Verb::kPoint) {
    spot = entry.verb == Verb::kDoor ? AddSpot(entry.place, entry.name + "_trigger", entry.target, source, "door")
                                     : SharedSpot(entry.place, entry.target, source);
    beat.Set("spot", spot);
    if (entry.verb == Verb::kTake) RequireInView(entry.place, spot);
  }
  // A follow-up is written once: WriteStep lays it into the step's own fields, and an entry
  // without a step gets it as a call at the end of `then`.
  if (entry.IsAnimated()) {
    WriteStep(entry, beat);
  } else if (const Value next = FollowUpOf(entry); !next.IsNull()) {
    beat.At("then").Push(fmt::format("BaseLevelManager.DoNextOnComplete({}, {}, {})", next["doNextOnComplete"].Text(),
                                     next["NextID"].Text(), next["DelayTime"].Text()));
  }
  if (entry.IsEvent()) WriteEvent(entry, beat);
  if (entry.hint != kNowhere) WriteEntryHint(entry, spot);
  beats_.Push(beat.Locate(source.where));
}

// Adds one step to the animation record whose UniqueID is the entry's first id; the second id
// becomes the step's own. Clips, change and target are put together first, then the defaults, and
// the source's wishes last, so that the later ones can replace the earlier ones.
void SceneWriter::WriteStep(const Entry& entry, const Value& beat) {
  const Value& source = entry.source;
  // The spot goes before the bare target, because for an entry that has one the spot is what the
  // player touches.
  const Value target = beat.Has("spot") ? beat["spot"] : Value(plan_.PathOf(entry.target));
  Value step = Value::Map({{"Name", beat["name"]},
                           {"UniqueID", entry.ids[1]},
                           {"target", target},
                           {"clips", ClipsOf(entry)},
                           {"interactionState", beat["change"]},
                           {"HintUniqueID", entry.hint}});
  if (entry.verb == Verb::kTap) {
    step.Set("animationTriggerType", "Clicking");
    // The button is the same object as the step's target, so a tap on the spot starts the step.
    step.Set("TriggerButton", target);
  } else if (entry.verb == Verb::kDrop) {
    step.Set("animationTriggerType", "DragDrop");
    step.Set("InventoryUniqueID", plan_.items[entry.item].id);
    if (entry.object) step.Set("OnStarted", plan_.PathOf(entry.object) + ".Show");
  }
  // These defaults have to come before the loop that copies `sound` and `seconds`. A step with no
  // clip and `seconds: 2` ends up with 2 and the default sound, while a step with a clip and
  // neither key gets no such fields at all.
  if (!source.Has("clip")) {
    step.Set("seconds", kPlainStepSeconds);
    step.Set("sound", "item_drop");
  }
  for (const char* key : {"sound", "seconds"}) {
    if (source.Has(key)) step.Set(key, source[key]);
  }
  // The follow-up is laid over the step and the source's `set` over both, so a field in `set` has
  // the last word even on what happens next.
  step = Overlaid(Overlaid(std::move(step), FollowUpOf(entry)), source["set"]);

  // Steps that share a first id collect under one record in the order in which they are written.
  // The first of them finds no record and pushes a new one. The reference stays good because
  // nothing else is pushed to animations_ before it is used.
  auto object =
      std::ranges::find(animations_.Items(), entry.ids[0], [](const Value& each) { return each["UniqueID"].AsInt(); });
  Value& owner =
      object != animations_.Items().end() ? *object : animations_.Push(Value::Map({{"UniqueID", entry.ids[0]}}));
  owner.At("AnimationTypes").Push(step.Locate(source.where));
}

// Takes the first clip for opening and the second for closing. With any other number the beat is
// left as it was, without `positions` too. ClipsOf drops a clip whose player it can't resolve, so
// the count is that of the clips that were found.
void SceneWriter::WriteToggle(const Entry& entry, Value& beat) const {
  const Value clips = ClipsOf(entry);
  if (clips.Items().size() != 2) return;
  // A clip is a pair of player path and clip name, so "room/box" and "open" give
  // "room/box:Animator.Play(open)". The calls from the source follow the animation in the list.
  const auto callsFor = [&](const Value& clip, const Value& given) {
    Value calls = Value::List({fmt::format("{}:Animator.Play({})", clip.Items()[0].Text(), clip.Items()[1].Text())});
    for (const Value& call : CallsOf(given).AsList()) calls.Push(call);
    return calls;
  };
  beat.Set("onOpened", callsFor(clips.Items()[0], entry.source["opened"]));
  beat.Set("onClosed", callsFor(clips.Items()[1], entry.source["closed"]));
  if (entry.source.Has("positions")) beat.Set("positions", entry.source["positions"]);
}

// Sets `onStart` according to the verb. The subject is the value of the source's first member,
// whatever its key, so the verb has to stand first in the entry and the source must have at least
// one member.
void SceneWriter::WriteEvent(const Entry& entry, Value& beat) {
  const Value& subject = entry.source.Members()[0].second;
  if (entry.verb == Verb::kSay && !subject.IsScalar()) {
    // The dialogue is known by its position in remarks_, so the call has to be written before the
    // push. With two remarks already there, this one is number 2.
    beat.Set("onStart", fmt::format("BaseDialogueManager.PlayDialogue({})", remarks_.Items().size()));
    remarks_.Push(Value::Map({{"lines", Value::List(subject.AsList())}}));
  } else if (entry.verb == Verb::kSay) {
    // A plain value names an existing dialogue, which is played by its id. The search runs through
    // the whole list, so among equal names the last one counts.
    for (const Value& dialogue : DialoguesOf().AsList()) {
      if (dialogue["Name"].Text() != subject.Text()) continue;
      beat.Set("onStart", fmt::format("dialogues.PlayDialogueNew({})", dialogue["id"].Text()));
    }
  } else if (entry.verb == Verb::kCutscene) {
    beat.Set("onStart", fmt::format("cutscenes.{}:Cutscene.Play", subject.Text()));
  } else if (entry.verb == Verb::kDo) {
    beat.Set("onStart", CallsOf(subject));
  } else if (entry.verb == Verb::kFinish) {
    beat.Set("onStart", "BaseLevelManager.CompleteLevel");
  }
}

// Starts from a hint at the mark of the spot and changes only what the verb needs. The order of
// the branches matters: a solve without a spot has to be caught before the general case of an
// empty spot, which would point at the target instead of the game.
void SceneWriter::WriteEntryHint(const Entry& entry, const std::string& spot) {
  // A click on a hint's button completes it, so most hints point at a mark that has none.
  Value hint = Value::Map({{"Name", entry.name}, {"hintType", "BG"}, {"IsLast", true}, {"button", spot + ".mark"}});
  if (entry.verb == Verb::kTake) {
    hint.Set("hintType", "DirectCollect");
  } else if (entry.verb == Verb::kDrop) {
    hint.Set("hintType", "Inventory");
    hint.Set("InventoryObjectUniqueID", plan_.items[entry.item].id);
  } else if (entry.verb == Verb::kSee) {
    // Something that is only to be seen is shown by its whole place, not by a mark.
    hint.Set("button", plan_.PathOf(plan_.places[entry.place]));
  } else if (entry.verb == Verb::kSolve && spot.empty()) {
    hint.Set("hintType", "Solving");
    hint.Set("button", plan_.PathOf(entry.object));
  } else if (spot.empty()) {
    hint.Set("button", plan_.PathOf(entry.target));
    // Without a spot the hint rests on the target's own button. It counts as the last one only if
    // the entry has no `until` conditions to wait for.
    hint.Set("IsLast", entry.until.empty());
  }
  AddHint(entry.place, entry.hint, hint.Locate(entry.source.where), entry.source["hint"]);
}

// Turns each clip into a pair of player path and clip name. The text is split at its last dot, so
// "cupboard.lid.open" means clip "open" on "cupboard.lid". Text without a dot is a clip of the
// entry's own target.
Value SceneWriter::ClipsOf(const Entry& entry) const {
  Value clips = Value::List();
  for (const Value& clip : entry.source["clip"].AsList()) {
    const size_t dot = clip.Text().rfind('.');
    const Target player = dot == std::string::npos
                              ? Target{entry.target.thing, ""}
                              : plan_.Require(Value(clip.Text().substr(0, dot)).Locate(clip.where));
    // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole text is the clip name.
    // A clip whose player is not found is left out, and the result can be shorter than the
    // source's list.
    if (player) clips.Push(Value::List({plan_.PathOf(player), clip.Text().substr(dot + 1)}).Locate(clip.where));
  }
  return clips;
}

Value SceneWriter::ChangeOf(const Entry& entry) const {
  Value change =
      Value::Map({{"objectsToHide", PathsOf(entry.source["hide"])}, {"objectsToShow", PathsOf(entry.source["show"])}});
  // What is taken leaves the scene, so the source does not have to list it under `hide`.
  if (entry.verb == Verb::kTake) change.At("objectsToHide").Push(plan_.PathOf(entry.target));
  if (entry.verb == Verb::kDrop && entry.object) {
    // An object in both lists ends up shown, so a drop that hides what it has put must not show it too.
    const std::string put = plan_.PathOf(entry.object);
    if (std::ranges::count(change["objectsToHide"].Items(), put, &Value::Text) == 0)
      change.At("objectsToShow").Push(put);
  }
  return change;
}

// Gives the fields that open or close a close-up after the entry, or null if the source asks for
// neither. `open` names the place to open and wins over `close`, which is a yes or no and closes
// the place that the entry is in.
Value SceneWriter::FollowUpOf(const Entry& entry) const {
  const bool opens = entry.source.Has("open");
  if (!opens && !entry.source["close"].AsBool()) return {};
  const int index = opens ? plan_.RequirePlace(entry.source["open"]) : entry.place;
  // The test for kNowhere has to come first, as the index is used to reach into plan_.places right
  // after it.
  if (index == kNowhere || plan_.places[index].IsRoom()) {
    plan_.Fault(entry.source, "`open` and `close` are for close-ups");
    return {};
  }
  const PlacePlan& place = plan_.places[index];
  // The two halves make four actions: a zoom shot gives OpenZS or CloseZS, and an inner panel
  // gives OpenIP or CloseIP.
  const std::string action =
      fmt::format("{}{}", opens ? "Open" : "Close", place.kind == PlacePlan::Kind::kZoomShot ? "ZS" : "IP");
  return Value::Map({{"doNextOnComplete", action}, {"NextID", place.id}, {"DelayTime", kFollowUpSeconds}});
}

// Builds the inventory record of one item with a record for each of its collectables. The item's
// `set` is laid over the finished whole, after the collectables are in.
Value SceneWriter::ItemOf(int index) const {
  const ItemPlan& item = plan_.items[index];
  const Value& source = item.source;
  const int count = static_cast<int>(item.collectables.size());
  const Value text = source.Has("text") ? source["text"] : Value("item_" + item.name).Locate(source.where);
  Value kind = Value::Map(
      {{"Name", item.name}, {"UniqueID", item.id}, {"sprite", item.picture}, {"LocalizationText", plan_.KeyOf(text)}});
  if (source.Has("colors")) kind.Set("colors", source["colors"]);
  if (item.panel != kNowhere) {
    kind.Set("HasInnerPanel", true);
    kind.Set("InnerPanelIDToOpen", plan_.places[item.panel].id);
    // An item that is used on something as well is looked at with a tap and carried off with a drag.
    if (item.drops > 0) kind.Set("CarriedToo", true);
  }

  for (const Collectable& each : item.collectables) {
    // Unless the source gives `uses`, the drops are shared out among the collectables and rounded
    // up: 5 drops over 2 collectables make (5 + 1) / 2 = 3 uses each. An item that is never
    // dropped would come to 0 and is raised to 1. The division is within the loop, where count is
    // at least 1.
    const int uses = source["uses"].AsInt(std::max(1, (item.drops + count - 1) / count));
    Value record = Value::Map({{"UniqueID", each.id}, {"ObjectLifeTime", uses}});
    const Entry* entry = each.entry == kNowhere ? nullptr : &plan_.entries[each.entry];
    // Only a collectable that no entry yields can be in hand from the start, so only then is
    // `held` looked at.
    if (!entry) record.Set("IsCollected", source["held"].AsBool());
    // The trigger belongs to the take that is named for this very collectable. One that is handed
    // over by another entry has nothing to tap and gets no trigger, as WriteEntry gives it through
    // a call.
    if (entry && entry->verb == Verb::kTake && entry->ids == std::array{item.id, each.id}) {
      const PlacePlan& place = plan_.places[entry->place];
      record.Set("TriggerButton", plan_.PathOf(entry->target));
      record.Set("FromBG", place.IsRoom());
      if (!place.IsRoom())
        record.Set(place.kind == PlacePlan::Kind::kZoomShot ? "ZoomShotIndex" : "InnerPanelIndex", place.id);
      record = Overlaid(std::move(record), entry->source["set"]).Locate(entry->source.where);
    }
    kind.At("Collectables").Push(record);
  }
  return Overlaid(std::move(kind), source["set"]).Locate(source.where);
}

}  // namespace tolv::level::format
