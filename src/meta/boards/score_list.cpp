/*
 * Turns score entries into child rows, sorted by rank, with the player's own entry marked when it
 * could be loaded.
 */
#include "meta/boards/score_list.h"
#include "data/text/localization_manager.h"

#include <algorithm>

#include "data/utility/time_text.h"
#include "engine/render/label.h"

namespace tolv::meta {

using platform::ScoreEntry;

TOLV_COMPONENT(ScoreList);

void ScoreList::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(row, showsTimes, addsOwn);
}

void ScoreList::Show(std::vector<ScoreEntry> entries, const platform::Result<ScoreEntry>& own, int firstRank) {
  // Without a loaded own entry no row is marked, since own.value is then not looked at.
  const auto isOwn = [&](const ScoreEntry& entry) { return own.Ok() && entry.playerId == own.value.playerId; };
  std::ranges::stable_sort(entries, {}, &ScoreEntry::rank);
  // This comes after the sort, so an added entry stays last whatever its rank.
  if (own.Ok() && addsOwn && std::ranges::none_of(entries, isOwn)) entries.push_back(own.value);
  Clear();
  for (const ScoreEntry& entry : entries) {
    const std::string score = showsTimes
                                  ? data::UtilityClass::MillisecondsToHoursFormat(static_cast<float>(entry.score))
                                  : fmt::format("{:.0f}", entry.score);
    // With firstRank 0, rank 0 reads "1."; with firstRank 1, rank 1 does. The 64-bit type keeps
    // the subtraction from overflowing.
    const std::string rank = fmt::format("{}.", std::int64_t{entry.rank} - firstRank + 1);
    Object& made = row.Make(Self(), Value::Map({{"rank", rank}, {"time", score}, {"own", isOwn(entry)}}));
    // Not as a parameter: another player chose it, and it must not be read as scene data.
    made.At("player").Get<Label>()->SetText(data::LocalizationManager::PlayerName(entry.playerName));
  }
}

}  // namespace tolv::meta
