#pragma once

#include "engine/scene/component.h"

namespace tolv::engine {

// A component that draws something in a colour. Its public fields may be assigned at any time.
class Graphic : public Component {
 public:
  void Describe(Description& d) override;
  void SetColor(Color value) { color = value; }

  // The tint of a picture; the colour of text, of a line, or of an image without a picture.
  Color color;

 protected:
  Color ColorIn(const DrawContext& context) const { return color.WithAlpha(color.a * context.alpha); }
};

}  // namespace tolv::engine
