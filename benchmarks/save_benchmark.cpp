#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include "data/record_file.h"
#include "data/records/game_data.h"
#include "data/records/level_data.h"
#include "data/save_cipher.h"
#include "engine/core/files.h"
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

// The parts of a save, to see where its time goes.
void SerialiseGameRecord(benchmark::State& state) {
  const GameData record = GameData::ForFirstStart();
  for (auto _ : state) {
    std::string json;
    json.reserve(300 << 10);
    engine::AppendJson(record, json);
    benchmark::DoNotOptimize(json);
  }
}

void EncryptGameRecord(benchmark::State& state) {
  const SaveCipher cipher(std::string(16, '1'), std::string(16, '2'));
  std::string json;
  engine::AppendJson(GameData::ForFirstStart(), json);
  for (auto _ : state) benchmark::DoNotOptimize(cipher.Encrypt(json));
}

// A start on a game record that no game wrote: the 40 MB file of a 20-million-entry list, refused by its size; a
// 4 MB one whose list is too long, refused as it is parsed; and the largest that is read whole, 3.9 MB of lists of
// the longest allowed length.
void LoadDamagedGameRecord(benchmark::State& state) {
  engine::Settings::Override("save_key", std::string(32, '1'));
  engine::Settings::Override("save_iv", std::string(32, '2'));
  const auto path = std::filesystem::temp_directory_path() / ("tolv-load-" + std::to_string(getpid()));
  const int lists = static_cast<int>(state.range(0)), entries = static_cast<int>(state.range(1));
  std::string json = "{";
  for (int list = 0; list < lists; ++list) {
    json += fmt::format(R"({}"u{}":[)", list ? "," : "", list);
    for (int i = 0; i < entries; ++i) json += i ? ",0" : "0";
    json += ']';
  }
  json += '}';
  const std::string bytes = SaveCipher::FromSettings().Encrypt(std::move(json));
  state.counters["bytes"] = static_cast<double>(bytes.size());
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(path.string() + ".damaged");
    engine::ReplaceFile(path, bytes);
    state.ResumeTiming();
    GameData record;
    if (RecordFile(path).Load(record) == RecordFile::LoadResult::kLoaded) state.counters["loaded"] = 1;
  }
  std::filesystem::remove(path);
  std::filesystem::remove(path.string() + ".damaged");
}
BENCHMARK(LoadDamagedGameRecord)
    ->Args({1, 20'000'000})
    ->Args({1, 2'000'000})
    ->Args({29, engine::kLongestStoredList})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(SerialiseGameRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(EncryptGameRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveGameRecord)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveLevelRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tolv::data
