/*
 * Looks packs up in the catalogue.json of a source's folder. Find starts a Fetch when the source
 * has none, and later lookups share it until it fails, or Forget or UseRegional drops it.
 */
#include "platform/packs/catalogue.h"

#include "platform/core/dispatcher.h"
#include "platform/packs/pack_check.h"
#include "platform/web/json_reply.h"

namespace tolv::platform {
namespace {

constexpr std::int64_t kLargestPack = 512 << 20;
constexpr size_t kHashDigits = 64;

// The slash lets file names be appended directly, and makes "a/b" and "a/b/" compare equal in
// UseRegional.
std::string WithEndSlash(const std::string& folder) { return folder.ends_with('/') ? folder : folder + '/'; }

std::optional<Catalogue::Entry> ReadEntry(const engine::Value& entry, const std::string& folder) {
  const std::string& file = entry["file"].Text();
  const std::string& hash = entry["sha256"].Text();
  const std::int64_t size = entry["size"].ToInteger().value_or(0);
  const bool is_hash = hash.size() == kHashDigits && hash.find_first_not_of("0123456789abcdef") == std::string::npos;
  // A missing size was read as 0 and is refused here; exactly 512 MiB still passes.
  if (!IsPlainName(file) || !is_hash || size <= 0 || size > kLargestPack) return std::nullopt;
  return Catalogue::Entry{folder + file, size, hash};
}

}  // namespace

Catalogue::Catalogue(Dispatcher& dispatcher, WebClient& web, const Options& options)
    : dispatcher_(dispatcher),
      web_(web),
      sources_{{{WithEndSlash(options.firstPacks)}, {WithEndSlash(options.secondPacks)}}},
      regional_{options.firstPacksRegional, options.secondPacksRegional} {}

Pending<Catalogue::Entry> Catalogue::Find(const std::string& pack, PackSource source) {
  auto& [folder, entries] = sources_[static_cast<size_t>(source)];
  // A fetch under way is joined, while a failed one is replaced, so a failure is not remembered.
  if (!entries || (entries->IsDone() && !entries->Result().Ok())) entries = Fetch(folder);

  Pending<Entry> pending;
  entries->Then(this, [this, pending, pack, source](const Result<Entries>& catalogue) {
    Result<Entry> result = Status(catalogue);
    if (const auto found = catalogue.value.find(pack); found != catalogue.value.end()) {
      result = found->second;
    } else if (catalogue.Ok()) {
      result = Status{Failure::kNotFound, "The catalogue has no pack " + pack};
    }
    // Posted instead of done here, because Forget resets the very operation whose callback is
    // running.
    dispatcher_.Post([this, pending, result, source] {
      // Forgetting comes before completing, so a caller that asks again from its handler starts a
      // new fetch.
      if (result.failure == Failure::kNotFound) Forget(source);
      pending.Complete(result);
    });
  });
  return pending;
}

void Catalogue::Forget(PackSource source) { sources_[static_cast<size_t>(source)].entries.reset(); }

void Catalogue::UseRegional() {
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (regional_[i].empty() || WithEndSlash(regional_[i]) == sources_[i].folder) continue;
    // Replacing the whole source also drops its entries, whose addresses begin with the old
    // folder.
    sources_[i] = {WithEndSlash(regional_[i])};
  }
}

Pending<Catalogue::Entries> Catalogue::Fetch(const std::string& folder) {
  const auto read = [folder](const engine::Value& json) -> std::optional<Result<Entries>> {
    if (!json["packs"].IsMap()) return std::nullopt;
    Entries entries;
    for (const auto& [name, value] : json["packs"].Members()) {
      // An unacceptable entry is left out without failing the rest; Find then reports that pack as
      // kNotFound.
      if (auto entry = ReadEntry(value, folder)) entries.emplace(name, std::move(*entry));
    }
    return entries;
  };
  return ReadJson<Entries>(web_.Get(folder + "catalogue.json"), this, read);
}

}  // namespace tolv::platform
