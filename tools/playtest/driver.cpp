/*
 * Runs the game a frame at a time on a clock of its own and turns the errors it logs into
 * Failures. The constructor hooks the clock and the log and then boots the game; Start or
 * OpenLevel gives it a scene. Waiting of every kind comes down to Step, which moves the clock,
 * runs a frame and then checks the errors that the log sink has gathered. Release takes the hooks
 * out again, both at the end and after a failed boot.
 */
#include "playtest/driver.h"

#include <unistd.h>

#include <algorithm>
#include <map>

#include "app/game.h"
#include "data/data_manager.h"
#include "data/record_file.h"
#include "data/text/localization_manager.h"
#include "data/utility/content_keys.h"
#include "data/utility/level_numbering.h"
#include "engine/assets/content.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/render/stage.h"
#include "engine/render/window.h"
#include "platform/platform.h"
#include "playtest/stopwatch.h"

namespace tolv::playtest {
namespace {

namespace fs = std::filesystem;
using data::DataManager;

// Each new driver's clock begins here rather than at the machine's time, so a run does not depend
// on when it is made.
constexpr double kFirstDay = 1'800'000'000;
// At 60 frames a second this allows at most two pictures per second of game time.
constexpr int kFramesPerPicture = 30;
constexpr size_t kRecentActions = 15;

// Counts the calling thread alone, so neither other threads' work nor time spent blocked is
// included.
double ThreadCpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

// The error code ends the walk quietly where a throwing iterator would end the playtest; what was
// read until then is returned.
std::map<fs::path, std::string> ReadSaves(const fs::path& folder) {
  std::map<fs::path, std::string> saves;
  std::error_code error;  // A download may be moving its files meanwhile.
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().extension() == ".json") saves[entry->path()] = ReadFile(entry->path()).value_or("");
  }
  return saves;
}

// Takes a language's tag, its name in any case, or its place in the list counted from one, which
// is also the code that is saved.
void ChooseLanguage(const std::string& wanted) {
  int code = 0;
  for (const data::LanguageInfo& language : data::kLanguages) {
    ++code;
    if (wanted != language.tag && wanted != std::to_string(code) && ToUpper(wanted) != language.name) continue;
    DataManager& store = DataManager::Get();
    store.gameData.currentLanguage = code;
    store.gameData.currentLang = language.name;
    store.SaveGameData();
    store.LoadLocalizationFromResources(code);
    data::LocalizationManager::SetLanguage(language.name);
    return;
  }
  throw std::runtime_error(fmt::format("there is no language '{}'", wanted));
}

}  // namespace

fs::path TemporaryPath(std::string_view kind, std::string_view ending) {
  // A process that was killed leaves its folder behind, and a later process may get the same id: never hand out a
  // path that is already there, or a fresh game would start from someone else's files.
  static int count = 0;
  std::error_code ignored;
  fs::path path;
  do {
    // The count rises with every try, so two calls in one process never give the same path.
    // Nothing is created here.
    path = fs::temp_directory_path() / fmt::format("tolv-{}-{}-{}{}", kind, getpid(), ++count, ending);
  } while (fs::exists(path, ignored));
  return path;
}

std::vector<int> ContentLevels() {
  app::MountBuiltInContent();
  std::vector<int> levels;
  // Lines that are not numbers, such as an empty last one, are skipped. Without an index the list
  // is empty, and OpenLevel then refuses every level.
  for (const std::string& line : Split(Content::Read("levels/index.txt").value_or(""), "\n")) {
    if (const auto level = ParseInt(Trim(line))) levels.push_back(*level);
  }
  return levels;
}

void UnmountLevel(int level) {
  for (const std::string& name : {data::UtilityClass::LevelPack(level), data::UtilityClass::TextPack(level)}) {
    Content::Unmount(app::PackFolder() / data::UtilityClass::PackFile(name));
  }
}

void MountLevel(int level) {
  for (const std::string& name : {data::UtilityClass::LevelPack(level), data::UtilityClass::TextPack(level)}) {
    const fs::path pack = app::PackFolder() / data::UtilityClass::PackFile(name);
    std::string error;
    // A pack that does not exist is passed over and a mounted one is left alone, so mounting a
    // level twice does no harm.
    if (fs::exists(pack) && !Content::IsMounted(pack) && !Content::Mount(pack, &error)) throw Failure(error);
  }
  // Uses the language that is current now, so the language has to be chosen before the level is
  // mounted.
  data::LocalizationManager::LoadLevel(DataManager::Get().GetCurrentLanguageIndex(), level);
}

