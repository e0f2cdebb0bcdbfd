#pragma once

#include "host/host.h"
#include "host/http/router.h"
#include "host/store/database.h"
#include "host/store/identity.h"

namespace tolv::host {

// What the services work with. All of it outlives their routes.
struct Context {
  const Options& options;
  Database& database;
  Identity& identity;

  std::int64_t Now() const { return options.now(); }
  const Limits& Bounds() const { return options.limits; }
};

// Counts one more act of `kind` by `subject` today (by the host's clock, in UTC), unless `most` were counted already,
// and says whether it counted. One statement does it, so that writes through two hosts at once never pass the bound.
inline bool CountToday(Transaction& transaction, const Context& context, const std::string& kind,
                       const std::string& subject, std::int64_t most) {
  const std::int64_t day = context.Now() / 86400;
  transaction.Run("DELETE FROM day_counts WHERE kind = ? AND day < ?", {kind, day - 1});
  return transaction
             .Find(
                 "INSERT INTO day_counts (kind, subject, day, count) VALUES (?1, ?2, ?3, 1) "
                 "ON CONFLICT (kind, subject, day) DO UPDATE SET count = day_counts.count + 1 WHERE day_counts.count < "
                 "?4 "
                 "RETURNING count",
                 {kind, subject, day, most})
             .has_value() &&
         most > 0;
}

// Each adds the routes of one service; docs/host.md lists them.
void AddPages(Router& router, Context context);
void AddPacks(Router& router, Context context);
void AddPromotion(Router& router, Context context);
void AddSignIn(Router& router, Context context);
void AddSlots(Router& router, Context context);
void AddBoards(Router& router, Context context);
void AddAchievements(Router& router, Context context);
void AddRatings(Router& router, Context context);
void AddSocial(Router& router, Context context);
void AddChallenges(Router& router, Context context);
void AddDocuments(Router& router, Context context);
void AddPush(Router& router, Context context);
void AddReferrals(Router& router, Context context);

}  // namespace tolv::host
