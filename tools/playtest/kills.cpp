#include "playtest/kills.h"

#include <fstream>
#include <sstream>
#include <thread>

#include "data/data_manager.h"
#include "data/utility/content_keys.h"
#include "data/utility/level_numbering.h"
#include "engine/core/files.h"
#include "level/core/base_level_manager.h"
#include "level/core/save/save_manager.h"
#include "platform/device/device.h"
#include "platform/platform.h"
#include "playtest/child.h"
#include "playtest/menu_steps.h"
#include "playtest/solver.h"
#include "playtest/stopwatch.h"
#include "startup/loading_page.h"

namespace tolv::playtest {
namespace {

namespace fs = std::filesystem;
using data::DataManager;

constexpr double kSecondsBetweenRuns = 3600;
constexpr float kLoadingSeconds = 30;
constexpr float kSecondsOnEndPage = 3;

// What the player has reached, each figure from another file.
struct Progress {
  std::string identity;
  int levelsCompleted = 0;
  int stars = 0;
  size_t steps = 0;  // In the level being played.

  bool operator==(const Progress&) const = default;
  std::string Line() const { return fmt::format("{} {} {} {}\n", identity, levelsCompleted, stars, steps); }
};

Progress ProgressInMemory(size_t steps) {
  const DataManager& store = DataManager::Get();
  return {platform::Platform::Get().GetDevice().UniqueId(), store.levelData.CompletedLevels(),
          store.gameData.TotalStarCount, steps};
}

size_t StepsOnDisk(int level) {
  level::SaveManager& saves = level::SaveManager::Get();
  saves.LoadLevelData(data::CategoryName(data::UtilityClass::GetCategoryFromLevelNumber(level)),
                      data::UtilityClass::GetCurrentSceneName(level));
  return CountSteps(saves.levelData);
}

bool IsCompleted(int level) {
  const auto slot = DataManager::Get().levels.FindLevel(level);
  return slot && slot->chapter.LevelCompleted.at(slot->index) == data::UtilityData::COMPLETED_STATE;
}

void Play(Driver& driver, int level) {
  StartToMenu(driver);
  startup::LoadingPage::Get().OpenLevel(level);
  // A level whose last step is saved may end in its first frame.
  driver.Expect(
      "the level to open",
      [&] { return World::Get().SceneName() == data::UtilityClass::GetCurrentSceneName(level) || IsCompleted(level); },
      kLoadingSeconds);
  if (!IsCompleted(level)) Solver(driver, level).Solve();
  driver.Wait(kSecondsOnEndPage);
}

// A player's files, and the games that are played on them.
class Series {
 public:
  Series(Driver::Options options, const fs::path& folder)
      : options_(std::move(options)),
        data_(folder / "data"),
        copy_(folder / "copy"),
        journal_(folder / "journal"),
        completed_(folder / "completed") {}

  void StartAfresh() {
    fs::remove_all(data_);
    fs::remove(journal_);
    fs::create_directories(data_);
  }

  // The steps noted so far are another level's.
  void NextLevel() { fs::remove(journal_); }

  // Checks a copy of the files and finishes the level there. Gives the time that took; none if it was completed before.
  std::optional<double> Check(int level) {
    fs::remove_all(copy_);
    fs::remove(completed_);
    fs::copy(data_, copy_, fs::copy_options::recursive);
    const Stopwatch playing;
    if (Child([&] { CheckAndFinish(level); }).Wait() != Child::End::kDone) Fail(level, "did not pass the check");
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(copy_)) {
      const std::string ending = file.path().extension().string();
      if (ending.starts_with(".damaged") || ending.starts_with(".unreadable"))
        Fail(level, "set aside " + file.path().string());
    }
    return fs::exists(completed_) ? std::nullopt : std::optional(playing.Seconds());
  }

  // False if the game got to the end first.
  bool PlayAndKill(int level, double seconds) {
    ++runs_;
    Child game([&] { PlayAndNote(level); });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const Child::End end = game.Kill();
    if (end == Child::End::kFailed) Fail(level, "failed before it was killed");
    return end == Child::End::kKilled;
  }

 private:
  [[noreturn]] void Fail(int level, std::string_view what) const {
    throw Failure(fmt::format("the game in level {} {}; its files are in {}", level, what, data_.string()));
  }

  Driver::Options On(const fs::path& data) const {
    Driver::Options options = options_;
    options.data = data;
    return options;
  }

  // The journal gains a line after each frame that changed the progress.
  void PlayAndNote(int level) const {
    Driver driver(On(data_));
    driver.SkipTime(runs_ * kSecondsBetweenRuns);
    std::ofstream journal(journal_, std::ios::app);
    Progress noted = ProgressInMemory(StepsOnDisk(level));
    const Lifetime noting;
    driver.stepped.Add(&noting, [&] {
      const auto* hub = World::Get().Scene().Get<level::BaseLevelManager>();
      const Progress now = ProgressInMemory(IsCompleted(level) ? 0 : hub ? CountSteps(hub->Record()) : noted.steps);
      if (std::exchange(noted, now) != now) journal << now.Line() << std::flush;
    });
    journal << noted.Line() << std::flush;
    Play(driver, level);
  }

  std::optional<Progress> LastNoted() const {
    std::istringstream lines(ReadFile(journal_).value_or(""));
    std::optional<Progress> last;
    for (Progress next; lines >> next.identity >> next.levelsCompleted >> next.stars >> next.steps;) last = next;
    return last;
  }

  void CheckAndFinish(int level) const {
    Driver driver(On(copy_));
    driver.SkipTime((runs_ + 1) * kSecondsBetweenRuns);
    const Progress found = ProgressInMemory(StepsOnDisk(level));
    if (const std::optional<Progress> noted = LastNoted()) {
      // The frame that was cut short may have completed the level, which empties its record.
      const bool keptSteps = found.steps >= noted->steps || found.levelsCompleted > noted->levelsCompleted;
      if (found.identity != noted->identity || found.levelsCompleted < noted->levelsCompleted ||
          found.stars < noted->stars || !keptSteps) {
        throw Failure(
            fmt::format("identity, levels, stars and steps were\n{}and are\n{}", noted->Line(), found.Line()));
      }
    }
    if (!IsCompleted(level)) return Play(driver, level);
    StartToMenu(driver);
    std::ofstream{completed_};
  }

  const Driver::Options options_;
  const fs::path data_;
  const fs::path copy_;
  const fs::path journal_;
  const fs::path completed_;  // A check leaves this behind if it found the level completed.
  int runs_ = 0;
};

}  // namespace

void Kills(const Driver::Options& options, int count) {
  const std::vector<int> levels = ContentLevels();
  const fs::path folder = TemporaryPath("kills");
  Series series(options, folder);
  Random random(options.seed);
  for (size_t turn = 0; count > 0; ++turn) {
    turn % levels.size() == 0 ? series.StartAfresh() : series.NextLevel();
    const int level = levels[turn % levels.size()];
    // The check plays what is left of the level, and so tells how long the game will run.
    for (auto seconds = series.Check(level); seconds && count > 0; seconds = series.Check(level)) {
      if (series.PlayAndKill(level, *seconds * random.Range(0.0f, 1.0f))) --count;
    }
  }
  fs::remove_all(folder);
}

}  // namespace tolv::playtest
