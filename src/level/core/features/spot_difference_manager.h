#pragma once

#include "level/core/level_component.h"

namespace tolv::engine {
class Button;
class Image;
class Label;
class Particles;
}  // namespace tolv::engine

namespace tolv::level {

// A round of spot the difference against the clock, opened from the phone. Once won it stays won.
class SpotDifferenceManager : public LevelComponent {
 public:
  static constexpr float kSeconds = 21;

  void Describe(Description& d) override;

  void SpotDifferenceOpen();
  void SpotDifferenceClose();
  // After a time-out.
  void OnClickResetButton();
  bool IsCompleted() const { return completed_; }

  Ref<Object> SpotDifferenceGameObject;
  Ref<Object> SpotDifferenceLoseCanvas;
  Ref<Image> SpotDifferenceBar;
  Ref<Label> TimerText;
  // Every button below the boards is a difference. Those of one name, one on each board, are the same difference.
  std::vector<Ref<Object>> boards;
  // Left on each find.
  Blueprint mark;
  Ref<Particles> CollectEffect;
  Event<> onCompleted;

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void SpotDifferenceReset();
  void StartAgain();
  void OnDifferenceSpotted(Object& spot);
  void OnSpotDifferenceCompleted();
  void ShowTime();

  std::vector<Ref<Object>> spots_;
  std::vector<Ref<Object>> marks_;
  int totalCount_ = 0;
  int currentCount_ = 0;
  float timeLeft_ = kSeconds;
  bool running_ = false;
  bool completed_ = false;
};

}  // namespace tolv::level
