#pragma once

#include "engine/engine.h"
#include "engine/render/label.h"
#include "engine/ui/slider.h"
#include "menu/progress.h"

namespace tolv::menu {

// A progress bar with its figures.
class TallyBar : public Component {
 public:
  void Describe(Description& d) override;
  void Set(Tally tally);

  Ref<Slider> bar;
  Ref<Label> figures;
};

}  // namespace tolv::menu
