#pragma once

#include "engine/engine.h"

namespace tolv::level {

// The pop-up that explains a step in words and a picture. It grows out of the hint button and shrinks back into it.
class HintExplanation : public Component {
 public:
  void Describe(Description& d) override;

  void ShowText(const std::string& textKey, const std::string& picture, Vec2 origin);
  // `guide` is an object of the level's own, on the panel. It is hidden again when the pop-up closes.
  void ShowImage(Object* guide, Vec2 origin);
  void DeactivateHintDisplay();

  Ref<Object> InterChangePopUpCanvas;
  Ref<Object> ShowPopUpHintGameObject;
  Ref<Object> ShowPopUpHintText;
  Ref<Object> ShowPopUpImageSprite;
  bool IsTranstion = true;
  float MovingDuration = 0.5f;
  Event<> onClosed;

 private:
  void ShowHintPopupAnimation(Vec2 origin);
  void CloseOut();

  Ref<Object> guide_;
  Vec2 origin_;
  bool closing_ = false;
};

}  // namespace tolv::level
