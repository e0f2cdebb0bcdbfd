#pragma once

#include "engine/engine.h"
#include "engine/ui/scroll_view.h"

namespace tolv::level {

// A scroll view that also zooms: by pinch, by wheel and, if allowed, by double tap. It serves rooms and the pictures of
// hidden-object games.
class TolvScrollView : public ScrollView {
 public:
  TolvScrollView();
  void Describe(Description& d) override;

  // Back to the smallest zoom and the first position, at once.
  void RevertPinchZoom();

  float minZoom = 1;
  float maxZoom = 2;
  float zoomLerpSpeed = 10;
  bool canDoubleTapZoom = false;
  // Raised whenever the view zooms.
  Event<> OnPinchZoom;

  void OnDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

 protected:
  void OnLoad(Problems& problems) override;
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void OnRelease(const PointerEvent& event);
  void FollowPinch();
  void ZoomAt(Vec2 worldPoint, float zoom);
  bool IsOver(const Object* object) const { return object && object->IsUnder(Self()); }

  float currentZoom_ = 1;  // The scale that the content eases towards.
  Vec2 focus_;             // The point of the world that stays put meanwhile.
  Vec2 initialPosition_;
  float pinchDistance_ = 0;  // Zero unless two fingers are down.
  float pinchZoom_ = 1;
  bool blockPan_ = false;  // From a pinch until all fingers are up.
  Vec2 firstTap_;
  TaskHandle doubleTapWindow_;
};

using TolvHGScrollView = TolvScrollView;

}  // namespace tolv::level
