#pragma once

#include <map>

#include "engine/engine.h"

namespace tolv::level {

// Turns one shot of a storyboard into an object and the clip that plays it (docs/cutscenes.md).
class ShotWriter {
 public:
  // The shot's dialogues are added to `cutscene`, the fields of the Cutscene.
  ShotWriter(std::string name, const Value& shot, bool video, Value& cutscene, Problems& problems);

  // `onEnd` is for an animated shot; a video's controller needs `Triggers` instead.
  Value Write(const Value& onEnd);
  const Value& Triggers() const { return triggers_; }

 private:
  // A word that a beat may hold.
  struct Verb {
    std::string_view key;
    float usualSeconds;
    void (ShotWriter::*write)(const Value& argument, const Value& beat, float seconds);
  };
  struct Key {
    float time;
    float value;
  };
  static const Verb kVerbs[];

  void WriteSet();
  Value CastMember(const std::string& name, const Value& entry) const;
  void WriteBeat(const Value& beat);
  void AddLine(const Value& line);
  void AddPause(const std::string& call, const Location& where);

  void MoveCamera(const Value& view, const Value& beat, float seconds);
  void Move(const Value& name, const Value& beat, float seconds);
  void Scale(const Value& name, const Value& beat, float seconds);
  void Turn(const Value& name, const Value& beat, float seconds);
  void Fade(const Value& name, const Value& beat, float seconds);
  void Show(const Value& names, const Value& beat, float seconds);
  void Hide(const Value& names, const Value& beat, float seconds);
  void PlayClip(const Value& clip, const Value& beat, float seconds);
  void Act(const Value& words, const Value& beat, float seconds);
  void PlaySound(const Value& sound, const Value& beat, float seconds);
  void Call(const Value& calls, const Value& beat, float seconds);
  void Shake(const Value& strength, const Value& beat, float seconds);
  void Flash(const Value& color, const Value& beat, float seconds);
  void Wait(const Value& howLong, const Value& beat, float seconds);
  void Caption(const Value& key, const Value& beat, float seconds);
  void Dialogue(const Value& id, const Value& beat, float seconds);

  // Takes a track from where it stands, at first `rest`, to `value`.
  void Glide(const std::string& track, float rest, float value, float seconds, const Location& where);
  void Sway(const std::string& track, float low, float high, float period, float seconds, const Location& where);
  void Switch(const Value& names, bool visible);
  void AddEvent(const Value& calls);
  std::array<float, 3> ReadView(const Value& view);
  template <class T>
  T Read(const Value& value);
  Value Clip() const;

  const std::string name_;
  const Value& shot_;
  const bool video_;
  Value& cutscene_;
  Problems& problems_;

  Value set_ = Value::Map();
  Value onTop_ = Value::Map();
  std::map<std::string, std::vector<Key>> tracks_;
  Value events_ = Value::Map();
  Value triggers_ = Value::List();
  float now_ = 0;
  // The beat before was a line, so another joins its dialogue.
  bool talking_ = false;
  // The latest end of the beats that run beside those after them.
  float meanwhileUntil_ = 0;
  // When the last caption has faded: a dialogue waits for it, as its box would stand over the caption.
  float captionGone_ = 0;
};

}  // namespace tolv::level
