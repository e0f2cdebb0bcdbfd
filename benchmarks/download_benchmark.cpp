// What a pack download costs the frame: the longest Pump while a large pack comes from the host.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/files.h"
#include "host/host.h"
#include "platform/core/digest.h"
#include "platform/packs/pack_store.h"
#include "platform/platform.h"

namespace tolv::platform {
namespace {

constexpr size_t kPackSize = 16 << 20;

// Filler, then the end record of an empty zip directory that starts at kPackSize.
void Publish(const std::filesystem::path& folder) {
  // Resizing pads with zero bytes, so the record counts no entries and has no trailing comment.
  std::string end("PK\x05\x06");
  end.resize(22);
  // Bytes 16 to 19 hold the directory's offset, lowest byte first. 16 << 20 is 0x01000000, so byte
  // 19 becomes 1 and the other three stay zero; a size that is not a multiple of 1 << 24 would
  // need them set too.
  end[19] = kPackSize >> 24;
  const std::string zip = std::string(kPackSize, 'x') + end;
  engine::ReplaceFile(folder / "big.zip", zip);
  engine::ReplaceFile(folder / "catalogue.json",
                      fmt::format(R"({{"packs": {{"big": {{"file": "big.zip", "size": {}, "sha256": "{}"}}}}}})",
                                  zip.size(), Sha256(zip)));
}

void Download(benchmark::State& state) {
  std::string pattern = std::filesystem::temp_directory_path() / "tolv-benchmark-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern.data());
  Publish(folder);
  {
    // This scope ends the platform, then the host, before the folder they use is removed.
    const host::Host host({.data = folder, .packs = folder});
    Platform platform({.data = folder, .host = host.BaseAddress()});
    std::chrono::duration<double, std::milli> longest{};
    for (auto _ : state) {
      const auto download = platform.GetPacks().Download("big", PackSource::kFirst);
      while (!download.IsDone()) {
        // Settle runs before the clock starts, so its time stays out of longest_pump_ms.
        platform.Settle();
        const auto start = std::chrono::steady_clock::now();
        platform.Pump();
        longest = std::max<decltype(longest)>(longest, std::chrono::steady_clock::now() - start);
      }
      // Deleting the pack lets the next iteration download it again, and a false result marks the
      // download as failed.
      if (!platform.GetPacks().Delete("big")) state.SkipWithError("the download failed");
    }
    state.counters["longest_pump_ms"] = longest.count();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(Download)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolv::platform
