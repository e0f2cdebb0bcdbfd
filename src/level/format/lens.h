#pragma once

#include "engine/engine.h"

namespace tolv::level {

// Shows part of a room enlarged. It draws the room's own objects a second time, so the two cannot fall out of step.
class Lens : public Component {
 public:
  void Describe(Description& d) override;
  void Draw(DrawList& list, const DrawContext& context) const override;

  // Where something on the stage appears, in this object's space.
  Rect Project(const Object& object) const;
  // What is seen at a place of this object's space, in the stage's own space.
  Vec2 ToStage(Vec2 local) const { return StageToLocal().Inverse().Apply(local); }

  Ref<Object> stage;
  // The view is centred on this, plus `shift` (in the room's units). It follows a prop that moves, but neither a
  // swinging piece nor a shudder.
  Ref<Object> focus;
  Vec2 shift;
  // Left out, the focus nearly fills the view.
  float zoom = 0;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override { Follow(0); }
  void OnLateUpdate() override;

 private:
  Affine StageToLocal() const;
  // Moves the view until it is no farther than `slack` from where it belongs.
  void Follow(float slack);

  // The prop of which the focus is a piece, or else the focus; and the middle of the view, measured from it.
  Ref<Object> carrier_;
  Vec2 offset_;
  Vec2 centre_;
};

// The upright bounds of `object` in the space of `ancestor`, whatever is being done to the ancestor's scale.
Rect BoundsIn(const Object& object, const Object& ancestor);

}  // namespace tolv::level
