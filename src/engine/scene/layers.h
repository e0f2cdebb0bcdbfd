#pragma once

#include "engine/scene/component.h"

namespace tolv::engine {

// Lifts its subtree out of the tree's drawing order and out of any mask above it. A higher order is drawn later and
// gets the pointer first.
class Canvas : public Component {
 public:
  void Describe(Description& d) override;
  void Affect(DrawContext& context) const override;

  int order = 0;
  // The order is added to that of the canvas above, and masks above still hold.
  bool relative = false;
};

// Switches the pointer off for a whole subtree.
class Group : public Component {
 public:
  void Describe(Description& d) override;
  void Affect(DrawContext& context) const override;

  // Off: controls still catch the pointer but do nothing.
  bool interactable = true;
  // Off: the pointer passes through.
  bool takesPointer = true;
};

// Clips the drawing and the pointer of its subtree to the object's upright bounds.
class Mask : public Component {
 public:
  void Affect(DrawContext& context) const override;
};

// Looks at its subtree: moves and scales its object so that `focus` lies in the middle of the parent.
class Camera : public Component {
 public:
  void Describe(Description& d) override;
  void LookAt(Vec2 point, float newZoom);

  Vec2 focus;
  float zoom = 1;
  // Optional: the focus keeps to this object, which lies in the subtree.
  Ref<Object> follow;

 protected:
  void OnEnable() override { OnLateUpdate(); }
  void OnLateUpdate() override;
};

}  // namespace tolv::engine
