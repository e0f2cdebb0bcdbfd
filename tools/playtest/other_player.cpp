/*
 * Plays the part of a second client of the game's host, one blocking request at a time. The
 * constructor registers the player and keeps the id from the reply, and the other actions put that
 * id in their bodies. Requests take two forms: url-encoded forms sent to the service's links, and
 * JSON sent to the document paths. Friend requests and challenges go out in both forms under one
 * shared id, so that the two records can be matched. Accepting a friendship is the exception,
 * since that request goes through the running game's own platform.
 */
#include "playtest/other_player.h"

#include <algorithm>

#include "platform/core/dispatcher.h"
#include "platform/online/documents.h"
#include "platform/online/social_service.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"
#include "playtest/driver.h"

namespace tolv::playtest {

using platform::DatabaseLink;

// The secret is `letter` repeated 64 times, so players that must count as different installations
// need different letters.
OtherPlayer::OtherPlayer(char letter, const std::string& name, int avatar, int stars, int levels,
                         const std::string& country, const std::string& state, const std::string& city)
    : name(name), secret_(64, letter) {
  // The whole reply is taken as the id. This has to come first, because the two posts below and
  // the later methods name the player by it.
  id = Post(DatabaseLink::URLAddNewPlayerToDBLink, {{"PlayerUserID", ""}, {"PlayerUserName", name}});
  Post(DatabaseLink::URLUpdatePlayerInDBLink, {{"PlayerID", id},
                                               {"PlayerUserID", ""},
                                               {"PlayerUserName", name},
                                               {"PlayerAvatar", std::to_string(avatar)},
                                               {"PlayerStarCount", std::to_string(stars)},
                                               {"PlayerLevelCount", std::to_string(levels)}});
  Post(DatabaseLink::URLUpdatePlayerLocationInDBLink, {{"PlayerID", id},
                                                       {"PlayerCountry", country},
                                                       {"PlayerState", state},
                                                       {"PlayerCity", city},
                                                       {"PlayerCountryVisibility", "1"}});
}

// Blocks until the reply has come. The client works on a dispatcher of its own, so waiting here
// does not turn the game's. A failed request gives the same empty text as a successful one with an
// empty body, so callers cannot tell the two apart.
std::string OtherPlayer::Send(const std::string& address, const std::string& body, const std::string& type) const {
  platform::Dispatcher dispatcher;
  // The host is read from the game's platform, which must therefore be set up before a player is
  // made.
  platform::Options options{.host = platform::Platform::Get().GetWeb().Host()};
  platform::WebClient web(dispatcher, options, secret_);
  std::string text;
  bool done = false;
  web.Send({.method = "POST", .address = address, .body = body, .contentType = type})
      .Then(&web, [&](const platform::WebReply& reply) {
        // Set for a failed reply too, or the loop below would go on waiting after an error.
        done = true;
        if (reply.Ok()) text = reply.body;
      });
  // The callback writes to locals of this function, so the function must not return before it has
  // run.
  while (!done) {
    dispatcher.Settle();
    dispatcher.Pump();
  }
  return text;
}

std::string OtherPlayer::Post(const char* link, const platform::Form& form) const {
  return Send(link, platform::EncodeForm(form), "application/x-www-form-urlencoded");
}

void OtherPlayer::AskFriendship(const std::string& player) const {
  // One new id names both the document and the form's FriendRequestID. The document is filed under
  // the receiver: for player "7" the path is TolvFriendRequest/7/Requests, with this player as the
  // sender inside.
  const std::string document = platform::Documents::NewId();
  const engine::Value body =
      engine::Value::Map({{"path", "TolvFriendRequest/" + player + "/Requests"},
                          {"id", document},
                          {"mode", "add"},
                          {"fields", engine::Value::Map({{"SenderPlayerID", id}, {"RequestStatus", "Pending"}})}});
  Send("/documents/write", body.ToJson(), "application/json");
  Post(DatabaseLink::URLAddFriendRequestInDBLink,
       {{"FriendRequestID", document}, {"PlayerID", id}, {"FriendPlayerID", player}, {"RequestStatus", "Pending"}});
}

// Reads this player's own inbox, where challenges lie under the receiver's id, and picks out those
// that `player` sent. A reply without a "documents" entry throws, while an empty list simply
// leaves nothing to do.
void OtherPlayer::LoseChallengesFrom(const std::string& player) const {
  const engine::Value path = engine::Value::Map({{"path", "TolvPlayerChallenges/" + id + "/Challenges"}});
  const auto inbox = engine::Value::ParseJson(Send("/documents/read", path.ToJson(), "application/json"));
  const engine::Value* documents = inbox ? inbox->Find("documents") : nullptr;
  if (!documents) throw Failure("the challenges of " + id + " cannot be read");
  for (const engine::Value& document : documents->Items()) {
    const engine::Value* fields = document.Find("fields");
    const engine::Value* challenger = fields ? fields->Find("ChallengerID") : nullptr;
    // Entries without fields or without a challenger are passed over, as are those from other
    // players.
    if (!challenger || challenger->Text() != player) continue;
    Post(DatabaseLink::URLUpdateChallengeLink,
         {{"ChallengeID", document.Find("id")->Text()}, {"PlayerID", id}, {"ChallengeStatus", "Defeat"}});
    // The ids change sides here: the defeat is reported for this player, but the count is raised
    // for the challenger. It is raised once per challenge, so three lost challenges send "Add"
    // three times.
    Post(DatabaseLink::URLUpdatePlayerChallengeClaimCountInDB, {{"PlayerID", player}, {"SetCount", "Add"}});
  }
}

std::string OtherPlayer::Write(const std::string& path, const std::string& mode, const std::string& document,
                               engine::Value fields) const {
  const engine::Value body =
      engine::Value::Map({{"path", path}, {"id", document}, {"mode", mode}, {"fields", std::move(fields)}});
  return Send("/documents/write", body.ToJson(), "application/json");
}

// `name` is the parameter, which hides the member, so the challenger can appear under another name
// than the registered one.
std::string OtherPlayer::Challenge(const std::string& player, const std::string& name, int level, int seconds) const {
  const std::string document = platform::Documents::NewId();
  // Level 1091 becomes "The Case Book Level 1", and 1100 becomes "The Case Book Level 10".
  const std::string target = "The Case Book Level " + std::to_string(level - 1090);
  Write("TolvPlayerChallenges/" + player + "/Challenges", "add", document,
        engine::Value::Map({{"TargetTimer", static_cast<double>(seconds)},
                            {"TargetType", "Level"},
                            {"TargetName", target},
                            {"ChallengeDescription", "Level Challenge"},
                            {"ChallengerID", id},
                            {"ChallengerName", name},
                            {"LevelNo", level},
                            {"ChallengeStatus", "Pending"}}));
  // Repeats the document's content under the same id, with numbers as text: a target of 90 seconds
  // is a number in the document and "90" here.
  Post(DatabaseLink::URLAddChallengeLink, {{"ChallengeID", document},
                                           {"PlayerID", player},
                                           {"ChallengerID", id},
                                           {"LevelNo", std::to_string(level)},
                                           {"TargetName", target},
                                           {"TargetTimer", std::to_string(seconds)},
                                           {"TargetType", "Level"},
                                           {"ChallengeDescription", "Level Challenge"},
                                           {"ChallengeStatus", "Pending"}});
  return document;
}

void OtherPlayer::Say(const std::string& player, const std::string& text) const {
  // Ordering the two ids gives one chat path whichever side writes. They compare as text, not as
  // numbers: "12" and "7" give 12_7, because '1' sorts before '7'.
  const auto [low, high] = std::minmax(id, player);
  Write("TolvChat/" + low + "_" + high + "/messages", "add", platform::Documents::NewId(),
        engine::Value::Map({{"message", text},
                            {"senderId", id},
                            {"receiverId", player},
                            {"timestamp", platform::Documents::ServerTime()},
                            {"seenBy", engine::Value::Map()}}));
}

// The host makes friends only on one's consent: this player asks, and the game's installation, which owns `player`,
// accepts, as the game does.
void OtherPlayer::BefriendWith(const std::string& player) const {
  // Only the form is sent here, without the request document that AskFriendship writes.
  Post(DatabaseLink::URLAddFriendRequestInDBLink, {{"FriendRequestID", platform::Documents::NewId()},
                                                   {"PlayerID", id},
                                                   {"FriendPlayerID", player},
                                                   {"RequestStatus", "Pending"}});
  platform::Platform& game = platform::Platform::Get();
  // Sent by the game's social service and not by this player's Post, with the ids swapped:
  // `player` is now the one who acts.
  const auto accepted =
      game.GetSocial().Post(DatabaseLink::URLAddFriendsInDBLink, {{"PlayerID", player}, {"FriendPlayerID", id}});
  // This reply comes in through the game's platform, so that is what has to be turned while
  // waiting.
  while (!accepted.IsDone()) {
    game.Settle();
    game.Pump();
  }
}

void OtherPlayer::Unfriend(const std::string& player) const {
  Post(DatabaseLink::URLRemoveFriendsInDBLink, {{"PlayerID", id}, {"FriendPlayerID", player}});
  // The reply is the token itself. With an empty one there is nowhere to send the push, and the
  // friendship has already been ended by then.
  const std::string token = Post(DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", player}});
  if (token.empty()) return;
  Post(DatabaseLink::URLGetPushManagerLink,
       {{"TokenID", token}, {"Body", name + " has removed you as a friend."}, {"Type", "RemoveFriend"}});
}

// Gifts and requests differ only in `leaf`: giving 5 keys to player "7" adds a document with value
// 5 and type "Key" under TolvPlayers/7/Sharing, and asking for them adds it under
// TolvPlayers/7/Requests. The balances are posted anew on each call, ahead of the document, so
// earlier gifts do not use them up.
void OtherPlayer::Share(const std::string& player, const std::string& leaf, int value, const std::string& type) const {
  // The host pays a gift from the balances that the game reported.
  Post(DatabaseLink::URLUpdatePlayerGoldCoinCountInDBLink,
       {{"PlayerID", id}, {"PlayerGoldCoinCount", "100000"}, {"PlayerKeyCount", "1000"}});
  const engine::Value fields = engine::Value::Map({{"value", value},
                                                   {"type", type},
                                                   {"senderId", id},
                                                   {"senderName", name},
                                                   {"SharingId", engine::Value()},
                                                   {"timestamp", 0}});
  const engine::Value body = engine::Value::Map({{"path", "TolvPlayers/" + player + "/" + leaf},
                                                 {"id", platform::Documents::NewId()},
                                                 {"mode", "add"},
                                                 {"fields", fields}});
  Send("/documents/write", body.ToJson(), "application/json");
}

}  // namespace tolv::playtest
