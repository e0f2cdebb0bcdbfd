#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace tolv::social {

// Records of players by id, in the order they came, each as the social service sent it.
class RecordCache {
 public:
  // A second record of the same player takes the first one's place.
  void Put(const std::string& id, std::string record);
  bool Contains(const std::string& id) const;
  void Clear() { entries_.clear(); }
  bool IsEmpty() const { return entries_.empty(); }
  size_t Size() const { return entries_.size(); }
  const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

// What the social pages have loaded, kept for the whole run so that a later visit to the menu shows it at once. There
// is one, kept across scenes.
class TolvUserProfileData : public Component {
 public:
  static TolvUserProfileData& Get() { return *InstanceOf<TolvUserProfileData>(); }

  // A rank list: scope 0 world, 1 country, 2 state, 3 city; over all players or over friends.
  RecordCache& Ranks(int scope, bool friends) { return ranks_[scope * 2 + (friends ? 1 : 0)]; }

  RecordCache PlayerFriends;
  std::vector<std::string> PlayerChallengeHistory;

 private:
  std::array<RecordCache, 8> ranks_;
};

}  // namespace tolv::social
