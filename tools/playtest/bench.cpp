/*
 * Gathers speed and memory figures into one Value map, each step adding its own. Whole starts of
 * the player's program come first, then levels solved to their ends in forked processes, which
 * hand their results back as JSON files. Last, a Driver in this process sits still, opens levels
 * in a row and saves. The order matters: Child must fork from a process without threads, so this
 * Driver is made only after the last fork.
 */
#include "playtest/bench.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "app/game.h"
#include "data/data_manager.h"
#include "engine/assets/content.h"
#include "engine/core/files.h"
#include "engine/render/window.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "platform/platform.h"
#include "playtest/child.h"
#include "playtest/solver.h"
#include "playtest/stopwatch.h"

namespace tolv::playtest {
namespace {

namespace fs = std::filesystem;

constexpr int kStarts = 5;
constexpr size_t kLevelsInARow = 20;
// An odd number, so that the median is one sample in the middle: (101 - 1) * 50 / 100 is index 50,
// with 50 on either side.
constexpr int kSaves = 101;
constexpr float kSecondsInLevel = 3;
constexpr float kStillSeconds = 5;

// Sorts its own copy and rounds the index down: of 200 samples the 99th percentile is at 199 * 99
// / 100 = 197. A percent of 100 gives the largest, and no samples give 0.
double Percentile(std::vector<double> samples, size_t percent) {
  std::ranges::sort(samples);
  return samples.empty() ? 0 : samples[(samples.size() - 1) * percent / 100];
}

// The most this process has held at any time so far. It never falls, so a later figure includes
// everything before it. Linux counts ru_maxrss in kilobytes, hence the division.
double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

Value Rounded(double figure) { return std::round(figure * 100) / 100; }
Value Milliseconds(double seconds) { return Rounded(seconds * 1000); }

// Runs the player's own program on a new data folder, until it logs its first frame.
double SecondsToFirstFrame(const Driver::Options& options) {
  const fs::path program = Content::ProgramFolder() / "tolv";
  const fs::path data = TemporaryPath("start");
  const std::string size = fmt::format("{}x{}", options.width, options.height);
  int ends[2];
  if (pipe(ends) != 0) throw Failure("cannot make a pipe");
  const Stopwatch starting;
  Child game([&] {
    // From here the child's errors go into the pipe, so if execl returns, the Failure thrown below
    // ends up in the log that the parent reads.
    dup2(ends[1], STDERR_FILENO);
    setenv("TOLV_VERBOSE", "1", 1);
    execl(program.c_str(), "tolv", "--data", data.c_str(), "--size", size.c_str(), nullptr);
    throw Failure("cannot run " + program.string());
  });
  // While the parent held a writing end of its own, read would never report the end of the log,
  // and the loop would hang if the game died.
  close(ends[1]);
  std::string log;
  while (log.find("the first frame is drawn") == std::string::npos) {
    char block[256];
    const ssize_t count = read(ends[0], block, sizeof block);
    if (count <= 0) throw Failure("the game drew no frame: " + log);
    log.append(block, static_cast<size_t>(count));
  }
  // Taken before Kill, so that ending the game is not counted. Kill also waits, so the game is
  // gone before its data folder is removed.
  const double seconds = starting.Seconds();
  game.Kill();
  close(ends[0]);
  fs::remove_all(data);
  return seconds;
}

double LargestPackKilobytes() {
  std::uintmax_t largest = 0;
  // The levels' packs; the promotion keeps its own in a folder beside them.
  for (const fs::directory_entry& pack : fs::directory_iterator(app::PackFolder())) {
    if (pack.is_regular_file()) largest = std::max(largest, pack.file_size());
  }
  return static_cast<double>(largest) / 1024;
}

// From the order to load until the first frame is on the screen.
double SecondsToOpen(Driver& driver, int level) {
  const Stopwatch opening;
  driver.OpenLevel(level);
  // Loading may end on a frame that was not painted; one is then painted here, so that the time
  // includes a paint either way.
  if (!driver.LastFrame().paint) driver.GetWindow().Paint();
  return opening.Seconds();
}

// A new player's privacy notice, once it has come in.
int FramesDrawnWhileStill(Driver& driver) {
  driver.Start();
  driver.Reach("privacy.accept");
  driver.Wait(kStillSeconds);
  int drawn = 0;
  const Lifetime counting;
  driver.stepped.Add(&counting, [&] { drawn += driver.LastFrame().changed; });
  driver.Wait(kStillSeconds);
  return drawn;
}

// The frames of one level, played to its end.
class LevelFrames {
 public:
  // The whole level is played inside the constructor, and the figures are complete when it
  // returns. The listener is added once the solver exists, so making the solver is not measured.
  LevelFrames(Driver& driver, int level) : driver_(driver) {
    Solver solver(driver, level);
    const Lifetime measuring;
    driver.stepped.Add(&measuring, [this] { Measure(); });
    solver.Solve();
  }

  std::vector<double> cpu;
  std::vector<double> paint;
  std::vector<double> transitions;  // Until ready, of those in which a close-up opened or the room changed.
  int missingPictures = 0;

