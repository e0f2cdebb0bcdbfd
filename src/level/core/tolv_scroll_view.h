#pragma once

#include "engine/engine.h"
#include "engine/ui/scroll_view.h"

namespace tolv::level {

// A scroll view that also zooms: by pinch, by wheel and, if allowed, by double tap. It serves rooms and the pictures of
// hidden-object games.
class TolvScrollView : public ScrollView {
 public:
  void Describe(Description& d) override;

  // Back to the smallest zoom and the first position, at once.
  void RevertPinchZoom();
  float CurrentZoom() const { return currentZoom_; }

  float minZoom = 1;
  float maxZoom = 2;
  float zoomLerpSpeed = 10;
  bool canDoubleTapZoom = false;
  // Raised whenever the view zooms.
  Event<> OnPinchZoom;

 private:
  float currentZoom_ = 1;
};

using TolvHGScrollView = TolvScrollView;

}  // namespace tolv::level
