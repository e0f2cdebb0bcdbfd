/*
 * Thin helpers over the platform's device and web client, the audio mixer and scene objects.
 */
#include "data/utility/device_tools.h"

#include <cmath>

#include "platform/device/device.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"

namespace tolv::data::UtilityClass {

bool IsConnectedToInternet() { return platform::Platform::Get().GetDevice().IsReachable(); }

Operation<bool> IsInternetConnected() {
  const Operation<bool> connected;
  platform::WebClient& web = platform::Platform::Get().GetWeb();
  // The callback completes its own copy of the operation that is returned. A reply that is not Ok
  // gives false.
  web.Get("/generate_204").Then(&web, [connected](const platform::WebReply& reply) { connected.Complete(reply.Ok()); });
  return connected;
}

int GetBundleVersionCode() { return platform::Device::VersionCode(); }

void SetVolumeUsingAudioMixer(float volume, AudioGroup group) {
  constexpr float kQuietest = 0.001f;
  // Converts to decibels: 1 gives 0, 0.5 about -6. The logarithm has no finite value at 0, so 0
  // and below are taken as 0.001, which gives -60.
  Audio::Get().SetDecibels(group, 20 * std::log10(volume > 0 ? volume : kQuietest));
}

void SetAlpha(Object* object, float alpha) {
  if (object) object->alpha = alpha;
}

}  // namespace tolv::data::UtilityClass
