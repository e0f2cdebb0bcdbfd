/*
 * Drives the real game against a scripted server of tiny zip packs and checks how levels, texts
 * and chapters are fetched, cached, retried and deleted. The fixture builds the packs, points both
 * pack addresses at the one server and launches the game to its menu. Tests then tap through the
 * pages, spoil replies with Break, and compare the screen, the save, the cached folders and the
 * server's request log. Replies are worked out from the packs at the moment of asking, so a test
 * that swaps a pack also changes the catalogue that describes it.
 */
#include <gmock/gmock.h>

#include <mutex>
#include <set>

#include "data/data_manager.h"
#include "data/text/languages.h"
#include "data/utility/content_keys.h"
#include "engine/core/settings.h"
#include "engine/temporary_content.h"
#include "platform/core/digest.h"
#include "platform/platform.h"
#include "platform/scripted_server.h"
#include "platform/tiny_zip.h"
#include "playtest/menu_steps.h"
#include "startup/downloads/content_cache.h"
#include "startup/downloads/content_download_manager.h"
#include "startup/loading_page.h"
#include "startup/progress.h"

namespace tolv::startup {
namespace {

using platform::ScriptedServer;
using platform::Zip;
using playtest::Driver;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Script = ScriptedServer::Script;

// The names of the children are what the tests tap: play, credits, and chapter.download or
// chapter.remove inside the widget.
constexpr const char* kMenu = R"(
templates:
  button: {params: {onClick: ~}, use: kit/templates/ui/round_button, with: {onClick: $onClick}}
children:
  play: {use: button, with: {onClick: LoadingPage.OpenLevel(981)}, at: [-400, 0]}
  credits: {use: button, with: {onClick: LoadingPage.LoadCreditPage}, at: [-200, 0]}
  chapter: {use: pages/startup/download_widget, with: {number: 50}, at: [700, 400]}
)";

// All three packs carry this same page, whose label names the text of level 981, so 981 is the one
// whose words can be checked on screen.
constexpr const char* kLevel = R"(
children:
  words: {size: [600, 100], Label: {key: Tolv_L981_Hello}}
  reload: {use: kit/templates/ui/round_button, with: {onClick: LoadingPage.ReloadAssets}, at: [0, -300]}
)";

// The real game over a menu of its own and a chapter of three tiny levels, served by a server that can be broken.
class DownloadTest : public testing::Test {
 protected:
  using Fault = std::function<std::optional<Script>(const std::string& path, const std::string& file)>;

  // The order matters: the packs and the address overrides must stand before Launch, which already
  // runs the game up to its menu.
  DownloadTest() {
    for (const int level : {981, 982, 983}) {
      packs_[data::UtilityClass::LevelPack(level)] = Zip(fmt::format("levels/{}/level.yaml", level), kLevel);
      packs_[data::UtilityClass::TextPack(level)] = Zip(
          fmt::format("levels/{}/text.csv", level), fmt::format("KEY,ENGLISH\nTolv_L{}_Hello,Hello there\n", level));
    }
    playtest::ContentLevels();  // Mounts the game's content, so that ours lies over it.
    content_.reset(new engine::TemporaryContent{{"pages/menu.yaml", kMenu},
                                                {"text/test_titles.csv", "KEY,ENGLISH\nTitle_Level_981,A Test\n"},
                                                {"levels/index.txt", "981\n982\n983\n"}});
    Settings::Override("packs_first", server_.Address() + "/first");
    Settings::Override("packs_second", server_.Address() + "/second");
    Settings::Override("web_stall_seconds", "1");
    // Under the driver's, which hands every line on.
    Log::SetSink([this](Log::Level level, std::string_view line) {
      // Warnings pile up over the whole test, relaunches included, so a check on warnings_ speaks
      // for everything since the fixture was built.
      if (level != Log::Level::kWarning) return;
      warnings_.append(line).append("\n");
      fmt::print(stderr, "{}\n", line);
    });
    Launch();
  }
  // The driver goes first, while the sink it may still log to is alive. The sink holds this
  // fixture, and the overrides are global, so both must be cleared before the next test.
  ~DownloadTest() override {
    driver_.reset();
    Log::SetSink(nullptr);
    Settings::ClearOverrides();
  }

