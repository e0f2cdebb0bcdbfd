#pragma once

#include <string>

#include "platform/core/result.h"

namespace tolv::platform {

class WebClient;

// The chapter-rating service. `chapter` is a chapter's number less one.
class Ratings {
 public:
  static constexpr int kChaptersPerString = 50;

  explicit Ratings(WebClient& web) : web_(web) {}

  // `ratings` is string number chapter / 50, with the stars at chapter % 50. `player` must be an id that the host gave
  // to this installation, such as the signed-in user's.
  PendingStatus Submit(const std::string& player, int chapter, const std::string& ratings);
  // 0 for a chapter that nobody has rated.
  Pending<float> Average(int chapter);

 private:
  WebClient& web_;
};

}  // namespace tolv::platform
