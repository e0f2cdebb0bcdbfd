#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Label;
}

namespace tolv::level {

// A button that puts the line on screen on the clipboard, and says so.
class CopyLineButton : public Component {
 public:
  void Describe(Description& d) override;
  void CopyCurrentDialogueText();

  Ref<Label> Dialog;
  // A child that rises from the button.
  Ref<Object> CopiedPopUpText;

 private:
  void PlayCopyButtonTween();
};

}  // namespace tolv::level