  void Launch() {
    driver_.reset();
    driver_.emplace();
    playtest::StartToMenu(*driver_);
  }
  // The override is written on both paths, so a plain Relaunch() also brings the network back
  // after an offline one. Downloaded packs and the save outlive the restart.
  void Relaunch(bool offline = false) {
    Settings::Override("offline", offline ? "true" : "false");
    driver_->Restart();
    playtest::StartToMenu(*driver_);
  }
  // The fault sees every request, the catalogue's too, and stays until replaced; nullptr restores
  // good replies. It runs while Answer holds mutex_, so it must not call Break itself.
  void Break(Fault fault) {
    const std::lock_guard lock(mutex_);
    fault_ = std::move(fault);
  }
  // The page comes from the level pack and its words from the text pack, so seeing the greeting
  // proves that both arrived.
  void ExpectLevel() {
    driver_->ExpectScene("Tolv_981");
    driver_->Expect("the overlay to go", [&] { return !driver_->Find("overlay"); });
    EXPECT_TRUE(driver_->Shows("Hello there"));
  }
  // Collects which ends of the bands the overlay shows from now on.
  void WatchBands(std::set<int>& shown) {
    // The set is written at the driver's steps through a reference, so it must outlive them.
    // Values between the four ends are ignored.
    driver_->stepped.Add(&World::Get().Scene(), [this, &shown] {
      for (const int percent : {0, 30, 80, 100}) {
        if (driver_->Shows(fmt::format("{}%", percent))) shown.insert(percent);
      }
    });
  }
  // Counts requests, not successes, and ignores which address was asked: a pack that fails at both
  // addresses counts twice.
  int Fetches(const std::string& pack) {
    const std::string file = "/" + pack + ".zip";
    return std::ranges::count_if(server_.Requests(), [&](const auto& text) { return text.find(file) != text.npos; });
  }
  static data::GameData& Game() { return data::DataManager::Get().gameData; }
  static std::vector<std::string> Cached() { return platform::Platform::Get().GetPacks().Folders(); }

  Script Answer(const std::string& request) {
    const std::lock_guard lock(mutex_);
    // The second word of the request is its path: "GET /first/level_981.zip HTTP/1.1" gives the
    // stem level_981, which is looked up among the packs. A path that names no pack gets the
    // catalogue.
    const std::string path = Split(request, " ").at(1);
    const auto pack = packs_.find(std::filesystem::path(path).stem());
    std::vector<std::string> rows;
    for (const auto& [name, zip] : packs_) {
      // Size and hash are those of the good pack, so a body spoilt later by the fault no longer
      // agrees with its row.
      rows.push_back(fmt::format(R"("{0}": {{"file": "{0}.zip", "size": {1}, "sha256": "{2}"}})", name, zip.size(),
                                 platform::Sha256(zip)));
    }
    const std::string file = pack != packs_.end() ? pack->second : R"({"packs": {)" + Join(rows, ",") + "}}";
    return (fault_ ? fault_(path, file) : std::nullopt).value_or(ScriptedServer::Ok(file));
  }

  // The server's callback uses the three members above it, so they are declared first: they exist
  // before it can answer and are destroyed after it.
  std::mutex mutex_;
  std::map<std::string, std::string> packs_;
  Fault fault_;
  ScriptedServer server_{[this](const std::string& request) { return Answer(request); }};
  std::unique_ptr<engine::TemporaryContent> content_;
  std::optional<Driver> driver_;
  std::string warnings_;
};