// `temporary_` is worked out from the folder as the caller gave it, before the body fills it in.
// This relies on `options_` being declared first.
Driver::Driver(Options options) : options_(std::move(options)), temporary_(options_.data.empty()), now_(kFirstDay) {
  if (temporary_) options_.data = TemporaryPath("playtest");
  Random::Get().Seed(options_.seed);
  Clock::SetSource([this] { return now_.load(); });
  outerSink_ = Log::SetSink([this](Log::Level level, std::string_view line) {
    // Only gathered here, since the log may be called deep inside the game; FailOnErrors throws
    // once the frame is over.
    if (level == Log::Level::kError) errors_.append(errors_.empty() ? "" : "\n").append(line);
    if (outerSink_) {
      outerSink_(level, line);
    } else if (level == Log::Level::kWarning || std::getenv("TOLV_VERBOSE")) {
      fmt::print(stderr, "{}\n", line);
    }
  });
  try {
    Boot();
  } catch (...) {
    // A constructor that throws gets no destructor call, so the hooks, which hold `this`, must be
    // taken out by hand.
    Release();
    throw;
  }
}

Driver::~Driver() { Release(); }

void Driver::Release() {
  // The game goes first, while its log and clock still lead to this driver.
  game_.reset();
  Log::SetSink(outerSink_);
  Clock::SetSource(nullptr);
  // Packs that were mounted past the download must not make a later game think it has them.
  std::error_code ignored;
  for (const auto& pack : fs::directory_iterator(app::PackFolder(), ignored)) {
    if (Content::IsMounted(pack)) Content::Unmount(pack);
  }
  if (temporary_) fs::remove_all(options_.data, ignored);
}

void Driver::Boot() {
  game_ = std::make_unique<app::Game>(app::Game::Options{
      .data = options_.data, .link = options_.link, .offline = options_.offline, .waitingPolls = false});
  if (options_.window) Audio::Get().OpenDevice();
}

// The store's start sequence picks English for a new player, so another language can only follow it.
void Driver::FinishBoot() {
  if (DataManager::Get().HasStarted()) return;
  Expect("the data store to start", [] { return DataManager::Get().HasStarted(); });
  if (!options_.language.empty()) ChooseLanguage(options_.language);
}

void Driver::Start() {
  Note("start");
  game_->Start();
  FinishBoot();
}

void Driver::OpenLevel(int level) {
  Note(fmt::format("open level {}", level));
  // Checked before anything is mounted or saved in the store.
  if (std::ranges::count(ContentLevels(), level) == 0) throw Failure(fmt::format("there is no level {}", level));
  FinishBoot();
  MountLevel(level);
  DataManager& store = DataManager::Get();
  store.gameData.CurrentLevelCategory = data::UtilityClass::GetCategoryFromLevelNumber(level);
  store.gameData.isPlayerInLevel = 1;
  store.SetCurrentLevel(level);
  // The scale is global, so one left by an earlier scene would carry over into the level.
  Time::SetScale(1);
  const SceneLoad load = World::Get().LoadScene(data::UtilityClass::GetCurrentSceneName(level));
  Expect("the level to load", [&] { return load.IsDone(); });
}

void Driver::Restart() {
  Note("restart");
  // Whatever the game saves while it is torn down is taken back.
  const auto before = ReadSaves(options_.data);
  game_.reset();
  for (const auto& [file, bytes] : ReadSaves(options_.data)) {
    // A file that was not there before the teardown is removed; one whose bytes changed gets its
    // old bytes back.
    if (!before.contains(file)) {
      fs::remove(file);
    } else if (before.at(file) != bytes) {
      ReplaceFile(file, before.at(file));
    }
  }
  Boot();
  // Errors logged during the teardown or the boot are reported here, not blamed on the next step.
  FailOnErrors();
}

