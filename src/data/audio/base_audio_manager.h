#pragma once

#include "engine/engine.h"

namespace tolv::data {

// The interface's own sounds, kept across scenes. They share one voice: each cuts off the one before.
class BaseAudioManager : public Component {
 public:
  // Null while there is none.
  static BaseAudioManager* Instance();

  void Describe(Description& d) override;

  void PlayButtonSound() { Play(ButtonClick); }
  void PlayCollectSound() { Play(CollectEffect); }
  void PlayShowCollectPanelSound() { Play(ShowCollectPanelEffect); }

  SoundName ButtonClick = "tap";
  SoundName CollectEffect = "coin";
  SoundName ShowCollectPanelEffect = "reward";

 protected:
  void OnCreate() override;

 private:
  void Play(const SoundName& sound);

  Voice voice_;
};

}  // namespace tolv::data
