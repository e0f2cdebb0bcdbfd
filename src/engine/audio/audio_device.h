#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace tolv::engine {

// The sound card. Effects are decoded when started, and the latest few megabytes of them are kept; music is streamed,
// one piece at a time.
class AudioDevice {
 public:
  static constexpr int kNoChannel = -1;
  // Decoded effects take ten times the room of their files: this is some 25 seconds of sound.
  static constexpr std::size_t kMostDecodedBytes = 4 << 20;

  // Null if there is none.
  static std::unique_ptr<AudioDevice> Open();
  ~AudioDevice();

  // Gives the channel, which is the caller's until Stop.
  int Start(const std::string& file, bool stream, bool loop, float gain);
  void Update(int channel, float gain, bool paused);
  void Stop(int channel);
  // Of the effects kept decoded.
  std::size_t DecodedBytes() const;

 private:
  struct State;
  AudioDevice();

  std::unique_ptr<State> state_;
};

}  // namespace tolv::engine
