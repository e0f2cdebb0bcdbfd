// Friend requests: a document under the receiver in the document store, which the receiver lists, counts and answers,
// and a record on the social service, by which the sender knows whom it has asked.

#include <algorithm>

#include "data/data_manager.h"
#include "data/utility/device_tools.h"
#include "platform/online/documents.h"
#include "platform/platform.h"
#include "social/add_by_id.h"
#include "social/find_players.h"
#include "social/player_card.h"
#include "social/player_row.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

using data::DataManager;
using platform::DatabaseLink;
using platform::Documents;
using platform::Platform;
using platform::SocialReply;
using platform::SocialService;
using platform::Status;

// How long the note of a sent request stays up, counted from the latest request.
constexpr float kSentNoteSeconds = 2;

// The id is the receiver's: sending passes the other player's, listing and listening the player's
// own. For P2 it gives "TolvFriendRequest/P2/Requests".
std::string RequestsOf(const std::string& player) { return "TolvFriendRequest/" + player + "/Requests"; }

}  // namespace

// The player's own incoming requests, which the friend-requests tab reads and deletes from.
std::string TolvUserProfileManager::RequestsPath() const { return RequestsOf(PlayerID); }

// The operation is returned at once and completed through the copy that the reply's lambda holds.
// Each way out completes it, so a caller waiting on it is not left hanging.
engine::Operation<Status> TolvUserProfileManager::SendFriendRequest(const std::string& OtherPlayerID) {
  engine::Operation<Status> done;
  if (!data::UtilityClass::IsConnectedToInternet()) {
    DataManager::Get().NoInternetPopUp.Raise();
    done.Complete();
    return done;
  }
  // A player with a pending request gets no second document.
  if (std::ranges::find(OurRequestIDs, OtherPlayerID) != OurRequestIDs.end()) {
    done.Complete();
    return done;
  }
  // The id becomes a segment of a path, so nothing but an id may pass.
  if (!SocialService::IsPlayerId(OtherPlayerID) || PlayerID.empty()) {
    done.Complete({platform::Failure::kUnavailable, "not a player id"});
    return done;
  }
  Log::Info("Jor : SEND FRIEND REQUEST TO {} FROM {}", OtherPlayerID, PlayerID);
  const engine::Value fields = engine::Value::Map({{"SenderPlayerID", PlayerID}, {"RequestStatus", "Pending"}});
  // The document comes first, because its new id is what AddFriendRequestToDB files the record
  // under. If it cannot be added, nothing is recorded and no notification goes out.
  Platform::Get()
      .GetDocuments()
      .Add(RequestsOf(OtherPlayerID), fields)
      .Then(this, [this, done, OtherPlayerID](const platform::Result<std::string>& added) {
        if (!added.Ok()) return done.Complete(Status(added));
        // Noted as soon as the document exists, so a repeated tap or a list filtered by IsStranger
        // already counts this player as asked. The operation then completes without waiting for
        // the social service.
        OurRequestIDs.push_back(OtherPlayerID);
        AddFriendRequestToDB(added.value, OtherPlayerID);
        SendNotification(OtherPlayerID, "FriendRequest");
        done.Complete();
      });
  return done;
}

// PlayerID is the sender here and FriendPlayerID the receiver. The answer in FriendRequestsTab
// fills its form the same way round, so the two must change together.
void TolvUserProfileManager::AddFriendRequestToDB(const std::string& FriendRequestID, const std::string& FriendID) {
  const platform::Form form = {{"FriendRequestID", FriendRequestID},
                               {"PlayerID", PlayerID},
                               {"FriendPlayerID", FriendID},
                               {"RequestStatus", "Pending"}};
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLAddFriendRequestInDBLink, form)
      .Then(this, [this](const SocialReply& reply) {
        if (!reply.Ok()) {
          SocialService::LogFailure(reply, "ADDING FRIEND REQUEST TO DB");
          if (IsInAddFriendIDPopUp() || IsInOtherUserProfilePage()) UserAddFriendShowResultText("Social_RequestFailed");
          return;
        }
        // Only this exact text counts as recorded; after another answer no result is shown.
        if (reply.text != "Added Friend Request") return;
        // The pop-up is tested first, so it gets the result even when a page is open behind it.
        if (IsInAddFriendIDPopUp()) {
          UserAddFriendShowResultText("Tolv_C_B287");
          if (AddByIdPopUp* add = Self().Get<AddByIdPopUp>()) add->ClearId();
          GetFriendsList();
        } else if (IsInOtherUserProfilePage()) {
          UserAddFriendShowResultText("Tolv_C_B287");
          GetFriendsList();
        } else if (IsInFriendsPage) {
          FriendRequestSentShowResultText();
        }
      });
}

void TolvUserProfileManager::FriendRequestSentShowResultText() {
  // Stops the timer of an earlier note. With a second request 1.5 seconds after the first, the old
  // timer would hide the new note after half a second; now it stays its full 2.
  ShowFriendRequestSentResult.Stop();
  if (!UserFriendRequestSentResultAlphaObject) return;
  UserFriendRequestSentResultAlphaObject->Show();
  ShowFriendRequestSentResult = After(kSentNoteSeconds, [this] {
    // Tested again, since the object may have gone during the wait.
    if (UserFriendRequestSentResultAlphaObject) UserFriendRequestSentResultAlphaObject->Hide();
  });
}

void TolvUserProfileManager::GetOurFriendRequest() {
  if (PlayerID.empty()) return;
  // Emptied before the request, so the ids of an earlier fetch are not added twice. Until the
  // reply is in, the list says nothing about who was asked.
  OurRequestIDs.clear();
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetFriendRequestFromDBLink, {{"PlayerID", PlayerID}})
      .Then(this, [this](const SocialReply& reply) {
        if (!reply.Ok()) SocialService::LogFailure(reply, "FETCHING FRIEND REQUEST FROM DB");
        if (reply.Ok() && reply.text != "ERROR") {
          for (const std::vector<std::string>& fields : SocialService::ReadRecords(reply.text)) {
            // Only a pending record counts as asked. A player whose record says "Rejected" can be
            // listed and asked again.
            if (fields.size() >= 2 && fields[1] == "Pending") OurRequestIDs.push_back(fields[0]);
          }
        }
        // The second half of GetAllPlayerList's chain, run after a failed fetch too. The page is
        // tested now and not when the request went out, because the player may have moved to
        // another tab meanwhile.
        FindPlayersTab* find = Self().Get<FindPlayersTab>();
        if (find && IsInFriendsPage && FriendsPageActiveIndex == 1) find->GetPlayersListFromDB();
      });
}

void TolvUserProfileManager::AddFriendRequestListener() {
  const std::string& player = DataManager::Get().userData.PlayerID;
  if (player.empty()) return;
  platform::Documents& documents = Platform::Get().GetDocuments();
  // Calling this again, as for another account, replaces the listener; without the stop, both
  // would go on setting the card's count. Zero means there is none yet.
  if (listener_) documents.StopListening(listener_);
  listener_ = documents.Listen(this, RequestsOf(player), [this](const platform::Result<platform::Snapshot>& snapshot) {
    // A failed snapshot leaves the count on the card as it was.
    if (!snapshot.Ok()) return;
    if (PlayerCard* card = Self().Get<PlayerCard>()) card->ShowRequests(snapshot.value.size());
  });
}

}  // namespace tolv::social
