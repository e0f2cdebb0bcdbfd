#pragma once

#include "engine/scene/component.h"

namespace tolv::engine {

class Animator;
class Image;

// Plays a clip of its object's Animator as a video: the subtree leaves the screen, and an Image shows it.
class VideoPlayer : public Component {
 public:
  void Describe(Description& d) override;

  // Goes on after a pause; otherwise starts from the beginning, or from where Seek has put it.
  void Play();
  void Pause();
  // Back to the beginning, without `onEnd`.
  void Stop();
  // The clip's events before that time are passed over.
  void Seek(float seconds);
  // Takes the video out of `targetPicture`, which is then empty until the next Play.
  void Release();

  bool IsPlaying() const { return state_ == State::kPlaying; }
  bool IsPaused() const { return state_ == State::kPaused; }
  float CurrentTime() const;
  float Length() const;

  std::string clip = "video";
  Ref<Image> targetPicture;
  bool playOnEnable = true;
  bool loop = false;
  Event<> onStarted;
  // At each end, also those of a loop.
  Event<> onEnd;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { kStopped, kPlaying, kPaused };

  void SetState(State state);
  void ReachEnd();

  Ref<Animator> animator_;
  State state_ = State::kStopped;
};

}  // namespace tolv::engine
