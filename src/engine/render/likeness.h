#pragma once

#include "engine/scene/component.h"

namespace tolv::engine {

// Draws what lies below another object as it is now, even while that object is hidden. It is a picture only: it takes
// no pointer, and knows nothing of masks.
class Likeness : public Component {
 public:
  void Describe(Description& d) override;
  void Draw(DrawList& list, const DrawContext& context) const override;

  // Its middle is drawn at this object's.
  Ref<Object> of;
  // Names of objects to leave out.
  std::vector<std::string> without;

 protected:
  void OnLoad(Problems& problems) override;
};

// Draws the graphics of `context.object` and of all that is active below it, even if it is hidden itself. What has a
// canvas of its own floats above the picture, and is left out like the objects named in `without`.
void DrawLikeness(DrawList& list, const DrawContext& context, const std::vector<std::string>& without = {});

}  // namespace tolv::engine
