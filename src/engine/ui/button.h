#pragma once

#include "engine/ui/control.h"

namespace tolv::engine {

// Raises `onClick` when it is tapped.
class Button : public Control, public TapHandler {
 public:
  void Describe(Description& d) override;
  void OnTap(const PointerEvent& event) override;

  Event<> onClick;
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
