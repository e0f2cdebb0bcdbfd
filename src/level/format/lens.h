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

  Ref<Object> stage;
  // The view is centred on where this stands when the level loads, plus `shift` (in the room's units).
  Ref<Object> focus;
  Vec2 shift;
  // Left out, the focus nearly fills the view.
  float zoom = 0;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  Affine StageToLocal() const;

  Vec2 centre_;
};

// The upright bounds of `object` in the space of `ancestor`, whatever is being done to the ancestor's scale.
Rect BoundsIn(const Object& object, const Object& ancestor);

}  // namespace tolv::level
