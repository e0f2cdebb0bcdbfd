#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace tolv::platform {

class Catalogue;
class Dispatcher;
class WebClient;

// A download's first attempt goes to the first address and its retry to the second; retrying is the caller's choice.
enum class PackSource { kFirst, kSecond };

// Where something is to be fetched from, as the catalogue says, before the game chooses the server.
struct PackLocation {
  bool isPack = true;      // false for the catalogue itself and other descriptions
  std::string internalId;  // the address
};
// Gives the address to fetch in place of the location's.
using LocationRewrite = std::function<std::string(const PackLocation&)>;

// Downloads packs by their names in the catalogue ("level_961"), keeps them and mounts them. Each pack has a folder of
// its own name in the cache, which appears only when the pack is whole and has passed its checks.
class PackStore : public engine::Lifetime {
 public:
  // A download's progress runs between these two while its bytes arrive.
  static constexpr float kProgressStart = 0.9f;
  static constexpr float kProgressEnd = 0.99f;

  PackStore(Dispatcher& dispatcher, WebClient& web, Catalogue& catalogue, std::filesystem::path cache);
  // Unmounts its packs.
  ~PackStore() override;

  // The bytes still to fetch: 0 if the cached copy is current, or is sound and the catalogue cannot be had.
  Pending<std::int64_t> DownloadSize(const std::string& pack, PackSource source);
  // Their sum; it fails if one does.
  Pending<std::int64_t> TotalDownloadSize(const std::vector<std::string>& packs, PackSource source);
  // Fetches the pack if its size is not 0 and gives the name of its folder. Asking again while it runs joins it. It
  // runs to its end even if nobody listens, and a failure leaves an older copy as it was.
  Pending<std::string> Download(const std::string& pack, PackSource source);

  bool IsCached(const std::string& pack) const { return !CachedFile(pack).empty(); }
  // Lays the cached pack over engine::Content. One that cannot be opened is deleted, so that it is fetched again.
  Status Mount(const std::string& pack);
  void Unmount(const std::string& pack);

  // The one rewrite of the process, in place of the last. A download keeps the one that stood when it began.
  void SetLocationRewrite(LocationRewrite rewrite) { rewrite_ = std::move(rewrite); }

  const std::filesystem::path& CacheFolder() const { return cache_; }
  // Sorted.
  std::vector<std::string> Folders() const;
  // Unmounts and deletes. False if there is no such folder, or the name is more than one plain path component.
  bool Delete(const std::string& folder);
  void DeleteAll();

 private:
  struct Need;

  engine::Operation<Need> FindNeed(const std::string& pack, PackSource source);
  void Fetch(const std::string& pack, const Need& need, const LocationRewrite& rewrite, Pending<std::string> download);
  Status Install(const std::string& pack, const std::filesystem::path& staged, const std::string& sha256);
  std::filesystem::path CachedFile(const std::string& pack) const;

  Dispatcher& dispatcher_;
  WebClient& web_;
  Catalogue& catalogue_;
  std::filesystem::path cache_;
  std::filesystem::path staging_;
  int staged_ = 0;
  std::map<std::pair<std::string, PackSource>, Pending<std::string>> downloads_;
  std::map<std::string, std::filesystem::path> mounted_;
  LocationRewrite rewrite_;
};

}  // namespace tolv::platform
