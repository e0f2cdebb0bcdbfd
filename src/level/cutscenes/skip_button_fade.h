#pragma once

#include "engine/engine.h"

namespace tolv::level {

// Keeps its object's button invisible and inert for a while each time it is shown, then fades it in.
class SkipButtonFade : public Component {
 public:
  void Describe(Description& d) override;

  float delayBeforeFade = 2;
  float fadeDuration = 0.2f;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override { StartRoutine(FadeInAfterDelay()); }

 private:
  Routine FadeInAfterDelay();
};

}  // namespace tolv::level
