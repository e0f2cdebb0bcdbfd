/*
 * Runs one dialogue at a time through a DialogueBox, holding an optional animator still while it
 * lasts. PlayDialogue opens the box with callbacks that lead back here; then either the player's
 * paging or a timed routine decides which line DisplaySegment shows. Skip, SkipToEnd and the box's
 * lost callback all go through Stop, which makes the next start possible.
 */
#include "level/cutscenes/sequencers/base_dialogue_manager.h"

#include "engine/anim/animator.h"
#include "level/cutscenes/dialogue/dialogue_box.h"

namespace tolv::level {

TOLV_COMPONENT(BaseDialogueManager);

void BaseDialogueManager::Describe(Description& d) {
  StoryComponent::Describe(d);
  TOLV_FIELDS(dialogueList, dialoguePanel, isAudioRequired);
  TOLV_OPERATIONS(PlayDialogue, ActivatePanel, Skip, SkipToEnd);
}

void BaseDialogueManager::OnLoad(Problems& problems) {
  const Object* around = &Self();
  // Unless told otherwise it speaks through the nearest box.
  for (; !dialoguePanel && around; around = around->Parent()) dialoguePanel = around->FindBelow<DialogueBox>();
  if (!dialoguePanel) problems.Add(Self().where, "a dialogue manager needs a dialoguePanel");
  for (const DialogueTemplate& dialogue : dialogueList) {
    if (dialogue.lines.empty()) problems.Add(Self().where, "a dialogue has no lines");
  }
}

void BaseDialogueManager::PlayDialogue(int index) {
  if (started_) return;
  if (index < 0 || index >= std::ssize(dialogueList)) return Log::Error("{} has no dialogue {}", Self().Path(), index);
  started_ = true;
  currentCount_ = index;
  Record(Current().startString);
  if (Current().cutsceneAnimator) Current().cutsceneAnimator->speed = 0;
  dialoguePanel->Open(this, {.previous = [this] { DisplaySegment(line_ - 1); },
                             .next = [this] { DisplaySegment(line_ + 1); },
                             .close = [this] { Skip(); },
                             .lost = [this] { Stop(); }});
  if (isAudioRequired) {
    StartRoutine(PlayAudioClipsWithDelay());
  } else {
    DisplaySegment(0);
  }
  Current().onTextStart.Raise();
}

void BaseDialogueManager::DisplaySegment(int line) {
  line_ = line;
  const bool last = line == std::ssize(Current().lines) - 1;
  const DialogueBox::Buttons paging{.previous = line > 0, .next = !last, .close = last, .skip = !last};
  dialoguePanel->ShowLine(Current().lines.at(static_cast<size_t>(line)),
                          isAudioRequired ? DialogueBox::Buttons{.close = true} : paging);
}

Routine BaseDialogueManager::PlayAudioClipsWithDelay() {
  int position = 0;
  for (const DialogueLine& line : Current().lines) {
    DisplaySegment(position++);
    dialoguePanel->PlayVoice(line.voice);
    co_await WaitSeconds(line.Seconds());
  }
  Skip();
}

// The early return keeps onTextCompleted from being raised when nothing runs. The event comes
// last, when started_ is already false, so a listener can start the next dialogue.
void BaseDialogueManager::Skip() {
  if (!started_) return;
  SkipToEnd();
  Current().onTextCompleted.Raise();
}

void BaseDialogueManager::SkipToEnd() {
  if (!started_) return;
  Stop();
  dialoguePanel->Close();
  Record(Current().endString);
}

// Also reached when the box is lost, and then neither end flag nor event follows. The animator's
// speed becomes 1, whatever it was before the dialogue.
void BaseDialogueManager::Stop() {
  StopRoutines();
  started_ = false;
  if (Current().cutsceneAnimator) Current().cutsceneAnimator->speed = 1;
}

}  // namespace tolv::level
