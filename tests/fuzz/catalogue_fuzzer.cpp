// Any bytes as the catalogue of packs, and then as the pack that it promises.

#include "fuzz/scripted_host.h"
#include "platform/core/digest.h"
#include "platform/packs/pack_check.h"
#include "platform/packs/pack_store.h"

namespace tolv::fuzz {

std::vector<std::string> Seeds() {
  const std::string hash = platform::Sha256("");
  return {R"({"packs":{"level_1":{"file":"level_1.zip","size":900,"sha256":")" + hash + R"("},"b":{"file":"../b"}}})"};
}

void Run(std::string_view input) {
  static ScriptedHost host;
  host.ReplyWith(std::string(input));
  platform::PackStore& packs = host.GetPlatform().GetPacks();

  const auto size = host.Await(packs.TotalDownloadSize({"level_1", "level_1"}, platform::PackSource::kFirst));
  Require(size.Ok() == (size.value > 0), "a pack that is offered has a size");
  // The failure also makes the store forget this catalogue.
  Require(!host.Await(packs.Download("level_1", platform::PackSource::kFirst)).Ok(), "a wrong pack is refused");
  Require(packs.Folders().empty(), "a refused pack leaves nothing in the cache");

  constexpr std::string_view kStart = "GET /packs/first/";
  for (const std::string& request : host.TakeRequests()) {
    const std::string file = request.substr(kStart.size(), request.find(" HTTP/") - kStart.size());
    Require(request.starts_with(kStart) && platform::IsPlainName(file), "requests stay in the folder of packs");
  }
}

}  // namespace tolv::fuzz
