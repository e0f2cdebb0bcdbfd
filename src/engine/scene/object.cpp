/*
 * Keeps the tree of objects, in which each parent owns its children and its components. Places and
 * sizes are worked out from the parent chain on every call and never stored, so a changed field
 * counts at once. Visibility is stored instead: a change to `active_`, `loading_` or the parent
 * takes hold through Refresh, which passes it down and then runs the components' callbacks.
 * Destroy only marks an object and queues it in World, and from then on searches by name pass over
 * it.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/strings.h"
#include "engine/scene/component.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace tolv::engine {
namespace {

Object* FindDescendant(const Object& root, std::string_view name) {
  std::vector<const Object*> queue{&root};
  // Breadth first, so a shallower match wins. The walk goes by index because push_back may move
  // the queue's storage. A doomed object is passed over itself, but its children are still
  // searched.
  for (size_t next = 0; next < queue.size(); ++next) {
    for (int i = 0; i < queue[next]->ChildCount(); ++i) {
      Object& child = queue[next]->Child(i);
      if (child.name == name && !child.IsBeingDestroyed()) return &child;
      queue.push_back(&child);
    }
  }
  return nullptr;
}

bool& GlobalMirroring() {
  static bool mirroring = false;
  return mirroring;
}

}  // namespace

void Object::SetMirroring(bool rightToLeft) { GlobalMirroring() = rightToLeft; }

bool Object::Mirroring() { return GlobalMirroring(); }

bool Object::IsMirrored() const {
  for (const Object* object = this; object; object = object->parent_) {
    if (object->mirror) return *object->mirror && GlobalMirroring();
  }
  return GlobalMirroring();
}

Object::Object(std::string objectName) : name(std::move(objectName)) {}

Object::~Object() {
  // Handles go empty before any destructor of a component can follow one.
  Expire();
  for (const auto& component : components_) component->Expire();
}

void Object::Describe(Description& d) {
  d.Field("at", position);
  TOLV_FIELDS(angle, scale, size, pivot, anchorMin, anchorMax, alpha, mirror, active_);
  TOLV_OPERATIONS(SetActive, Show, Hide, ToggleActive, Destroy, BringToFront);
}

Rect Object::ParentRect() const { return parent_ ? parent_->LocalRect() : Rect{}; }

Vec2 Object::Size() const { return IsStretched() ? LocalRect().Size() : size; }

// Without a stretch the span between the anchors is zero, so the parent's size drops out and an
// empty Rect saves the walk up.
Rect Object::LocalRect() const { return LocalRect(IsStretched() ? ParentRect() : Rect{}); }

Rect Object::LocalRect(const Rect& parentRect) const {
  // In a parent 200 wide, anchors at 0 and 1 and a size of -20 give 180; with the pivot at 0.5 the
  // rectangle runs from -90 to 90.
  const Vec2 actual = parentRect.Size() * (anchorMax - anchorMin) + size;
  return {-actual * pivot, actual - actual * pivot};
}

Affine Object::ToParent() const { return ToParent(ParentRect()); }

Affine Object::ToParent(const Rect& parentRect) const { return ToParent(parentRect, parent_ && parent_->IsMirrored()); }

Affine Object::Placed(const Rect& parentRect) const {
  return Affine::Compose(parentRect.At(anchorMin + (anchorMax - anchorMin) * pivot) + position, angle, scale);
}

Affine Object::ToParent(const Rect& parentRect, bool parentMirrored) const {
  const Affine placed = Placed(parentRect);
  const bool mirrored = mirror ? *mirror && GlobalMirroring() : parent_ ? parentMirrored : GlobalMirroring();
  // The parent's transform already carries its own turn, so only a difference needs another: under
  // a mirrored parent, `mirror = false` turns back to the normal face.
  if (mirrored == parentMirrored) return placed;
  // Turned over about its middle: it stays where it is, and what lies on it changes sides.
  const float middle = LocalRect(parentRect).Center().x;
  return placed * Affine{{-1, 0}, {0, 1}, {2 * middle, 0}};
}

Affine Object::ToWorld() const {
  if (!parent_) return ToParent(Rect{}, false);
  return parent_->ToWorld() * ToParent(ParentRect(), parent_->IsMirrored());
}

void Object::SetWorldPosition(Vec2 point) {
  position += (parent_ ? parent_->WorldToLocal(point) : point) - ToParent().origin;
}

bool Object::Contains(Vec2 worldPoint) const {
  const Affine toWorld = ToWorld();
  return toWorld.Determinant() != 0 && LocalRect().Contains(toWorld.Inverse().Apply(worldPoint));
}

void Object::SetActive(bool active) {
  active_ = active;
  Refresh();
}

void Object::Propagate(std::vector<Ref<Component>>& changed) {
  const bool visible = active_ && !loading_ && (!parent_ || parent_->visible_);
  // What lies below depends on the parent only through `visible_`, so an unchanged flag ends the
  // descent.
  if (visible == visible_) return;
  visible_ = visible;
  for (const auto& component : components_) changed.emplace_back(component.get());
  for (const auto& child : children_) child->Propagate(changed);
}

void Object::Refresh() {
  // Every flag is settled before any callback runs, because a callback may show or hide anything.
  std::vector<Ref<Component>> changed;
  Propagate(changed);
  if (changed.empty()) return;
  if (!visible_) World::Get().GetScheduler().StopRoutinesOfHidden();
  // A callback may destroy components further on, hence the Refs. All go through Create before the
  // first Refresh, so that one can rely on the others.
  for (const Ref<Component>& component : changed) {
    if (component) component->Create();
  }
  for (const Ref<Component>& component : changed) {
    if (component) component->Refresh();
  }
}

void Object::Destroy() {
  // An object without a parent, such as the world's root, is left alone. The exchange queues an
  // object once, however often it is asked.
  if (parent_ && !std::exchange(doomed_, true)) World::Get().doomed_.emplace_back(this);
}

void Object::DestroyChildren() {
  for (const auto& child : children_) child->Destroy();
}

void Object::KeepAcrossScenes() {
  kept_ = true;
  SetParent(World::Get().Root(), Keep::kLocal);
}

std::vector<Object*> Object::Children() const {
  std::vector<Object*> children;
  for (const auto& child : children_) children.push_back(child.get());
  return children;
}

Object& Object::AddChild(std::string childName) {
  Object& child = *children_.emplace_back(std::make_unique<Object>(std::move(childName)));
  child.parent_ = this;
  child.visible_ = visible_;
  child.where = where;
  return child;
}

std::unique_ptr<Object> Object::Detach() {
  // Needs a parent. The result is the only owner, so a caller that drops it destroys the subtree.
  const auto place = parent_->children_.begin() + SiblingIndex();
  std::unique_ptr<Object> self = std::move(*place);
  parent_->children_.erase(place);
  parent_ = nullptr;
  return self;
}

void Object::SetParent(Object& parent, Keep keep) {
  if (parent.IsUnder(*this)) throw std::logic_error(Path() + " cannot be put under itself");
  if (&parent == parent_) return;
  const Affine before = ToWorld();
  const Vec2 sizeBefore = Size();
  parent.children_.push_back(Detach());
  parent_ = &parent;
  if (keep == Keep::kWorld) {
    // A stretched object takes on the new parent's span: if it was 180 wide and is now 380, -200
    // goes into `size`.
    SetSize(sizeBefore);
    SetWorldPosition(before.origin);
    // Without its own turn in a mirror, which ToParent adds again.
    const Affine local = parent.ToWorld().Inverse() * before * ToParent().Inverse() * Placed(ParentRect());
    if (local.Determinant() != 0) {
      const float sign = scale.x < 0 ? -1 : 1;  // A flip stays a flip and does not become half a turn.
      angle = (local.xAxis * sign).Angle();
      scale.x = local.xAxis.Length() * sign;
      // The determinant is the product of both scales, so its sign lands here: a length of 2 and a
      // determinant of -6 give 2 and -3.
      scale.y = local.Determinant() / scale.x;
    }
  }
  Refresh();
}

int Object::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
  Object* parent = parent_;
  if (!parent) return;
  std::unique_ptr<Object> self = Detach();
  // The index counts without the object itself: moving a in [a, b, c] to 1 gives [b, a, c]. No
  // Refresh is needed, because the parent stays the same.
  parent->children_.insert(parent->children_.begin() + std::clamp(index, 0, parent->ChildCount()), std::move(self));
  parent_ = parent;
}

void Object::BringToFront() { SetSiblingIndex(std::numeric_limits<int>::max()); }

bool Object::IsUnder(const Object& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsUnder(ancestor));
}

Object* Object::Find(std::string_view path) const {
  const size_t dot = path.find('.');
  Object* first = FindDescendant(*this, path.substr(0, dot));
  return first && dot != std::string_view::npos ? first->Find(path.substr(dot + 1)) : first;
}

Object& Object::At(std::string_view path) const {
  Object* found = Find(path);
  if (!found) throw std::logic_error(Path() + " has no object '" + std::string(path) + "'");
  return *found;
}

std::string Object::Path() const { return parent_ && parent_->parent_ ? parent_->Path() + "." + name : name; }

Component& Object::Attach(std::unique_ptr<Component> component) {
  Component& attached = *components_.emplace_back(std::move(component));
  attached.object_ = this;
  attached.Refresh();
  return attached;
}

void* Object::FindOwn(Caster cast) const {
  for (const auto& component : components_) {
    if (void* found = cast(component.get())) return found;
  }
  return nullptr;
}

void* Object::Walk(Caster cast, Search search, std::vector<void*>* all) const {
  if (search == Search::kVisible && !visible_) return nullptr;
  for (const auto& component : components_) {
    void* found = cast(component.get());
    if (found && !all) return found;
    if (found) all->push_back(found);
  }
  for (const auto& child : children_) {
    // A subtree being loaded is hidden from searches that start above it, while one that starts at
    // its root, as from OnLoad, still sees it. With `all` the walk returns null throughout, so it
    // never stops early.
    if (void* found = child->loading_ ? nullptr : child->Walk(cast, search, all)) return found;
  }
  return nullptr;
}

}  // namespace tolv::engine
