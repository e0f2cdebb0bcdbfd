// Another player's profile: what the list that opened it knew, then the rank, the friend count and the challenge
// record, and one button to ask, to show that the player is asked, or to stop being friends.

#include <algorithm>
#include "data/text/localization_manager.h"

#include "data/data_manager.h"
#include "engine/render/label.h"
#include "platform/platform.h"
#include "social/challenge_hub.h"
#include "social/chat_page.h"
#include "social/chat_store.h"
#include "social/gift_panel.h"
#include "social/other_profile_page.h"
#include "social/pictures.h"
#include "social/player_row.h"
#include "social/profile_data.h"
#include "social/push_manager.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

using platform::DatabaseLink;
using platform::Platform;
using platform::SocialReply;
using platform::SocialService;

}  // namespace

TOLV_COMPONENT(OtherProfilePage);

void OtherProfilePage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(OtherUserProfilePage, OtherUserProfileUserNameText, OtherUserProfileUserIDText,
              OtherUserProfileUserRankText, OtherUserProfileUserStarCountText, OtherUserProfileUserLevelCompletedText,
              OtherUserProfileUserCountryText, OtherUserProfileChallengeWinText, OtherUserProfileChallengeLostText,
              OtherUserProfileChallengeWinRateText, OtherUserProfileFriendsCountText, OtherUserProfileUserImage,
              OtherUserCountryImage, OtherUserAddFriendButton, OtherUserRequestedButton, OtherUserRemoveFriendButton);
  TOLV_OPERATIONS(HideOtherUserProfilePage, OtherUserProfilePageAddFriend, OtherUserProfilePageRemoveFriend,
                  AskToRemoveFriend, OtherUserGive, OtherUserChat, OtherUserChallenge);
}

void OtherProfilePage::OnLoad(Problems& problems) {
  // The hub is looked up once, on the same object, and its absence is reported as a load problem.
  // Everything below that calls Hub() counts on this having succeeded.
  hub_ = Self().Get<TolvUserProfileManager>();
  if (!hub_)
    problems.Add(Self().where, "another player's profile stands beside the social hub's TolvUserProfileManager");
}

// Does not test the reference, so it must not be called before OnLoad has found the hub.
TolvUserProfileManager& OtherProfilePage::Hub() const { return *hub_; }

// Named by the rows and the challenge hub.
void TolvUserProfileManager::ShowOtherUserProfilePage(int image, const std::string& name, const std::string& id,
                                                      const std::string& userId, int stars, int levels,
                                                      const std::string& country) {
  // The hub only passes the call on; if no profile page stands beside it, nothing happens.
  if (OtherProfilePage* other = Self().Get<OtherProfilePage>())
    other->ShowOtherUserProfilePage(image, name, id, userId, stars, levels, country);
}

void TolvUserProfileManager::AskToRemove(const std::string& playerId, const std::string& name) {
  if (OtherProfilePage* other = Self().Get<OtherProfilePage>()) other->AskToRemove(playerId, name);
}

// Without a profile page beside the hub the answer is false.
bool TolvUserProfileManager::IsInOtherUserProfilePage() const {
  const OtherProfilePage* other = Self().Get<OtherProfilePage>();
  return other && other->IsOpen();
}

