#pragma once

#include <memory>
#include <string>

namespace tolv::engine {

// The sound card. Effects are decoded once and kept; music is streamed, one piece at a time.
class AudioDevice {
 public:
  static constexpr int kNoChannel = -1;

  // Null if there is none.
  static std::unique_ptr<AudioDevice> Open();
  ~AudioDevice();

  // Gives the channel, which is the caller's until Stop.
  int Start(const std::string& file, bool stream, bool loop, float gain);
  void Update(int channel, float gain, bool paused);
  void Stop(int channel);

 private:
  struct State;
  AudioDevice();

  std::unique_ptr<State> state_;
};

}  // namespace tolv::engine
