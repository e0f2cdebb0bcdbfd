#pragma once

#include "level/core/level_component.h"

namespace tolv::engine {
class Label;
}

namespace tolv::level {

// The time spent in the level. It is saved every minute, and on the way home.
class TimerManager : public LevelComponent {
 public:
  void Describe(Description& d) override;

  void StopTimer(bool value) { IsStopTimer = value; }
  // Saves the time, unless it is stopped.
  void UpdateTimerData();

  Ref<Label> TimerText;
  float Timer = 0;  // Seconds.
  bool IsStopTimer = false;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void SetTimerText();
};

}  // namespace tolv::level
