#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"

namespace tolv::level {

// A hint's sheet of paper. Without a picture, and with nothing else put on it, the text gets all the room.
class HintPage : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(picture, text);
  }

  Ref<Image> picture;
  Ref<Label> text;

 protected:
  void OnLoad(Problems&) override {
    if (!picture || !text || !picture->picture.empty()) return;
    picture->Self().Hide();
    if (Self().ChildCount() > 2) return;
    if (text->key.empty()) text->SetKey("Frame_NoHint");
    text->Self().position = {};
    text->Self().size.y = Self().Size().y * 0.8f;
  }
};

TOLV_COMPONENT(HintPage);

}  // namespace tolv::level
