#pragma once

#include "engine/core/lifetime.h"

namespace tolv::platform {

// Draws the screens that belong to the platform's services; the game's pages supply it. Each function returns a handle
// to the screen it opened. If that is empty, or dies before it has answered, the service counts it as closed.
class Presenter : public engine::Lifetime {
 public:
  // The house ad. The screen calls Ads::Advance each frame, shows Ads::SecondsLeft and ends with Ads::Close.
  virtual engine::Owner ShowAd() = 0;
  // The screen ends with Consent::Answer.
  virtual engine::Owner ShowConsentForm() = 0;
};

}  // namespace tolv::platform
