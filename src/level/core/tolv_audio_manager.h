/*
 * Each public play method passes its own name field to the private Play, so callers name the
 * occasion and never the sound. A scene can thus swap a sound, or silence it with an empty name,
 * without a change to any caller.
 */
#pragma once

#include "engine/engine.h"

namespace tolv::level {

// The interface sounds of a level, each played once over whatever is playing.
class TolvAudioManager : public Component {
 public:
  // Empty if the scene has none.
  static Ref<TolvAudioManager> Instance() { return InstanceOf<TolvAudioManager>(); }

  void Describe(Description& d) override;

  void PlayZoomShotOpenSound() { Play(ZoomShotOpenSound); }
  void PlayZoomShotCloseSound() { Play(ZoomShotCloseSound); }
  void PlayInnerPanelOpenSound() { Play(InnerPanelOpenSound); }
  void PlayInnerPanelCloseSound() { Play(InnerPanelCloseSound); }
  void PlayInventoryObjectClickSound() { Play(InventoryObjectClickSound); }
  void PlayInventoryObjectMoveSound() { Play(InventoryObjectMoveSound); }
  void PlayHintClickSound() { Play(HintSoundClick); }

  // These names stand unless others are set. A field added here must also go into Describe's list.
  SoundName ZoomShotOpenSound = "zoom_in";
  SoundName ZoomShotCloseSound = "zoom_out";
  SoundName InventoryObjectClickSound = "pickup";
  SoundName InventoryObjectMoveSound = "whoosh";
  SoundName InnerPanelOpenSound = "popup_open";
  SoundName InnerPanelCloseSound = "popup_close";
  SoundName HintSoundClick = "hint";

 private:
  static void Play(const SoundName& sound);
};

}  // namespace tolv::level
