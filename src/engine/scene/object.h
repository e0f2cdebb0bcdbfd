#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/describe.h"

namespace tolv::engine {

class Component;

// Whether a search also looks at hidden objects.
enum class Search { kAll, kVisible };

// A named rectangle in the scene's tree, which carries components.
class Object final : public Lifetime {
 public:
  // What stays as it is when an object gets another parent.
  enum class Keep { kWorld, kLocal };

  explicit Object(std::string objectName);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object() override;

  void Describe(Description& d);

  std::string name;
  Location where;

  // From the anchor to the pivot.
  Vec2 position;
  // Degrees, anticlockwise.
  float angle = 0;
  // A negative factor flips.
  Vec2 scale{1, 1};
  // Added to the span between the anchors, so simply the size unless the object stretches.
  Vec2 size;
  // Fractions of the object's own rectangle and of its parent's; (0, 0) is the lower left.
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  // Multiplies everything drawn at and below this object.
  float alpha = 1;
  // While the language reads from right to left, the subtree is shown as in a mirror: every object's place, and what
  // is drawn, except text and the pictures that say they keep their face. Unset: as the parent (the world mirrors).
  // False: shown as it is, though in its mirrored place, as a room or a game board is. True: mirrored again beneath
  // one that is not.
  std::optional<bool> mirror;

  // Whether what lies below the world's root is mirrored: the language reads from right to left.
  static void SetMirroring(bool rightToLeft);
  static bool Mirroring();
  // Whether this object's subtree is shown mirrored.
  bool IsMirrored() const;

  // Geometry. Local space has its origin at the pivot.
  Vec2 Size() const;
  void SetSize(Vec2 actual) { size += actual - Size(); }
  bool IsStretched() const { return anchorMin != anchorMax; }
  Rect LocalRect() const;
  float Angle() const { return NormalizeAngle(angle); }
  Affine ToParent() const;
  // The same, for one who has the parent's rectangle at hand.
  Affine ToParent(const Rect& parentRect) const;
  // With the parent's IsMirrored at hand as well.
  Affine ToParent(const Rect& parentRect, bool parentMirrored) const;
  Rect LocalRect(const Rect& parentRect) const;
  Affine ToWorld() const;
  Vec2 WorldPosition() const { return ToWorld().origin; }
  void SetWorldPosition(Vec2 point);
  Vec2 WorldToLocal(Vec2 point) const { return ToWorld().Inverse().Apply(point); }
  Rect WorldBounds() const { return ToWorld().Bounds(LocalRect()); }
  bool Contains(Vec2 worldPoint) const;

  // The object's own switch.
  bool IsActive() const { return active_; }
  // It and all its parents are active.
  bool IsVisible() const { return visible_; }
  void SetActive(bool active);
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }
  void ToggleActive() { SetActive(!active_); }

  // Both take effect at the end of the frame.
  void Destroy();
  void DestroyChildren();
  bool IsBeingDestroyed() const { return doomed_; }
  // Moves the object out of its scene, so that loading another leaves it alone.
  void KeepAcrossScenes();

  Object* Parent() const { return parent_; }
  // A copy, so that it may be changed while it is walked. Later children are drawn over earlier ones.
  std::vector<Object*> Children() const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Object& Child(int index) const { return *children_.at(static_cast<size_t>(index)); }
  Object& AddChild(std::string childName);
  void SetParent(Object& parent, Keep keep = Keep::kWorld);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void BringToFront();
  // True of the object itself, too.
  bool IsUnder(const Object& ancestor) const;
  // "locker.door": each name is the shallowest descendant of the one before. Null if there is none.
  Object* Find(std::string_view path) const;
  // Like Find, but a missing object is a fault.
  Object& At(std::string_view path) const;
  // All names from the scene down, for messages.
  std::string Path() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // On a visible object the component is created and enabled inside the call.
  template <class T>
  T& Add() {
    return static_cast<T&>(Attach(std::make_unique<T>()));
  }
  Component& Attach(std::unique_ptr<Component> component);

  // The searches take a component class or any interface that components implement, and give null for no find.
  template <class T>
  T* Get() const {
    return static_cast<T*>(FindOwn(&Cast<T>));
  }
  template <class T>
  T& GetOrAdd() {
    T* found = Get<T>();
    return found ? *found : Add<T>();
  }
  // These include the object itself.
  template <class T>
  T* FindAbove() const {
    T* found = Get<T>();
    return found || !parent_ ? found : parent_->FindAbove<T>();
  }
  template <class T>
  T* FindBelow(Search search = Search::kAll) const {
    return static_cast<T*>(Walk(&Cast<T>, search, nullptr));
  }
  template <class T>
  std::vector<T*> FindAllBelow(Search search = Search::kAll) const {
    std::vector<void*> all;
    Walk(&Cast<T>, search, &all);
    std::vector<T*> typed;
    for (void* each : all) typed.push_back(static_cast<T*>(each));
    return typed;
  }

 private:
  friend class World;
  friend class SceneBuilder;
  using Caster = void* (*)(Component*);

  template <class T>
  static void* Cast(Component* component) {
    return dynamic_cast<T*>(component);
  }
  void* FindOwn(Caster cast) const;
  // Gives the first find or, with `all`, collects every one.
  void* Walk(Caster cast, Search search, std::vector<void*>* all) const;
  Rect ParentRect() const;
  // ToParent before any turn in a mirror.
  Affine Placed(const Rect& parentRect) const;
  // Brings visibility and the components' life cycle in line with the switches.
  void Refresh();
  void Propagate(std::vector<Ref<Component>>& changed);
  std::unique_ptr<Object> Detach();

  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool visible_ = false;
  bool loading_ = false;  // Its data is still being applied: not visible, and passed over by searches from above.
  bool doomed_ = false;
  bool kept_ = false;
};

}  // namespace tolv::engine
