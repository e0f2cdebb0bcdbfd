// A user's achievements. Progress never goes back.

#include <nlohmann/json.hpp>

#include "host/services/services.h"

namespace tolv::host {
namespace {

// Records progress on the achievement named by the last path component. The reply is empty whether
// or not the stored percent rose.
Reply Report(const Context& context, const Request& request) {
  const double percent = request.Number("percent");
  if (percent < 0 || percent > 100) throw Refusal(Status::kBadRequest, "'percent' must be from 0 to 100");
  Transaction transaction = context.database.Write();
  // A user's achievements are counted by one write at a time.
  transaction.Lock("SELECT 1 FROM users WHERE id = ?", {request.caller.player}).Next();
  // The limit holds for new achievements alone, so a user who has reached it can still raise old
  // ones. With a limit of 100, OFFSET 99 finds a row just when 100 are stored.
  if (!transaction.Find(R"(SELECT 1 FROM achievements WHERE "user" = ? AND id = ?)",
                        {request.caller.player, request.name}) &&
      transaction.Find(R"(SELECT 1 FROM achievements WHERE "user" = ? LIMIT 1 OFFSET ?)",
                       {request.caller.player, std::int64_t{context.options.limits.achievementsPerUser - 1}})) {
    throw Refusal(Status::kConflict, "too many achievements");
  }
  // Keeps the larger percent: 40 reported over a stored 60 leaves 60.
  transaction.Run(
      R"(INSERT INTO achievements ("user", id, percent) VALUES (?, ?, ?)
         ON CONFLICT ("user", id) DO UPDATE
         SET percent = CASE WHEN excluded.percent > achievements.percent THEN excluded.percent ELSE achievements.percent END)",
      {request.caller.player, request.name, percent});
  transaction.Commit();
  return Reply::Empty();
}

Reply List(const Context& context, const Request& request) {
  // Starts as an object so that a user without achievements gets {} and not null.
  nlohmann::json progress = nlohmann::json::object();
  Transaction transaction = context.database.Read();
  Rows rows = transaction.Query(R"(SELECT id, percent FROM achievements WHERE "user" = ?)", {request.caller.player});
  while (rows.Next()) progress[rows.Text(0)] = rows.Number(1);
  return Reply::Json(nlohmann::json{{"achievements", progress}}.dump());
}

}  // namespace

void AddAchievements(Router& router, Context context) {
  router.Add("POST", "/user/achievements/*", Access::kUser, std::bind_front(Report, context));
  router.Add("GET", "/user/achievements", Access::kUser, std::bind_front(List, context));
}

}  // namespace tolv::host
