// The friend-requests tab: the requests that came, each answered by a tap, the friendship recorded first.

#include "social/friend_requests_tab.h"

#include "data/data_manager.h"
#include "data/utility/device_tools.h"
#include "platform/online/documents.h"
#include "platform/platform.h"
#include "social/player_row.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

using data::DataManager;
using platform::DatabaseLink;
using platform::Platform;
using platform::SocialReply;
using platform::SocialService;

}  // namespace

TOLV_COMPONENT(FriendRequestsTab);

void FriendRequestsTab::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(FriendRequestProfileTemplate, FriendRequestListContent, FriendRequestNoRequestText);
  TOLV_OPERATIONS(OpenRequestFriendsTabPanel);
}

// Found once on the same object; Hub() dereferences it without a test, so the tab cannot work
// without it.
void FriendRequestsTab::OnLoad(Problems& problems) {
  hub_ = Self().Get<TolvUserProfileManager>();
  if (!hub_)
    problems.Add(Self().where, "the friend-requests tab stands beside the social hub's TolvUserProfileManager");
}

TolvUserProfileManager& FriendRequestsTab::Hub() const { return *hub_; }

void FriendRequestsTab::OpenRequestFriendsTabPanel() {
  // Index 2 is this tab. Tapping it while it is open does not read the requests again.
  if (Hub().FriendsPageActiveIndex == 2) return;
  if (!data::UtilityClass::IsConnectedToInternet()) {
    // The index has not been changed yet, so the page that was open stays the active one.
    Hub().SetFriendsTab();
    return DataManager::Get().NoInternetPopUp.Raise();
  }
  Hub().FriendsPageActiveIndex = 2;
  Hub().SetFriendsTab();
  GetFriendRequestList();
}

// Reads the requests afresh and rebuilds all rows. It serves both to open the tab and to bring it
// up to date after an answer.
void FriendRequestsTab::GetFriendRequestList() {
  // This flag is separate from the hub's IsFriendsPageRefreshing, so reading requests does not
  // hold up the find-players tab. A call during a read is dropped, not queued.
  if (IsFriendsPageRequestRefreshing || Hub().PlayerID.empty()) return;
  IsFriendsPageRequestRefreshing = true;
  Hub().ShowLoadingAnimation();
  if (FriendRequestNoRequestText) FriendRequestNoRequestText->Hide();
  if (FriendRequestListContent) FriendRequestListContent->DestroyChildren();
  Platform::Get()
      .GetDocuments()
      .Read(Hub().RequestsPath())
      .Then(this, [this](const platform::Result<platform::Snapshot>& read) {
        if (!read.Ok()) Log::Warning("Jor : Failed To Get Friend Request List : {}", read.error);
        TolvUserProfileManager::TellIfUnreachable(read);
        size_t rows = 0;
        for (const platform::Document& document : read.value) {
          const std::string sender = document.fields["SenderPlayerID"].Text();
          // The sender's id was written into the document by another device and is used in the row
          // and in the answer, so a document whose id fails the check gets no row.
          if (!SocialService::IsPlayerId(sender) || !FriendRequestListContent) continue;
          // The document holds only the sender's id and a status, so the two middle fields are
          // filled with dashes. Sender P1 and document D5 give "P1|---|---|D5"; the last field is
          // the RequestID that an answer needs.
          Hub()
              .MakeRow(FriendRequestProfileTemplate, FriendRequestListContent)
              .InitFriendRequestProfile(Hub(), sender + "|---|---|" + document.id);
          ++rows;
        }
        // Goes by the rows made, so it also shows when there were documents but none could be
        // listed.
        if (rows == 0 && FriendRequestNoRequestText) FriendRequestNoRequestText->Show();
        // Lowered after a failed read as well, or each later call would turn back at its first
        // line.
        IsFriendsPageRequestRefreshing = false;
        Hub().HideLoadingAnimation();
      });
}

void FriendRequestsTab::AcceptFriendRequest(const std::string& OtherPlayerID, const std::string& RequestID) {
  Log::Info("Jor : ACCEPT FRIEND REQUEST FROM {} TO {}", OtherPlayerID, Hub().PlayerID);
  AnswerFriendRequest(OtherPlayerID, RequestID, true);
}

