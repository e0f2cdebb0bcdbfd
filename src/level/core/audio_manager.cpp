/*
 * Plays the sounds of a list through one audio source and sets that source's volume. Loading finds
 * or adds the source, gives it the music or the effects group and notes its volume, so it must
 * come before the other calls, which use the source without testing it.
 */
#include "level/core/audio_manager.h"

#include "data/data_manager.h"

namespace tolv::level {

TOLV_COMPONENT(AudioManager);

void AudioManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(AudioClips, audioSource, IsMusic, IsVoiceOver);
  TOLV_OPERATIONS(StartPlayingAudio, StopPlayingAudio, ChangeBGMusicVolume);
  d.Shorthand("AudioClips");
}

void AudioManager::OnLoad(Problems&) {
  if (!audioSource) audioSource = &Self().GetOrAdd<AudioSource>();
  audioSource->group = IsMusic ? AudioGroup::kMusic : AudioGroup::kSfx;
  defaultVolume_ = audioSource->volume;
}

void AudioManager::OnEnable() {
  if (IsVoiceOver) audioSource->SetEnabled(data::DataManager::Get().GetIsVoiceOverOn());
}

void AudioManager::StartPlayingAudio(int index) {
  if (!data::HasEntry(AudioClips, index)) return Log::Warning("Audio Clips Array is Null For {}", Self().name);
  audioSource->sound = AudioClips[index];
  audioSource->Play();
}

void AudioManager::StopPlayingAudio() {
  audioSource->Stop();
  audioSource->sound.clear();
}

float AudioManager::ClipLength(int index) const {
  return data::HasEntry(AudioClips, index) ? Audio::Get().Length(AudioClips[index]) : 0;
}

// Reckoned from the volume noted on loading, so repeated calls do not add up: from 0.8, two
// decreases both give 0.4.
void AudioManager::ChangeBGMusicVolume(bool bDecreaseVolume) {
  if (IsMusic) audioSource->volume = bDecreaseVolume ? defaultVolume_ / 2 : defaultVolume_;
}

}  // namespace tolv::level
