/*
 * Reports progress as a form and loads it as a map from id to percent, both through the session.
 */
#include "platform/online/achievements.h"

#include <fmt/format.h>

#include "platform/online/session.h"
#include "platform/web/json_reply.h"

namespace tolv::platform {
namespace {

// No result without an "achievements" map, but a percent that does not convert only counts as 0.
std::optional<Result<Achievements::Progress>> ReadProgress(const engine::Value& json) {
  if (!json["achievements"].IsMap()) return std::nullopt;
  Achievements::Progress progress;
  for (const auto& [id, percent] : json["achievements"].Members()) progress[id] = percent.ToDouble().value_or(0);
  return progress;
}

}  // namespace

PendingStatus Achievements::Report(const std::string& id, double percent) {
  const Form form = {{"percent", fmt::to_string(percent)}};
  // The id is escaped because it becomes part of the path.
  return StatusOf(session_.Post("achievements/" + EscapeComponent(id), form), &session_);
}

Pending<Achievements::Progress> Achievements::Load() {
  return ReadJson<Progress>(session_.Get("achievements"), &session_, ReadProgress);
}

}  // namespace tolv::platform
