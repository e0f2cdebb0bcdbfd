#pragma once

#include "level/core/level_component.h"

namespace tolv::engine {
class Image;
}  // namespace tolv::engine

namespace tolv::puzzles {

// A room's time limit, shown as a draining bar. It saves a mark every five seconds and resumes from the last by itself.
// Only time in which the player can act is counted.
class Countdown : public level::LevelComponent {
 public:
  void Describe(Description& d) override;

  // Does nothing while it runs, or once it has been completed.
  void StartCountdown();
  void ProcessCompleted();

  Ref<Object> bar;
  Ref<engine::Image> timerBarImage;
  int countdownTimeInSeconds = 90;
  float elapsed = 0;
  // Whoever resets the room forgets the flags "timerSave*".
  Event<> onTimeOut;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool IsHeld() const;

  bool running_ = false;
  int nextMark_ = 0;
};

}  // namespace tolv::puzzles
