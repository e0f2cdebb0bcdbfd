#include "playtest/drawn.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <set>

#include "data/records/entries.h"
#include "engine/assets/content.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "playtest/drawn_at.h"

namespace tolv::playtest {
namespace {

// What is less opaque than this reads as a shadow or a glow, not as the thing.
constexpr float kSeenAlpha = 0.3f;
// A thing counts as seen where it is on top at so many points of a grid so fine, in the world's units.
constexpr float kGrid = 12;
constexpr int kLeastPoints = 4;

// Whether the thing is on top, not covered by a lid or the interface, at enough points of its bounds.
bool IsSeen(const Object& thing, const Rect& bounds, Samples& samples) {
  int points = 0;
  for (float y = bounds.min.y + kGrid / 2; y < bounds.max.y; y += kGrid) {
    for (float x = bounds.min.x + kGrid / 2; x < bounds.max.x; x += kGrid) {
      const Hit hit = TopAt({x, y}, samples);
      if (hit.object && hit.object->IsUnder(thing) && ++points >= kLeastPoints) return true;
    }
  }
  return false;
}

std::string_view BaseName(std::string_view name) {
  const size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// One kind of item, and how many of it are not in the bag: yet to be taken, or used and gone.
struct Kind {
  std::string name;
  std::string picture;
  int notInBag = 0;
  bool inBag = false;
  std::vector<const Object*> taken;  // What the rooms draw of its items, which collecting hides.
};

std::vector<Kind> KindsOf(const level::BaseLevelManager& hub) {
  std::vector<Kind> kinds;
  if (!hub.inventoryObjectManager) return kinds;
  for (const level::InventoryObjects& items : hub.inventoryObjectManager->InventoryObject) {
    Kind kind{.name = items.Name, .picture = std::string(BaseName(items.sprite))};
    for (const level::InventoryObjectCollectable& item : items.Collectables) {
      const bool inBag = item.IsCollected && item.ObjectLifeTime > 0;
      kind.inBag |= inBag;
      if (!inBag) ++kind.notInBag;
      if (item.TriggerButton) kind.taken.push_back(&item.TriggerButton->Self());
    }
    kinds.push_back(std::move(kind));
  }
  return kinds;
}

// The kinds that a drawn thing may be: the one its name names (`resin`), or else those whose picture it draws. Empty
// if it is none of them.
std::vector<size_t> KindsItMayBe(const std::vector<Kind>& kinds, const Object& thing, std::string_view picture) {
  const std::string_view name = thing.name;
  std::vector<size_t> found;
  for (size_t at = 0; at < kinds.size(); ++at) {
    if (kinds[at].name == name) return {at};
  }
  for (size_t at = 0; at < kinds.size(); ++at) {
    if (!picture.empty() && kinds[at].picture == BaseName(picture)) found.push_back(at);
  }
  return found;
}

// The objects that make the place the player looks at: a close-up or the room. A panel is passed over: it shows an
// item of the bag, or what is made of it, as it lies in the hand.
std::vector<const Object*> PlaceOnScreen(const level::BaseLevelManager& hub, std::string& name) {
  const level::InnerPanels* panel = hub.innerPanelManager ? hub.innerPanelManager->OpenedInnerPanel.Get() : nullptr;
  const level::ZoomShots* zoom = hub.zoomShotManager ? hub.zoomShotManager->OpenedZoomShot.Get() : nullptr;
  if (panel && panel->InnerPanel) return {};
  if (zoom && zoom->ZoomShotObject) {
    name = "close-up " + zoom->Name;
    return {zoom->ZoomShotObject.Get()};
  }
  if (const Object* room = data::EntryAt(hub.BGs, hub.CurrentBGIndex).Get()) {
    name = "room " + room->name;
    return {room};
  }
  return {};
}

constexpr char kNotTheItem[] = "kit/not_the_item.yaml";

// The ends of the paths of the things in the level that are known not to be the items they look like.
std::vector<std::string> NotTheItem(int level) {
  std::vector<std::string> ends;
  Problems ignored;
  const auto text = Content::Read(kNotTheItem);
  if (!text) return ends;
  const Value list = Value::ParseYaml(*text, kNotTheItem, ignored);
  const Value* things = list.Find(std::to_string(level));
  if (!things) return ends;
  for (const auto& [end, what] : things->Members()) ends.push_back("." + end);
  return ends;
}

}  // namespace

std::vector<std::string> DrawnAfterTaken(const level::BaseLevelManager& hub, int level) {
  std::vector<std::string> found;
  const std::vector<Kind> kinds = KindsOf(hub);
  if (std::ranges::none_of(kinds, &Kind::inBag)) return found;
  if (hub.inventoryObjectManager && hub.inventoryObjectManager->IsCollecting()) return found;
  std::string place;
  const std::vector<const Object*> roots = PlaceOnScreen(hub, place);
  const Rect view = World::Get().Root().LocalRect();
  // The drawn things that may be each group of kinds (those that share a picture are one group), with their pictures.
  std::map<std::vector<size_t>, std::vector<std::pair<const Object*, std::string>>> drawn;
  std::set<const Object*> seen;
  Samples samples;
  const std::vector<std::string> passed = NotTheItem(level);
  for (const DrawContext& shown : World::Get().DrawOrder()) {
    const Image* image = shown.object->Get<Image>();
    if (!image || image->additive || shown.alpha * image->color.a < kSeenAlpha) continue;
    if (!shown.toWorld.Bounds(shown.rect).Overlaps(shown.clip.Intersection(view))) continue;
    const Object* thing = shown.object;
    if (!std::ranges::any_of(roots, [&](const Object* root) { return thing->IsUnder(*root); })) continue;
    // A piece drawn in layers is named by the piece.
    if (thing->name.starts_with("layer") && thing->Parent()) thing = thing->Parent();
    // What the player has put somewhere stays there, though the same item may still be in the bag for its next use.
    if (!seen.insert(thing).second || thing->name.starts_with("put_")) continue;
    const std::string path = thing->Path();
    if (std::ranges::any_of(passed, [&](const std::string& end) { return path.ends_with(end); })) continue;
    std::vector<size_t> group = KindsItMayBe(kinds, *thing, image->picture);
    if (group.empty() || !IsSeen(*thing, shown.toWorld.Bounds(shown.rect).Intersection(view), samples)) continue;
    drawn[group].emplace_back(thing, image->picture.empty() ? "none" : std::string(image->picture));
  }
  // An item yet to be taken, or one used where it stays, is drawn as it should be: only more copies than those
  // are a fault.
  for (const auto& [group, things] : drawn) {
    int notInBag = 0;
    std::vector<std::string> names;
    for (const size_t at : group) {
      notInBag += kinds[at].notInBag;
      if (kinds[at].inBag) names.push_back(kinds[at].name);
    }
    if (names.empty() || std::ssize(things) <= notInBag) continue;
    for (const auto& [thing, picture] : things) {
      const bool waiting = std::ranges::any_of(group, [&](size_t at) {
        return std::ranges::any_of(kinds[at].taken, [&](const Object* taken) { return thing->IsUnder(*taken); });
      });
      if (waiting) continue;
      found.push_back(fmt::format("{}: {} is in the bag, and {} draws it ({}, picture {})", place,
                                  fmt::join(names, " and "), place, thing->Path(), picture));
    }
  }
  return found;
}

}  // namespace tolv::playtest
