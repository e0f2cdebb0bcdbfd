#include "host/http/throttle.h"

#include <algorithm>
#include <iterator>

namespace tolv::host {
namespace {

// Full buckets tell nothing, so they are dropped once this many addresses are known.
constexpr size_t kMostBuckets = 1 << 16;

}  // namespace

bool Throttle::Admit(const std::string& address) {
  const std::time_t now = now_();
  const std::lock_guard lock(mutex_);
  const auto fill = [this, now](Bucket& bucket) {
    bucket.tries = std::min(per_minute_, bucket.tries + per_minute_ * static_cast<double>(now - bucket.filled) / 60);
    bucket.filled = now;
  };
  if (buckets_.size() >= kMostBuckets) {
    for (auto each = buckets_.begin(); each != buckets_.end();) {
      fill(each->second);
      each = each->second.tries >= per_minute_ ? buckets_.erase(each) : std::next(each);
    }
  }
  Bucket& bucket = buckets_.try_emplace(address, Bucket{per_minute_, now}).first->second;
  fill(bucket);
  if (bucket.tries < 1) return false;
  bucket.tries -= 1;
  return true;
}

}  // namespace tolv::host
