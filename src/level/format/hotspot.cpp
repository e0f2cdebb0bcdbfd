#include "level/format/hotspot.h"

#include <algorithm>
#include <ranges>
#include <set>
#include <unordered_map>

#include "engine/anim/animator.h"
#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "engine/ui/button.h"
#include "level/format/lens.h"
#include "level/format/remark.h"
#include "level/interaction/inventory/inventory_slot.h"

namespace tolv::level {
namespace {

constexpr float kLeastSide = 100;
// Fainter than this, and a thing hides nothing behind it.
constexpr float kSeenAlpha = 0.5f;

// A plain colour laid over a stage is a veil of dark or light, which hides nothing that a tap is meant for.
bool IsPicture(const engine::Image& image) { return image.GetPicture() || image.texture; }

// The pictures of one stage in drawing order, as they stand in this frame, and the place of every shown object in
// that order. Made once a frame, since a tap, and the search for where a thing can be tapped, ask it often. A layer
// holds its object by a checked handle: a thing destroyed after the drawing was made in the frame (a glow that drew
// the eye, gone with the tap) is passed over.
struct StageDrawing {
  struct Layer {
    Ref<Object> object;
    const engine::Image* image;
    Affine toLocal;
  };
  std::vector<Layer> layers;
  std::unordered_map<const Object*, int> order;

  void Visit(const Object& object, const Affine& parentToWorld, float alpha) {
    if (!object.IsActive()) return;
    alpha *= object.alpha;
    const Affine toWorld = parentToWorld * object.ToParent();
    order.emplace(&object, static_cast<int>(order.size()));
    if (alpha >= kSeenAlpha && toWorld.Determinant() != 0) {
      for (const auto& component : object.Components()) {
        const auto* image = dynamic_cast<const engine::Image*>(component.get());
        if (image && image->IsEnabled() && IsPicture(*image)) {
          layers.push_back({const_cast<Object*>(&object), image, toWorld.Inverse()});
        }
      }
    }
    for (const Object* child : object.Children()) Visit(*child, toWorld, alpha);
  }
};

const StageDrawing& DrawingOf(const Object& stage) {
  static std::int64_t frame = -1;
  static std::unordered_map<const Object*, StageDrawing> drawings;
  if (std::exchange(frame, Time::Frame()) != Time::Frame()) drawings.clear();
  auto [found, made] = drawings.try_emplace(&stage);
  if (made) {
    const Affine aboveStage = stage.Parent() ? stage.Parent()->ToWorld() : Affine();
    found->second.Visit(stage, aboveStage, 1);
  }
  return found->second;
}

// The object of a stage that `object` is, or is a part of.
const Object* ThingOn(const Object& stage, const Object& object) {
  const Object* thing = &object;
  while (thing->Parent() && thing->Parent() != &stage) thing = thing->Parent();
  return thing->Parent() ? thing : nullptr;
}

// What is drawn on top at a point (world space) of a stage, among the things that answer a tap there (those of
// `answering`): what says nothing, a painted arrow or the room's shell, neither answers nor hides what does. With
// `subject`, a thing that draws nothing of its own, a bare area, counts as drawn over its rectangle where it lies in
// the order.
struct Drawn {
  const Object* top = nullptr;
  int topOrder = -1;
};

Drawn DrawnAt(const Object& stage, Vec2 point, const Object* subject, const std::set<const Object*>& answering) {
  const StageDrawing& drawing = DrawingOf(stage);
  Drawn drawn;
  for (const StageDrawing::Layer& layer : drawing.layers | std::views::reverse) {
    if (!layer.object) continue;
    if (!answering.contains(ThingOn(stage, *layer.object))) continue;
    if (!layer.image->DrawsAt(layer.toLocal.Apply(point))) continue;
    drawn.top = layer.object.Get();
    drawn.topOrder = drawing.order.at(layer.object.Get());
    break;
  }
  if (!subject) return drawn;
  const auto at = drawing.order.find(subject);
  if (at == drawing.order.end()) return drawn;
  if (drawn.topOrder < at->second && subject->WorldBounds().Contains(point) &&
      std::ranges::none_of(subject->FindAllBelow<engine::Image>(),
                           [](const engine::Image* image) { return IsPicture(*image); })) {
    drawn.top = subject;
    drawn.topOrder = at->second;
  }
  return drawn;
}

}  // namespace

TOLV_COMPONENT(Hotspot);
TOLV_COMPONENT(HotspotLayer);

void Hotspot::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(subject, stage, lens, over, view, glint, open);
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

bool Hotspot::Hits(Vec2 point) const {
  if (IsCoveredAt(point)) return false;
  if (!subject || !stage || !Self().Parent()) return true;
  const std::set<const Object*> answering = AnsweringThings();
  // What a close-up lays over the room that it enlarges hides the room there.
  if (over && over.Get() != stage.Get() && DrawnAt(*over, point, nullptr, answering).top) return false;
  const Drawn drawn = DrawnAt(*stage, OnStage(point), subject.Get(), answering);
  // Nothing that answers is drawn there: the thing takes the point, in the margin of a small thing too.
  if (!drawn.top || drawn.top->IsUnder(*subject)) return true;
  // A thing with its pieces, and what lies in it, is one drawn thing, whose parts answer by their own areas, unless
  // the part drawn there has a spot of its own: a switch behind the box's door is tapped through the door, a key in
  // a drawer that slides open at its edge, but one watch on a cushion is not taken for its neighbour.
  const Object* thing = ThingOn(*stage, *subject);
  return thing && ThingOn(*stage, *drawn.top) == thing && !IsPartAnsweredElsewhere(*drawn.top);
}

bool Hotspot::IsPartAnsweredElsewhere(const Object& drawn) const {
  for (const Object* sibling : Self().Parent()->Children()) {
    const Hotspot* spot = sibling->Get<Hotspot>();
    if (!spot || spot == this || !spot->subject || !sibling->IsActive() || !spot->IsWithinReach()) continue;
    if (drawn.IsUnder(*spot->subject) && !subject->IsUnder(*spot->subject)) return true;
  }
  return false;
}

std::set<const Object*> Hotspot::AnsweringThings() const {
  std::set<const Object*> things;
  for (const Object* sibling : Self().Parent()->Children()) {
    const Hotspot* spot = sibling->Get<Hotspot>();
    if (!spot || !spot->subject || !spot->stage || !sibling->IsActive()) continue;
    if (spot == this || spot->IsWithinReach()) things.insert(ThingOn(*spot->stage, *spot->subject));
  }
  return things;
}

std::optional<float> Hotspot::Sees(const Object& thing, Vec2 point) const {
  if (!stage || !Self().Parent() || !thing.IsUnder(*stage) || !thing.IsActive()) return std::nullopt;
  const Vec2 seen = Self().Parent()->WorldToLocal(point);
  const Rect bounds = lens ? lens->Project(thing) : BoundsIn(thing, *stage);
  const Vec2 size{std::max(bounds.Size().x, kLeastSide), std::max(bounds.Size().y, kLeastSide)};
  if (!Rect::Around(bounds.Center(), size).Contains(seen)) return std::nullopt;
  return Distance(seen, bounds.Center());
}

Vec2 Hotspot::OnStage(Vec2 point) const {
  if (!lens) return point;
  return stage->ToWorld().Apply(lens->ToStage(Self().Parent()->WorldToLocal(point)));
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
