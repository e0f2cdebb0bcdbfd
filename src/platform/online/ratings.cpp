/*
 * Sends a player's chapter ratings to the host and reads a chapter's average back, with the
 * replies turned into a status or a number.
 */
#include "platform/online/ratings.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/web/json_reply.h"

namespace tolv::platform {
namespace {

constexpr std::string_view kFolder = "/sembrin/chapter_rating/";

// A missing, non-numeric, infinite or NaN average gives no value.
std::optional<Result<float>> ReadAverage(const engine::Value& json) {
  if (!json["average"].IsNumber() || !std::isfinite(json["average"].AsFloat())) return std::nullopt;
  return json["average"].AsFloat();
}

}  // namespace

PendingStatus Ratings::Submit(const std::string& player, int chapter, const std::string& ratings) {
  // Chapter 73 gives position 23 and first 50, so the form goes to submit_chapter_rating51_100.php
  // with chapter_id 23.
  const int position = chapter % kChaptersPerString;
  const int first = chapter - position;
  const auto address = fmt::format("{}submit_chapter_rating{}_{}.php", kFolder, first + 1, first + kChaptersPerString);
  const Form form = {{"user_id", player}, {"chapter_id", std::to_string(position)}, {"ratings", ratings}};
  return StatusOf(web_.Post(address, form), &web_);
}

Pending<float> Ratings::Average(int chapter) {
  // Unlike Submit, this sends the whole chapter index.
  const auto address = fmt::format("{}get_avg_chapter_rating.php?chapter_id={}", kFolder, chapter);
  return ReadJson<float>(web_.Get(address), &web_, ReadAverage);
}

}  // namespace tolv::platform
