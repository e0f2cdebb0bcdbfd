#pragma once

#include "engine/engine.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"

namespace tolv::menu {

// Brings a row of equal items that has nearly come to rest to the nearest whole item. The row starts at the left.
class ScrollingObjectSnap : public Component {
 public:
  void Describe(Description& d) override;

  Ref<ScrollView> scrollView;
  Ref<Row> row;
  // The gain in speed each second, in units a frame.
  float SnapForce = 100;

 protected:
  void OnUpdate() override;

 private:
  float Target() const;

  bool snapped_ = true;
  float snapSpeed_ = 0;
};

}  // namespace tolv::menu
