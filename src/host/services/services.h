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
};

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