void FriendRequestsTab::DeclineFriendRequest(const std::string& OtherPlayerID, const std::string& RequestID) {
  Log::Info("Jor : DECLINE FRIEND REQUEST FROM {} TO {}", OtherPlayerID, Hub().PlayerID);
  AnswerFriendRequest(OtherPlayerID, RequestID, false);
}

// An accepted request goes only once the friendship is recorded; until then it stays to be answered again.
void FriendRequestsTab::AnswerFriendRequest(const std::string& OtherPlayerID, const std::string& RequestID,
                                            bool accepted) {
  // Ends the request on both sides: the document is deleted and the social service's record
  // updated, neither waiting for the other. The ids are captured by value because after an accept
  // this runs in a later reply, when the caller's strings may be gone.
  const auto close = [this, OtherPlayerID, RequestID, accepted] {
    Platform::Get()
        .GetDocuments()
        .Delete(Hub().RequestsPath(), RequestID)
        .Then(this, [this](const platform::Result<bool>& gone) {
          if (!gone.Ok()) Log::Warning("Jor : Failed To Remove Friend Request For {} : {}", Hub().PlayerID, gone.error);
          // Read again only once the deletion is answered, so the request just closed does not
          // come back as a row. If the deletion failed, the request is still there to be listed.
          GetFriendRequestList();
        });
    UpdateFriendRequestInDB(RequestID, OtherPlayerID, accepted ? "Accepted" : "Rejected");
  };
  // A refusal has no friendship to record, so the request is closed at once.
  if (!accepted) return close();
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLAddFriendsInDBLink, {{"PlayerID", Hub().PlayerID}, {"FriendPlayerID", OtherPlayerID}})
      .Then(this, [this, OtherPlayerID, close](const SocialReply& reply) {
        if (!reply.Ok()) {
          SocialService::LogFailure(reply, "ADDING FRIEND IN DB");
          // The document is untouched, so the fresh list offers the request again.
          return GetFriendRequestList();
        }
        Log::Info("Jor : ADD FRIEND IN DB RESPONSE TEXT {}", reply.text);
        // The other player is told only when the friendship is new. If an earlier accept was
        // recorded but its document stayed, the next one gets "Already Friends": the request is
        // closed with no second notification.
        if (reply.text == "Added Friend") Hub().SendNotification(OtherPlayerID, "FriendAdded");
        if (reply.text != "Added Friend" && reply.text != "Already Friends") return GetFriendRequestList();
        close();
        if (Object* word = Hub().Self().Find("friend_added")) {
          // Hidden first, so that showing it is a change even when the word is still up from the
          // last accept.
          word->Hide();
          word->Show();
        }
        // The friend is this player's at once too, as the push makes them the other's: on the friends page, in the
        // chat, the gifts and the challenges, with no refresh.
        Hub().GetFriendsList();
      });
}

// The record is filed from the sender's side, so FriendID goes in as PlayerID and this player as
// FriendPlayerID. When P1 asked P2, both the form that made the record and this one say PlayerID
// P1 and FriendPlayerID P2.
void FriendRequestsTab::UpdateFriendRequestInDB(const std::string& FriendRequestID, const std::string& FriendID,
                                                const std::string& RequestStatus) {
  const platform::Form form = {{"FriendRequestID", FriendRequestID},
                               {"PlayerID", FriendID},
                               {"FriendPlayerID", Hub().PlayerID},
                               {"RequestStatus", RequestStatus}};
  // The reply is only logged; the list and the friendship do not wait for it.
  Hub().Post(DatabaseLink::URLUpdateFriendRequestInDBLink, form, "UPDATING FRIEND REQUEST TO DB",
             [](const std::string& reply) {
               Log::Info("Jor : UPDATE FRIEND REQUEST RESPONSE TEXT {}", reply);
               Log::Info("Jor : UPDATED FRIEND REQUEST TO DB");
             });
}

}  // namespace tolv::social
