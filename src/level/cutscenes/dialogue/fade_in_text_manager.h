#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Label;
}

namespace tolv::level {

// A typewriter: each time its object is shown it types the text of that object's label.
class FadeInTextManager : public Component {
 public:
  void Describe(Description& d) override;

  // Types the label's text anew, or another in its place.
  void Play();
  void Play(const std::string& text);

  float FadeDurationPerCharacter = 0.05f;
  // Where whoever hears OnCompleted keeps the text up this many seconds more, the text once typed stands until
  // that, with them, makes the time it takes to read it. Less than zero: OnCompleted comes as soon as it is typed.
  float shownAfter = -1;
  // Optional: shown from the enabling until the text is out.
  Ref<Object> Block;
  SoundName sound = "type";
  Event<> OnCompleted;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine WaitAndPlay();
  Routine Typing();
  void Complete();

  Ref<Label> textComponent_;
  TaskHandle typing_;
  Voice voice_;
};

}  // namespace tolv::level
