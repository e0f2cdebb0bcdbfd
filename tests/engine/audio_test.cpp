/*
 * Checks that the audio device keeps decoded effects within a budget and holds on to one that
 * plays. Silent wave files are built in memory and mounted as content; a looping drone then plays
 * while five other effects are started and stopped.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>

#include "temporary_content.h"

namespace tolv::engine {
namespace {

constexpr int kRate = 44100;

// So many seconds of silence as a wave file: one channel of 16 bits.
std::string Silence(int seconds) {
  // The header takes 44 bytes, so three seconds make a file of 44 + 264,600.
  const auto bytes = static_cast<std::uint32_t>(seconds * kRate * 2);
  std::string wave = "RIFF____WAVEfmt ";
  const auto put = [&wave](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) wave.push_back(static_cast<char>(value >> (8 * i)));
  };
  put(16, 4);
  put(1, 2);  // plain samples
  put(1, 2);  // one channel
  put(kRate, 4);
  put(kRate * 2, 4);
  put(2, 2);
  put(16, 2);
  wave += "data";
  put(bytes, 4);
  wave.resize(wave.size() + bytes, '\0');
  // The length in the header leaves out the first 8 bytes of the file. It is known only now, so it
  // is written over the four underscores.
  const std::uint32_t riff = static_cast<std::uint32_t>(wave.size()) - 8;
  for (int i = 0; i < 4; ++i) wave[4 + i] = static_cast<char>(riff >> (8 * i));
  return wave;
}

TEST(AudioDeviceTest, KeepsOnlyTheLatestDecodedEffectsAndNeverLetsGoOfOneThatPlays) {
  // This must come before the device opens, so that no sound card is needed.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  const TemporaryContent content({{"drone.wav", Silence(10)},
                                  {"a.wav", Silence(3)},
                                  {"b.wav", Silence(3)},
                                  {"c.wav", Silence(3)},
                                  {"d.wav", Silence(3)},
                                  {"e.wav", Silence(3)}});
  const std::unique_ptr<AudioDevice> device = AudioDevice::Open();
  ASSERT_TRUE(device);
  const int drone = device->Start("drone.wav", false, /*loop=*/true, 1);
  ASSERT_NE(drone, AudioDevice::kNoChannel);
  const std::size_t droneBytes = device->DecodedBytes();
  // The file holds 882,000 bytes of sound, less than this bound, so the figure has to count the
  // sound as decoded for output.
  EXPECT_GT(droneBytes, 1u << 20) << "ten seconds of sound";

  std::size_t most = 0;
  // The second round asks again for effects that the first may have dropped, and the budget must
  // still hold.
  for (int round = 0; round < 2; ++round) {
    for (const char* effect : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"}) {
      device->Stop(device->Start(effect, false, false, 1));
      most = std::max(most, device->DecodedBytes());
    }
  }
  EXPECT_LE(most, AudioDevice::kMostDecodedBytes);
  EXPECT_GT(most, AudioDevice::kMostDecodedBytes / 2) << "effects are kept while there is room";
  EXPECT_TRUE(Mix_Playing(drone)) << "the sound that plays was not let go of";
  device->Stop(drone);
}

}  // namespace
}  // namespace tolv::engine
