#include <benchmark/benchmark.h>
#include <unistd.h>

#include "data/record_file.h"
#include "data/records/game_data.h"
#include "data/records/level_data.h"
#include "engine/core/settings.h"

namespace tolv::data {
namespace {

// Serialise, encrypt, write, sync and rename: what the game does after nearly every change.
template <class Record>
void Save(benchmark::State& state, const Record& record) {
  engine::Settings::Override("save_key", std::string(32, '1'));
  engine::Settings::Override("save_iv", std::string(32, '2'));
  const RecordFile file(std::filesystem::temp_directory_path() / ("tolv-save-" + std::to_string(getpid())));
  for (auto _ : state) {
    if (!file.Save(record)) state.SkipWithError("cannot write");
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file.Path()));
  file.Delete();
}

void SaveGameRecord(benchmark::State& state) { Save(state, GameData::ForFirstStart()); }

void SaveLevelRecord(benchmark::State& state) {
  LevelData record;
  record.SetUp();
  Save(state, record);
}

BENCHMARK(SaveGameRecord)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveLevelRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tolv::data
