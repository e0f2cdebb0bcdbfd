/*
 * Sends scores to the host and turns its JSON replies into entries. Report and Load each make one
 * request through the session and name the reader that checks the reply. LoadOwn is built on Load
 * and reduces its page to one entry.
 */
#include "platform/online/boards.h"

#include <fmt/format.h>

#include "platform/online/session.h"
#include "platform/web/json_reply.h"

namespace tolv::platform {
namespace {

// Indexed by the value of Boards::View, so the order must match that enum: kAroundPlayer is 1 and
// gives "around".
constexpr const char* kViewNames[] = {"top", "around", "friends"};

std::optional<Result<ScoreEntry>> ReadEntry(const engine::Value& json) {
  // Rank and score must be numbers, or the entry is refused; the other fields fall back to empty
  // or 0.
  if (!json["rank"].IsNumber() || !json["score"].IsNumber()) return std::nullopt;
  return ScoreEntry{.playerId = json["player"].Text(),
                    .playerName = json["name"].Text(),
                    .rank = json["rank"].AsInt(),
                    .score = json["score"].ToDouble().value_or(0),
                    .metadata = json["metadata"].Text(),
                    .updated = json["updated"].ToInteger().value_or(0)};
}

std::optional<Result<std::vector<ScoreEntry>>> ReadPage(const engine::Value& json) {
  if (!json["entries"].IsList()) return std::nullopt;
  std::vector<ScoreEntry> page;
  for (const engine::Value& item : json["entries"].Items()) {
    const auto entry = ReadEntry(item);
    // One bad entry refuses the whole page, so a caller never gets a list with gaps.
    if (!entry) return std::nullopt;
    page.push_back(entry->value);
  }
  return page;
}

std::string AddressOf(const std::string& board) { return "boards/" + EscapeComponent(board); }

}  // namespace

Pending<ScoreEntry> Boards::Report(const std::string& board, double score, const std::string& metadata) {
  const Form form = {{"score", fmt::to_string(score)}, {"metadata", metadata}};
  return ReadJson<ScoreEntry>(session_.Post(AddressOf(board), form), &session_, ReadEntry);
}

Pending<std::vector<ScoreEntry>> Boards::Load(const std::string& board, int count, View view) {
  const auto address = fmt::format("{}?count={}&view={}", AddressOf(board), count, kViewNames[static_cast<int>(view)]);
  return ReadJson<std::vector<ScoreEntry>>(session_.Get(address), &session_, ReadPage);
}

Pending<ScoreEntry> Boards::LoadOwn(const std::string& board) {
  Pending<ScoreEntry> pending;
  // A page of one around the player is taken to hold the player's own entry.
  Load(board, 1, View::kAroundPlayer).Then(&session_, [pending](const Result<std::vector<ScoreEntry>>& page) {
    if (!page.Ok()) return pending.Complete(Status(page));
    // The request itself went well here, so an empty page gets a failure of its own.
    if (page.value.empty()) return pending.Complete(Status{Failure::kNotFound, "The player has no score"});
    pending.Complete(page.value.front());
  });
  return pending;
}

}  // namespace tolv::platform
