/*
 * Runs the consent flow: update the state, load the form, record that it was reached, then show it
 * if required or explicitly wanted. Loading the main menu scene starts the check.
 */
#include "economy/ads/gdpr_script.h"

#include "data/data_manager.h"
#include "platform/ads/consent.h"
#include "platform/platform.h"

namespace tolv::economy {

using data::DataManager;
using platform::Consent;

TOLV_COMPONENT(GDPRScript);

void GDPRScript::Describe(Description& d) {
  Component::Describe(d);
  TOLV_OPERATIONS(ShowForm);
}

void GDPRScript::OnCreate() {
  World::Get().sceneLoaded.Add(this, [this](const std::string& scene, World::Mode) {
    if (scene == data::UtilityData::newMainMenuSceneName) AskIfRequired();
  });
}

TaskHandle GDPRScript::Ask(bool always) {
  // A call during a running flow joins it, and its own `always` is ignored.
  if (!flow_.IsRunning()) flow_ = StartRoutine(Asking(always));
  return flow_;
}

Routine GDPRScript::Asking(bool always) {
  Consent& consent = platform::Platform::Get().GetConsent();
  platform::Status status = co_await consent.Update();
  if (status.Ok()) status = co_await consent.LoadForm();
  if (!status.Ok()) {
    // A failure is shown to the player only when the form was wanted regardless of need; otherwise
    // it is just logged.
    if (always) DataManager::Get().NoInternetPopUp.Raise();
    co_return Log::Warning("Error loading consent form: {}", status.error);
  }
  // Saves only the first time. The flag is set once the form has loaded, even if it is then not
  // shown.
  if (!std::exchange(DataManager::Get().gameData.isConsentFormShown, true)) DataManager::Get().SaveGameData();
  if (always || consent.GetState() == Consent::State::kRequired) co_await consent.ShowForm();
}

}  // namespace tolv::economy
