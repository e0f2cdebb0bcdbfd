#pragma once

#include "level/core/level_component.h"

namespace tolv::engine {
class Image;
}  // namespace tolv::engine

namespace tolv::puzzles {

// A meter that fills while the player is in sight and keeps its level between sightings. Nearly full, the player is
// caught: a while in the dark, and the meter is empty again. The component AlertMeter shows it.
struct AlertRules {
  // True when this is the moment of being caught.
  bool Advance(float seconds) {
    if (!watched || caught) return false;
    exposed = std::min(exposed + seconds, fillSeconds);
    if (Fill() <= caughtAt) return false;
    caught = true;
    watched = false;
    return true;
  }
  float Fill() const { return fillSeconds > 0 ? exposed / fillSeconds : 1; }
  void Reset() { *this = AlertRules{.fillSeconds = fillSeconds, .caughtAt = caughtAt}; }

  float fillSeconds = 5;
  float caughtAt = 0.9f;
  float exposed = 0;
  bool watched = false;
  bool caught = false;
};

// Plays AlertRules: the scene calls StartAlert and StopAlert as the player comes into sight and leaves it; `meter`'s
// fill shows the level, and `shown` is there while it is above nothing. Caught, `blackScreen` covers everything for
// `darkSeconds`, the close-ups are shut, the meter is emptied and onCaught is raised.
class AlertMeter : public level::LevelComponent {
 public:
  void Describe(Description& d) override;
  void StartAlert();
  void StopAlert();
  // Empties the meter and hides it, for a watcher that is gone for good.
  void Clear();
  const AlertRules& Rules() const { return rules_; }

  Ref<engine::Image> meter;
  Ref<Object> shown;
  Ref<Object> blackScreen;
  float fillSeconds = 5;
  float caughtAt = 0.9f;
  float darkSeconds = 1.4f;
  SoundName caughtSound = "alarm";
  Event<> onCaught;

 protected:
  void OnLoad(Problems& problems) override;
  void OnUpdate() override;

 private:
  void Show();

  AlertRules rules_;
};

}  // namespace tolv::puzzles
