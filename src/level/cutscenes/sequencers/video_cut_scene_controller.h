#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class VideoPlayer;
}

namespace tolv::level {

class BaseCutsceneManager;

// Each time it is shown, fades its object's Image in and plays videos in it, one after another, starting dialogues at
// given times.
class VideoCutSceneController : public Component {
 public:
  struct Trigger {
    float triggerTime = 0;
    int dialogueID = 0;
    TOLV_RECORD(triggerTime, dialogueID)
  };
  struct VideoClip {
    // Starts when its object is shown.
    Ref<VideoPlayer> videoPlayer;
    // They fire in this order.
    std::vector<Trigger> triggers;
    TOLV_RECORD(videoPlayer, triggers)
  };

  void Describe(Description& d) override;

  // From the first clip.
  void PlayCutScene();
  // Shows or hides every clip's object.
  void VideoControl(bool value);
  void PlayDialogue(int ID);

  std::vector<VideoClip> VideoClips;
  // The level's first, unless given.
  Ref<BaseCutsceneManager> sequencer;
  Event<> OnComplete;
  int CurrentID = 0;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine FadeInAndPlay(float seconds);
  void PlayClip(int index);
  void OnVideoEnd();
  Routine DialogueCheck(int index);

  TaskHandle currentRoutine_;
  bool isCreated_ = false;
};

}  // namespace tolv::level
