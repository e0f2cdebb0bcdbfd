/*
 * Takes the consent form through Update, LoadForm and ShowForm, in that order, and stores the
 * answer in the preferences. Answer and CheckScreen both end a form through Dismiss.
 */
#include "platform/ads/consent.h"

#include "platform/core/dispatcher.h"
#include "platform/device/preferences.h"
#include "platform/web/web_client.h"

namespace tolv::platform {
namespace {

constexpr std::string_view kAnswerKey = "consent.accepted";

}  // namespace

PendingStatus Consent::Update() {
  if (!web_.IsReachable()) return dispatcher_.Answer(Status{Failure::kConnection, "No network connection"});
  updated_ = true;
  return dispatcher_.Answer(Status{});
}

Consent::State Consent::GetState() const {
  // A stored answer comes first, so consent holds offline and before any Update.
  if (preferences_.Has(kAnswerKey)) return State::kObtained;
  return updated_ ? State::kRequired : State::kUnknown;
}

bool Consent::IsAccepted() const { return preferences_.GetInt(kAnswerKey) == 1; }

PendingStatus Consent::LoadForm() {
  loaded_ = IsFormAvailable();
  return dispatcher_.Answer(loaded_ ? Status{} : Status{Failure::kUnavailable, "No consent form is available"});
}

PendingStatus Consent::ShowForm() {
  if (showing_) return dispatcher_.Answer(Status{Failure::kUnavailable, "The consent form is showing already"});
  if (!loaded_) return dispatcher_.Answer(Status{Failure::kUnavailable, "No consent form is loaded"});
  // One load serves one showing, even if no screen appears.
  loaded_ = false;
  const PendingStatus dismissed = showing_.emplace();
  screen_ = presenter_ ? presenter_->ShowConsentForm() : engine::Owner();
  if (!screen_.IsAlive()) Dismiss({Failure::kUnavailable, "There is no screen for the consent form"});
  return dismissed;
}

void Consent::Answer(bool accepted) {
  if (!showing_) return;
  // Stored before the form ends, so whoever waits for it already finds the new state.
  preferences_.SetInt(kAnswerKey, accepted ? 1 : 0);
  Dismiss({});
}

void Consent::CheckScreen() {
  if (showing_ && !screen_.IsAlive()) Dismiss({Failure::kCancelled, "The consent form was not answered"});
}

void Consent::Dismiss(Status status) {
  if (!showing_) return;
  // The task takes its own copy of the operation, because showing_ is emptied right after, before
  // the next Pump completes it.
  dispatcher_.Post([dismissed = *showing_, status = std::move(status)] { dismissed.Complete(status); });
  showing_.reset();
}

}  // namespace tolv::platform
