#pragma once

#include "engine/engine.h"

namespace tolv::data::UtilityClass {

// Makes no request: the usual guard before anything online.
bool IsConnectedToInternet();
// Asks the host.
Operation<bool> IsInternetConnected();
int GetBundleVersionCode();

// `volume` runs from 0 to 1.
void SetVolumeUsingAudioMixer(float volume, AudioGroup group);
// Does nothing without an object.
void SetAlpha(Object* object, float alpha);

}  // namespace tolv::data::UtilityClass
