/*
 * Keeps one interface sound player across scenes, held in a world service that Instance reads.
 */
#include "data/audio/base_audio_manager.h"

namespace tolv::data {
namespace {

struct LivePlayer : Service {
  Ref<BaseAudioManager> player;
};

Ref<BaseAudioManager>& Live() { return World::Get().GetService<LivePlayer>().player; }

}  // namespace

TOLV_COMPONENT(BaseAudioManager);

BaseAudioManager* BaseAudioManager::Instance() { return Live(); }

void BaseAudioManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(ButtonClick, CollectEffect, ShowCollectPanelEffect);
  TOLV_OPERATIONS(PlayButtonSound, PlayCollectSound, PlayShowCollectPanelSound);
}

void BaseAudioManager::OnCreate() {
  // A later player finds the place in Live() taken and destroys itself, so the first one and its
  // voice stay in charge.
  if (Instance()) return Self().Destroy();
  Live() = this;
  Self().KeepAcrossScenes();
}

void BaseAudioManager::Play(const SoundName& sound) {
  voice_.Stop();
  voice_ = Audio::Get().Play(sound);
}

}  // namespace tolv::data