TEST(Progress, RemapsClampedWithHalvesToEven) {
  // 0.945 lies halfway between 0.9 and 0.99, hence 40 of 80.
  EXPECT_EQ(RemapToInteger(0.945f, 0.9f, 0.99f, 0, 80), 40);
  EXPECT_EQ(RemapToInteger(0.5f, 0.9f, 0.99f, 30, 80), 30);
  EXPECT_EQ(RemapToInteger(1, 0.9f, 0.99f, 0, 80), 80);
  // An input range of no width gives the lower output, whatever the value.
  EXPECT_EQ(RemapToInteger(7, 0.5f, 0.5f, 10, 20), 10);
  // The exact result is 12.5, and a half goes to the even neighbour, 12 rather than 13.
  EXPECT_EQ(RemapToInteger(50, 0, 100, 0, 25), 12);
}

TEST_F(DownloadTest, FetchesALevelPrefetchesTheNextAndPlaysItOffline) {
  std::set<int> shown;
  WatchBands(shown);
  driver_->Tap("play");
  ExpectLevel();
  // No 30 here: that end shows up when the second address has to take over.
  EXPECT_THAT(shown, ElementsAre(0, 80, 100));
  driver_->Wait(1);
  // Only the next level is prefetched, so 983 stays out.
  EXPECT_THAT(Game().DownloadedTolvLevels, ElementsAre(981, 982));
  EXPECT_EQ(ContentCache::RetrieveDeleteFolderData(981), "level_981");

  Relaunch(/*offline=*/true);
  driver_->Tap("play");
  ExpectLevel();
  // The log spans the relaunch, so one fetch means that the second play used the cache.
  EXPECT_EQ(Fetches("level_981"), 1);
}

TEST_F(DownloadTest, TheBuiltInLevelNeedsNoNetworkWhicheverIdAsksForIt) {
  const engine::TemporaryContent builtIn{{"levels/1091/level.yaml", "anchor: fill"},
                                         {"levels/1091/text.csv", "KEY,ENGLISH\nTolv_L1091_Hello,Hello\n"},
                                         {"levels/index.txt", "1091\n1092\n"}};
  Relaunch(/*offline=*/true);
  std::set<int> prefetched;
  ContentDownloadManager::Get().OnTolvLevelDownloadStarted.Add(&World::Get().Root(),
                                                               [&](int level) { prefetched.insert(level); });
  LoadingPage::Get().LevelNumber = 1091;
  LoadingPage::Get().showLoadingPage(data::UtilityData::LOADLEVELONLINEID);
  driver_->ExpectScene("Tolv_1091");
  driver_->Wait(0.5f);
  // A set with 1092 alone shows that 1091 itself never started a download.
  EXPECT_THAT(prefetched, ElementsAre(1092));

  // Its texts came with the game, so a reload has no downloaded copy to delete, and nothing to warn of.
  Game().CurrentLevel = 1091;
  LoadingPage::Get().ReloadAssets();
  driver_->ExpectScene(LoadingPage::kReloadScene);
  driver_->ExpectScene("Tolv_1091");
  EXPECT_THAT(warnings_, Not(HasSubstr(data::UtilityClass::TextPack(1091))));
}

TEST_F(DownloadTest, TheSecondAddressServesFromThirtyPercent) {
  Break([](const std::string& path, const std::string&) {
    return path.starts_with("/first") ? std::optional(Script{}) : std::nullopt;
  });
  std::set<int> shown;
  WatchBands(shown);
  driver_->Tap("play");
  ExpectLevel();
  EXPECT_THAT(shown, ElementsAre(0, 30, 80, 100));
}

