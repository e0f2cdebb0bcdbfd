#pragma once

#include "level/cutscenes/sequencers/order_to_play.h"
#include "level/cutscenes/story_component.h"

namespace tolv::level {

class BaseCutsceneManager;

// One cut scene, as `Storyboard` makes it (docs/cutscenes.md). It plays whenever its object is shown. Hiding the object
// breaks it off, with no flag and no event.
class Cutscene : public StoryComponent {
 public:
  // Above every cut scene, and below its skip button.
  static constexpr int kDialogueOrder = 710;

  void Describe(Description& d) override;

  // Does nothing if `EndingSave` is recorded.
  void Play();
  // The last shot's end and the skip button both come here.
  void Finish();
  // Plays one of `dialogues` while the shot stands still.
  void Say(int index);
  // Plays it while the shot goes on, as far as AwaitDialogue, where the shot waits for what is left of it.
  void SayMeanwhile(int index);
  void AwaitDialogue(int index);
  // The same for one of the sequencer's.
  void PlayDialogue(int ID);
  bool IsPlaying() const { return IsLive() && !finished_; }
  // It is the opening, or the player left in the middle of it.
  bool IsDue() const;

  // The first starts it, and each shows the next. A video's controller does that itself.
  std::vector<Ref<Object>> shots;
  std::vector<OrderToPlay> dialogues;
  // The sequencer's that the shots play, so that they can be checked when the level loads.
  std::vector<int> dialogueIDs;
  // The level's first, unless given.
  Ref<BaseCutsceneManager> sequencer;
  Ref<Object> skipButton;
  // Plays in place of the level's music.
  SoundName music;
  bool opening = false;
  // Completes the level at its end, and stays on screen.
  bool ending = false;
  std::string StartingSave;
  std::string EndingSave;
  Event<> onStart;
  // Played out or skipped.
  Event<> onEnd;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PauseLevelMusic(bool paused);

  bool finished_ = false;
  Voice music_;
};

}  // namespace tolv::level