void OtherProfilePage::ShowOtherUserProfilePage(int UserProfileImageIndex, const std::string& UserPlayerUserName,
                                                const std::string& UserPlayerID, const std::string&,
                                                int UserPlayerStarCount, int UserPlayerLevelCount,
                                                const std::string& UserPlayerCountry) {
  // The player's own ID never opens this page. The return comes before anything is changed, so a
  // profile that is already open stays as it was.
  if (UserPlayerID == Hub().PlayerID || !OtherUserProfilePage) return;
  OtherUserProfilePage->Show();
  // The ID and the name are kept as they came, because the gift, the chat, the request and the
  // removal work from them and not from the labels.
  OtherUserProfilePlayerID = UserPlayerID;
  OtherUserProfileName = UserPlayerUserName;
  if (OtherUserProfileUserNameText)
    OtherUserProfileUserNameText->SetText(data::LocalizationManager::PlayerName(UserPlayerUserName));
  if (OtherUserProfileUserIDText) OtherUserProfileUserIDText->SetText(UserPlayerID);
  if (OtherUserProfileUserStarCountText)
    OtherUserProfileUserStarCountText->SetText(std::to_string(UserPlayerStarCount));
  if (OtherUserProfileUserLevelCompletedText)
    OtherUserProfileUserLevelCompletedText->SetText(Hub().LevelText(UserPlayerLevelCount));
  if (OtherUserProfileUserImage) {
    OtherUserProfileUserImage->SetPicture(TolvUserProfileImages::GetUserProfileImages(UserProfileImageIndex));
  }
  if (OtherUserProfileUserCountryText) {
    // A dash stands for a player whose record names no country.
    OtherUserProfileUserCountryText->SetText(
        UserPlayerCountry.empty() ? "-" : data::LocalizationManager::CountryName(UserPlayerCountry));
  }
  if (OtherUserCountryImage) {
    // Only an empty country hides the image. A country that has no flag in the table stays visible
    // with the no-flag picture.
    OtherUserCountryImage->Self().SetActive(!UserPlayerCountry.empty());
    OtherUserCountryImage->SetPicture(TolvWorldFlags::GetWorldFlag(UserPlayerCountry));
  }

  // Either list is enough to make the player a friend: the hub's IDs or the friends held in the
  // profile data.
  const bool friends = std::ranges::find(Hub().UserFriendIDs, UserPlayerID) != Hub().UserFriendIDs.end() ||
                       TolvUserProfileData::Get().PlayerFriends.Contains(UserPlayerID);
  const bool asked = std::ranges::find(Hub().OurRequestIDs, UserPlayerID) != Hub().OurRequestIDs.end();
  ShowOtherFriendship(friends, asked);

  // Set before the requests go out, since their replies are used only while this is true.
  IsInOtherUserProfilePage = true;
  // Replies of an earlier opening are dropped when they come.
  const int opening = ++otherLoads_;
  // If this opening is number 3, closing the page raises the count to 4 and opening it again makes
  // it 5, so a reply to number 3 is dropped even when the same player is shown again.
  const auto current = [this, opening] { return opening == otherLoads_ && IsInOtherUserProfilePage; };
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetPlayerChallengeInfoFromDB, {{"PlayerID", UserPlayerID}})
      .Then(this, [this, current](const SocialReply& reply) {
        if (current()) {
          Hub().ShowChallengeInfo(reply, OtherUserProfileChallengeWinText, OtherUserProfileChallengeLostText,
                                  OtherUserProfileChallengeWinRateText);
        }
      });
  // This takes the number of the opening from otherLoads_ itself, so it has to come after the
  // count was raised above.
  ShowOtherFriendsCount(UserPlayerID);
  platform::Form form = {{"PlayerID", UserPlayerID}, {"SearchBy", "00"}};
  for (auto& field : SocialService::Location(0, "", "", "")) form.push_back(field);
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetPlayerRankFromDBLink, form)
      .Then(this, [this, current](const SocialReply& reply) {
        // The service can answer with the text ERROR in a reply that is otherwise Ok, so both are
        // tested before the text is shown as a rank.
        if (current() && reply.Ok() && reply.text != "ERROR" && OtherUserProfileUserRankText) {
          OtherUserProfileUserRankText->SetText(reply.text);
        }
      });
}

// A friend who removes this player while their profile is open leaves a stranger's profile, not one that still offers
// a gift, the chat and a challenge.
void OtherProfilePage::OnStart() {
  // Without the push service nothing is listened for, and the buttons change only through an
  // opening or the player's own actions.
  if (!TolvPushManager::Exists()) return;
  TolvPushManager::Get().pushArrived.Add(this, [this](const std::string& kind) {
    // The handler is given the kind of push but not who sent it, so the friends list is fetched to
    // learn whether it was the player on show.
    if (kind == "RemoveFriend" && IsOpen()) CheckStillFriends();
  });
}

