#pragma once

#include <optional>

#include "platform/core/presenter.h"
#include "platform/core/result.h"

namespace tolv::platform {

class Dispatcher;
class Preferences;
class WebClient;

// The privacy-consent form and its stored answer. Any answer, yes or no, counts as consent obtained.
class Consent {
 public:
  enum class State { kUnknown, kRequired, kObtained };

  Consent(Dispatcher& dispatcher, const WebClient& web, Preferences& preferences,
          const engine::Ref<Presenter>& presenter)
      : dispatcher_(dispatcher), web_(web), preferences_(preferences), presenter_(presenter) {}

  // Fails offline. Until one succeeds there is no form, and the state of a player who never answered is unknown.
  PendingStatus Update();
  State GetState() const;
  bool CanRequestAds() const { return GetState() == State::kObtained; }
  // Whether the answer was yes.
  bool IsAccepted() const;

  bool IsFormAvailable() const { return updated_; }
  PendingStatus LoadForm();
  // Ends when the form is answered. Fails as kUnavailable if none is loaded or one is showing, and as kCancelled if its
  // screen goes away unanswered.
  PendingStatus ShowForm();
  bool IsShowing() const { return showing_.has_value(); }

  // For the form's screen.
  void Answer(bool accepted);

  // Once a frame: ends a form whose screen is gone.
  void CheckScreen();

 private:
  void Dismiss(Status status);

  Dispatcher& dispatcher_;
  const WebClient& web_;
  Preferences& preferences_;
  const engine::Ref<Presenter>& presenter_;
  bool updated_ = false;
  bool loaded_ = false;
  std::optional<PendingStatus> showing_;
  engine::Owner screen_;
};

}  // namespace tolv::platform
