#include "level/format/hotspot.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "level/format/lens.h"
#include "level/format/remark.h"
#include "level/interaction/inventory/inventory_slot.h"

namespace tolv::level {
namespace {

constexpr float kLeastSide = 100;

}  // namespace

TOLV_COMPONENT(Hotspot);
TOLV_COMPONENT(HotspotLayer);

void Hotspot::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(subject, stage, lens, view, glint, open);
}

void Hotspot::OnLoad(Problems& problems) {
  Follow();
  if (!view || !subject || !stage) return;
  const Vec2 middle = (lens ? lens->Project(*subject) : BoundsIn(*subject, *stage)).Center();
  if (view->LocalRect().Contains(middle)) return;
  problems.Add(Self().where, fmt::format("'{}' lies outside its close-up and can never be tapped (`at` is measured "
                                         "from the close-up's middle; `from` puts it in the room)",
                                         subject->name));
}

std::optional<float> Hotspot::Sees(const Object& thing, Vec2 point) const {
  if (!stage || !Self().Parent() || !thing.IsUnder(*stage) || !thing.IsActive()) return std::nullopt;
  const Vec2 seen = Self().Parent()->WorldToLocal(point);
  const Rect bounds = lens ? lens->Project(thing) : BoundsIn(thing, *stage);
  const Vec2 size{std::max(bounds.Size().x, kLeastSide), std::max(bounds.Size().y, kLeastSide)};
  if (!Rect::Around(bounds.Center(), size).Contains(seen)) return std::nullopt;
  return Distance(seen, bounds.Center());
}

void Hotspot::OnDrop(const PointerEvent& event) {
  dropPoint_ = event.position;
  onDrop.Raise(event.dragged ? event.dragged->Get<InventorySlot>() : nullptr);
}

bool Hotspot::IsOffered() const { return IsWithinReach() && !IsSubjectMoving(); }

bool Hotspot::IsWithinReach() const {
  const Button* button = Self().Get<Button>();
  return open && Self().IsActive() && (!button || button->IsEnabled()) && IsSubjectShown();
}

bool Hotspot::IsSubjectShown() const {
  for (const Object* step = subject.Get(); step && step != stage.Get(); step = step->Parent()) {
    if (!step->IsActive()) return false;
  }
  return true;
}

// What lies in a drawer or behind a door answers no tap while that still moves.
bool Hotspot::IsSubjectMoving() const {
  if (!subject) return false;
  for (const Object* holder = subject->Parent(); holder && holder != stage.Get(); holder = holder->Parent()) {
    const engine::Animator* animator = holder->Get<engine::Animator>();
    if (!animator) continue;
    for (const Object* step = subject->Parent(); step && step != holder; step = step->Parent()) {
      if (animator->IsMoving(*step)) return true;
    }
  }
  return false;
}

// Where the front still covers the thing, the tap is the front's: a second tap on a drawer that has just begun to open
// is not a tap on what it holds, which the player has not seen yet.
bool Hotspot::IsCoveredAt(Vec2 point) const {
  if (!subject || !stage || !Self().Parent()) return false;
  // Measured as the spot itself is, through the lens if there is one.
  const Vec2 seen = Self().Parent()->WorldToLocal(point);
  const Object* branch = subject.Get();
  for (const Object* holder = subject->Parent(); holder && holder != stage.Get(); holder = holder->Parent()) {
    const engine::Animator* animator = holder->Get<engine::Animator>();
    if (animator) {
      // The pieces after the one that holds the thing are drawn over it.
      const std::vector<Object*> pieces = holder->Children();
      for (auto front = std::ranges::find(pieces, branch); front != pieces.end(); ++front) {
        if (*front == branch || !(*front)->IsActive() || !animator->IsMoving(**front)) continue;
        if ((lens ? lens->Project(**front) : BoundsIn(**front, *stage)).Contains(seen)) return true;
      }
    }
    branch = holder;
  }
  return false;
}

void Hotspot::Follow() {
  if (!subject || !stage) return;
  const Rect bounds =
      lens ? lens->Project(*subject).Intersection(lens->Self().LocalRect()) : BoundsIn(*subject, *stage);
  Self().position = bounds.Center();
  Self().size = {std::max(bounds.Size().x, kLeastSide), std::max(bounds.Size().y, kLeastSide)};
  // What the lens does not show cannot be tapped there.
  if (lens && bounds.IsEmpty()) Self().size = {};
  if (glint) glint->alpha = IsOffered() && !exhausted ? 1 : 0;
}

void HotspotLayer::OnStart() {
  std::vector<Object*> spots = Self().Children();
  // A thing's own remark lies under every way in and every step, whatever their sizes.
  std::ranges::stable_sort(spots, std::greater(), [](const Object* spot) {
    return std::pair(spot->Get<Remark>() != nullptr, spot->size.x * spot->size.y);
  });
  for (Object* spot : spots) spot->BringToFront();
}

}  // namespace tolv::level
