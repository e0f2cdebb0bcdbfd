#pragma once

#include "engine/scene/world.h"

namespace tolv::engine {

class AudioDevice;
struct VoiceState;

enum class AudioGroup { kMusic, kSfx };
TOLV_ENUM_WORDS(AudioGroup, "Music SFX")

// A handle to a sound that is playing; empty or stale, it is harmless.
class Voice {
 public:
  Voice() = default;
  explicit Voice(VoiceState& state);

  bool IsRunning() const;
  void SetVolume(float volume) const;
  void SetPaused(bool paused) const;
  void Stop() const;

 private:
  Ref<VoiceState> state_;
};

// The mixer. What is playing, and for how long, is worked out from the clips' lengths and the frames' real time, so the
// game runs the same with a sound device and without. A sound is named as in the kit ("door_open", "menu") or by its
// path ("levels/961/sounds/horn").
class Audio : public Service {
 public:
  static constexpr float kSilentDecibels = -80;

  Audio();
  ~Audio() override;
  static Audio& Get() { return World::Get().GetService<Audio>(); }

  // Until this is called, and if there is no device, all is silent.
  void OpenDevice();
  bool HasDevice() const { return device_ != nullptr; }

  Voice Play(std::string_view sound, float volume = 1, AudioGroup group = AudioGroup::kSfx, bool loop = false);
  void StopAll(AudioGroup group);
  // Holds every sound, those started meanwhile included.
  void SetPaused(bool paused) { paused_ = paused; }
  bool IsPaused() const { return paused_; }
  // Seconds; zero for an unknown sound.
  float Length(std::string_view sound);
  static bool Exists(std::string_view sound);

  void SetDecibels(AudioGroup group, float decibels) { decibels_.at(static_cast<size_t>(group)) = decibels; }
  float Decibels(AudioGroup group) const { return decibels_.at(static_cast<size_t>(group)); }

  Event<const std::string&> played;

  void OnLateUpdate() override;

 private:
  std::array<float, 2> decibels_{};
  bool paused_ = false;
  std::vector<std::unique_ptr<VoiceState>> voices_;
  std::vector<std::pair<std::string, float>> lengths_;
  std::unique_ptr<AudioDevice> device_;
};

// A sound that belongs to an object, and stops when that is hidden.
class AudioSource : public Component {
 public:
  void Describe(Description& d) override;

  void Play();
  // Another sound at this source's volume, over whatever is playing.
  void PlayOnce(const SoundName& other);
  void Stop() { voice_.Stop(); }
  void Pause() { voice_.SetPaused(true); }
  void Resume() { voice_.SetPaused(false); }
  bool IsPlaying() const { return voice_.IsRunning(); }

  SoundName sound;
  AudioGroup group = AudioGroup::kSfx;
  float volume = 1;
  bool mute = false;
  bool loop = false;
  bool playOnEnable = false;

 protected:
  void OnEnable() override;
  void OnLateUpdate() override { voice_.SetVolume(mute ? 0 : volume); }
  void OnDisable() override { Stop(); }

 private:
  Voice voice_;
};

}  // namespace tolv::engine
