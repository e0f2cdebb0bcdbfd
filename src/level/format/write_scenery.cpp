// SceneWriter: the objects of rooms and close-ups, and their hotspots.

#include <fmt/core.h>

#include "engine/core/strings.h"
#include "level/format/scene_writer.h"

namespace tolv::level::format {
namespace {

constexpr std::string_view kParts = "kit/templates/level/places/";

// Part("room") gives a map whose `use` is "kit/templates/level/places/room"; callers then fill in
// the template's dotted children, such as ".stage".
Value Part(std::string_view name) { return Value::Map({{"use", fmt::format("{}{}", kParts, name)}}); }

// The close-up backdrop that stands for the wall of each of the kit's rooms, and the room's colour that it takes on
// (with the room's own default where the room sets none).
struct Backing {
  std::string_view room;
  std::string_view backdrop;
  // The key in the room's `colors` to read. Left empty, the backdrop is given no surface colour,
  // as for the kitchen.
  std::string_view colour;
  std::string_view standard;
};
constexpr Backing kBackings[] = {
    {"workshop", "closeup_brick", "wall", "#8a5a44"},
    {"garage", "closeup_brick", "wall", "#4b7480"},
    {"street", "closeup_brick", "wall", "#7a4c48"},
    {"quay", "closeup_brick", "wall", "#7c4a3c"},
    {"warehouse", "closeup_metal", "wall", "#6a7686"},
    {"machine_room", "closeup_metal", "wall", "#5f6a58"},
    {"control_room", "closeup_metal", "wall", "#34456b"},
    {"aquarium", "closeup_metal", "wall", "#27485a"},
    {"yard", "closeup_metal", "wall", "#6f7f84"},
    {"office", "closeup_plaster", "wall", "#9aa6a8"},
    {"study", "closeup_plaster", "wall", "#3c6650"},
    {"living_room", "closeup_plaster", "wall", "#d3a983"},
    {"hall", "closeup_plaster", "wall", "#b9a58c"},
    {"corridor", "closeup_plaster", "wall", "#7d8b80"},
    {"laboratory", "closeup_tiles", "wall", "#b4d2d0"},
    {"baths", "closeup_tiles", "wall", "#8fbdb4"},
    {"kitchen", "closeup_tiles", "", ""},
    {"cellar", "closeup_stone", "wall", "#77695a"},
    {"tunnel", "closeup_stone", "wall", "#5b6660"},
    {"temple", "closeup_stone", "wall", "#8a7a70"},
    {"ruin", "closeup_stone", "wall", "#a3947a"},
    {"attic", "closeup_wood", "wall", "#8f7a8c"},
    {"cabin", "closeup_wood", "wall", "#9a6a40"},
    {"deck", "closeup_wood", "floor", "#9a7650"},
    {"country_road", "closeup_ground", "ground", "#6a7446"},
    {"forest_pool", "closeup_ground", "floor", "#55703a"},
};
constexpr std::string_view kRoomShells = "kit/rooms/";

Value PictureFields(const Value& picture, const Value& colors) {
  Value image = Value::Map({{"picture", picture}});
  // Without colours the key is left out altogether rather than written as null.
  if (!colors.IsNull()) image.Set("colors", colors);
  return image;
}

}  // namespace

// Gives only what stands in the place itself. A thing with a holder is skipped here, because
// ThingOf writes it inside its holder.
Value SceneWriter::ObjectsOf(int place) const {
  Value objects = Value::Map();
  for (int i = 0; i < std::ssize(plan_.things); ++i) {
    const Thing& thing = plan_.things[i];
    if (thing.place == place && !thing.holder) objects.Set(thing.name, ThingOf(i));
  }
  return objects;
}

// Calls itself for each thing held, so a lamp on a box on a table comes out nested three deep.
// Holders must not form a circle, or this would never end.
Value SceneWriter::ThingOf(int index) const {
  Value description = plan_.things[index].description;
  for (int i = 0; i < std::ssize(plan_.things); ++i) {
    const Thing& held = plan_.things[i];
    if (held.holder.thing != index) continue;
    // A thing held by a piece goes under that piece's dotted child; one held by the whole thing
    // goes directly among its children.
    Value& holder = held.holder.piece.empty() ? description : description.At("children").At("." + held.holder.piece);
    holder.At("children").Set(held.name, ThingOf(i));
    holder.Locate(held.description.where);
  }
  return description;
}

// The spots are copied as they stand now, so AddSpot and RequireInView must have done their work
// for this place before it is written. The same goes for CloseUpOf.
Value SceneWriter::RoomOf(int place) const {
  const Value& source = plan_.places[place].source;
  Value room = Part("room");
  Value& parts = room.At("children");
  parts.At(".stage").Set("children", ObjectsOf(place));
  parts.At(".spots").Set("children", spots_[place]);
  if (source.Has("shell")) {
    Value& shell = parts.At(".backdrop");
    shell.Set("Image", PictureFields(plan_.PictureOf(source["shell"]), source["colors"]));
    // Comes after `Image` has been set, since it adds to that map.
    shell.At("Image").Set("flipX", source["mirror"].AsBool());
  }
  int count = 0;
  for (const Value& light : source["light"].AsList()) {
    // A light is either a bare prop or a map with a `prop` and further fields; the bare one is
    // wrapped so that both go the same way.
    Value overlay = light.IsMap() ? light : Value::Map({{"prop", light}});
    // `prop` and `colors` are taken out of the overlay and come back together as the picture under
    // `Prop`; what is left stays as the overlay's own fields.
    const Value picture = plan_.PictureOf(overlay.Take("prop"));
    overlay.Set("Prop", PictureFields(picture, overlay.Take("colors")));
    parts.At(".light").At("children").Set(fmt::format("light{}", ++count), overlay);
  }
  if (source["pinch"].AsBool()) {
    room.Set("active", true);
    // The finished room becomes the child "view" of the zooming template. `parts` refers into the
    // room as it was before, so all changes through it must be made above.
    room = Overlaid(Part("zooming_room"), Value::Map({{"children", Value::Map({{"view", room}})}}));
  }
  return room.Locate(source.where);
}

// The backdrop is the first that applies: a lens on the focused thing, the close-up's own shell,
// or for a zoom shot its room's wall. An inner panel with neither focus nor shell keeps what its
// template has.
Value SceneWriter::CloseUpOf(int index) const {
  const PlacePlan& place = plan_.places[index];
  const Value& source = place.source;
  Value closeUp = Part(place.kind == PlacePlan::Kind::kZoomShot ? "zoom_shot" : "inner_panel");
  Value& parts = closeUp.At("children");
  parts.At(".stage").Set("children", ObjectsOf(index));
  parts.At(".spots").Set("children", spots_[index]);
  if (place.focus) {
    const PlacePlan& room = plan_.places[plan_.things[place.focus.thing].place];
    Value lens = Value::Map({{"stage", plan_.PathOf(room) + ".stage"}, {"focus", plan_.PathOf(place.focus)}});
    for (const char* key : {"zoom", "shift"}) {
      if (source.Has(key)) lens.Set(key, source[key]);
    }
    parts.At(".backdrop").Set("Lens", lens);
  } else if (source.Has("shell")) {
    parts.At(".backdrop").Set("Image", PictureFields(plan_.PictureOf(source["shell"]), source["colors"]));
  } else if (place.kind == PlacePlan::Kind::kZoomShot) {
    parts.At(".backdrop").Set("Image", WallOf(plan_.places[place.room].source, source["colors"]));
  }
  return closeUp.Locate(source.where);
}

// A close-up that names no backdrop stands on its room's wall: brick in a brick room, tiles in a tiled one, in the
// room's colour. A room of the level's own drawing, or none, leaves it the kit's wood.
Value SceneWriter::WallOf(const Value& room, const Value& colors) const {
  // An absent shell gives an empty text, which matches no row below because each is compared with
  // its folder in front.
  const std::string shell = room.Has("shell") ? plan_.PictureOf(room["shell"]).Text() : "";
  for (const Backing& backing : kBackings) {
    if (shell != fmt::format("{}{}", kRoomShells, backing.room)) continue;
    Value surface = colors;
    // The close-up's own colours win. Otherwise a deck, whose row names "floor", gives its floor
    // colour as `surface`, or #9a7650 if the room sets none.
    if (surface.IsNull() && !backing.colour.empty()) {
      const Value& own = room["colors"][std::string(backing.colour)];
      surface = Value::Map({{"surface", own.IsNull() ? Value(std::string(backing.standard)) : own}});
    }
    return PictureFields(Value(fmt::format("{}{}", kRoomShells, backing.backdrop)), surface);
  }
  return PictureFields(plan_.PictureOf(Value("closeup_wood")), colors);
}

// The name follows from the target alone: the piece "drawer.knob" of "desk" gives
// "desk_drawer_knob_spot". Entries on the same target in one place therefore share a spot. Dots
// are replaced because they separate the steps of a path.
std::string SceneWriter::SharedSpot(int place, const Target& target, const Value& source) {
  const std::string piece = target.piece.empty() ? "" : "_" + engine::ReplaceAll(target.piece, ".", "_");
  return AddSpot(place, plan_.things[target.thing].name + piece + "_spot", target, source);
}

// Takes the path that AddSpot returned and changes the spot that it made, so it must come after
// it. In a room, or for a name this place doesn't have, it does nothing.
void SceneWriter::RequireInView(int place, const std::string& spot) {
  const PlacePlan& here = plan_.places[place];
  const std::string name = spot.substr(spot.rfind('.') + 1);
  if (here.IsRoom() || !spots_[place].Has(name)) return;
  spots_[place].At(name).At("Hotspot").Set("view", plan_.PathOf(here) + ".backdrop");
}

std::string SceneWriter::AddSpot(int place, const std::string& name, const Target& target, const Value& source,
                                 std::string_view look) {
  const PlacePlan& here = plan_.places[place];
  const int home = plan_.things[target.thing].place;
  // A close-up with a focus shows the place where the focused thing stands, so things of that
  // place can have spots here too.
  const bool throughLens = here.focus && plan_.things[here.focus.thing].place == home;
  if (home != place && !throughLens) {
    // The fault is recorded and the path is still returned, though no spot stands behind it.
    plan_.Fault(source, fmt::format("'{}' cannot be seen in '{}'", plan_.things[target.thing].name, here.name));
  } else if (!spots_[place].Has(name)) {
    // Only the first call for a name builds the spot; later ones get its path, and their `source`
    // and `look` have no effect. The stage is that of the thing's home, even when it is seen
    // through a lens from elsewhere.
    Value hotspot =
        Value::Map({{"subject", plan_.PathOf(target)}, {"stage", plan_.PathOf(plan_.places[home]) + ".stage"}});
    if (throughLens) {
      hotspot.Set("lens", plan_.PathOf(here) + ".backdrop");
      hotspot.Set("over", plan_.PathOf(here) + ".stage");
    }
    Value& spot = spots_[place].Set(name, Part(look));
    spot.Set("Hotspot", hotspot);
    // A hidden trigger starts inactive; `hidden` has no effect on spots whose names end otherwise.
    if (name.ends_with("_trigger") && source["hidden"].AsBool()) spot.Set("active", false);
    spot.Locate(source.where);
  }
  return fmt::format("{}.spots.{}", plan_.PathOf(here), name);
}

}  // namespace tolv::level::format
