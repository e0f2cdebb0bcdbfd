#pragma once

#include <optional>

#include "engine/ui/pointer_handlers.h"

namespace tolv::engine {

// Everything that catches the pointer at one moment. Not to be kept while game code runs.
class HitTest {
 public:
  struct Catcher {
    Object* object = nullptr;
    Rect bounds;  // In world space, clipped.
    Affine toLocal;
    Rect rect;
    std::vector<const HitShape*> shapes;  // If there are any, they stand for the rectangle.
  };

  HitTest();

  // Back to front.
  const std::vector<Catcher>& Catchers() const { return catchers_; }
  // Passes over `ignored` and all below it.
  Object* TopAt(Vec2 point, const Object* ignored = nullptr) const;
  // A point at which the catcher is on top, as near its middle as may be.
  std::optional<Vec2> ExposedPoint(const Catcher& catcher) const;

 private:
  std::vector<Catcher> catchers_;
};

// The live components of one object that handle this kind.
std::vector<Ref<Component>> HandlersOn(const Object* object, PointerKind kind);
// The next object to which an event rises, or null.
Object* BubbleFrom(const Object& object);
// `hit` or its nearest parent that handles this kind; null if there is none, or if a Group has switched it off.
Object* FindHandler(Object* hit, PointerKind kind);
bool IsInteractable(const Object& object);

}  // namespace tolv::engine
