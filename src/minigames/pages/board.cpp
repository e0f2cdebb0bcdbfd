/*
 * Reports the last mini game result to an online score board and reads that board back into a
 * list. OnStart begins the report and Load begins the read, each in a routine that waits for a
 * sign-in first. Both get the board's name from BoardOf, so a game's report and its list meet on
 * the same board. Neither routine waits for the other, so a read can come back without the score
 * just reported.
 */
#include "minigames/pages/board.h"

#include "data/data_manager.h"
#include "engine/render/label.h"
#include "meta/boards/score_list.h"
#include "platform/online/sign_in.h"
#include "platform/platform.h"

namespace tolv::minigames {
namespace {

using platform::Platform;

// A read needs a player of the service; the installation's own anonymous one will do.
Routine SignedIn() {
  if (Platform::Get().GetAccounts().IsSignedIn()) co_return;
  const auto signing = Platform::Get().GetAccounts().SignInAnonymously();
  co_await signing;
}

}  // namespace

TOLV_COMPONENT(MinigameLeaderboard);

std::string MinigameLeaderboard::BoardOf(data::MiniGameName game) {
  const std::vector<std::string> names = Split(EnumWords(game), " ");
  // The enum's value is the index into its own words, which holds while the values count up from 0
  // in the order of those words. A value past the last word gives MiniGame_MiniGame.
  const size_t index = static_cast<size_t>(game);
  return (index < names.size() ? names[index] : "MiniGame") + "_MiniGame";
}

std::optional<MinigameLeaderboard::ScoreMetadata> MinigameLeaderboard::GetScoreMetadata(const std::string& metadata) {
  // No metadata is an ordinary case and passes in silence; only text that does not parse to a map
  // is logged.
  if (metadata.empty()) return std::nullopt;
  const std::optional<Value> parsed = Value::ParseJson(metadata);
  if (!parsed || !parsed->IsMap()) {
    Log::Warning("Error parsing metadata: {}", metadata);
    return std::nullopt;
  }
  return ScoreMetadata{(*parsed)["playerAvatar"].AsInt(), (*parsed)["country"].Text()};
}

void MinigameLeaderboard::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(rows, page, notice, title);
  TOLV_OPERATIONS(Load);
}

// The result page reports the result it shows, once.
void MinigameLeaderboard::OnStart() {
  const data::MiniGamesData& result = data::DataManager::Get().gameData.LastCompletedMinigame;
  // A record with neither a level nor a time counts as no result, so nothing is sent for it.
  if (result.LevelNumber == 0 && result.Timing == 0) return;
  StartRoutine(AddScoreWithMetadata(BoardOf(result.minigameName), result.score));
}

void MinigameLeaderboard::Load() {
  if (page) page->Show();
  const data::MiniGamesData& result = data::DataManager::Get().gameData.LastCompletedMinigame;
  // An earlier load still under way is stopped, or it could fill the rows after the newer one has
  // cleared them.
  loading_.Stop();
  loading_ = StartRoutine(LoadAndSeparateLeaderboard(BoardOf(result.minigameName)));
}

Routine MinigameLeaderboard::AddScoreWithMetadata(std::string leaderboardId, int score) {
  co_await SignedIn();
  const data::UserData& user = data::DataManager::Get().userData;
  // GetScoreMetadata reads these same two keys, so a key renamed here must be renamed there too.
  const Value metadata = Value::Map({{"playerAvatar", user.PlayerUserImage}, {"country", user.PlayerCountry}});
  const auto reporting = Platform::Get().GetCloudBoards().Report(leaderboardId, score, metadata.ToJson());
  const auto entry = co_await reporting;
  if (!entry.Ok()) co_return Log::Warning("An error occurred while adding the score: {}", entry.error);
  Log::Info("{}", Value::Map({{"player", entry.value.playerId}, {"score", entry.value.score}}).ToJson());
}

Routine MinigameLeaderboard::LoadAndSeparateLeaderboard(std::string leaderboardId) {
  if (rows) rows->Clear();
  if (notice) notice->SetText("");
  co_await SignedIn();
  platform::Boards& boards = Platform::Get().GetCloudBoards();
  const auto loading = boards.Load(leaderboardId, 250);
  const auto entries = co_await loading;
  if (!entries.Ok()) {
    Log::Warning("Error loading leaderboard: {}", entries.error);
    if (notice) notice->SetKey("Menu_NoInternet");
    co_return;
  }
  if (entries.value.empty()) {
    Log::Info("No scores found in the leaderboard.");
    if (notice) notice->SetKey("Board_Empty");
    co_return;
  }
  top3Players.assign(entries.value.begin(), entries.value.begin() + std::min<size_t>(3, entries.value.size()));
  // The rest starts where the top list ended: with 2 entries the top takes both and this list is
  // empty, with 10 it gets 7.
  remainingPlayers.assign(entries.value.begin() + static_cast<std::ptrdiff_t>(top3Players.size()), entries.value.end());
  for (const auto* list : {&top3Players, &remainingPlayers}) {
    Log::Info("{}", list == &top3Players ? "Top 3 Players:" : "Remaining Players:");
    for (const platform::ScoreEntry& entry : *list) {
      Log::Info("Rank: {}, Player: {}, Score: {}", entry.rank, entry.playerId, entry.score);
    }
  }
  // The player's own entry is asked for separately, as it may lie beyond the entries loaded above.
  const auto asking = boards.LoadOwn(leaderboardId);
  const auto own = co_await asking;
  std::vector<platform::ScoreEntry> shown(entries.value.begin(),
                                          entries.value.begin() + std::min<size_t>(Count, entries.value.size()));
  if (rows) rows->Show(shown, own, 0);
}

}  // namespace tolv::minigames
