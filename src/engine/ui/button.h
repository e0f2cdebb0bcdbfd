#pragma once

#include "engine/ui/control.h"

namespace tolv::engine {

// Raises `onClick` when it is tapped.
class Button : public Control, public TapHandler {
 public:
  void Describe(Description& d) override;
  void OnTap(const PointerEvent& event) override;
  // One that is not clickable still takes taps while something listens for them.
  bool IsResponsive() const override { return clickable || !onRefused.IsEmpty(); }

  Event<> onClick;
  // Raised instead when it is tapped while not clickable, so that a page can say why.
  Event<> onRefused;
  // Optional: what the object's Image shows while pressed, and while not clickable.
  PictureName pressedPicture;
  PictureName disabledPicture;

 protected:
  void OnLateUpdate() override;

 private:
  std::string restingPicture_;
  std::string shownPicture_;  // Empty while the Image has its own.
};

}  // namespace tolv::engine
