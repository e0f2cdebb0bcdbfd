#pragma once

#include "engine/engine.h"

namespace tolv::menu {

// Enlarges objects for as long as they overlap its own, the marker.
class UICollisionDetector : public Component {
 public:
  void Describe(Description& d) override;

  std::vector<Ref<Object>> imagesToCheck;
  float scaleSpeed = 5;
  float targetScaleOnEnter = 1.05f;
  float targetScaleOnExit = 1;

 protected:
  void OnUpdate() override;

 private:
  std::vector<bool> overlapping_;
};

}  // namespace tolv::menu
