#pragma once

#include <map>

#include "engine/anim/ease.h"
#include "engine/scene/object.h"

namespace tolv::engine {

// One number over the time of a clip: a list of evenly spaced values, or a map of values by second.
struct Track {
  struct Key {
    float time;
    float value;
  };

  std::vector<Key> keys;
  bool evenlySpaced = false;  // The times are then fractions of the clip.

  // Without an ease it steps from key to key.
  float At(float seconds, float clipLength, std::optional<Ease> ease) const;
};
TOLV_DECLARE_CODEC(Track);

// A timeline over the objects below an animator.
struct Clip {
  float length = 0.5f;
  bool loop = false;
  Ease ease = Ease::kInOutQuad;
  SoundName sound;
  std::map<std::string, Track> tracks;    // By "path.property".
  std::map<std::string, Event<>> events;  // By second.
  Event<> onEnd;
  std::string next;

  TOLV_RECORD(length, loop, ease, sound, tracks, events, onEnd, next)
};

}  // namespace tolv::engine
