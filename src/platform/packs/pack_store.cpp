// The cache: "<cache>/<pack>/<sha256>.zip". Downloading is in pack_download.cpp.

#include "platform/packs/pack_store.h"

#include <algorithm>

#include "engine/assets/content.h"
#include "platform/packs/pack_check.h"

namespace tolv::platform {

namespace fs = std::filesystem;

// staging_ is built from the member cache_, since the parameter has been moved from by then, so
// cache_ must stay declared before it. Being a sibling of the cache, the staging folder never
// shows up in Folders().
PackStore::PackStore(Dispatcher& dispatcher, WebClient& web, Catalogue& catalogue, fs::path cache)
    : dispatcher_(dispatcher),
      web_(web),
      catalogue_(catalogue),
      cache_(std::move(cache)),
      staging_(cache_.string() + ".incoming") {
  std::error_code ignored;
  fs::remove_all(staging_, ignored);  // what an earlier run left unfinished
}

PackStore::~PackStore() {
  for (const auto& [pack, file] : mounted_) engine::Content::Unmount(file);
}

// Gives the first .zip in the pack's folder, or an empty path if the folder is missing, holds
// none, or the name is not plain.
fs::path PackStore::CachedFile(const std::string& pack) const {
  if (!IsPlainName(pack)) return {};
  std::error_code absent;
  for (const auto& entry : fs::directory_iterator(cache_ / pack, absent)) {
    if (entry.path().extension() == ".zip") return entry.path();
  }
  return {};
}

// The pack is unmounted before its files change, and the older copy is removed only once the new
// one is in place, so a failed rename leaves it to be mounted again. The older path is looked up
// before the rename, when it cannot yet be the new file. If both have the same hash the paths are
// equal, and nothing is removed.
Status PackStore::Install(const std::string& pack, const fs::path& staged, const std::string& sha256) {
  const bool was_mounted = mounted_.contains(pack);
  Unmount(pack);
  const fs::path older = CachedFile(pack);
  const fs::path file = cache_ / pack / (sha256 + ".zip");
  std::error_code error, ignored;
  fs::create_directories(file.parent_path(), ignored);
  fs::rename(staged, file, error);
  if (!error && older != file) fs::remove(older, ignored);
  const Status remounted = was_mounted ? Mount(pack) : Status{};
  return error ? Status{Failure::kStorage, error.message()} : remounted;
}

Status PackStore::Mount(const std::string& pack) {
  const fs::path file = CachedFile(pack);
  if (file.empty()) return {Failure::kNotFound, "The pack " + pack + " is not downloaded"};
  if (std::string error; !engine::Content::Mount(file, &error)) {
    Delete(pack);
    return {Failure::kStorage, error};
  }
  mounted_[pack] = file;
  return {};
}

void PackStore::Unmount(const std::string& pack) {
  // extract() gives an empty node for a pack that is not mounted, so a second call does nothing.
  if (const auto mounted = mounted_.extract(pack)) engine::Content::Unmount(mounted.mapped());
}

std::vector<std::string> PackStore::Folders() const {
  std::vector<std::string> folders;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(cache_, ignored)) {
    if (entry.is_directory(ignored)) folders.push_back(entry.path().filename());
  }
  std::ranges::sort(folders);
  return folders;
}

bool PackStore::Delete(const std::string& folder) {
  if (!IsPlainName(folder)) return false;
  Unmount(folder);
  std::error_code error;
  // On failure remove_all returns the largest value of its type, which is above 0, hence the look
  // at the error as well.
  return fs::remove_all(cache_ / folder, error) > 0 && !error;
}

void PackStore::DeleteAll() {
  for (const std::string& folder : Folders()) Delete(folder);
}

}  // namespace tolv::platform
