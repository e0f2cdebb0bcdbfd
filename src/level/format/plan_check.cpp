// LevelPlan: whether the level can be played to its end.

#include <fmt/core.h>

#include <algorithm>
#include <functional>

#include "level/format/level_plan.h"

namespace tolv::level::format {
namespace {

// Does every entry that can be done until none is left. Whatever hangs on the script is taken to come true.
class DryRun {
 public:
  explicit DryRun(const LevelPlan& plan) : plan_(plan), done_(plan.entries.size()) {
    for (bool progress = true; progress;) {
      progress = false;
      for (size_t i = 0; i < done_.size(); ++i) {
        if (!done_[i] && Obstacle(plan.entries[i]).empty()) progress = done_[i] = true;
      }
    }
  }

  bool IsDone(size_t entry) const { return done_[entry]; }

  // Empty if there is none.
  std::string Obstacle(const Entry& entry) const {
    if (const Entry* awaited = FirstOpen(entry.after)) {
      return fmt::format("it waits for the step in line {}", awaited->source.where.line);
    }
    if (!CanReach(entry.place)) return fmt::format("'{}' cannot be reached", plan_.places[entry.place].name);
    if (entry.verb == Verb::kDrop && !Has(entry.item)) {
      return fmt::format("'{}' cannot be had", plan_.items[entry.item].name);
    }
    return "";
  }

 private:
  const Entry* FirstOpen(const std::vector<Need>& needs) const {
    for (const Need& need : needs) {
      if (need.entry != kNowhere && !done_[need.entry]) return &plan_.entries[need.entry];
    }
    return nullptr;
  }

  bool Has(int item) const {
    return std::ranges::any_of(plan_.items[item].collectables,
                               [this](const Collectable& each) { return each.entry == kNowhere || done_[each.entry]; });
  }

  bool CanReach(int index) const {
    if (index == kNowhere || index == 0) return true;
    const PlacePlan& place = plan_.places[index];
    if (!place.IsRoom())
      return !FirstOpen(place.after) && (place.item != kNowhere ? Has(place.item) : CanReach(place.parent));
    bool hasDoor = false;
    for (size_t i = 0; i < done_.size(); ++i) {
      const Entry& door = plan_.entries[i];
      if (door.verb != Verb::kDoor || door.ids[0] != index || door.optional) continue;
      if (done_[i]) return true;
      hasDoor = true;
    }
    // A room with no door is entered by a call.
    return !hasDoor;
  }

