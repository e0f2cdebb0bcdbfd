#pragma once

// What the forms of the social service have in common: the shape of their fields and replies, and who may post them.

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "host/services/services.h"

namespace tolv::host::forms {

inline constexpr size_t kLongestId = 32;
inline constexpr size_t kLongestName = 64;
inline constexpr size_t kLongestPlace = 96;
inline constexpr std::int64_t kMostRows = 100;
inline constexpr std::int64_t kMostCount = 1'000'000'000;

inline constexpr std::string_view kRecords = "|---|---|";
inline constexpr std::string_view kFields = "|--|--|";

// Replies are plain text without a line end, since the game compares them with fixed words.
inline Reply Text(std::string text) { return {.body = std::move(text)}; }

// Upper-case letters and digits.
inline bool IsId(std::string_view id) {
  return !id.empty() && id.size() <= kLongestId &&
         std::ranges::all_of(id, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

inline std::string Id(const Request& request, std::string_view field) {
  const std::string id = request.Text(field, kLongestId);
  if (!IsId(id)) throw Refusal(Status::kBadRequest, fmt::format("'{}' must be a player id", field));
  return id;
}

// Names travel inside records, so the separators must not be in them.
inline std::string Name(const Request& request, std::string_view field, size_t longest = kLongestName) {
  const std::string name = request.Text(field, longest);
  if (name.find('|') != std::string::npos)
    throw Refusal(Status::kBadRequest, fmt::format("'{}' may not hold '|'", field));
  return name;
}

inline bool Exists(Transaction& transaction, const std::string& player) {
  return transaction.Find("SELECT 1 FROM social_players WHERE id = ?", {player}).has_value();
}

// Routes that any player may use still need a caller who has a player here.
inline void RequireKnown(Transaction& transaction, const std::string& installation) {
  if (!transaction.Find("SELECT 1 FROM owners JOIN social_players ON id = player WHERE installation = ?",
                        {installation})) {
    throw Refusal(Status::kForbidden, "");
  }
}

// The one of the form's players that the caller must own.
inline std::string Owned(Transaction& transaction, const Request& request, std::string_view field) {
  const std::string player = Id(request, field);
  Identity::RequireOwner(transaction, request.caller.installation, player);
  return player;
}

inline std::string Join(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& record : records) text += record + std::string(kRecords);
  return text;
}

inline std::vector<std::string> Records(Rows rows, int columns) {
  std::vector<std::string> records;
  while (rows.Next()) {
    std::vector<std::string> fields;
    for (int column = 0; column < columns; ++column) fields.push_back(rows.Text(column));
    records.push_back(fmt::format("{}", fmt::join(fields, kFields)));
  }
  return records;
}

}  // namespace tolv::host::forms
