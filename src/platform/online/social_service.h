#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/web/web_client.h"

namespace tolv::platform {

// Where each form of the social service goes, on the host (docs/social.md lists the fields and the replies).
struct DatabaseLink {
  static constexpr const char* URLAddNewPlayerToDBLink = "/sembrin/new/addplayer.php";
  static constexpr const char* URLUpdatePlayerInDBLink = "/sembrin/new/updateplayer.php";
  static constexpr const char* URLGetPlayerFromDBLink = "/sembrin/new/getplayer.php";
  static constexpr const char* URLSearchPlayerInDBLink = "/sembrin/new/findplayer.php";
  static constexpr const char* URLCheckPlayerDeviceIDIsInDBLink = "/sembrin/new/checkplayerdeviceid.php";
  static constexpr const char* URLAddPlayerDeviceIDInDBLink = "/sembrin/new/addplayerdeviceid.php";
  static constexpr const char* URLAddFriendsInDBLink = "/sembrin/new/addfriend.php";
  static constexpr const char* URLGetFriendsListFromDBLink = "/sembrin/new/getfriends.php";
  static constexpr const char* URLGetAllPlayersListFromDBLink = "/sembrin/new/findfriends.php";
  static constexpr const char* URLGetPushManagerLink = "/sembrin/relay.php";
  static constexpr const char* URLGetPlayerTokenIDLink = "/sembrin/new/getplayertokenid.php";
  static constexpr const char* URLAddPlayerTokenIDLink = "/sembrin/new/adduser.php";
  static constexpr const char* URLAddChallengeLink = "/sembrin/new/addchallenge.php";
  static constexpr const char* URLUpdateChallengeLink = "/sembrin/new/updatechallenge.php";
  static constexpr const char* URLAddFriendRequestInDBLink = "/sembrin/new/addfriendrequest.php";
  static constexpr const char* URLGetFriendRequestFromDBLink = "/sembrin/new/getfriendrequest.php";
  static constexpr const char* URLUpdateFriendRequestInDBLink = "/sembrin/new/updatefriendrequest.php";
  static constexpr const char* URLRemoveFriendsInDBLink = "/sembrin/new/removefriend.php";
  static constexpr const char* URLDeletePlayerInDBLink = "/sembrin/new/deleteplayer.php";
  static constexpr const char* URLGetPlayerRankFromDBLink = "/sembrin/new/getplayerfriendrank.php";
  static constexpr const char* URLGetFriendsRankFromDBLink = "/sembrin/new/getfriendsrank.php";  // never asked
  static constexpr const char* URLGetAllPlayersRankFromDBLink = "/sembrin/new/getallplayersfriendsrank.php";
  static constexpr const char* URLUpdatePlayerGoldCoinCountInDBLink = "/sembrin/new/updateplayergoldcoincount.php";
  static constexpr const char* URLUpdatePlayerLocationInDBLink = "/sembrin/new/updateplayerlocation.php";
  static constexpr const char* URLGetPlayerChallengeClaimCountFromDB = "/sembrin/new/getplayerchallengeclaimcount.php";
  static constexpr const char* URLUpdatePlayerChallengeClaimCountInDB =
      "/sembrin/new/updateplayerchallengeclaimcount.php";
  static constexpr const char* URLGetChallengesFromDB = "/sembrin/new/getchallenges.php";
  static constexpr const char* URLUpdateADBlockUserInDB = "/sembrin/new/updateadblockuser.php";
  static constexpr const char* URLGetPlayerChallengeInfoFromDB = "/sembrin/new/getchallengestatus.php";
};

// The reply of one form. A failure is a connection error (kConnection, kTimeout), a protocol error (kHttp) or a
// data-processing error (kBadReply); `text` is empty after one.
struct SocialReply : Status {
  std::string text;
};

// The social service's one client: a form posted, its reply read as text or as records.
//
//   social.Post(DatabaseLink::URLGetFriendsListFromDBLink, {{"PlayerID", id}}).Then(this, [](const SocialReply& reply)
//   {
//     if (!reply.Ok()) return SocialService::LogFailure(reply, "FETCHING FRIENDS LIST FROM DB");
//     for (const auto& fields : SocialService::ReadRecords(reply.text)) ...
//   });
class SocialService : public engine::Lifetime {
 public:
  explicit SocialService(WebClient& web) : web_(web) {}

  engine::Operation<SocialReply> Post(const char* link, const Form& form);

  // Records are separated by "|---|---|" and their fields by "|--|--|"; empty records are skipped.
  static std::vector<std::vector<std::string>> ReadRecords(std::string_view reply);
  static std::vector<std::string> ReadFields(std::string_view record);
  // "Jor : ERROR <what> : <error>", or "Jor : HTTP ERROR <what> : <error>" for a protocol error.
  static void LogFailure(const Status& failure, std::string_view what);

  // The location fields of a scope: 0 the world, 1 the country, 2 the state, 3 the city.
  static Form Location(int scope, const std::string& country, const std::string& state, const std::string& city);
  // A name goes inside records, so it may not hold '|'; it is not empty, and is shown as it is: nothing in it hides or
  // turns the text around it (text::IsShownName, the host's rule too).
  static bool IsAcceptableName(std::string_view name);
  // Player ids are upper-case letters and digits.
  static bool IsPlayerId(std::string_view id);

 private:
  WebClient& web_;
};

}  // namespace tolv::platform