TEST_F(DownloadTest, ABadPackEndsInTheRefreshButtonWithNothingKept) {
  const std::pair<const char*, std::function<Script(std::string)>> faults[] = {
      {"cut", [](std::string zip) { return Script{ScriptedServer::Ok(zip).bytes.substr(0, 120)}; }},
      {"stalled",
       [](std::string zip) {
         return Script{ScriptedServer::Ok(zip).bytes.substr(0, 120), true};
       }},
      {"wrong hash", [](std::string zip) { return ScriptedServer::Ok(zip.replace(60, 1, "~")); }},
      {"nonsense", [](std::string) { return Script{"What?"}; }},
  };
  driver_->Tap("play");
  for (const auto& [name, spoil] : faults) {
    SCOPED_TRACE(name);
    Break([spoil](const std::string& path, const std::string& file) {
      return path.ends_with("/level_981.zip") ? std::optional(spoil(file)) : std::nullopt;
    });
    driver_->Reach("refresh");
    EXPECT_THAT(Cached(), IsEmpty());
    EXPECT_THAT(Game().DownloadingTolvLevels, IsEmpty());
    driver_->Wait(0.3f);
    driver_->Tap("refresh");
  }
  Break(nullptr);
  ExpectLevel();
  // Each of the four faults costs one fetch at each address, and the good attempt one more: 2 * 4
  // + 1 = 9.
  EXPECT_EQ(Fetches("level_981"), 2 * std::ssize(faults) + 1);
}

TEST_F(DownloadTest, APackThatReachesOutOfItsFolderEndsInTheRefreshButton) {
  // The catalogue hashes this pack as it is, so size and hash agree, and it is the entry's path
  // that must be refused.
  packs_[data::UtilityClass::LevelPack(981)] = Zip("levels/../../evil", "x");
  driver_->Tap("play");
  driver_->Reach("refresh");
  EXPECT_THAT(Cached(), IsEmpty());
}

TEST_F(DownloadTest, OfflineAnAbsentLevelWaitsAndHomeLeaves) {
  Relaunch(/*offline=*/true);
  driver_->Tap("play");
  driver_->Wait(0.3f);
  driver_->Tap("refresh");
  EXPECT_TRUE(driver_->Shows("No internet connection available."));
  EXPECT_TRUE(LoadingPage::isLoading());
  driver_->Tap("loading_home");
  driver_->Reach("play");
  EXPECT_FALSE(LoadingPage::isLoading());
  // The fixture's own launch was online, so an empty log also shows that reaching the menu asks
  // the server for nothing.
  EXPECT_THAT(server_.Requests(), IsEmpty());
}

TEST_F(DownloadTest, ATextPackWithoutItsTableIsDeletedAndOneWithoutTheLanguageSpeaksEnglish) {
  packs_[data::UtilityClass::TextPack(981)] = Zip("levels/981/other.txt", "");
  driver_->Tap("play");
  driver_->Reach("refresh");
  EXPECT_THAT(platform::Platform::Get().GetTextPacks().Folders(), IsEmpty());
  EXPECT_THAT(warnings_, HasSubstr(data::UtilityClass::TextPack(981)));

  {
    // The server is already answering requests by now, so the swap needs the lock.
    const std::lock_guard lock(mutex_);
    packs_[data::UtilityClass::TextPack(981)] =
        Zip("levels/981/text.csv", "KEY,ENGLISH\nTolv_L981_Hello,Hello there\n");
  }
  // The table has an English column alone, so ExpectLevel finds its greeting only if German falls
  // back to English.
  Game().currentLanguage = data::FindLanguageCode("de");
  driver_->Tap("refresh");
  ExpectLevel();
}

TEST_F(DownloadTest, ReloadFetchesTheLevelAgain) {
  driver_->Tap("play");
  ExpectLevel();
  driver_->Tap("reload");
  // The old level has the same scene name and words, so without waiting for the reload scene
  // ExpectLevel could pass on it.
  driver_->ExpectScene(LoadingPage::kReloadScene);
  ExpectLevel();
  EXPECT_EQ(Fetches("level_981"), 2);
  EXPECT_EQ(Fetches(data::UtilityClass::TextPack(981)), 2);
}

