#pragma once

#include "engine/anim/clip.h"
#include "engine/scene/component.h"

namespace tolv::engine {

// Plays clips on its object and those below. A clip's last pose stays. Clips that move different things play side by
// side; a new clip ends any that moves the same. While hidden or disabled it neither advances nor fires.
class Animator : public Component {
 public:
  void Describe(Description& d) override;

  // Shows the pose at `normalisedTime` at once, even while hidden. The events before that time are passed over.
  void Play(const std::string& clip, float normalisedTime = 0);
  // The clip's last pose, with no sound and no events: for restoring a saved game.
  void JumpToEnd(const std::string& clip);
  // Plays the clip that `triggers` gives for this name, or else the clip of this name.
  void SetTrigger(const std::string& trigger);
  // On a change, plays one of the two clips that `booleans` gives.
  void SetBool(const std::string& name, bool on);
  bool GetBool(const std::string& name) const;
  // Leaves everything where it is.
  void Stop();

  bool HasClip(const std::string& triggerOrClip) const;
  // Zero for an unknown clip.
  float ClipLength(const std::string& triggerOrClip) const;
  bool IsPlaying(const std::string& clip) const;
  // A clip that ends is playing now and has a track on this object.
  bool IsMoving(const Object& object) const;
  // The clip last played, and how far it has come, in seconds.
  const std::string& CurrentClip() const { return current_; }
  float CurrentTime() const { return currentTime_; }

  std::map<std::string, Clip> clips;
  std::map<std::string, std::string> triggers;
  std::map<std::string, std::array<std::string, 2>> booleans;  // The clips for off and on.
  // Plays when the animator is first enabled.
  std::string autoplay;
  float speed = 1;
  bool realTime = false;
  Event<const std::string&> onClipEnd;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  enum class Property { kX, kY, kAngle, kScale, kScaleX, kScaleY, kAlpha, kVisible, kWidth, kHeight };
  // One property of one object.
  struct Channel {
    Ref<Object> object;
    Property property;
    Vec2 restScale;
    float offset = 0;  // What has been added to a position or an angle.
  };
  struct Playback {
    std::string clip;
    float time;
    int serial;
    bool fresh;  // Has not advanced yet, so what is due at its very start is still to fire.
  };

  const std::string& ClipFor(const std::string& triggerOrClip) const;
  Channel* FindChannel(const std::string& track);
  Clip* Displace(const std::string& clip);
  void Pose(const Clip& clip, float seconds);
  void Advance(int serial, float seconds);
  Playback* FindPlayback(int serial);

  std::map<std::string, Channel> channels_;
  std::map<std::string, bool> switches_;
  std::vector<Playback> playing_;
  std::string current_;
  float currentTime_ = 0;
  int serial_ = 0;
};

}  // namespace tolv::engine
