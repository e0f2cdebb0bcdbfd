#pragma once

#include "level/cutscenes/person.h"

namespace tolv::level {

// One line of a dialogue. Content writes `juno worried point: wake`: the speaker, any expression and pose, and the
// text. The long form names the fields: `{who: juno, text: wake, name: Some_Key, voice: levels/961/sounds/wake}`.
struct DialogueLine {
  // One of the cast; empty (written `narrator`) for a line with neither name nor portrait.
  std::string who;
  TextKey text;
  // In place of the speaker's own.
  TextKey name;
  Expression expression = Expression::kNeutral;
  std::optional<Pose> pose;
  SoundName voice;
  // A speech panel may grow to its larger limits.
  bool big = false;

  // The length of its recording, heard or not; without one, the time it takes to read.
  float Seconds() const;

  TOLV_RECORD(who, text, name, expression, pose, voice, big)
};

inline constexpr std::string_view kNarrator = "narrator";

// The time it takes to read a text that is shown, not heard: 1 s and 60 ms a character.
float ReadingSeconds(std::string_view shown);

// Whether a word that follows a speaker names a pose, and not an expression.
bool IsPose(const std::string& word);
// In a file of level N a key may leave out "Tolv_L<N>_Dia_". This puts it back.
Value FullLineKey(const Value& key);

}  // namespace tolv::level

namespace tolv::engine {

template <>
struct Codec<level::DialogueLine> {
  static void Read(const Value& value, level::DialogueLine& target, Reader& reader);
  static Value Write(const level::DialogueLine& source);
};

}  // namespace tolv::engine