TEST_F(DownloadTest, AChapterIsDownloadedAndRemovedThroughItsWidget) {
  driver_->Tap("chapter.download");
  driver_->Wait(0.4f);
  driver_->Tap("dont_ask");
  driver_->Tap("confirm_download");
  driver_->Tap("chapter.remove");
  // The remove button appears once the whole chapter is there, so all three levels must be cached
  // by then.
  EXPECT_THAT(Cached(), ElementsAre("level_981", "level_982", "level_983"));
  driver_->Wait(0.4f);
  EXPECT_TRUE(driver_->Shows("free 1 MB"));
  driver_->Tap("confirm_delete");
  EXPECT_THAT(Cached(), IsEmpty());
  EXPECT_THAT(Game().DownloadedTolvLevels, IsEmpty());

  // Without the question this time. The level on its way when the player cancels is kept.
  driver_->Tap("chapter.download");
  driver_->Tap("chapter.cancel");
  driver_->Wait(2);
  EXPECT_THAT(Cached(), ElementsAre("level_981"));
  EXPECT_THAT(Game().DownloadedTolvChapters, IsEmpty());

  driver_->Tap("chapter.download");
  // Restarting in the middle of the download must resume it: nothing is tapped before the remove
  // button comes.
  Relaunch();
  driver_->Reach("chapter.remove");
  EXPECT_THAT(Game().DownloadedTolvChapters, ElementsAre(50));
}

TEST_F(DownloadTest, AFailedSizeQueryDoesNotBlockTheChapter) {
  Game().DontShowDownloadChapterPanel = true;
  Break([](const std::string&, const std::string&) { return ScriptedServer::Ok("no catalogue"); });
  driver_->Tap("chapter.download");
  // The button coming back, with no level left marked as downloading, is what lets the next tap
  // start afresh.
  driver_->Reach("chapter.download");
  EXPECT_THAT(Game().DownloadingTolvLevels, IsEmpty());
  Break(nullptr);
  driver_->Tap("chapter.download");
  driver_->Reach("chapter.remove");
}

TEST_F(DownloadTest, AFailedDownloadSaysWhyUntilItIsTriedAgain) {
  Game().DontShowDownloadChapterPanel = true;
  Break([](const std::string& path, const std::string& file) -> std::optional<Script> {
    if (!path.ends_with(".zip")) return std::nullopt;
    // The body keeps the pack's length, so the damage shows in the hash and not in the size.
    return ScriptedServer::Ok(std::string(file.size(), 'x'));
  });
  driver_->Tap("chapter.download");
  driver_->Reach("chapter.download");
  EXPECT_TRUE(driver_->Shows("Download failed: the file arrived damaged."));
  EXPECT_TRUE(driver_->Shows("Try again"));

  Break(nullptr);
  driver_->Tap("chapter.download");
  EXPECT_FALSE(driver_->Shows("Download failed: the file arrived damaged."));
  driver_->Reach("chapter.remove");
  EXPECT_FALSE(driver_->Shows("Try again"));
}

TEST_F(DownloadTest, AFolderNameFromTheSaveCannotLeaveTheCache) {
  const std::filesystem::path precious = driver_->DataFolder() / "precious/file";
  ReplaceFile(precious, "keep");
  // The cache folder must exist, or a path through it with ".." might not resolve and the file
  // would survive for that reason alone.
  std::filesystem::create_directories(platform::Platform::Get().GetPacks().CacheFolder());
  Game().levelAndFolders = {{981, "../precious"}};
  ContentCache::DeleteFiles(981);
  EXPECT_TRUE(std::filesystem::exists(precious));
}

TEST_F(DownloadTest, TheCreditsLoadOnceOpenAgainAndStopWhileHeld) {
  for (int visit = 0; visit < 2; ++visit) {
    driver_->Tap("credits");
    // Only the first visit has anything to load; the second must open without the loading state.
    EXPECT_EQ(LoadingPage::isLoading(), visit == 0);
    driver_->Reach("credits_page.close");
    driver_->Wait(3);
    const float before = driver_->Find("roll")->position.y;
    EXPECT_GT(before, 0);
    driver_->Hold(driver_->Reach("well"), 2);
    // The roll may move a little between the reading and the press, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(driver_->Find("roll")->position.y, before, 10);
    driver_->Tap("credits_page.close");
  }
  driver_->Reach("play");
}

}  // namespace
}  // namespace tolv::startup