 private:
  static constexpr int kTransitionFrames = 30;

  void Measure() {
    const auto* hub = World::Get().Scene().Get<level::BaseLevelManager>();
    if (!hub) return;
    const Driver::FrameCost& frame = driver_.LastFrame();
    cpu.push_back(frame.cpu);
    if (frame.paint) paint.push_back(*frame.paint);
    missingPictures += driver_.GetWindow().MissingPictures();

    const level::ZoomShots* closeUp = hub->zoomShotManager ? hub->zoomShotManager->OpenedZoomShot.Get() : nullptr;
    // The room, the close-up (-1 for none) and whether a panel is open: closing one changes the
    // tuple just as opening one does.
    const View view{hub->CurrentBGIndex, closeUp ? closeUp->UniqueID : -1, hub->GetIsInInnerPanel()};
    // Each change starts the count anew, and a room change does so on every frame until it is
    // over. If a close-up opens at frame 100, frames 100 to 129 are kept. The first frame has no
    // earlier view to differ from.
    if (hub->IsChangingRoom() || (view_ && view != *view_)) framesLeft_ = kTransitionFrames;
    view_ = view;
    if (framesLeft_ > 0) transitions.push_back(frame.ready);
    --framesLeft_;
  }

  using View = std::tuple<int, int, bool>;
  Driver& driver_;
  std::optional<View> view_;
  int framesLeft_ = 0;
};

// The figures of the levels that one process plays in a row, as the parent reads them back.
Value PlayInARow(const Driver::Options& options, const std::vector<int>& levels) {
  Driver driver(options);
  Value figures = Value::Map();
  double cpu = 0;
  double paint = 0;
  int missing = 0;
  Value transitions = Value::List();
  for (const int level : levels) {
    const LevelFrames frames(driver, level);
    // The percentile is taken within a level and the worst level kept, so that quick levels cannot
    // hide a slow one.
    cpu = std::max(cpu, Percentile(frames.cpu, 99));
    paint = std::max(paint, Percentile(frames.paint, 50));
    missing += frames.missingPictures;
    for (const double took : frames.transitions) transitions.Push(took);
  }
  figures.Set("cpu", cpu);
  figures.Set("paint", paint);
  figures.Set("missing", missing);
  figures.Set("transitions", std::move(transitions));
  figures.Set("peak", PeakMegabytes());
  return figures;
}

// Plays every level to its end in `jobs` processes side by side, each taking every jobs-th level in a row. The parent
// must have no threads yet.
void PlayLevels(const Driver::Options& options, const std::vector<int>& levels, int jobs, Value& figures) {
  // No process goes without a level: with 3 levels, 8 jobs become 3. The list must not be empty,
  // or the upper bound would lie below the lower.
  jobs = std::clamp(jobs, 1, static_cast<int>(levels.size()));
  // An open pack's file and its read position would be shared with every process forked: each mounts its own.
  Content::Unmount(Content::BuiltInPack());
  std::vector<std::unique_ptr<Child>> players;
  std::vector<fs::path> results;
  for (int job = 0; job < jobs; ++job) {
    std::vector<int> share;
    // With 7 levels and 3 jobs, job 0 takes indexes 0, 3 and 6, job 1 takes 1 and 4, and job 2
    // takes 2 and 5.
    for (size_t i = job; i < levels.size(); i += jobs) share.push_back(levels[i]);
    results.push_back(TemporaryPath("bench", ".json"));
    // The child does its work and ends inside this constructor, so only the parent goes round the
    // loop again. Memory is not shared after the fork, hence the file.
    players.push_back(std::make_unique<Child>([&options, share, result = results.back()] {
      if (!engine::ReplaceFile(result, PlayInARow(options, share).ToJson())) throw Failure("cannot keep the figures");
    }));
  }
  double cpu = 0;
  double paint = 0;
  double peak = 0;
  int missing = 0;
  std::vector<double> transitions;
  for (int job = 0; job < jobs; ++job) {
    // If this throws, destroying `players` kills those still running.
    if (players[job]->Wait() != Child::End::kDone) throw Failure("a process that played levels failed");
    const std::optional<std::string> json = engine::ReadFile(results[job]);
    const std::optional<Value> played = json ? Value::ParseJson(*json) : std::nullopt;
    fs::remove(results[job]);
    if (!played) throw Failure("a process that played levels left no figures");
    cpu = std::max(cpu, (*played)["cpu"].ToDouble().value_or(0));
    paint = std::max(paint, (*played)["paint"].ToDouble().value_or(0));
    peak = std::max(peak, (*played)["peak"].ToDouble().value_or(0));
    missing += (*played)["missing"].AsInt();
    for (const Value& took : (*played)["transitions"].Items()) transitions.push_back(took.ToDouble().value_or(0));
  }
  const auto dropped = std::ranges::count_if(transitions, [](double took) { return took > Driver::kFrameSeconds; });
  figures.Set("frame_cpu_p99_ms", Milliseconds(cpu));
  figures.Set("paint_median_ms", Milliseconds(paint));
  figures.Set("transition_frames", static_cast<int>(transitions.size()));
  figures.Set("transition_frames_dropped", static_cast<int>(dropped));
  figures.Set("transition_frame_max_ms", Milliseconds(Percentile(transitions, 100)));
  figures.Set("missing_pictures", missing);
  figures.Set("peak_rss_mb", Rounded(peak));
  // The longest share, by rounding up: 7 levels in 3 jobs give (7 + 2) / 3 = 3.
  figures.Set("levels_played_in_a_row", static_cast<int>((levels.size() + jobs - 1) / jobs));
}

// Reading and decoding the level's own files from its pack, and nothing else of opening it.
double SecondsToReadLevel(int level) {
  const Stopwatch reading;
  size_t bytes = 0;
  for (const std::string& file : Content::Find(fmt::format("levels/{}", level), "")) {
    bytes += Content::Read(file).value_or("").size();
  }
  // A file that cannot be read counts as empty. Without this check, a level with nothing to read
  // would pass as a very fast one.
  if (bytes == 0) throw Failure(fmt::format("level {} has no files", level));
  return reading.Seconds();
}

void OpenInARow(Driver& driver, const std::vector<int>& levels, Value& figures) {
  double slowest = 0;
  int slowestLevel = levels.front();
  // A short list is gone round again until 20 openings are made: with 8 levels, each is opened
  // twice and the first four a third time. A list of 20 or more is opened once through.
  const size_t openings = std::max(kLevelsInARow, levels.size());
  for (size_t i = 0; i < openings; ++i) {
    const int level = levels[i % levels.size()];
    const double took = SecondsToOpen(driver, level);
    if (took > slowest) std::tie(slowest, slowestLevel) = std::pair(took, level);
    driver.Wait(kSecondsInLevel);
    if (i + 1 == levels.size()) figures.Set("peak_rss_each_level_once_mb", Rounded(PeakMegabytes()));
    // Whether what the first round leaves behind settles or goes on growing.
    if (i + 1 == 2 * levels.size() && i + 1 < openings) {
      // Only lists of fewer than 10 levels get this figure. With 10, the second round ends on the
      // last opening, which the figure after the loop covers; with more, it is never finished.
      figures.Set("peak_rss_each_level_twice_mb", Rounded(PeakMegabytes()));
    }
  }
  figures.Set("peak_rss_levels_opened_mb", Rounded(PeakMegabytes()));
  figures.Set("level_open_ms", Milliseconds(slowest));
  figures.Set("level_open_slowest", slowestLevel);
  std::vector<double> floors;
  for (int i = 0; i < 5; ++i) floors.push_back(SecondsToReadLevel(slowestLevel));
  figures.Set("level_open_floor_ms", Milliseconds(Percentile(floors, 50)));
}

double SecondsToSave() {
  std::vector<double> saves;
  for (int i = 0; i < kSaves; ++i) {
    const Stopwatch saving;
    data::DataManager::Get().SaveGameData();
    saves.push_back(saving.Seconds());
  }
  return Percentile(saves, 50);
}

// Writing, syncing and renaming a file of the game record's size beside it: what no save can go below.
double SecondsToWriteLikeASave() {
  const fs::path folder = platform::Platform::Get().DataFolder();
  // The record must exist by now, as file_size throws without it, so this comes after the timed
  // saves.
  const std::string bytes(fs::file_size(folder / "GameData.json"), 'x');
  const fs::path path = folder / "bench-floor.json";
  std::vector<double> writes;
  for (int i = 0; i < kSaves; ++i) {
    const Stopwatch writing;
    if (!engine::ReplaceFile(path, bytes)) throw Failure("cannot write " + path.string());
    writes.push_back(writing.Seconds());
  }
  fs::remove(path);
  return Percentile(writes, 50);
}

}  // namespace

Value Bench(Driver::Options options, std::vector<int> levels, int jobs) {
  if (levels.empty()) levels = ContentLevels();
  Value figures = Value::Map({{"largest_pack_kb", Rounded(LargestPackKilobytes())}});
  // Without a window, first_frame_ms is absent from the figures.
  if (options.window) {
    std::vector<double> starts;
    for (int i = 0; i < kStarts; ++i) starts.push_back(SecondsToFirstFrame(options));
    figures.Set("first_frame_ms", Milliseconds(Percentile(starts, 50)));
  }

  options.draw = true;
  options.waitForSaves = false;  // As the player's game writes them.
  PlayLevels(options, levels, jobs, figures);
  Driver driver(options);
  // Done while this driver has opened no level yet; the memory peaks taken later include it.
  figures.Set("still_frames_drawn", FramesDrawnWhileStill(driver));
  OpenInARow(driver, levels, figures);
  figures.Set("save_ms", Milliseconds(SecondsToSave()));
  figures.Set("save_floor_ms", Milliseconds(SecondsToWriteLikeASave()));
  figures.Set("save_bytes", static_cast<int>(fs::file_size(platform::Platform::Get().DataFolder() / "GameData.json")));
  return figures;
}

}  // namespace tolv::playtest