void OtherProfilePage::CheckStillFriends() {
  // The count is read and not raised: the profile stays the same, and replies still on their way
  // for it must remain good.
  const int opening = otherLoads_;
  const std::string shown = OtherUserProfilePlayerID;
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetFriendsListFromDBLink, {{"PlayerID", Hub().PlayerID}})
      .Then(this, [this, opening, shown](const SocialReply& reply) {
        // A failed reply proves nothing about the friendship, so the buttons stay as they are.
        if (opening != otherLoads_ || !IsInOtherUserProfilePage || !reply.Ok()) return;
        // The service says an empty list in words, which must not be read as records. Otherwise
        // the first field of each record is a friend's ID, and one that equals the shown ID is
        // enough.
        const bool still =
            reply.text != "You Have No Friends" &&
            std::ranges::any_of(SocialService::ReadRecords(reply.text), [&](const std::vector<std::string>& fields) {
              return !fields.empty() && fields[0] == shown;
            });
        if (still) return;
        // The former friend is shown as a stranger who has not been asked, which brings back the
        // add button.
        ShowOtherFriendship(false, false);
        ShowOtherFriendsCount(shown);
      });
}

// At most one of the three buttons shows, and friendship goes before a request: friends with asked
// shows remove, asked alone shows requested, and neither shows add. The gift, chat and challenge
// group follows friendship alone.
void OtherProfilePage::ShowOtherFriendship(bool friends, bool asked) {
  if (OtherUserRemoveFriendButton) OtherUserRemoveFriendButton->SetActive(friends);
  if (OtherUserRequestedButton) OtherUserRequestedButton->SetActive(!friends && asked);
  if (OtherUserAddFriendButton) OtherUserAddFriendButton->SetActive(!friends && !asked);
  if (OtherUserProfilePage) {
    if (Object* ways = OtherUserProfilePage->Find("ways")) ways->SetActive(friends);
  }
}

// Asks for the given player's own friends list and counts its records; three records show as 3. It
// belongs to the opening that is current when it is called.
void OtherProfilePage::ShowOtherFriendsCount(const std::string& player) {
  const int opening = otherLoads_;
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetFriendsListFromDBLink, {{"PlayerID", player}})
      .Then(this, [this, opening](const SocialReply& reply) {
        // The page may have been closed or opened on someone else since the request, and the count
        // would then stand under the wrong name.
        if (opening != otherLoads_ || !IsInOtherUserProfilePage || !OtherUserProfileFriendsCountText) return;
        const size_t count =
            reply.Ok() && reply.text != "You Have No Friends" ? SocialService::ReadRecords(reply.text).size() : 0;
        OtherUserProfileFriendsCountText->SetText(std::to_string(count));
      });
}

void OtherProfilePage::AskToRemoveFriend() {
  if (OtherUserProfilePlayerID.empty()) return;
  AskToRemove(OtherUserProfilePlayerID, OtherUserProfileName);
}

// From the open profile or a friend's row: the question names the friend, and its yes removes that one.
void OtherProfilePage::AskToRemove(const std::string& playerId, const std::string& name) {
  // Set before the question shows, because its yes calls OtherUserProfilePageRemoveFriend, which
  // takes no argument and reads the ID from here. The friend may come from a row and need not be
  // the one whose profile is open.
  removingId_ = playerId;
  Object* question = World::Get().Root().Find("remove_question");
  // In a scene without the question there is nothing to wait for, so the removal goes ahead at
  // once.
  if (!question) return OtherUserProfilePageRemoveFriend();
  if (Object* text = question->Find("question"); text && text->Get<Label>()) {
    // The name goes in before the key, so that it is there when the text of the question is put
    // together.
    text->Get<Label>()->arguments = {data::LocalizationManager::PlayerName(name)};
    text->Get<Label>()->SetKey("Social_RemoveQuestion");
  }
  question->Show();
}

void OtherProfilePage::OtherUserGive() {
  if (ValuePanel* panel = FindByType<ValuePanel>(); panel && !OtherUserProfilePlayerID.empty())
    panel->OpenForFriend(OtherUserProfilePlayerID, OtherUserProfileName);
}

void OtherProfilePage::OtherUserChat() {
  if (OtherUserProfilePlayerID.empty()) return;
  // Set before the chat page opens, so that the page can find whom to open with.
  ChatManager::Get().openWith = OtherUserProfilePlayerID;
  // The profile and the friends stay open under the chat, so that closing it goes back to them.
  OpenChatPage();
}

