#include "services/social_requests.h"

#include "data/data_manager.h"
#include "platform/device/device.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"
#include "services/link_token.h"

namespace tolv::services {
namespace {

using platform::Platform;
using platform::WebReply;

const data::UserData& User() { return data::DataManager::Get().userData; }

}  // namespace

TOLV_COMPONENT(SocialRequests);

void SocialRequests::OnCreate() {
  Platform::Get().GetDevice().onLinkActivated.Add(this, [this](const std::string& link) {
    if (const auto other = FriendOfLink(link)) AddFriendInDB(*other);
  });
}

void SocialRequests::OnStart() {
  if (User().IsPlayerUserCreated) GetFriendsListFromDB();
}

void SocialRequests::AddFriendInDB(const std::string& otherPlayerId) {
  if (User().PlayerID.empty()) return;
  const platform::Form form = {{"PlayerID", User().PlayerID}, {"FriendPlayerID", otherPlayerId}};
  Platform::Get().GetWeb().Post("/social/add_friend", form).Then(this, [this](const WebReply& reply) {
    if (!reply.Ok())
      return Log::Warning("Jor : {}ERROR ADDING FRIEND IN DB : {}", reply.status ? "HTTP " : "", reply.error);
    if (reply.body == "Added Friend") GetFriendsListFromDB();
  });
}

void SocialRequests::GetFriendsListFromDB() {
  Platform::Get()
      .GetWeb()
      .Post("/social/friends", {{"PlayerID", User().PlayerID}})
      .Then(this, [this](const WebReply& reply) {
        if (reply.Ok()) {
          PlayerFriends = ParseFriends(reply.body);
        } else {
          Log::Warning("Jor : DATA MANAGER {} FETCHING FRIENDS LIST FROM DB : {}", reply.status ? "HTTP" : "ERROR",
                       reply.error);
        }
      });
}

SocialRequests::Friends SocialRequests::ParseFriends(std::string_view reply) {
  Friends friends;
  if (reply == "You Have No Friends") return friends;
  for (const std::string& record : Split(reply, "|---|---|")) {
    if (!record.empty()) friends.emplace(Split(record, "|--|--|").front(), record);
  }
  return friends;
}

}  // namespace tolv::services
