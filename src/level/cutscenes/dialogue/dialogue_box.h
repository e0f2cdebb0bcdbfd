#pragma once

#include "level/cutscenes/dialogue/dialogue_line.h"

namespace tolv::engine {
class Button;
class Label;
}  // namespace tolv::engine

namespace tolv::level {

// Shows one line at a time: the speaker's portrait and name, the text and the paging buttons. The speaker talks, here
// and wherever else they are in view. Whoever opens the box decides what its buttons do.
class DialogueBox : public Component {
 public:
  struct Buttons {
    bool previous = false;
    bool next = false;
    bool close = false;
    bool skip = false;
  };
  // Those that are empty do nothing.
  struct Handlers {
    std::function<void()> previous;
    std::function<void()> next;
    // Close and Skip.
    std::function<void()> close;
    // The box was hidden, or taken over, by someone other than its user.
    std::function<void()> lost;
  };
  // How far a speech panel shrinks and grows around its text.
  struct Limits {
    float maxWidth = 0;
    float minWidth = 0;
    float maxHeight = 0;
    float minHeight = 0;
    float padding = 0;
    TOLV_RECORD(maxWidth, minWidth, maxHeight, minHeight, padding)
  };

  void Describe(Description& d) override;

  void Open(Owner user, Handlers handlers);
  void ShowLine(const DialogueLine& line, Buttons buttons);
  void PlayVoice(const SoundName& voice);
  void Close();
  // One line with only a close button, which hides the box and then calls `closed`.
  void ShowRemark(Owner user, const DialogueLine& line, std::function<void()> closed = {});
  // What a tap beside the buttons does: Next if that is shown, or else Close.
  void Advance();

  Ref<Label> CharName;
  Ref<Label> Dialog;
  Ref<Object> namePlate;
  // Portraits are made in the holder, which lies in the frame.
  Ref<Object> portraitFrame;
  Ref<Object> portraitHolder;
  // Each may be absent.
  Ref<Button> NextButton;
  Ref<Button> PreviousButton;
  Ref<Button> CloseButton;
  Ref<Button> SkipButton;
  // If given, it is fitted to each line.
  Ref<Object> FlixeblePanel;
  Limits small{250, 100, 200, 50, 15};
  Limits big{500, 120, 400, 80, 20};

 protected:
  void OnLoad(Problems& problems) override;
  void OnDisable() override;

 private:
  // Someone who is speaking, and how they stood before.
  struct Speaker {
    Ref<Person> person;
    Expression expression;
    Pose pose;
  };

  void Call(std::function<void()> Handlers::*handler);
  void ShowPortrait(const DialogueLine& line);
  void Act(const DialogueLine& line, const Object& stage);
  void Reveal();
  void Hush();
  void ResizePanelToFitText(const Limits& limits);
  // A speech panel grows beside its portrait, to the side that the scene gives it; where it would cover the face of
  // someone in view there and less on the other side, it grows to the other side.
  void KeepOffFaces();

  Owner user_;
  Handlers handlers_;
  Buttons buttons_;
  std::vector<Speaker> speaking_;
  int ownOrder_ = 0;
  // The speech panel's own side: its pivot, place and whether its picture is mirrored.
  std::optional<std::tuple<Vec2, Vec2, bool>> ownSide_;
  Tween reveal_;
  double shownAt_ = 0;
  Voice voice_;
};

}  // namespace tolv::level
