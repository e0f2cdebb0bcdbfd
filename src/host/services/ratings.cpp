// Chapter ratings. A player posts a string with one digit for each of fifty chapters, '0' meaning not rated. Each
// installation has one rating of a chapter, whether it gives it as its user or as its account.

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "host/services/services.h"

namespace tolv::host {
namespace {

constexpr std::int64_t kChaptersPerString = 50;
// Must stay a multiple of the string length: the routes step through it fifty at a time, and
// Average takes chapters only below it.
constexpr std::int64_t kChapters = 150;

// Stores only the digit at chapter_id, which counts from 0 within this route's fifty: with
// first_chapter 50 and chapter_id 7, the stars go to chapter 57. The other digits are not checked.
Reply Submit(const Context& context, std::int64_t first_chapter, const Request& request) {
  const std::string player = request.Text("user_id", 64);
  const std::int64_t position = request.Integer("chapter_id", 0, kChaptersPerString - 1);
  const std::string ratings = request.Text("ratings", kChaptersPerString);
  // The length is tested first, as a position of up to 49 would read past the end of a shorter
  // string.
  if (std::ssize(ratings) != kChaptersPerString || ratings[position] < '1' || ratings[position] > '5') {
    throw Refusal(Status::kBadRequest, "'ratings' must be fifty digits, with 1 to 5 for the chapter");
  }
  Transaction transaction = context.database.Write();
  Identity::RequireOwner(transaction, request.caller.installation, player);
  transaction.Run(
      "INSERT INTO chapter_ratings (chapter, installation, stars) VALUES (?, ?, ?) "
      "ON CONFLICT (chapter, installation) DO UPDATE SET stars = excluded.stars",
      {first_chapter + position, request.caller.installation, std::int64_t{ratings[position] - '0'}});
  transaction.Commit();
  return {.body = "Rating saved"};
}

// Here chapter_id runs from 0 to 149 over all chapters, the number that Submit stores.
Reply Average(const Context& context, const Request& request) {
  const std::int64_t chapter = request.Integer("chapter_id", 0, kChapters - 1);
  Transaction transaction = context.database.Read();
  // An aggregate without grouping yields one row even when nothing matches, so an unrated chapter
  // averages 0.
  Rows row = transaction.Query("SELECT coalesce(avg(stars), 0) FROM chapter_ratings WHERE chapter = ?", {chapter});
  row.Next();
  return Reply::Json(nlohmann::json{{"average", row.Number(0)}}.dump());
}

}  // namespace

void AddRatings(Router& router, Context context) {
  const std::string folder = "/sembrin/chapter_rating/";
  // Route names count from 1 but first from 0: 0, 50 and 100 give 1_50, 51_100 and 101_150.
  for (std::int64_t first = 0; first < kChapters; first += kChaptersPerString) {
    router.Add("POST", fmt::format("{}submit_chapter_rating{}_{}.php", folder, first + 1, first + kChaptersPerString),
               Access::kInstallation, std::bind_front(Submit, context, first));
  }
  router.Add("GET", folder + "get_avg_chapter_rating.php", Access::kAnyone, std::bind_front(Average, context));
}

}  // namespace tolv::host
