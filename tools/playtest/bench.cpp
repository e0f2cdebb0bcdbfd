#include "playtest/bench.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>

#include "data/data_manager.h"
#include "engine/render/stage.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevelsInARow = 20;
constexpr int kSaves = 101;

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Percentile(std::vector<double> samples, size_t percent) {
  std::ranges::sort(samples);
  return samples.at((samples.size() - 1) * percent / 100);
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

Value Rounded(double figure) { return std::round(figure * 100) / 100; }

}  // namespace

Value Bench(Driver::Options options, int playedLevel) {
  options.draw = true;
  Driver driver(options);
  driver.Wait(0.1f);

  // The slowest level counts, each at its first opening, when none of its pictures is cached.
  const std::vector<int> levels = ContentLevels();
  double open = 0;
  double firstRoundPeak = 0;
  for (size_t i = 0; i < kLevelsInARow; ++i) {
    const double took = Milliseconds([&] {
      driver.OpenLevel(levels[i % levels.size()]);
      Stage::Get().Capture(driver.GetWindow());
    });
    driver.Wait(1);
    if (i >= levels.size()) continue;
    open = std::max(open, took);
    firstRoundPeak = PeakMegabytes();
  }
  const double rowPeak = PeakMegabytes();

  std::vector<double> saves;
  for (int i = 0; i < kSaves; ++i) saves.push_back(Milliseconds([] { data::DataManager::Get().SaveGameData(); }));

  Solver solver(driver, playedLevel);
  std::vector<double> frames;
  const Lifetime measuring;
  driver.stepped.Add(&measuring, [&] { frames.push_back(driver.FrameCpuSeconds() * 1000); });
  solver.Solve();

  return Value::Map({{"level_open_ms", Rounded(open)},
                     {"frame_cpu_p99_ms", Rounded(Percentile(frames, 99))},
                     {"save_ms", Rounded(Percentile(saves, 50))},
                     {"peak_rss_mb", Rounded(PeakMegabytes())},
                     {"rss_growth_mb", Rounded(rowPeak - firstRoundPeak)}});
}

}  // namespace tolv::playtest
