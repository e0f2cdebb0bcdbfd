#pragma once

#include "engine/render/graphic.h"
#include "engine/render/sprite.h"

namespace tolv::engine {

class RenderTexture;

TOLV_ENUM_WORDS(Fill, "left right bottom top clockwise anticlockwise")

// Fills its object's rectangle with a picture, or with plain colour if it has none. An object that has no size takes
// the picture's; one with only a width or a height takes its shape.
class Image : public Graphic {
 public:
  void Describe(Description& d) override;
  void Draw(DrawList& list, const DrawContext& context) const override;

  void SetPicture(PictureName name);
  // Shows a picture from outside the content (Picture::FromPng) for as long as `picture` is empty.
  void SetLoadedPicture(std::shared_ptr<const Picture> loaded);
  // Null if there is none.
  std::shared_ptr<const Picture> GetPicture() const;
  // Gives the object the picture's own size.
  void SetNativeSize();
  void SetFillAmount(float amount) { fillAmount = amount; }
  // It draws something at this place of its object's rectangle (in the object's own space): a picture judged by its
  // drawn shape, plain colour and a texture by the rectangle. Glows, light and what is less than half opaque draw
  // nothing that hides what lies behind. Asks nothing of the drawing.
  bool DrawsAt(Vec2 local) const;

  PictureName picture;
  Palette colors;
  Fill fill = Fill::kLeft;
  float fillAmount = 1;
  // Fits the picture inside the rectangle without stretching it.
  bool keepAspect = false;
  // Of the borders of a sliced picture.
  float borderScale = 1;
  float cornerRadius = 0;
  bool flipX = false;
  bool flipY = false;
  // Adds light instead of covering: glows, beams.
  bool additive = false;
  // Shown in place of a picture.
  Ref<RenderTexture> texture;
  // Prop's: one layer of the picture, and where to draw it, measured from the object's middle.
  int layer = 0;
  std::optional<Rect> area;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  // What the fields came to when last looked at.
  struct Resolved {
    std::string name;
    Palette colors;
    int layer = 0;
    std::shared_ptr<const Picture> picture;
    std::shared_ptr<const Artwork> artwork;
  };

  const Resolved& Resolve() const;
  void TakeMissingSize();

  std::shared_ptr<const Picture> loaded_;
  mutable std::optional<Resolved> resolved_;
};

// Reports each of `colors` that the picture does not have.
void CheckColors(const Picture& picture, const Palette& colors, const Location& where, Problems& problems);

}  // namespace tolv::engine
