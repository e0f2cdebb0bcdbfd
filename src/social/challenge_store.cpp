/*
 * Carries challenges between the game and the receivers' inboxes in the document store, keeps the
 * friends cache filled, and opens the level of an accepted challenge. A sent challenge goes from
 * SendChallengeTo through SaveChallenge into the inbox, and only then to the push and the service
 * record. LoadChallenge and the inbox listener both read documents through FromDocument, so the
 * list and the count follow the same rules. The challenge being played is shared state in
 * MetaGame: it must be set before StartChallengeLevel, and ClearCurrentActiveChallenge empties it.
 */
#include "social/challenge_store.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <array>

#include "data/analytics/analytics.h"
#include "data/chapters.h"
#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "data/utility/level_numbering.h"
#include "engine/core/strings.h"
#include "level/core/meta_game.h"
#include "level/core/save/save_manager.h"
#include "platform/online/documents.h"
#include "platform/online/social_service.h"
#include "platform/platform.h"
#include "services/social_requests.h"
#include "social/profile_data.h"
#include "startup/loading_page.h"

namespace tolv::social {
namespace {

using platform::Platform;
using platform::Result;
using platform::SocialService;

platform::Documents& Store() { return Platform::Get().GetDocuments(); }

}  // namespace

// The id becomes part of the path, so the methods here test it with IsPlayerId before they ask for
// an inbox.
std::string ChallengeFriendsManager::InboxOf(const std::string& player) {
  return "TolvPlayerChallenges/" + player + "/Challenges";
}

// The keys must stay the same as those FromDocument reads. The challenge's id is not among them,
// because the document's own id serves as that.
engine::Value ChallengeFriendsManager::FieldsOf(const ChallengeFriends& challenge) {
  return engine::Value::Map({{"TargetTimer", static_cast<double>(challenge.TargetTimer)},
                             {"TargetType", challenge.TargetType},
                             {"TargetName", challenge.TargetName},
                             {"ChallengeDescription", challenge.ChallengeDescription},
                             {"ChallengerID", challenge.ChallengerID},
                             {"ChallengerName", challenge.ChallengerName},
                             {"LevelNo", challenge.LevelNo},
                             {"ChallengeStatus", challenge.ChallengeStatus}});
}

// Whatever a document holds came from another player: the ids must be ids, the numbers whole and in range.
std::optional<ChallengeFriends> ChallengeFriendsManager::FromDocument(const std::string& id,
                                                                      const engine::Value& fields) {
  const std::optional<double> timer = fields["TargetTimer"].ToDouble();
  const std::optional<std::int64_t> level = fields["LevelNo"].ToInteger();
  const std::string& challenger = fields["ChallengerID"].Text();
  // The tests run left to right, so each number is known to exist before it is compared. The
  // level's range is settled here, before the cast to int below: 1 and 100000 pass, 0 and 100001
  // are refused.
  if (!timer || *timer < 0 || *timer > 1e7 || !level || *level < 1 || *level > 100000 ||
      !SocialService::IsPlayerId(challenger) || !SocialService::IsAcceptableName(fields["ChallengerName"].Text()) ||
      !SocialService::IsAcceptableName(fields["TargetName"].Text())) {
    return std::nullopt;
  }
  ChallengeFriends challenge;
  challenge.ChallengeID = id;
  challenge.TargetTimer = static_cast<float>(*timer);
  challenge.TargetType = fields["TargetType"].Text();
  challenge.TargetName = fields["TargetName"].Text();
  challenge.ChallengeDescription = fields["ChallengeDescription"].Text();
  challenge.ChallengerID = challenger;
  challenge.ChallengerName = fields["ChallengerName"].Text();
  challenge.LevelNo = static_cast<int>(*level);
  challenge.ChallengeStatus = fields["ChallengeStatus"].Text();
  return challenge;
}

// TargetTitleOf finds a level by comparing this text with a stored one, so a change of the format
// would leave names stored earlier without a match, and they would be shown as they are.
std::string ChallengeFriendsManager::TargetNameOf(int level) {
  namespace numbering = data::UtilityClass;
  const data::EnumLevelCategory chapter = numbering::GetCategoryFromLevelNumber(level);
  return numbering::GetLevelCategoryProperName(chapter) + " Level " +
         std::to_string(numbering::GetCurrentLevelNumber(chapter, level));
}

std::string ChallengeFriendsManager::TargetTitleOf(int level, const std::string& stored) {
  // Level 12 looks for "Title_Level_12".
  const std::string key = fmt::format("Title_Level_{}", level);
  return data::LocalizationManager::HasKey(key) ? data::LocalizationManager::Localize(key) : stored;
}

// Goes back from a name to its level by building the name of each level in turn until one is
// equal, and the first match wins. A name without a match costs a pass over all chapters, so this
// is not for code that runs every frame.
std::string ChallengeFriendsManager::TargetTitleOf(const std::string& stored) {
  for (const data::Chapter& chapter : data::Chapters()) {
    for (int level = chapter.firstLevel; level <= chapter.LastLevel(); ++level) {
      if (TargetNameOf(level) == stored) return TargetTitleOf(level, stored);
    }
  }
  return stored;
}

// The id is made here, so the document is written once, whole, with the eight fields.
platform::Pending<ChallengeFriends> ChallengeFriendsManager::SaveChallenge(const std::string& playerID,
                                                                           ChallengeFriends challenge) {
  platform::Pending<ChallengeFriends> saved;
  if (!SocialService::IsPlayerId(playerID)) {
    // The result is already complete when the caller gets it, so a bad id arrives the same way as
    // a failed request.
    saved.Complete(platform::Status{platform::Failure::kUnavailable, "not a player id"});
    return saved;
  }
  // The callback completes its own copy of the pending result, and the caller's copy hears of it.
  // The request is tied to this manager, which therefore has to live until the answer comes.
  Store().Add(InboxOf(playerID), FieldsOf(challenge)).Then(this, [saved, challenge](const Result<std::string>& added) {
    if (!added.Ok()) return saved.Complete(platform::Status(added));
    // What the callback captured is const, so the new id goes into a fresh copy.
    ChallengeFriends sent = challenge;
    sent.ChallengeID = added.value;
    data::analytics::AnalyticsChallengeFriends();
    saved.Complete(std::move(sent));
  });
  return saved;
}

platform::Pending<std::vector<ChallengeFriends>> ChallengeFriendsManager::LoadChallenge(const std::string& playerID) {
  platform::Pending<std::vector<ChallengeFriends>> loaded;
  if (!SocialService::IsPlayerId(playerID)) {
    loaded.Complete(platform::Status{platform::Failure::kUnavailable, "not a player id"});
    return loaded;
  }
  Store().Read(InboxOf(playerID)).Then(this, [loaded](const Result<platform::Snapshot>& read) {
    // A failed read is passed on as a failure, so the caller can tell it from an empty inbox,
    // which gives an empty list.
    if (!read.Ok()) return loaded.Complete(platform::Status(read));
    std::vector<ChallengeFriends> challenges;
    for (const platform::Document& document : read.value) {
      if (auto challenge = FromDocument(document.id, document.fields)) challenges.push_back(std::move(*challenge));
    }
    loaded.Complete(std::move(challenges));
  });
  return loaded;
}

engine::Operation<bool> ChallengeFriendsManager::RemoveChallenge(const std::string& playerID,
                                                                 const std::string& challengeID) {
  engine::Operation<bool> removed;
  DeleteChallenge(playerID, challengeID).Then(this, [removed](bool gone) {
    // The active challenge is cleared even when the delete failed, and before the result
    // completes, so whoever waits for it finds no challenge in play.
    ClearCurrentActiveChallenge();
    removed.Complete(gone);
  });
  return removed;
}

engine::Operation<bool> ChallengeFriendsManager::DeleteChallenge(const std::string& playerID,
                                                                 const std::string& challengeID) {
  engine::Operation<bool> deleted;
  // With a bad player id or an empty challenge id nothing is sent, and the answer is false without
  // a log entry.
  if (!SocialService::IsPlayerId(playerID) || challengeID.empty()) {
    deleted.Complete(false);
    return deleted;
  }
  Store().Delete(InboxOf(playerID), challengeID).Then(this, [deleted, playerID](const Result<bool>& gone) {
    if (!gone.Ok()) Log::Warning("Jor : Failed To Remove Challenge For {} : {}", playerID, gone.error);
    deleted.Complete(gone.Ok());
  });
  return deleted;
}

// The three go together: a flag left set beside an emptied challenge would describe a run that no
// longer exists.
void ChallengeFriendsManager::ClearCurrentActiveChallenge() {
  level::MetaGame& run = level::MetaGame::Get();
  run.IsInChallenge = false;
  run.CurrentChallenge = {};
  run.IsRetry = false;
}

void ChallengeFriendsManager::ListenToChallengeRequest(const std::string& receiverID,
                                                       std::function<void(int)> OnTotalCountChanged) {
  // A bad id returns before the old listener is stopped, so the earlier one goes on reporting.
  if (!SocialService::IsPlayerId(receiverID)) return;
  // Zero means that there is no listener yet. Stopping the old one first keeps two inboxes from
  // reporting to the page.
  if (listener_) Store().StopListening(listener_);
  listener_ =
      Store().Listen(this, InboxOf(receiverID), [OnTotalCountChanged](const Result<platform::Snapshot>& snapshot) {
        // A failed snapshot reports nothing, so the last count stands instead of dropping to zero.
        if (!snapshot.Ok() || !OnTotalCountChanged) return;
        int challenges = 0;
        for (const platform::Document& document : snapshot.value) {
          // Counts what LoadChallenge would list: five documents, two of them unreadable, give 3.
          if (FromDocument(document.id, document.fields)) ++challenges;
        }
        OnTotalCountChanged(challenges);
      });
}

bool IsFriendRecord(const std::vector<std::string>& fields) {
  // The size comes first, because the tests after it index into the record.
  if (fields.size() < 9 || !SocialService::IsPlayerId(fields[0]) || !SocialService::IsAcceptableName(fields[1])) {
    return false;
  }
  // These are the avatar, the stars and the levels, which InitFriend turns into numbers.
  return std::ranges::all_of(std::array{2, 4, 5},
                             [&](int field) { return engine::ParseInt(fields[field]).has_value(); });
}

void FetchFriends(const engine::Owner& owner, std::function<void()> done) {
  const std::string& player = data::DataManager::Get().userData.PlayerID;
  Platform::Get()
      .GetSocial()
      .Post(platform::DatabaseLink::URLGetFriendsListFromDBLink, {{"PlayerID", player}})
      .Then(owner, [done](const platform::SocialReply& reply) {
        if (!reply.Ok()) {
          SocialService::LogFailure(reply, "FETCHING FRIENDS LIST FROM DB");
          // The caller hears of a failure only as the end of the wait, so `done` must be callable
          // on both paths.
          return done();
        }
        RecordCache& friends = TolvUserProfileData::Get().PlayerFriends;
        // Cleared only once a good reply is in hand; clearing before the request would lose the
        // cached friends when it fails.
        friends.Clear();
        // The service answers an empty list with this sentence, which is not a record; the cache
        // then stays empty.
        if (reply.text != "You Have No Friends") {
          for (const std::vector<std::string>& fields : SocialService::ReadRecords(reply.text)) {
            // Records are kept as one text under the friend's id, with this mark between the
            // fields, so code that splits them needs the same mark.
            if (IsFriendRecord(fields)) friends.Put(fields[0], fmt::format("{}", fmt::join(fields, "|--|--|")));
          }
        }
        done();
      });
}

void StartChallengeLevel() {
  const ChallengeFriends& challenge = level::MetaGame::Get().CurrentChallenge;
  data::GameData& game = data::DataManager::Get().gameData;
  const data::EnumLevelCategory chapter = data::UtilityClass::GetCategoryFromLevelNumber(challenge.LevelNo);
  game.CurrentLevelCategory = chapter;
  // This is the number over all chapters, not the one within the chapter that TargetNameOf prints.
  game.CurrentLevel = challenge.LevelNo;
  game.currentlyPlayingLevel = challenge.LevelNo;
  game.isPlayerInLevel = 1;
  Log::Info("Jor : OPEN LEVEL C : {} + {} + {}", challenge.LevelNo, data::CategoryName(chapter), game.CurrentLevel);
  level::SaveManager::Get().ResetAllStaticData();
  level::SaveManager::StartChallengeSlot(data::CategoryName(chapter));
  startup::LoadingPage& loading = startup::LoadingPage::Get();
  // The page gets its level before it is shown.
  loading.LevelNumber = challenge.LevelNo;
  loading.showLoadingPage(data::UtilityData::LOADLEVELONLINEID);
}

// Two lifetimes count here: the manager's for the write and the owner's for what follows it. The
// receiver and `done` are captured by value, because the answer comes after this function has
// returned.
void SendChallengeTo(ChallengeFriendsManager& manager, const engine::Owner& owner, const std::string& receiver,
                     const ChallengeFriends& challenge, std::function<void(bool)> done) {
  manager.SaveChallenge(receiver, challenge).Then(owner, [receiver, done](const Result<ChallengeFriends>& saved) {
    if (!saved.Ok()) {
      Log::Warning("Jor : Failed To Send Challenge To {} : {}", receiver, saved.error);
    } else {
      // Both calls use the saved challenge, since the one passed in lacks the new id. Neither is
      // waited for, so `done` may hear true before they finish.
      SendChallengeNotification(receiver, "ChallengeFriends", saved.value.TargetName);
      services::SocialRequests::Get().AddChallengeToDB(receiver, saved.value);
    }
    if (done) done(saved.Ok());
  });
}

void SendChallengeNotification(const std::string& receiver, const std::string& kind, const std::string& targetName) {
  // "Chapter 49 Level 3" is sent as " (Chapter 49 Level 3)"; the space in front parts it from the
  // player's name.
  services::SocialRequests::Get().SendNotification(receiver, kind, " (" + targetName + ")");
}

}  // namespace tolv::social
