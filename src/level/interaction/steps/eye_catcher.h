#pragma once

#include "engine/engine.h"

namespace tolv::level {

// Draws the player's eye to a thing that a step has just opened or set free, in place of opening its close-up or
// walking the hero there: a glow that breathes over the thing and a sparkle at its corner (`look`), drawn with the
// thing, so that it shows only where the thing does. It goes when the player taps the thing, or after a while.
class EyeCatcher : public Component {
 public:
  static constexpr float kMostSeconds = 25;

  void Describe(Description& d) override;

  // Over the object at this path of the scene (a room's door, a prop, a piece such as "locker.door"); once more over
  // the same thing starts it afresh. Nothing if there is no such object.
  void CatchEye(const std::string& path);
  void Catch(Object& thing);
  // The things that draw the eye now.
  std::vector<Object*> Caught() const;

  Blueprint look;

 protected:
  void OnUpdate() override;

 private:
  struct Catch_ {
    Ref<Object> thing;
    Ref<Object> shown;
    float seconds = 0;
  };
  std::vector<Catch_> catches_;
};

}  // namespace tolv::level
