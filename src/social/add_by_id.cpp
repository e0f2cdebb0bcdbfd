// The add-by-id pop-up of the friends page.

#include "social/add_by_id.h"

#include "data/data_manager.h"
#include "engine/core/strings.h"
#include "platform/online/social_service.h"
#include "social/player_row.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

// Shows the pop-up where a player types another player's id, has the hub check that id before a
// friend request is sent, and shows a short note when the request is refused or fails. A send that
// succeeds shows nothing from here: UserAddFriendShowResultText and ClearId are public for that.
// Opening and closing both empty the field and hide the note, so nothing carries over between
// uses.
constexpr float kResultSeconds = 5;

}  // namespace

TOLV_COMPONENT(AddByIdPopUp);

void AddByIdPopUp::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(UserAddFriendPopUp, UserAddFriendResultAlphaObject, UserAddFriendIDInputField, UserAddFriendResultText);
  TOLV_OPERATIONS(ShowAddUserFriendPopUp, HideAddUserFriendPopUp, UserAddFriendID);
}

void AddByIdPopUp::OnLoad(Problems& problems) {
  hub_ = Self().Get<TolvUserProfileManager>();
  if (!hub_) problems.Add(Self().where, "the add-by-id pop-up stands beside the social hub's TolvUserProfileManager");
}

void AddByIdPopUp::ClearId() {
  if (UserAddFriendIDInputField) UserAddFriendIDInputField->SetTextSilently("");
}

void AddByIdPopUp::ShowAddUserFriendPopUp() {
  if (!UserAddFriendPopUp) return;
  UserAddFriendPopUp->Show();
  if (UserAddFriendIDInputField) UserAddFriendIDInputField->SetTextSilently("");
  if (UserAddFriendResultAlphaObject) UserAddFriendResultAlphaObject->Hide();
  IsInAddFriendIDPopUp = true;
}

void AddByIdPopUp::HideAddUserFriendPopUp() {
  if (UserAddFriendPopUp) UserAddFriendPopUp->Hide();
  if (UserAddFriendIDInputField) UserAddFriendIDInputField->SetTextSilently("");
  if (UserAddFriendResultAlphaObject) UserAddFriendResultAlphaObject->Hide();
  // The pending hide is stopped, so that it cannot cut short a note shown after the pop-up opens
  // again.
  ShowAddFriendResult.Stop();
  IsInAddFriendIDPopUp = false;
}

void AddByIdPopUp::UserAddFriendID() {
  const std::string id = UserAddFriendIDInputField ? UserAddFriendIDInputField->Text() : "";
  // A non-empty answer is the text key of the reason; the note shows it and nothing is sent.
  if (const std::string why = hub_->WhyNotAsk(id); !why.empty()) return UserAddFriendShowResultText(why);
  hub_->SendFriendRequest(id).Then(this, [this](const platform::Status& sent) {
    if (sent.Ok()) return;
    Log::Warning("Jor : {}", sent.error);
    // Said, not only logged: a tap on Send that did nothing left the player guessing.
    UserAddFriendShowResultText("Social_RequestFailed");
  });
}

void AddByIdPopUp::UserAddFriendShowResultText(const std::string& key) {
  // An earlier hide must not outlive its own note: a note shown three seconds after another would
  // go after two.
  ShowAddFriendResult.Stop();
  if (!UserAddFriendResultAlphaObject || !UserAddFriendResultText) return;
  UserAddFriendResultAlphaObject->Show();
  UserAddFriendResultText->SetKey(TextKey(key));
  ShowAddFriendResult = After(kResultSeconds, [this] {
    if (UserAddFriendResultAlphaObject) UserAddFriendResultAlphaObject->Hide();
  });
}

}  // namespace tolv::social
