#pragma once

#include "engine/engine.h"

namespace tolv::level {

// Plays the clips of a list by their index, one at a time: `AudioManager: [tap, unlock]`.
class AudioManager : public Component {
 public:
  void Describe(Description& d) override;

  // Cuts off the clip that is playing. An index outside the list plays nothing.
  void StartPlayingAudio(int index);
  void StopPlayingAudio();
  // Seconds; zero outside the list.
  float ClipLength(int index) const;
  // Only for music: half the scene's volume, or all of it.
  void ChangeBGMusicVolume(bool bDecreaseVolume);

  std::vector<SoundName> AudioClips;
  // That of its own object, added if there is none.
  Ref<AudioSource> audioSource;
  bool IsMusic = false;
  // Silent if the player has switched voice-over off when this is enabled.
  bool IsVoiceOver = false;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;

 private:
  float defaultVolume_ = 1;
};

}  // namespace tolv::level
