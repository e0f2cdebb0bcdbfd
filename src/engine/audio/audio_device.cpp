/*
 * Plays sounds through SDL_mixer on numbered channels: 0 to 31 for effects, and one more, 32, that
 * stands for the mixer's single music stream. Start claims a free slot and the caller holds it
 * until Stop, even when the sound ends by itself. Effects come from a cache of decoded chunks,
 * while music is read from bytes that stay in memory as it plays. Open must succeed before there
 * is an object at all, so the other methods can rely on an open mixer.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "engine/assets/content.h"
#include "engine/core/geometry.h"
#include "engine/core/log.h"

namespace tolv::engine {
namespace {

constexpr int kChannels = 32;
constexpr int kStreamChannel = kChannels;

int Volume(float gain) { return RoundToInt(Clamp01(gain) * MIX_MAX_VOLUME); }

// Wraps the bytes without copying them, so they must outlive whatever reads from the result. The 1
// passed to the loaders makes them close it.
SDL_RWops* Stream(const std::string& bytes) { return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); }

}  // namespace

struct AudioDevice::State {
  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    std::uint64_t lastStart = 0;
  };

  // Decodes the effect, or finds it decoded, and lets go of the longest unheard of the others while they take too much.
  Mix_Chunk* Chunk(const std::string& file) {
    Decoded& wanted = chunks[file];
    // Counts starts instead of reading a clock, so no two effects tie when the oldest is sought.
    wanted.lastStart = ++starts;
    if (wanted.chunk) return wanted.chunk;
    // The temporary string lives to the end of this statement, which is enough because the effect
    // is decoded in full here. A failed load leaves a null chunk, so the next start tries again.
    wanted.chunk = Mix_LoadWAV_RW(Stream(Content::Read(file).value_or("")), 1);
    if (!wanted.chunk) return nullptr;
    decodedBytes += wanted.chunk->alen;
    while (decodedBytes > kMostDecodedBytes) {
      Decoded* oldest = nullptr;
      for (auto& [name, decoded] : chunks) {
        if (decoded.chunk && !IsPlaying(decoded.chunk) && (!oldest || decoded.lastStart < oldest->lastStart)) {
          oldest = &decoded;
        }
      }
      // The wanted effect has the highest lastStart, so it comes up only when all the others are
      // playing or already dropped. The loop then ends with the limit exceeded.
      if (!oldest || oldest == &wanted) break;
      decodedBytes -= oldest->chunk->alen;
      // The entry stays in the map with a null chunk, and a later start decodes it anew.
      Mix_FreeChunk(std::exchange(oldest->chunk, nullptr));
    }
    return wanted.chunk;
  }

  static bool IsPlaying(const Mix_Chunk* chunk) {
    for (int channel = 0; channel < kChannels; ++channel) {
      // A channel still remembers its last chunk after it has finished, so both tests are needed.
      if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
    }
    return false;
  }

  std::map<std::string, Decoded> chunks;
  std::size_t decodedBytes = 0;
  std::uint64_t starts = 0;
  std::array<bool, kChannels + 1> taken{};
  std::string musicBytes;
  Mix_Music* music = nullptr;
};

AudioDevice::AudioDevice() : state_(std::make_unique<State>()) {}

std::unique_ptr<AudioDevice> AudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
      Mix_AllocateChannels(kChannels);
      return std::unique_ptr<AudioDevice>(new AudioDevice);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Log::Info("no sound: {}", SDL_GetError());
  return nullptr;
}

AudioDevice::~AudioDevice() {
  Stop(kStreamChannel);
  // Channels must be silent before their chunks are freed, and both chunks and music must go
  // before the mixer closes.
  Mix_HaltChannel(-1);
  for (const auto& [file, decoded] : state_->chunks) Mix_FreeChunk(decoded.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioDevice::Start(const std::string& file, bool stream, bool loop, float gain) {
  const auto first = state_->taken.begin() + (stream ? kStreamChannel : 0);
  const auto last = first + (stream ? 1 : kChannels);
  const auto vacant = std::find(first, last, false);
  if (vacant == last) return kNoChannel;
  const int channel = static_cast<int>(vacant - state_->taken.begin());

  if (stream) {
    state_->musicBytes = Content::Read(file).value_or("");
    state_->music = Mix_LoadMUS_RW(Stream(state_->musicBytes), 1);
    Mix_VolumeMusic(Volume(gain));
    if (state_->music) Mix_PlayMusic(state_->music, loop ? -1 : 1);
  } else {
    Mix_Chunk* chunk = state_->Chunk(file);
    // A channel keeps the volume of its previous sound, so the new one is set before playing
    // starts.
    Mix_Volume(channel, Volume(gain));
    // Here the number counts repeats, while for music it counts plays: 0 and 1 both mean once, and
    // -1 means endlessly.
    if (chunk) Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  }
  *vacant = true;
  // The slot is claimed even if the file could not be loaded, so the caller has to Stop it in that
  // case too.
  return channel;
}

void AudioDevice::Update(int channel, float gain, bool paused) {
  if (channel == kStreamChannel) {
    Mix_VolumeMusic(Volume(gain));
    if (paused != (Mix_PausedMusic() != 0)) paused ? Mix_PauseMusic() : Mix_ResumeMusic();
  } else {
    Mix_Volume(channel, Volume(gain));
    if (paused != (Mix_Paused(channel) != 0)) paused ? Mix_Pause(channel) : Mix_Resume(channel);
  }
}

void AudioDevice::Stop(int channel) {
  state_->taken.at(static_cast<size_t>(channel)) = false;
  if (channel != kStreamChannel) {
    Mix_HaltChannel(channel);
  } else if (state_->music) {
    // Freeing music also halts it.
    Mix_FreeMusic(std::exchange(state_->music, nullptr));
  }
}

std::size_t AudioDevice::DecodedBytes() const { return state_->decodedBytes; }

}  // namespace tolv::engine
