#pragma once

#include "level/core/level_component.h"

namespace tolv::engine {
class Image;
class Label;
}  // namespace tolv::engine

namespace tolv::level {
class Frame;
}  // namespace tolv::level

namespace tolv::puzzles {

// A remark that is made when a countdown comes down to this count.
struct CountdownWarning {
  int count = 0;
  TextKey text;
  TOLV_RECORD(count, text)
};

// A room's time limit, shown as a draining bar. Only time in which the player can act is counted.
class Countdown : public level::LevelComponent {
 public:
  void Describe(Description& d) override;

  // Does nothing while it runs, or once it has been completed.
  void StartCountdown();
  void ProcessCompleted();

  Ref<Object> bar;
  Ref<engine::Image> timerBarImage;
  float countdownTimeInSeconds = 90;
  float elapsed = 0;
  // What is left is also a count, which the optional label shows and the optional sound beats out.
  float secondsPerCount = 1;
  Ref<engine::Label> ShowValue;
  SoundName tickSound;
  std::vector<CountdownWarning> warnings;
  bool startsWhenShown = false;
  // It saves a mark every five seconds, and resumes from the last by itself. Otherwise it records nothing, and hiding
  // it winds it back.
  bool saves = true;
  // Whoever resets the room forgets the flags "timerSave*".
  Event<> onTimeOut;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool IsHeld() const;
  int Count() const;
  void Advance();
  void Show();

  std::vector<Ref<level::Frame>> frames_;
  bool running_ = false;
  int nextMark_ = 0;
};

}  // namespace tolv::puzzles
