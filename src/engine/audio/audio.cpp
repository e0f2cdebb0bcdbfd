/*
 * Plays named sounds and keeps a record of each one until it is over. Play only adds a VoiceState,
 * and the Voice handles only change its fields. Audio::OnLateUpdate then counts down the time
 * left, starts, updates or stops the device's channels to match, and last drops the finished
 * records. Without a device the records still run out on time. AudioSource holds on to one such
 * voice for a component.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/assets/content.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"

namespace tolv::engine {

struct VoiceState : Lifetime {
  std::string file;
  AudioGroup group = AudioGroup::kSfx;
  float volume = 1;
  float secondsLeft = 0;
  bool loop = false;
  bool paused = false;
  bool over = false;
  int channel = AudioDevice::kNoChannel;
};

namespace {

// Empty if there is none.
std::string FileOf(std::string_view sound) {
  // The first match wins: "click" is looked for as kit/sounds/click.ogg, then kit/music/click.ogg,
  // then click.ogg, so a sound hides music of the same name.
  for (const std::string_view folder : {"kit/sounds/", "kit/music/", ""}) {
    std::string file = fmt::format("{}{}.ogg", folder, sound);
    if (Content::Exists(file)) return file;
  }
  return {};
}

// The last page of an Ogg Vorbis file counts its samples, and the first gives their rate.
float OggSeconds(std::string_view bytes) {
  // Reads a little-endian number from its last byte to its first: 44 AC 00 00 in hexadecimal gives
  // 44100.
  const auto number = [bytes](size_t at, size_t size) {
    std::uint64_t value = 0;
    while (size-- > 0) value = value << 8 | static_cast<unsigned char>(bytes[at + size]);
    return static_cast<float>(value);
  };
  const size_t header = bytes.find("\1vorbis");
  const size_t lastPage = bytes.rfind("OggS");
  // The rate ends 16 bytes after the header's start and the sample count 14 after the page's, so
  // this one check covers both reads. Zero stands for a length that cannot be told.
  if (header == bytes.npos || lastPage == bytes.npos || std::max(header, lastPage) + 16 > bytes.size()) return 0;
  const float rate = number(header + 12, 4);
  return rate > 0 ? number(lastPage + 6, 8) / rate : 0;
}

// The constant exists for its initializer, which registers the check as the program starts.
[[maybe_unused]] const bool kSoundsChecked = SetNameCheck(NameKind::kSound, Audio::Exists);

}  // namespace

Voice::Voice(VoiceState& state) : state_(&state) {}

bool Voice::IsRunning() const { return state_ && !state_->over; }

void Voice::SetVolume(float volume) const {
  if (state_) state_->volume = volume;
}

void Voice::SetPaused(bool paused) const {
  if (state_) state_->paused = paused;
}

// Only marks the voice. The next OnLateUpdate silences its channel and removes it.
void Voice::Stop() const {
  if (state_) state_->over = true;
}

Audio::Audio() = default;
Audio::~Audio() = default;

void Audio::OpenDevice() {
  if (!device_) device_ = AudioDevice::Open();
}

bool Audio::Exists(std::string_view sound) { return !FileOf(sound).empty(); }

float Audio::Length(std::string_view sound) {
  for (const auto& [known, seconds] : lengths_) {
    if (known == sound) return seconds;
  }
  const std::string file = FileOf(sound);
  // A length is remembered once its file is found, even if it is zero. An unknown name is looked
  // up afresh each time.
  return file.empty() ? 0 : lengths_.emplace_back(sound, OggSeconds(Content::Read(file).value_or(""))).second;
}

Voice Audio::Play(std::string_view sound, float volume, AudioGroup group, bool loop) {
  if (sound.empty()) return {};
  std::string file = FileOf(sound);
  if (file.empty()) {
    Log::Error("unknown sound '{}'", sound);
    return {};
  }
  // Held by pointer, so the state stays in place when the list grows, even if a listener of played
  // starts another sound.
  VoiceState& voice = *voices_.emplace_back(std::make_unique<VoiceState>());
  voice.file = std::move(file);
  voice.group = group;
  voice.volume = volume;
  voice.loop = loop;
  // The OnLateUpdate of this same frame already takes off one delta, which would cut the sound
  // short: 1 second at a delta of 0.016 starts as 1.016.
  voice.secondsLeft = loop ? 0 : Length(sound) + Time::RealDelta();
  played.Raise(std::string(sound));
  return Voice(voice);
}

void Audio::StopAll(AudioGroup group) {
  for (const auto& voice : voices_) voice->over |= voice->group == group;
}

void Audio::OnLateUpdate() {
  // There is one stream, and the newest piece of music has it.
  const VoiceState* music = nullptr;
  for (const auto& voice : voices_) {
    if (!voice->loop && !voice->paused && !paused_) voice->over |= (voice->secondsLeft -= Time::RealDelta()) <= 0;
    // Voices stand in the order they were played, so the last match is the newest. Paused music
    // still counts.
    if (!voice->over && voice->group == AudioGroup::kMusic) music = voice.get();
  }
  for (const auto& voice : voices_) {
    if (!device_) break;
    const bool streams = voice->group == AudioGroup::kMusic;
    const float decibels = Decibels(voice->group);
    // Decibels become a factor, -20 giving 0.1, and the silent level becomes exactly zero.
    const float gain = decibels <= kSilentDecibels ? 0 : voice->volume * std::pow(10.0f, decibels / 20);
    const bool heard = !voice->over && (!streams || voice.get() == music);
    if (voice->channel == AudioDevice::kNoChannel) {
      if (heard && !paused_) voice->channel = device_->Start(voice->file, streams, voice->loop, gain);
    } else if (heard) {
      device_->Update(voice->channel, gain, voice->paused || paused_);
    } else {
      // Clearing the channel lets older music start again once the newer piece is over.
      device_->Stop(std::exchange(voice->channel, AudioDevice::kNoChannel));
    }
  }
  // Comes after the loop above, which still needs a finished voice's record to stop its channel.
  // Erasing keeps the order that the choice of music relies on.
  std::erase_if(voices_, [](const auto& voice) { return voice->over; });
}

TOLV_COMPONENT(AudioSource);

void AudioSource::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(sound, group, volume, mute, loop, playOnEnable);
  TOLV_OPERATIONS(Play, PlayOnce, Stop, Pause, Resume);
  d.Shorthand("sound");
}

// Stops the earlier voice first, so voice_ stands for one sound at a time. A muted source plays at
// volume zero, so its time still runs.
void AudioSource::Play() {
  Stop();
  if (IsLive()) voice_ = Audio::Get().Play(sound, mute ? 0 : volume, group, loop);
}

// The voice is not kept, so it plays alongside the source's own and a later Play does not cut it
// off.
void AudioSource::PlayOnce(const SoundName& other) { Audio::Get().Play(other, mute ? 0 : volume, group); }

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

}  // namespace tolv::engine