void OtherProfilePage::OtherUserChallenge() {
  // With no level to challenge on, the player is told why and the profile stays open.
  if (!ChallengeFriendsMainMenu::HasALevelToChallengeOn()) return PlayerRow::SayWhyNoChallenge(&Self());
  // Hiding clears the stored ID, so nothing after this line can rely on it.
  HideOtherUserProfilePage();
  Hub().HideUserFriendsPage();
  if (auto* challenges = FindByType<ChallengeFriendsMainMenu>()) challenges->OpenChallengeLevels();
}

// Puts the page back to neutral texts, so that the next opening does not show this player's
// numbers while its own replies are on their way. A removal question that is still open keeps its
// friend, because removingId_ is left alone.
void OtherProfilePage::HideOtherUserProfilePage() {
  if (OtherUserProfilePage) OtherUserProfilePage->Hide();
  // With the ID empty, the add, gift, chat and ask-to-remove operations do nothing.
  OtherUserProfilePlayerID.clear();
  for (const Ref<Label>& text :
       {OtherUserProfileUserNameText, OtherUserProfileUserIDText, OtherUserProfileUserStarCountText,
        OtherUserProfileUserLevelCompletedText, OtherUserProfileUserCountryText}) {
    if (text) text->SetText("");
  }
  if (OtherUserProfileUserImage) OtherUserProfileUserImage->SetPicture(TolvUserProfileImages::GetUserProfileImages(0));
  IsInOtherUserProfilePage = false;
  // Raised on closing too, so that a reply to this opening cannot write over the texts reset here.
  ++otherLoads_;
  if (OtherUserProfileChallengeWinText) OtherUserProfileChallengeWinText->SetText("0");
  if (OtherUserProfileChallengeLostText) OtherUserProfileChallengeLostText->SetText("0");
  if (OtherUserProfileChallengeWinRateText) OtherUserProfileChallengeWinRateText->SetText("0%");
  if (OtherUserProfileFriendsCountText) OtherUserProfileFriendsCountText->SetText("-");
  if (OtherUserProfileUserRankText) OtherUserProfileUserRankText->SetText("-");
}

void OtherProfilePage::OtherUserProfilePageAddFriend() {
  if (OtherUserProfilePlayerID.empty() || Hub().PlayerID.empty()) return;
  // The buttons change before the host answers, which also keeps a second press from sending the
  // request twice.
  if (OtherUserAddFriendButton) OtherUserAddFriendButton->Hide();
  if (OtherUserRequestedButton) OtherUserRequestedButton->Show();
  Hub().SendFriendRequest(OtherUserProfilePlayerID).Then(this, [](const platform::Status& sent) {
    if (!sent.Ok()) Log::Warning("Jor : {}", sent.error);
  });
}

// Once the host has it, the open profile says so: no longer a friend, with one friend fewer.
void OtherProfilePage::OtherUserProfilePageRemoveFriend() {
  if (Object* question = World::Get().Root().Find("remove_question")) question->Hide();
  // Taking the ID empties it, so a second yes finds nothing to remove.
  const std::string removed = std::exchange(removingId_, std::string());
  if (removed.empty() || Hub().PlayerID.empty()) return;
  // When a row's friend is removed while someone else's profile is open, that profile keeps its
  // button.
  if (removed == OtherUserProfilePlayerID && OtherUserRemoveFriendButton) OtherUserRemoveFriendButton->Hide();
  Hub().Post(DatabaseLink::URLRemoveFriendsInDBLink, {{"PlayerID", Hub().PlayerID}, {"FriendPlayerID", removed}},
             "REMOVING FRIEND", [this, removed](const std::string& reply) {
               Log::Info("Jor : REMOVE FRIEND RESPONSE TEXT {}", reply);
               // Only this exact answer counts as done; after any other, the friend lists are left
               // alone and no push is sent.
               if (reply != "Successful") return;
               // Dropped here without waiting for the refresh below, because an opening in between
               // would look in this list and still show a friend.
               std::erase(Hub().UserFriendIDs, removed);
               // Tested again now, since the player may have closed the profile or opened another
               // while the request was out.
               if (removed == OtherUserProfilePlayerID && IsInOtherUserProfilePage) {
                 ShowOtherFriendship(false, false);
                 // The count is fetched again from the host and not worked out from the label.
                 ShowOtherFriendsCount(removed);
               }
               Hub().GetFriendsList();
               // The one removed learns of it at once rather than at their next refresh.
               Hub().SendNotification(removed, "RemoveFriend");
             });
}

}  // namespace tolv::social
