#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "level/core/challenge.h"
#include "platform/core/result.h"

namespace tolv::social {

using level::ChallengeFriends;

// A friend challenge travels through the receiver's inbox in the document store, "TolvPlayerChallenges/RECEIVER/
// Challenges", one document an open challenge; its id is the challenge's. The record of it on the social service
// (SocialRequests) keeps its status for good. Each page that needs one makes its own; what it starts ends with it.
class ChallengeFriendsManager : public engine::Lifetime {
 public:
  static std::string InboxOf(const std::string& player);
  // The eight stored fields, as a document holds them.
  static engine::Value FieldsOf(const ChallengeFriends& challenge);
  // A document as a record, if its fields are what a challenge holds.
  static std::optional<ChallengeFriends> FromDocument(const std::string& id, const engine::Value& fields);
  // "Chapter 49 Level 3": the chapter's title and the level's number in it, as the challenge stores it and the
  // friend's game receives it (in English).
  static std::string TargetNameOf(int level);
  // What the player reads for a challenge's level: the level's title in the player's language, or the name stored
  // with the challenge for a level that this game does not have.
  static std::string TargetTitleOf(int level, const std::string& stored);
  // The same for a stored name alone, as a history record or a push carries it: the level it names, by its title,
  // or the name as it is.
  static std::string TargetTitleOf(const std::string& stored);

  // Creates the challenge in the receiver's inbox and gives it with its new id.
  platform::Pending<ChallengeFriends> SaveChallenge(const std::string& playerID, ChallengeFriends challenge);
  // The inbox, in the order of its ids; documents that are not challenges are left out.
  platform::Pending<std::vector<ChallengeFriends>> LoadChallenge(const std::string& playerID);
  // Deletes one, then clears the challenge being played. It never fails: a failed delete is logged.
  engine::Operation<bool> RemoveChallenge(const std::string& playerID, const std::string& challengeID);
  // Deletes one and leaves the challenge being played as it is.
  engine::Operation<bool> DeleteChallenge(const std::string& playerID, const std::string& challengeID);
  static void ClearCurrentActiveChallenge();
  // Keeps the number of challenges in the inbox reported; a new call replaces the earlier one.
  void ListenToChallengeRequest(const std::string& receiverID, std::function<void(int)> OnTotalCountChanged);

 private:
  int listener_ = 0;
};

// A friend record that a row can be made of: id, name, avatar, user id, stars, levels, country, state, city, with a
// player id and whole numbers where numbers go.
bool IsFriendRecord(const std::vector<std::string>& fields);
// Downloads the player's friends into the friends cache, leaving it as it was if the request fails, and then calls
// `done` unless `owner` has gone.
void FetchFriends(const engine::Owner& owner, std::function<void()> done);

// Opens the level of the challenge being played, on the slot of its own, through the loading page.
void StartChallengeLevel();

// Sends one friend a challenge: its document, then the push and the record on the service, each with the id of that
// friend's own document. `done` hears whether the document was made.
void SendChallengeTo(ChallengeFriendsManager& manager, const engine::Owner& owner, const std::string& receiver,
                     const ChallengeFriends& challenge, std::function<void(bool)> done = {});

// Tells the other player of a challenge what happened, by push: `kind` is the name of the kind of notice, such as
// "AcceptChallengeFriends"; the name that the notice shows is the player's with the target after it.
void SendChallengeNotification(const std::string& receiver, const std::string& kind, const std::string& targetName);

}  // namespace tolv::social
