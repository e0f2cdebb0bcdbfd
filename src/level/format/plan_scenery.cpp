// LevelPlan: rooms, close-ups and the objects in them.

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>

#include "engine/assets/picture.h"
#include "engine/core/describe.h"
#include "engine/core/strings.h"
#include "engine/scene/loader.h"
#include "level/format/level_plan.h"

namespace tolv::level::format {
namespace {

using engine::Picture;
using engine::Vec2;

// The kit's pictures leave this much below the foot, for the shadow.
constexpr float kFootMargin = 14;

// `[picture, x, y, scale, {more}]` or a lone picture, in full.
Value Longhand(const Value& source) {
  // A map is already in full form and passes through as it is. Any other form is unpacked by how
  // many parts remain once a trailing map is set aside. So `[lamp, 100, 40, 0.5, {hidden: true}]`
  // leaves four parts: prop `lamp`, `at` [100, 40] and scale 0.5, with `hidden` kept beside them.
  if (source.IsMap()) return source;
  std::vector<Value> parts = source.AsList();
  Value full = Value::Map();
  if (!parts.empty() && parts.back().IsMap()) {
    full = parts.back();
    parts.pop_back();
  }
  if (parts.size() > 0) full.Set("prop", parts[0]);
  if (parts.size() > 2) full.Set("at", Value::List({parts[1], parts[2]}));
  // Two parts are a picture and its scale, as in `[lamp, 0.5]`; four put a position between them.
  // With three, the last part is y, so no scale is read.
  if (parts.size() == 2 || parts.size() == 4) full.Set("scale", parts.back());
  full.where = source.where;
  return full.Locate(source.where);
}

}  // namespace

// A room's id is its index in `places`, and it counts as its own room. It is pushed before its
// objects are read because AddThing needs `places[place].name` to look up what holds them.
void LevelPlan::ReadRooms() {
  for (const auto& [name, source] : document["rooms"].Members()) {
    CheckKeys(source, "shell colors mirror light pinch objects hint_order");
    const int index = static_cast<int>(places.size());
    places.push_back({.name = name, .source = source, .id = index, .room = index});
    ReadThings(source["objects"], index);
  }
}

// A close-up without an `id` holds kNowhere until GiveIds claims one. Its focus, trigger, parent
// and room keep their defaults here; LinkCloseUp fills them in. A name already in use is reported,
// but the place is still added.
void LevelPlan::ReadCloseUps(const Value& closeUps, PlacePlan::Kind kind) {
  for (const auto& [name, source] : closeUps.Members()) {
    CheckKeys(source,
              "id of on in item zoom shift shell colors objects after until hidden hint flag opened closed set");
    if (std::ranges::count(places, name, &PlacePlan::name) > 0) Fault(source, fmt::format("'{}' is taken", name));
    places.push_back({.name = name, .kind = kind, .source = source, .id = source["id"].AsInt(kNowhere)});
    ReadThings(source["objects"], static_cast<int>(places.size()) - 1);
  }
}

void LevelPlan::ReadThings(const Value& objects, int place) {
  for (const auto& [name, source] : objects.Members()) AddThing(name, Longhand(source), place);
}

// Takes the level's short keys out of the description one by one and turns them into scene
// components and fields; what is left becomes the thing's own description. The answers to a tap or
// a wrong item, and `wall`, move to the Thing, where CheckAnswers reads them.
Target LevelPlan::AddThing(std::string name, Value description, int place) {
  Thing thing{.name = std::move(name), .place = place};
  const Value picture = PictureOf(description.Take("prop"));
  const Value colors = description.Take("colors");
  // Without a `prop` no picture is set, and that is how DrawnParts and AddWayBack recognise a bare
  // tap area.
  if (!picture.IsNull()) description.At("Prop").Set("picture", picture);
  if (!colors.IsNull()) description.At("Prop").Set("colors", colors);
  if (const Value clips = description.Take("clips"); !clips.IsNull()) description.At("Animator").Set("clips", clips);
  if (description.Take("hidden").AsBool()) description.Set("active", false);
  thing.remark = description.Take("remark");
  thing.sound = description.Take("sound");
  thing.wrong = description.Take("wrong");
  thing.wall = description.Take("wall").AsBool();
  if (description.Take("on_top").AsBool()) description.Set("Canvas", Value::Map({{"order", 1}, {"relative", true}}));
  for (const Value& piece : description.Take("without").AsList()) {
    description.At("children").At("." + piece.Text()).Set("active", false).Locate(piece.where);
  }
  // Applied after `without`, so a piece named in both lists ends up shown.
  for (const Value& piece : description.Take("showing").AsList()) {
    description.At("children").At("." + piece.Text()).Set("active", true).Locate(piece.where);
  }
  if (const Value time = description.Take("time"); !time.IsNull()) SetClockHands(description, time);

  const Value on = description.Take("on");
  const Value holder = on.IsNull() ? description.Take("in") : on;
  if (!holder.IsNull()) {
    // The holder is first sought in the thing's own place: `table` in room `kitchen` is tried as
    // `kitchen.table`, so a table in another room does not get in the way. Find is silent on a
    // miss; Require then tries the path as written and reports it if that fails too.
    const Value own = place == kNowhere ? Value() : Value(places[place].name + "." + holder.Text());
    thing.holder = Find(own) ? Find(own) : Require(holder);
    // What stands on or in something lies where its holder lies, whichever place was passed in.
    // PlaceItem relies on this when a step names a holder but no `in`.
    if (thing.holder) thing.place = things[thing.holder.thing].place;
  }
  const Value foot = description.Take("foot");
  const bool flip = description.Take("flip").AsBool();
  thing.description = std::move(description.Locate(description.where));
  if (!foot.IsNull() || (!on.IsNull() && thing.holder)) StandThing(thing, foot, on);
  // Comes after StandThing, which reads `scale` as one number; here it becomes a pair. A scale of
  // 0.5 turns into [-0.5, 0.5], mirrored from left to right.
  if (flip) {
    const float scale = thing.description["scale"].AsFloat(1);
    thing.description.Set("scale", Value::List({-scale, scale}));
  }
  // The thing joins the list last, so the holder was looked up without it, and the index returned
  // is that of the last element.
  things.push_back(std::move(thing));
  return {static_cast<int>(things.size()) - 1, ""};
}

// `time: "9:10"` turns a clock's `hour` and `minute` pieces, drawn at twelve, to show it.
void LevelPlan::SetClockHands(Value& description, const Value& time) {
  // `extra` is there to catch trailing text: `9:10` fills two fields and passes, `9:10x` fills
  // three and `9` only one, and both are refused.
  int hours = -1;
  int minutes = -1;
  char extra = 0;
  if (std::sscanf(time.Text().c_str(), "%d:%d%c", &hours, &minutes, &extra) != 2 || hours < 0 || hours > 23 ||
      minutes < 0 || minutes > 59) {
    return Fault(time, "`time` is a time of day such as \"9:10\"");
  }
  // Angles turn anticlockwise; a clock's hands turn the other way.
  const float minuteAngle = -6.0F * static_cast<float>(minutes);
  // The hour hand moves 30 degrees an hour and a twelfth of what the minute hand does. At 9:10 the
  // minute hand is at -60 and the hour hand at -270 - 5 = -275; 21:10 gives the same, by the
  // remainder of 12.
  const float hourAngle = -30.0F * static_cast<float>(hours % 12) + minuteAngle / 12;
  description.At("children").At(".hour").Set("angle", hourAngle).Locate(time.where);
  description.At("children").At(".minute").Set("angle", minuteAngle).Locate(time.where);
}

// Takes the given point as the place of the foot and raises the picture's centre above it. `foot`
// is used if there is one, else `at`. With an unknown picture the height cannot be had, so the
// fault is reported and the position left as it was.
void LevelPlan::StandThing(Thing& thing, const Value& foot, const Value& on) {
  Value& description = thing.description;
  const auto picture = Picture::Find(description["Prop"]["picture"].Text());
  if (!picture) return Fault(description, fmt::format("'{}' needs a known `prop` to stand on its foot", thing.name));

  Vec2 at;
  if (const Value& given = foot.IsNull() ? description["at"] : foot; !given.IsNull())
    engine::FromValue(given, at, problems_);
  // For a picture 228 high at scale 0.5 this adds (114 - 14) * 0.5 = 50, so a foot at y -200 puts
  // the centre at -150.
  at.y += (picture->Size().y / 2 - kFootMargin) * description["scale"].AsFloat(1);
  description.Set("at", Value::List({at.x, at.y}));
  // On another thing, the position counts from the middle of the holder's lower edge. Both anchors
  // get the same value, so the thing is pinned to a point and not stretched.
  if (!on.IsNull()) description.Set("anchorMin", description.Set("anchorMax", Value::List({0.5f, 0})));
}

namespace {

using engine::Rect;

// ReadDoor spells its arrow pictures with this same stem and a side after it. PlaceArrows cuts the
// stem off to find the slide, so the two must stay alike.
constexpr std::string_view kArrowPicture = "kit/ui/room_arrow_";
// How far an arrow may slide along its edge, from its own place, and in what steps; the hint button's corner and
// the bar at the top stay clear.
struct Slide {
  std::string_view side;
  bool acrossX;
  // These bounds are on the coordinate itself, not on the shift: a left arrow that starts at y -20
  // may end up anywhere from -300 to 300.
  float least;
  float most;
};
constexpr Slide kSlides[] = {
    {"left", false, -300, 300}, {"right", false, -300, 300}, {"up", true, -560, 560}, {"down", true, -600, 560}};
constexpr float kSlideStep = 20;
// Of the arrow's own area: an arrow that stands this much on one part of a thing covers it.
constexpr float kCovering = 0.5f;

// The test for emptiness matters, since two negative sides would multiply to a positive area.
float Area(const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Size().x * rect.Size().y; }

// The parts of a thing standing in a room that draw something, as the room places them: its picture's layers, or its
// bare tap area. None for what stands on or in another thing, which that one's parts hold.
std::vector<Rect> DrawnParts(const Thing& thing) {
  const Value& description = thing.description;
  if (thing.holder || !description.Has("at")) return {};
  const std::vector<Value> at = description["at"].AsList();
  if (at.size() != 2) return {};
  const Vec2 middle{at[0].AsFloat(), at[1].AsFloat()};
  Vec2 scale{1, 1};
  if (const Value& given = description["scale"]; given.IsList() && given.AsList().size() == 2) {
    scale = {given.AsList()[0].AsFloat(1), given.AsList()[1].AsFloat(1)};
  } else if (!given.IsNull()) {
    scale = {given.AsFloat(1), given.AsFloat(1)};
  }
  // A flipped thing has a negative scale, which swaps its corners, so they are sorted again. With
  // its middle at x 100 and a scale of -1, a part from -10 to 30 lands at 110 and 70, and becomes
  // 70 to 110.
  const auto place = [&](const Rect& rect) {
    const Vec2 a{middle.x + rect.min.x * scale.x, middle.y + rect.min.y * scale.y};
    const Vec2 b{middle.x + rect.max.x * scale.x, middle.y + rect.max.y * scale.y};
    return Rect{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  };
  std::vector<Rect> parts;
  if (const Value& name = description["Prop"]["picture"]; !name.IsNull()) {
    const auto picture = Picture::Find(name.Text());
    if (!picture) return {};
    for (const Picture::Piece& piece : picture->Pieces()) {
      if (piece.layer && !piece.hidden) parts.push_back(place(piece.bounds));
    }
  } else if (description.Has("size")) {
    const std::vector<Value> size = description["size"].AsList();
    if (size.size() == 2) {
      const Vec2 half{size[0].AsFloat() / 2, size[1].AsFloat() / 2};
      parts.push_back({middle - half, middle + half});
    }
  }
  return parts;
}

}  // namespace

void LevelPlan::PlaceArrows() {
  for (Thing& arrow : things) {
    const std::string picture = arrow.description["Prop"]["picture"].Text();
    // Only the arrows that doors make: one that a level draws itself stands where it was put.
    if (!arrow.name.starts_with("arrow_to_") || !picture.starts_with(kArrowPicture) || arrow.place == kNowhere)
      continue;
    // The stem was found above, so what remains of the name is the side.
    const auto* slide =
        std::ranges::find(kSlides, std::string_view(picture).substr(kArrowPicture.size()), &Slide::side);
    const auto drawn = Picture::Find(picture);
    if (slide == std::end(kSlides) || !drawn) continue;
    // What a player may tap there: all that the room draws but the wall and the other arrows.
    std::vector<std::pair<const Thing*, Rect>> tappable;
    // `tappable` points into `things`, which must not grow while an arrow is being placed.
    for (const Thing& thing : things) {
      if (&thing == &arrow || thing.place != arrow.place || thing.wall) continue;
      if (thing.description["Prop"]["picture"].Text().starts_with(kArrowPicture)) continue;
      for (const Rect& part : DrawnParts(thing)) tappable.emplace_back(&thing, part);
    }
    // Counts on the two numbers that ReadDoor writes into `at`.
    const std::vector<Value> home = arrow.description["at"].AsList();
    const Vec2 start{home[0].AsFloat(), home[1].AsFloat()};
    const Vec2 half = drawn->Size() / 2;
    // Standing on a thing is worse than any amount of edges; among equals, the less covered the better.
    const float own = Area({-half, half});
    // The cost of a spot. For an arrow of area 6400, a part that overlaps it by 3000 costs 3000,
    // but one that overlaps by 3200, half of it, costs 640000.
    const auto covered = [&](Vec2 at) {
      float area = 0;
      for (const auto& [thing, part] : tappable) {
        const float over = Area(part.Intersection({at - half, at + half}));
        area += over >= kCovering * own ? 100 * own : over;
      }
      return area;
    };
    Vec2 best = start;
    float least = covered(start);
    // Tries spots ever farther from home, on both sides, and stops at the first that covers
    // nothing. Since only a lower cost replaces the best, the nearest of equal spots wins. From y
    // -20 the first two tries are -40 and 0.
    for (float shift = kSlideStep; least > 0 && shift <= slide->most - slide->least; shift += kSlideStep) {
      for (const float sign : {-1.f, 1.f}) {
        const float along = (slide->acrossX ? start.x : start.y) + sign * shift;
        // One direction may run out of room before the other, so this skips the spot and lets the
        // search go on.
        if (along < slide->least || along > slide->most) continue;
        const Vec2 at = slide->acrossX ? Vec2{along, start.y} : Vec2{start.x, along};
        if (const float area = covered(at); area < least) {
          best = at;
          least = area;
        }
      }
    }
    arrow.description.Set("at", Value::List({best.x, best.y}));
    const Rect shown{best - half, best + half};
    std::vector<std::string> under;
    for (const auto& [thing, part] : tappable) {
      // What starts hidden, such as a shadow that falls later, is passed over here.
      const bool hidden = !thing->description["active"].AsBool(true);
      // A thing drawn in several layers has a part for each, so its name is listed once however
      // many of them lie under the arrow.
      if (!hidden && Area(part.Intersection(shown)) >= kCovering * own && std::ranges::count(under, thing->name) == 0) {
        under.push_back(thing->name);
      }
    }
    if (under.empty()) continue;
    Fault(arrow.description, fmt::format("the {} arrow stands on {} wherever it goes along its edge: move {}",
                                         slide->side, engine::Join(under, ", "), under.size() == 1 ? "it" : "them"));
  }
}

// Settles what a close-up shows, what opens it, and where the player returns to. `place` must be
// the element of `places` itself, not a copy, because its index is worked out from its address.
void LevelPlan::LinkCloseUp(PlacePlan& place) {
  if (place.IsRoom()) return;
  const Value& source = place.source;
  if (source.Has("of")) place.focus = Require(source["of"]);
  if (place.focus) {
    const int home = things[place.focus.thing].place;
    if (home == kNowhere || !places[home].IsRoom()) Fault(source["of"], "`of` must name something in a room");
  }
  if (source.Has("item")) {
    if (place.kind != PlacePlan::Kind::kInnerPanel) Fault(source["item"], "only an inner panel opens from an item");
    place.item = ItemNamed(source["item"]);
    items[place.item].panel = static_cast<int>(&place - places.data());
    if (source.Has("in")) {
      if (const int home = RequirePlace(source["in"]); home != kNowhere) place.room = places[home].room;
    }
    // A panel opened from an item has neither trigger nor parent: DryRun reaches it by having the
    // item.
    return;
  }
  // `on` with a plain true or false means that a script opens it, so no trigger is set and none is
  // asked for.
  const bool byScript = source["on"].IsBool();
  if (!byScript) place.trigger = source.Has("on") ? Require(source["on"]) : place.focus;
  if (!byScript && !source.Has("on") && !source.Has("of")) {
    Fault(source, fmt::format("nothing opens '{}': it needs `of`, `on` or `item`", place.name));
  }

  const Target& anchor = place.trigger ? place.trigger : place.focus;
  // `in` decides, then the place of what opens or is shown, then the first room.
  const int parent = source.Has("in") ? RequirePlace(source["in"]) : anchor ? things[anchor.thing].place : 0;
  // A parent must come earlier in the list. That rules out loops, so walks up the parents come to
  // an end, and it lets `room` be copied from a parent close-up, provided close-ups are linked in
  // list order.
  if (parent == kNowhere || parent >= &place - places.data()) {
    return Fault(source, fmt::format("'{}' must open from a room, or from a close-up listed before it", place.name));
  }
  place.parent = parent;
  place.room = places[parent].room;
}

// A key in the drawer of a desk in place 2 gives `2.desk.drawer.key.`. The dot at the end keeps
// `desk` from being taken for the start of `desk2` when chains are compared.
std::string LevelPlan::ChainOf(const Target& target) const {
  const Thing& thing = things[target.thing];
  const std::string above = thing.holder ? ChainOf(thing.holder) : fmt::format("{}.", thing.place);
  return above + thing.name + "." + (target.piece.empty() ? "" : target.piece + ".");
}

// The close-up that is most nearly of this thing, or else the thing's own place.
int LevelPlan::PlaceShowing(const Target& target) const {
  const std::string chain = ChainOf(target);
  int best = things[target.thing].place;
  size_t longest = 0;
  for (int i = 0; i < std::ssize(places); ++i) {
    if (!places[i].focus) continue;
    const std::string focus = ChainOf(places[i].focus);
    // The longest matching focus is the closest view: for that key, a close-up of `desk.drawer`
    // beats one of `desk`. Of two with the same focus, the earlier stays.
    if (focus.size() > longest && chain.starts_with(focus)) {
      best = i;
      longest = focus.size();
    }
  }
  return best;
}

}  // namespace tolv::level::format
