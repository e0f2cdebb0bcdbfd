// The pages that need no database (time, region, connectivity and version), and the one that tells whether the
// database answers.

#include <fmt/chrono.h>

#include <nlohmann/json.hpp>

#include "host/services/services.h"

namespace tolv::host {

void AddPages(Router& router, Context context) {
  router.Add("GET", "/time", Access::kAnyone, [context](const Request&) {
    return Reply{.body = fmt::format("Current date and local time on this server is {:%d-%m-%Y %H:%M:%S} (UTC)",
                                     fmt::gmtime(context.options.now()))};
  });

  // The game searches this text for the country member, so it must be written without blanks.
  router.Add("GET", "/region", Access::kAnyone, [context](const Request&) {
    return Reply::Json(nlohmann::json{{"country", context.options.country}, {"regionName", ""}, {"city", ""}}.dump());
  });

  router.Add("GET", "/generate_204", Access::kAnyone, [](const Request&) { return Reply::Empty(); });

  // For a load balancer: 200 while the database answers within its deadline, 503 (from the router) when it does not.
  router.Add("GET", "/health", Access::kAnyone, [context](const Request&) {
    Transaction transaction = context.database.Read();
    transaction.Find("SELECT 1");
    return Reply{.body = "ok"};
  });

  router.Add("GET", "/version.xml", Access::kAnyone, [context](const Request&) {
    return Reply{.type = "application/xml",
                 .body = fmt::format("<app><version>{}</version></app>", context.options.versionCode)};
  });
}

}  // namespace tolv::host