void Driver::Step() {
  // The clock moves before the update, so the game sees the new time within this frame.
  now_ = now_ + kFrameSeconds;
  platform::Platform::Get().Settle();
  if (options_.draw) {
    StepAndDraw();
  } else {
    game_->Step(kFrameSeconds);
    game_->EndFrame();
  }
  if (options_.waitForSaves) data::RecordFile::Flush();
  // Comes after the flush, so an error logged by then belongs to this frame. A frame that fails
  // does not raise `stepped`.
  FailOnErrors();
  stepped.Raise();
}

void Driver::StepAndDraw() {
  Window& window = GetWindow();
  const auto start = std::chrono::steady_clock::now();
  const Stopwatch frame;
  const double cpuBefore = ThreadCpuSeconds();
  game_->Step(kFrameSeconds);
  Stage::Get().Frame();
  // Assigning a whole new cost also clears `paint`, which stays empty unless this frame fills its
  // pixels.
  lastFrame_ = {.cpu = ThreadCpuSeconds() - cpuBefore};
  lastFrame_.changed = Stage::Get().Prepare(window);
  // If this frame took 4 ms and writing the last one's saves took 3 ms, `ready` is 7 ms. The
  // exchange keeps that time from being counted twice.
  lastFrame_.ready = frame.Seconds() + std::exchange(savedBefore_, 0);
  // Filling the pixels of every frame in software would take minutes.
  if (lastFrame_.changed && Time::Frame() % kFramesPerPicture == 0) {
    const Stopwatch painting;
    window.Paint();
    lastFrame_.paint = painting.Seconds();
  }
  const Stopwatch saving;
  game_->EndFrame();
  // The display shows this frame first, so the next one is made after the writing, which counts towards it.
  savedBefore_ = saving.Seconds();
  // The rest of the frame is spare, as in the player's game.
  Stage::Get().UseSpareTime(window, start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(kFrameSeconds)));
}

void Driver::FailOnErrors() {
  // Emptied before the throw, so a caller that catches the Failure and plays on does not get the
  // same errors again.
  if (!errors_.empty()) Fail(std::exchange(errors_, {}));
}

void Driver::Wait(float seconds) {
  // Rounds to whole frames: 0.2 s is 12 steps, and less than half a frame is none.
  for (int frames = RoundToInt(seconds / kFrameSeconds); frames > 0; --frames) Step();
}

bool Driver::WaitFor(const std::function<bool()>& condition, float seconds) {
  // Tests before the first step and again after the last. Ten seconds allow 600 steps and 601
  // tests; zero seconds test once with no step.
  for (int frames = RoundToInt(seconds / kFrameSeconds); !condition(); --frames) {
    if (frames <= 0) return false;
    Step();
  }
  return true;
}

void Driver::Expect(std::string_view what, const std::function<bool()>& condition, float seconds) {
  if (!WaitFor(condition, seconds)) Fail(fmt::format("waited {} s in vain for {}", seconds, what));
}

void Driver::ExpectScene(std::string_view name, float seconds) {
  Expect(
      fmt::format("the scene {}", name), [name] { return World::Get().IsSceneLoaded(name); }, seconds);
}

Window& Driver::GetWindow() {
  std::string error;
  // Opened on first use and then kept. Even without a display window, an offscreen one is needed
  // for pictures and for converting pixels.
  if (!window_)
    window_ = Window::Open({.width = options_.width, .height = options_.height, .offscreen = !options_.window}, &error);
  if (!window_) throw std::runtime_error(error);
  return *window_;
}

void Driver::Shot(const fs::path& file) {
  if (!Stage::Get().Capture(GetWindow()).SavePng(file)) throw Failure(fmt::format("cannot write {}", file.string()));
}

void Driver::Note(std::string action) {
  recent_.push_back(std::move(action));
  // The sixteenth action pushes out the oldest, so a failure lists the latest fifteen.
  if (recent_.size() > kRecentActions) recent_.pop_front();
}

void Driver::Fail(std::string_view message) {
  // Lies outside the driver's data folder, so it is still there to look at when that folder is
  // removed.
  const fs::path picture = TemporaryPath("failure", ".png");
  Shot(picture);
  throw Failure(fmt::format("{}\nlast actions:\n  {}\npicture: {}", message,
                            Join({recent_.begin(), recent_.end()}, "\n  "), picture.string()));
}

}  // namespace tolv::playtest
