/*
 * Lists the sound fields for the scene's data and holds the one path to the audio system, where an
 * empty name plays nothing.
 */
#include "level/core/tolv_audio_manager.h"

namespace tolv::level {

TOLV_COMPONENT(TolvAudioManager);

void TolvAudioManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(ZoomShotOpenSound, ZoomShotCloseSound, InventoryObjectClickSound, InventoryObjectMoveSound,
              InnerPanelOpenSound, InnerPanelCloseSound, HintSoundClick);
}

void TolvAudioManager::Play(const SoundName& sound) {
  if (!sound.empty()) Audio::Get().Play(sound);
}

}  // namespace tolv::level
