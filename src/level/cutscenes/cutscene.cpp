/*
 * Showing the object starts the scene: OnEnable records the start, shows the first shot and swaps
 * the music. Finish is the regular end, which records EndingSave and raises onEnd. Hiding the
 * object at any time runs OnDisable, which takes back the dialogues and the music, so cleaning up
 * belongs there and not in Finish.
 */
#include "level/cutscenes/cutscene.h"

#include "engine/anim/animator.h"
#include "level/core/audio_manager.h"
#include "level/core/base_level_manager.h"
#include "level/cutscenes/sequencers/base_cutscene_manager.h"
#include "level/interaction/hints/base_hint_manager.h"

namespace tolv::level {

TOLV_COMPONENT(Cutscene);

void Cutscene::Describe(Description& d) {
  StoryComponent::Describe(d);
  TOLV_FIELDS(shots, dialogues, dialogueIDs, sequencer, skipButton, music, opening, ending, StartingSave, EndingSave,
              onStart, onEnd);
  TOLV_OPERATIONS(Play, Finish, Say, SayMeanwhile, AwaitDialogue, PlayDialogue);
}

void Cutscene::OnLoad(Problems& problems) {
  if (opening && EndingSave.empty())
    problems.Add(Self().where, "an opening needs an EndingSave, or it plays every time");
  if (ending && !EndingSave.empty()) problems.Add(Self().where, "an ending has no EndingSave: it must stay due");
}

bool Cutscene::IsDue() const {
  // With nothing to mark its end, one that was begun counts as seen.
  if (!ending && (EndingSave.empty() || HasFlag(EndingSave))) return false;
  // For a scene that isn't the opening, a recorded start without a recorded end means that it was
  // left halfway.
  return opening || HasFlag(StartingSave);
}

void Cutscene::Play() {
  if (!HasFlag(EndingSave)) Self().Show();
}

void Cutscene::OnEnable() {
  finished_ = false;
  Record(StartingSave);
  for (Object* shot : shots) {
    shot->Hide();
    // A shot may have been left at another speed when the scene was last broken off.
    if (Animator* animator = shot->Get<Animator>()) animator->speed = 1;
  }
  if (!shots.empty()) shots[0]->Show();
  if (skipButton) skipButton->Show();
  if (FindHub() && Hub().baseHintManager) Hub().baseHintManager->SetAsideShownHint();
  if (!music.empty()) {
    PauseLevelMusic(true);
    music_ = Audio::Get().Play(music, 1, AudioGroup::kMusic, true);
  }
  onStart.Raise();
}

void Cutscene::OnDisable() {
  if (sequencer) {
    for (const OrderToPlay& dialogue : dialogues) sequencer->Withdraw(dialogue);
  }
  music_.Stop();
  // Hangs on the same test as the pause in OnEnable, so `music` must not change while the scene is
  // shown.
  if (!music.empty()) PauseLevelMusic(false);
}

// The cast makes a negative index huge, so at() throws for it as for one past the end.
void Cutscene::Say(int index) { sequencer->PlayInTheCutscene(dialogues.at(static_cast<size_t>(index))); }

void Cutscene::SayMeanwhile(int index) { sequencer->PlayBesideTheCutscene(dialogues.at(static_cast<size_t>(index))); }

void Cutscene::AwaitDialogue(int index) { sequencer->HoldCutsceneFor(dialogues.at(static_cast<size_t>(index))); }

void Cutscene::PlayDialogue(int ID) { sequencer->PlayDialogInTheCutsceneNew(ID); }

void Cutscene::Finish() {
  if (!IsPlaying()) return;
  // Set before anything else, so that IsPlaying is false at once and a second call, say from the
  // skip button just after the last shot's end, returns above without raising onEnd again.
  finished_ = true;
  Record(EndingSave);
  if (sequencer) sequencer->EndCutsceneDialogues();
  for (Object* shot : shots) shot->Hide();
  if (skipButton) skipButton->Hide();
  // An ending stays shown, so OnDisable doesn't run here and its music plays on.
  if (!ending) Self().Hide();
  onEnd.Raise();
  if (ending) Hub().CompleteLevel();
}

void Cutscene::PauseLevelMusic(bool paused) {
  if (!FindHub()) return;
  for (const AudioManager* player : Hub().BGAudioManagers) {
    if (!player) continue;
    if (paused) {
      player->audioSource->Pause();
    } else {
      player->audioSource->Resume();
    }
  }
}

}  // namespace tolv::level
