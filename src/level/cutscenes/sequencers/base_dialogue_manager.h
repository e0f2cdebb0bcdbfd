#pragma once

#include "level/cutscenes/dialogue/dialogue_line.h"
#include "level/cutscenes/story_component.h"

namespace tolv::engine {
class Animator;
}

namespace tolv::level {

class DialogueBox;

// Plays dialogues for a scene that has no script. Unlike the sequencer it offers Skip on every line but the last, and
// ignores a start while a dialogue is running.
class BaseDialogueManager : public StoryComponent {
 public:
  struct DialogueTemplate {
    std::vector<DialogueLine> lines;
    // Progress flags; empty for none.
    std::string startString;
    std::string endString;
    // Optional: stands still meanwhile.
    Ref<Animator> cutsceneAnimator;
    Event<> onTextStart;
    Event<> onTextCompleted;
    TOLV_RECORD(lines, startString, endString, cutsceneAnimator, onTextStart, onTextCompleted)
  };

  void Describe(Description& d) override;

  void PlayDialogue(int index);
  // The dialogue last played, or else the first.
  void ActivatePanel() { PlayDialogue(currentCount_); }
  void Skip();
  // Like Skip, without `onTextCompleted`.
  void SkipToEnd();
  bool IsRunning() const { return started_; }

  std::vector<DialogueTemplate> dialogueList;
  Ref<DialogueBox> dialoguePanel;
  // Each line lasts as long as it is spoken. Otherwise the player turns the pages.
  bool isAudioRequired = false;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  DialogueTemplate& Current() { return dialogueList[static_cast<size_t>(currentCount_)]; }
  void DisplaySegment(int line);
  Routine PlayAudioClipsWithDelay();
  void Stop();

  bool started_ = false;
  int currentCount_ = 0;
  int line_ = 0;
};

}  // namespace tolv::level
