/*
 * Keeps records in a plain vector and finds them by a linear search on the id, so an id has one
 * entry at most.
 */
#include "social/profile_data.h"

#include <algorithm>

namespace tolv::social {

TOLV_COMPONENT(TolvUserProfileData);

void RecordCache::Put(const std::string& id, std::string record) {
  const auto found = std::ranges::find(entries_, id, &std::pair<std::string, std::string>::first);
  if (found != entries_.end()) {
    // The entry keeps its place in the order; only its record changes.
    found->second = std::move(record);
  } else {
    entries_.emplace_back(id, std::move(record));
  }
}

bool RecordCache::Contains(const std::string& id) const {
  return std::ranges::find(entries_, id, &std::pair<std::string, std::string>::first) != entries_.end();
}

}  // namespace tolv::social
