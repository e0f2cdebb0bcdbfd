#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/core/options.h"
#include "platform/core/result.h"
#include "platform/packs/pack_store.h"

namespace tolv::platform {

// What the two pack addresses offer. Each has a catalogue of its own, fetched when first needed.
class Catalogue : public engine::Lifetime {
 public:
  struct Entry {
    std::string address;
    std::int64_t size = 0;
    std::string sha256;
  };

  Catalogue(Dispatcher& dispatcher, WebClient& web, const Options& options);

  Pending<Entry> Find(const std::string& pack, PackSource source);
  // Makes the next Find fetch the catalogue again, as after a failure that a stale one might explain.
  void Forget(PackSource source);
  // Takes the regional addresses that the options name. A download under way finishes where it began.
  void UseRegional();

 private:
  using Entries = std::map<std::string, Entry>;

  struct Source {
    std::string folder;
    std::optional<Pending<Entries>> entries;
  };

  Pending<Entries> Fetch(const std::string& folder);

  Dispatcher& dispatcher_;
  WebClient& web_;
  std::array<Source, 2> sources_;
  std::array<std::string, 2> regional_;
};

}  // namespace tolv::platform
