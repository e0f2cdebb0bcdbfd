// The downloading half of PackStore. Hashing and writing happen off the main thread.

#include "engine/core/files.h"
#include "platform/core/digest.h"
#include "platform/core/dispatcher.h"
#include "platform/packs/catalogue.h"
#include "platform/packs/pack_check.h"
#include "platform/packs/pack_store.h"
#include "platform/web/web_client.h"

namespace tolv::platform {
namespace {

namespace fs = std::filesystem;

// A pack may take the usual time, and as much longer as it needs at this speed.
constexpr double kSlowestBytesPerSecond = 8 << 10;

// The hash of a cached file, or empty if there is no sound one. A damaged file is deleted.
std::string CheckCached(const fs::path& file) {
  const auto bytes = engine::ReadFile(file);
  if (!bytes) return "";
  // Packs that an older version let in are held to today's checks.
  if (Sha256(*bytes) == file.stem() && !FindZipFault(*bytes)) return file.stem();
  std::error_code ignored;
  fs::remove(file, ignored);
  return "";
}

Status CheckAndStage(const std::shared_ptr<std::string>& body, const std::string& sha256, const fs::path& staged) {
  const std::string bytes = std::move(*body);  // freed on this thread too
  if (Sha256(bytes) != sha256) return {Failure::kBadReply, "The pack does not match the catalogue"};
  if (const auto fault = FindZipFault(bytes)) return {Failure::kBadReply, "The pack is refused: " + *fault};
  if (!engine::ReplaceFile(staged, bytes)) return {Failure::kStorage, "The pack cannot be written"};
  return {};
}

}  // namespace

// What must be fetched for a pack; an entry of size 0 if nothing.
struct PackStore::Need : Result<Catalogue::Entry> {};

engine::Operation<PackStore::Need> PackStore::FindNeed(const std::string& pack, PackSource source) {
  if (!IsPlainName(pack)) return dispatcher_.Answer(Need{Status{Failure::kNotFound, "Not the name of a pack"}});
  engine::Operation<Need> need;
  catalogue_.Find(pack, source).Then(this, [this, need, pack](const Result<Catalogue::Entry>& offered) {
    dispatcher_.InBackground<std::string>(std::bind_front(CheckCached, CachedFile(pack)))
        .Then(this, [need, offered](const std::string& cached) {
          const bool will_do = !cached.empty() && (!offered.Ok() || cached == offered.value.sha256);
          need.Complete(will_do ? Need{} : Need{offered});
        });
  });
  return need;
}

Pending<std::int64_t> PackStore::DownloadSize(const std::string& pack, PackSource source) {
  return TotalDownloadSize({pack}, source);
}

Pending<std::int64_t> PackStore::TotalDownloadSize(const std::vector<std::string>& packs, PackSource source) {
  if (packs.empty()) return dispatcher_.Answer(Result<std::int64_t>());
  struct Sum {
    size_t left;
    std::int64_t bytes = 0;
  };
  Pending<std::int64_t> total;
  const auto sum = std::make_shared<Sum>(Sum{packs.size()});
  for (const std::string& pack : packs) {
    FindNeed(pack, source).Then(this, [total, sum](const Need& need) {
      if (!need.Ok()) return total.Complete(Status(need));
      sum->bytes += need.value.size;
      if (--sum->left == 0) total.Complete(sum->bytes);
    });
  }
  return total;
}

Pending<std::string> PackStore::Download(const std::string& pack, PackSource source) {
  const auto [running, is_new] = downloads_.try_emplace({pack, source});
  const Pending<std::string> download = running->second;
  if (!is_new) return download;

  // The first listener, so that a caller who retries at once starts afresh.
  download.Then(this, [this, pack, source](const Result<std::string>& result) {
    downloads_.erase({pack, source});
    if (!result.Ok()) catalogue_.Forget(source);
  });
  FindNeed(pack, source).Then(this, [this, pack, download, rewrite = rewrite_](const Need& need) {
    if (!need.Ok()) return download.Complete(Status(need));
    if (need.value.size == 0) return download.Complete(pack);
    Fetch(pack, need, rewrite, download);
  });
  return download;
}

void PackStore::Fetch(const std::string& pack, const Need& need, const LocationRewrite& rewrite,
                      Pending<std::string> download) {
  const std::string& offered = need.value.address;
  WebRequest request{.address = rewrite ? rewrite({true, offered}) : offered,
                     .largestReply = static_cast<size_t>(need.value.size)};
  const auto body = request.into = std::make_shared<std::string>();
  request.timeoutSeconds += static_cast<double>(need.value.size) / kSlowestBytesPerSecond;
  request.onProgress = [download](float part) {
    download.SetProgress(kProgressStart + part * (kProgressEnd - kProgressStart));
  };
  download.SetProgress(kProgressStart);

  web_.Send(std::move(request))
      .Then(this, [this, pack, download, body, sha256 = need.value.sha256](const WebReply& reply) {
        if (!reply.Ok()) return download.Complete(Status(reply));
        const fs::path staged = staging_ / std::to_string(++staged_);
        dispatcher_.InBackground<Status>(std::bind_front(CheckAndStage, body, sha256, staged))
            .Then(this, [this, pack, download, staged, sha256](const Status& checked) {
              const Status installed = checked.Ok() ? Install(pack, staged, sha256) : checked;
              if (!installed.Ok()) return download.Complete(installed);
              download.Complete(pack);
            });
      });
}

}  // namespace tolv::platform
