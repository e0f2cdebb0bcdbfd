#pragma once

#include "engine/assets/picture.h"
#include "engine/scene/component.h"

namespace tolv::engine {

class Image;

// A picture whose pieces are objects. Loading `Prop: kit/props/locker` gives the object the picture's size, a child
// for each piece (`locker.door`) and an Animator with the picture's clips.
class Prop : public Component {
 public:
  // Makes a prop at run time. Colours that the picture does not have are passed over.
  static Prop& Make(Object& parent, std::string name, std::string_view picture, const Palette& colors = {});

  void Describe(Description& d) override;

  const std::string& GetPictureName() const { return picture_; }
  const Palette& Colors() const { return colors_; }
  void Recolor(const std::string& name, Color color);
  void SetTint(Color tint);

 protected:
  void OnLoad(Problems& problems) override;

 private:
  std::vector<Image*> Layers() const;

  PictureName picture_;
  Palette colors_;
  Color tint_;
};

}  // namespace tolv::engine
