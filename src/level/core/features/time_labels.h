#pragma once

// Labels that follow the clock. Each writes to the Label of its own object.

#include "level/core/features/update_manager.h"

namespace tolv::level {

// Counts up in minutes and seconds.
class TimerScript : public Component {
 public:
  void Describe(Description& d) override;
  void resetTime() { timer = 0; }

  float timer = 0;

 protected:
  void OnUpdate() override;
};

// The racing thousandths beside a clock.
class MilliSecondUpgraded : public IObserverPattern {
 public:
  void Observerupdate() override;

 private:
  float fraction_ = 0;
};

// Shows "3/10": a value that rises with the level's play time.
class LevelValueCounterUpdate_Zev : public IObserverPattern {
 public:
  void Describe(Description& d) override;
  void Observerupdate() override;

  int lowestValue = 0;
  int GivenSeconds = 60;  // For each step.
};

// Frames a second, measured twice a second.
class DisplayFPS : public Component {
 protected:
  void OnUpdate() override;

 private:
  int frames_ = 0;
  float elapsed_ = 0;
};

}  // namespace tolv::level