  const LevelPlan& plan_;
  std::vector<bool> done_;
};

}  // namespace

void LevelPlan::CheckItems() const {
  for (const ItemPlan& item : items) {
    if (item.collectables.empty()) Fault(item.source, fmt::format("nothing gives the player '{}'", item.name));
    if (item.drops == 0 && item.panel == kNowhere && !item.source.Has("uses")) {
      Fault(item.source,
            fmt::format("the item '{}' has no use (give `uses` if a script or puzzle takes it)", item.name));
    }
  }
}

void LevelPlan::CheckPlayable() const {
  const DryRun run(*this);
  for (size_t i = 0; i < entries.size(); ++i) {
    // The first is the cause of the rest, as often as not.
    if (!run.IsDone(i)) return Fault(entries[i].source, "this step can never be done: " + run.Obstacle(entries[i]));
  }
}

bool LevelPlan::IsSeenCloser(int thing) const {
  const auto within = [](const std::string& path, const std::string& outer) {
    return path == outer || path.starts_with(outer + ".");
  };
  const std::string path = PathOf(Target{thing, ""});
  return std::ranges::any_of(places, [&](const PlacePlan& place) {
    if (!place.focus || things[place.focus.thing].place != things[thing].place) return false;
    const std::string focus = PathOf(place.focus);
    return within(path, focus) || within(focus, path);
  });
}

void LevelPlan::CheckAnswers(Problems& found, const Excuse& excused, const Pieces& pieces, const Covers& covers) const {
  // Whatever opens or shuts, leads, is taken or is worked answers; a drop only if it has a word for a bare tap.
  std::vector<bool> answers(things.size());
  // What answers only on some of a thing's pieces: the rest of it says nothing.
  std::vector<std::vector<std::string>> answeringPieces(things.size());
  const auto answer = [&](const Target& target) {
    if (target.piece.empty()) {
      answers[target.thing] = true;
    } else {
      answeringPieces[target.thing].push_back(target.piece);
    }
  };
  // A close-up that opens only later holds back what is dropped in it.
  const auto placeWaits = [this](int place) {
    for (int at = place; at != kNowhere && !places[at].IsRoom(); at = places[at].parent) {
      if (!places[at].after.empty()) return true;
    }
    return false;
  };
  // A step brings into view the hidden things that it shows, what lies inside the prop that it opens, and what lies on
  // one that it brings in.
  const auto reveals = [this](const Entry& step, int thing) {
    const bool shows = std::ranges::any_of(step.source["show"].AsList(), [&](const Value& name) {
      return Find(name).thing == thing && !things[thing].description["active"].AsBool(true);
    });
    if (shows) return true;
    if (!step.IsAnimated() && step.verb != Verb::kToggle) return false;
    for (Target holder = things[thing].holder; holder; holder = things[holder.thing].holder) {
      const bool unseen = !IsInTheOpen(holder.piece) || things[holder.thing].description["alpha"].AsFloat(1) == 0;
      if (holder.thing == step.target.thing && unseen) return true;
    }
    return false;
  };
  // Until then a tap there finds the step that is awaited, where that has words for a tap and lies over the thing.
  const auto speaksOver = [&](const Entry& step, int thing) {
    const bool speaks = step.verb == Verb::kTap || (step.verb == Verb::kDrop && step.source.Has("remark"));
    return speaks && step.after.empty() && step.target && step.target.thing != thing &&
           things[step.target.thing].place == things[thing].place &&
           covers(PathOf(step.target), PathOf(Target{thing, ""}));
  };
  // A drop is armed once what it is after has been done, wherever it lies; until then its spot takes no tap, and a tap
  // there finds what is under it. Nor is its `early` heard on a tap: only by the item that comes too soon. When a
  // script arms one is not known here, so such a drop is taken at its word.
  const auto waitsInView = [&](const Entry& drop) {
    return std::ranges::any_of(drop.after, [&](const Need& need) {
      if (need.entry == kNowhere) return true;
      const Entry& awaited = entries[need.entry];
      return !reveals(awaited, drop.target.thing) && !speaksOver(awaited, drop.target.thing);
    });
  };
  for (const Entry& entry : entries) {
    const bool drop = entry.verb == Verb::kDrop;
    const bool says = !drop || (entry.source.Has("remark") && !waitsInView(entry));
    if (entry.target && says && entry.verb != Verb::kAuto) answer(entry.target);
    // What a drop puts in place is part of what it was put on.
    if (drop && entry.object) answer(entry.object);
    if (drop && !entry.source.Has("early") && (!entry.after.empty() || placeWaits(entry.place))) {
      found.Add(entry.source.where,
                fmt::format("this drop can come before what it waits for, and would say nothing then: give `early`, "
                            "the remark that tells what is still missing"));
    }
  }
  // Where a drop waits, its spot takes taps, and a tap there must hear what is wanted.
  for (const Entry& drop : entries) {
    if (drop.verb != Verb::kDrop || drop.source.Has("remark")) continue;
    const bool spoken = std::ranges::any_of(entries, [&](const Entry& other) {
      return other.target.thing == drop.target.thing && other.target.piece == drop.target.piece &&
             other.source.Has("remark");
    });
    if (!spoken) found.Add(drop.source.where, "a tap where this drop waits would say nothing: give it a `remark`");
  }
  for (const PlacePlan& place : places) {
    if (place.trigger) answer(place.trigger);
  }
  const auto isAnswered = [&](int thing, const std::string& piece) {
    return std::ranges::any_of(answeringPieces[thing],
                               [&](const std::string& each) { return piece == each || piece.starts_with(each + "."); });
  };
  for (size_t i = 0; i < things.size(); ++i) {
    const Thing& thing = things[i];
    const Value& description = thing.description;
    const std::string picture = description["Prop"]["picture"].Text();
    // An item's own panel is the item held up close, and the tap that opened it has had its answer.
    const bool inPanel = thing.place != kNowhere && places[thing.place].kind == PlacePlan::Kind::kInnerPanel;
    if (thing.place == kNowhere || inPanel || picture.empty() || thing.wall || answers[i]) continue;
    if (!thing.remark.IsNull() || !thing.sound.IsNull()) continue;
    if (description.Has("Person") || description.Has("Button") || description.Has("use")) continue;
    // Drawn only while a clip shows it.
    if (description["alpha"].AsFloat(1) == 0) continue;
    const std::string path = PathOf(Target{static_cast<int>(i), ""});
    const bool seenCloser = IsSeenCloser(static_cast<int>(i));
    if (!answeringPieces[i].empty()) {
      // A tap on one of its other pieces that can be seen finds nothing.
      for (const std::string& piece : pieces(path)) {
        const std::string name = piece.empty() ? thing.name : thing.name + "." + piece;
        if (isAnswered(static_cast<int>(i), piece) ||
            excused(picture, PathOf(Target{static_cast<int>(i), piece}), seenCloser))
          continue;
        found.Add(description.where,
                  fmt::format("'{}' can be seen and answers a tap with nothing, though a piece of it does: give '{}' a "
                              "`remark` or a `sound`, or a step",
                              name, thing.name));
      }
      continue;
    }
    if (excused(picture, path, seenCloser)) continue;
    found.Add(description.where,
              fmt::format("'{}' can be seen and answers a tap with nothing: give it a `remark`, a `sound`, a step, or "
                          "`wall: true` if it is plainly part of the wall",
                          thing.name));
  }
}

}  // namespace tolv::level::format
