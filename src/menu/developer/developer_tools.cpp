/*
 * Gives developers buttons that change the saved game, fill leaderboards with made-up times, try
 * out ads and notices, and step through the new-release offer. The offer's rules are free
 * functions that advance counters inside the game data and return how the poster should appear;
 * ShowPoster then saves the data and acts on the answer. Leaderboard reports run as routines that
 * wait for each answer before sending the next. The cloud boards share one queue, which a single
 * routine empties.
 */
#include "menu/developer/developer_tools.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/utility/level_numbering.h"
#include "data/utility/time_text.h"
#include "engine/core/clock.h"
#include "platform/ads/ads.h"
#include "platform/device/notices.h"
#include "platform/online/boards.h"
#include "platform/online/sign_in.h"
#include "platform/packs/pack_store.h"
#include "platform/platform.h"
#include "social/profile_data.h"

namespace tolv::menu {

using data::DataManager;
using data::GameData;
using data::RunState;
using data::UtilityData;
using platform::Platform;

TOLV_COMPONENT(DeveloperTools);

namespace {

constexpr std::string_view kDayPattern = "yyyy-MM-ddTHH:mm:ss";
constexpr float kPosterDelaySeconds = 2;
constexpr char kTestChannel[] = "developer";

// std::max goes by the order of the enumerators, so that order decides which showing wins.
PosterShowing Stronger(PosterShowing a, PosterShowing b) { return std::max(a, b); }

// The ladder after the first two showings: each rung is taken once the game has been opened three more times.
PosterShowing ClimbLadder(GameData& game, PosterShowing shown) {
  // A reference, so each step taken here lands in the game data and is kept by the caller's save.
  int& s = game.newPromotionScenarioCompleted;
  const int k = game.afterfirstdayScenarioAppOpenClose;
  // Each pair is a step and the count of openings that leads on from it. With s at 2 and k at 6, s
  // becomes 3 and the showing kDelayed; the next pass then wants 9, finds 6 and returns. One call
  // therefore climbs one rung at most.
  for (const auto& [from, opens] : {std::pair{2, 6}, {3, 9}, {4, 12}, {5, 15}}) {
    if (s != from) continue;
    if (k != opens) return shown;
    if (from == 3) Log::Info("9scenario");
    s = from + 1;
    shown = Stronger(shown, PosterShowing::kDelayed);
  }
  // Past the last rung s stays 6, and the poster comes back at each third exit, because the exit
  // count starts again from 0.
  if (s == 6 && game.appExit == 3) {
    game.appExit = 0;
    shown = PosterShowing::kAtOnce;
  }
  return shown;
}

}  // namespace

// Takes at most one step of the offer per call, since each step returns at once. The condition
// goes from "000" through "100" and "110" to "111", and only then does the index leave 0 for 1 and
// later 2. The caller must save the game data, or the step is lost.
PosterShowing PromotionCheck(GameData& game) {
  std::string& c = game.promotionCondition;
  int& x = game.newPromotionIndex;
  const int toLevel = game.promotionNormallyGoToLevel;
  if (x == UtilityData::lastPromotionIndex) return PosterShowing::kNone;
  // The size is tested first, so that a short list fails the condition instead of being read past
  // its end.
  if (c == "000" && game.promotionLvlCompletion.size() >= 2 && game.promotionLvlCompletion[0] == 1 &&
      game.promotionLvlCompletion[1] == 1) {
    c = "100";
    return PosterShowing::kDelayed;
  }
  // This stage returns either way: it waits while the count of closings has reached the limit, and
  // otherwise moves on to "110".
  if (c == "100") {
    if (game.numOfTimeAppClose >= game.promotionappClose) return PosterShowing::kNone;
    c = "110";
    return PosterShowing::kDelayed;
  }
  if (c == "110" && toLevel >= game.numOfTimeAppClose) {
    c = "111";
    return PosterShowing::kDelayed;
  }
  if (c == "111" && toLevel >= UtilityData::newPromotionAppClose_6 && x == 0) {
    x = 1;
    return PosterShowing::kDelayed;
  }
  if (x == 1 && toLevel >= UtilityData::newPromotionAppClose_10) {
    x = 2;
    return PosterShowing::kDelayed;
  }
  return PosterShowing::kNone;
}

PosterShowing NewPromotionAddon(GameData& game, data::DateTime now) {
  if (game.newPromotionIndex == UtilityData::lastPromotionIndex) return PosterShowing::kNone;
  // The first call stamps the start and the moment 24 hours later as text; later calls find the
  // flag set and leave both alone.
  if (!game.newPromotionScenario) {
    game.firstDayTime = data::FormatDateTime(now, kDayPattern);
    game.secondDayTime = data::FormatDateTime(now + std::chrono::hours(24), kDayPattern);
    game.newPromotionScenario = 1;
  }
  int& s = game.newPromotionScenarioCompleted;
  const int k = game.afterfirstdayScenarioAppOpenClose;
  PosterShowing shown = PosterShowing::kNone;
  // A second day that cannot be read has come.
  const std::optional<data::DateTime> secondDay = data::ParseDateTime(game.secondDayTime, kDayPattern);
  if (secondDay && now < *secondDay) {
    const auto completed = std::ranges::count(game.levelCompleted, UtilityData::COMPLETED_STATE);
    // The first step needs more than two completed levels on the first day; from the second day on
    // it is taken without them.
    if (completed > 2 && s == 0) {
      s = 1;
      shown = PosterShowing::kDelayed;
    }
    if (s == 0 || s == 1) {
      // The third opening leads to step 2 even from step 0, so on the first day a player with too
      // few completed levels still moves on.
      if (k != 3) return shown;
      s = 2;
      shown = PosterShowing::kDelayed;
    }
  } else {
    Log::Info("seconddayyy");
    if (s == 0) {
      s = 1;
      shown = PosterShowing::kDelayed;
    }
    if (s == 1) {
      if (k != 3) return shown;
      s = 2;
    }
  }
  return ClimbLadder(game, shown);
}

// The variant without a clock: completed levels alone open the first step. With 3 levels done and
// 3 openings, one call takes s from 0 through 1 to 2, and ClimbLadder, which wants 6 openings
// there, hands back kDelayed.
PosterShowing NewPromotionAddonIOS(GameData& game, int totalLevelsCompleted) {
  if (game.newPromotionIndex == UtilityData::lastPromotionIndex) return PosterShowing::kNone;
  int& s = game.newPromotionScenarioCompleted;
  PosterShowing shown = PosterShowing::kNone;
  if (totalLevelsCompleted > 2 && s == 0) {
    s = 1;
    shown = PosterShowing::kDelayed;
  }
  if (s == 1) {
    if (game.afterfirstdayScenarioAppOpenClose != 3) return shown;
    s = 2;
    shown = PosterShowing::kDelayed;
  }
  return ClimbLadder(game, shown);
}

// Both ends are included. Levels whose chapter has no cloud board are left out, so the list may be
// shorter than the range. The name counts chapters from 1: a chapter of value 8 and level number 4
// give "Tolv9_Level_4".
std::vector<std::string> CloudBoardsOfLevels(int first, int last) {
  std::vector<std::string> boards;
  for (int level = first; level <= last; ++level) {
    const data::EnumLevelCategory chapter = data::UtilityClass::GetCategoryFromLevelNumber(level);
    const int number = data::UtilityClass::GetCurrentLevelNumberFromCategory(chapter, level);
    if (chapter == data::EnumLevelCategory::Tolv12) Log::Info("Current Level {} i {}", number, level);
    if (data::UtilityClass::IsCloudLeaderboardChapter(chapter, number))
      boards.push_back(fmt::format("Tolv{}_Level_{}", static_cast<int>(chapter) + 1, number));
  }
  return boards;
}

int MadeUpTime(engine::Random& random) {
  constexpr int kFirstSecond = 900;
  constexpr int kLastSecond = 1199;
  // Whole seconds are drawn and then turned into milliseconds, so 900 becomes 900000.
  return random.Range(kFirstSecond, kLastSecond + 1) * 1000;
}

void DeveloperTools::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(leaderboardId, NewReleasePanel, panel);
  TOLV_OPERATIONS(ZeroGold, ZeroKey, Test, Delete, Hack, CloudHack_Tolv9, CloudHack_Tolv10, CloudHack_Tolv11,
                  CloudHack_Tolv12, SaveScore, SaveScore2, GetTime, TestAds, TestAdsRewared, LevelCompleted, GetCode,
                  ListFriends, PromotionCheckButton, NewPromotionAddonButton, NewPromotionAddonIOSButton,
                  OpenBoxLevelEditor);
}

// Returns the store's own data, not a copy, so what the buttons write is what the next save
// stores.
GameData& DeveloperTools::Game() { return DataManager::Get().gameData; }

void DeveloperTools::ZeroGold() {
  Game().GoldCoinCount = 0;
  DataManager::Get().SaveGameData();
  DataManager::Get().InvokeUIUpdate();
}

void DeveloperTools::ZeroKey() {
  Game().KeyCount = 0;
  DataManager::Get().SaveGameData();
  DataManager::Get().InvokeUIUpdate();
}

void DeveloperTools::Test() {
  platform::Notices& notices = Platform::Get().GetNotices();
  notices.RegisterChannel({.id = kTestChannel, .name = "Developer", .description = "Test notices"});
  notices.Post(kTestChannel, "Tolv", "A test notice", engine::Clock::Now());
}

void DeveloperTools::Delete(int i) {
  // Both 0 and 1 delete all the packs; other values do nothing.
  if (i == 0 || i == 1) Platform::Get().GetPacks().DeleteAll();
}

void DeveloperTools::Hack() {
  if (!Platform::Get().GetSignIn().IsAuthenticated()) {
    Log::Info("NOT LOGGED IN");
    return;
  }
  std::vector<std::string> boards;
  constexpr int kLevels = 1110;
  for (int index = 0; index < kLevels; ++index) {
    // Indices without a board give an empty id and are skipped.
    if (std::string id = UtilityData::allLeaderBoard(index); !id.empty()) boards.push_back(std::move(id));
  }
  StartRoutine(ReportMadeUpTimes(std::move(boards)));
}

// The list is taken by value because the routine outlives its caller: it is suspended at each
// report and needs its own copy. A failed report is logged, and the next board still gets its
// turn.
Routine DeveloperTools::ReportMadeUpTimes(std::vector<std::string> boards) {
  for (const std::string& board : boards) {
    const auto reported = Platform::Get().GetBoards().Report(board, MadeUpTime(random_));
    if (!(co_await reported).Ok())
      Log::Warning("Failed to report score to leaderboard. Please check your leaderboard configuration.");
  }
}

void DeveloperTools::QueueCloudBoards(int first, int last) {
  for (std::string& board : CloudBoardsOfLevels(first, last)) leaderboardQueue_.push_back(std::move(board));
  // A routine already running picks up the new boards itself, as it looks at the queue again after
  // each report. Starting a second one would send reports side by side.
  if (!queueRun_.IsRunning()) queueRun_ = StartRoutine(ProcessQueue());
}

// One at a time, each once the one before has been added.
Routine DeveloperTools::ProcessQueue() {
  while (!leaderboardQueue_.empty()) {
    // Copied and removed before the wait, since more boards may be queued while the routine is
    // suspended.
    const std::string board = leaderboardQueue_.front();
    leaderboardQueue_.pop_front();
    const int score = MadeUpTime(random_);
    // A score at or below the limit is not sent, and its board has already left the queue, so it
    // is not tried again.
    if (score <= UtilityData::LEADERBOARD_REPORT_RESTRICT_VALUE) continue;
    Log::Info("addscore");
    const auto added = Platform::Get().GetCloudBoards().Report(board, score);
    const platform::Result<platform::ScoreEntry> entry = co_await added;
    if (entry.Ok())
      Log::Info("Score added");
    else
      Log::Warning("Score not added to {}: {}", board, entry.error);
  }
}

Routine DeveloperTools::AddCloudScore(int score) {
  const auto added = Platform::Get().GetCloudBoards().Report(leaderboardId, score);
  const platform::Result<platform::ScoreEntry> entry = co_await added;
  if (!entry.Ok()) {
    Log::Warning("Score not added to {}: {}", leaderboardId, entry.error);
    co_return;
  }
  // Doubled braces print as single ones, so the line in the log is a JSON object.
  Log::Info(R"({{"playerId":"{}","rank":{},"score":{}}})", entry.value.playerId, entry.value.rank, entry.value.score);
}

void DeveloperTools::GetTime() {
  for (int level = 1; level <= 99; ++level) {
    // Seconds become milliseconds, rounded to a whole number: 12.3456 gives 12346.
    const float milliseconds = std::nearbyint(data::UtilityClass::GetBestTimeCompletion(level) * 1000.0f);
    Log::Info("Level : {}{}", level, data::UtilityClass::MillisecondsToHoursFormat(milliseconds));
  }
}

Routine DeveloperTools::ShowTestAd(bool rewarded) {
  platform::Ads& ads = Platform::Get().GetAds();
  const platform::Result<platform::AdId> ad = co_await ads.Load();
  if (!ad.Ok()) {
    Log::Warning("No test ad: {}", ad.error);
    co_return;
  }
  std::function<void()> onReward;
  // Without a reward the callback stays empty and Show is given an empty function.
  if (rewarded) onReward = [] { Log::Info("Rewarded."); };
  const platform::PendingStatus closed = ads.Show(ad.value, this, std::move(onReward));
  co_await closed;
  Log::Info("Ad done! Continue the game or show reward screen.");
}

// The level record is saved as well, so that what the button did is still there after a restart.
void DeveloperTools::LevelCompleted() {
  DataManager& store = DataManager::Get();
  data::ChapterProgress& chapter = *store.levelData.Find(data::EnumLevelCategory::Tolv1);
  // Stops at 24 levels or at the end of the list, whichever comes first.
  for (int i = 0; i < 24 && i < static_cast<int>(chapter.LevelCompleted.size()); ++i) {
    chapter.LevelCompleted[i] = UtilityData::COMPLETED_STATE;
    store.SaveGameData();
  }
  store.SaveLevelData();
  store.InvokeUIUpdate();
}

void DeveloperTools::GetCode() {
  if (!Platform::Get().GetSignIn().IsAuthenticated()) return;
  Platform::Get().GetSignIn().RequestServerCode().Then(this, [](const platform::Result<std::string>& code) {
    // The code arrives after this method has returned; on failure the token keeps its earlier
    // value.
    if (code.Ok()) RunState::Get().Token = code.value;
  });
}

std::vector<std::string> DeveloperTools::SetFriends() {
  std::vector<std::string> ids;
  for (const auto& [id, record] : social::TolvUserProfileData::Get().PlayerFriends.Entries()) {
    // Keeps what stands before the separator: "p7|--|--|x" gives "p7". A record without one is
    // kept whole, because find then returns npos.
    ids.push_back(record.substr(0, record.find("|--|--|")));
    Log::Info("{}", ids.back());
  }
  return ids;
}

void DeveloperTools::NewPromotionAddonButton() { ShowPoster(menu::NewPromotionAddon(Game(), data::DeviceNow())); }

void DeveloperTools::NewPromotionAddonIOSButton() {
  ShowPoster(menu::NewPromotionAddonIOS(Game(), DataManager::Get().levels.GetTotalLevelsCompleted()));
}

// Every step of the offer is stored at once, whether it shows the poster or not.
void DeveloperTools::ShowPoster(PosterShowing showing) {
  DataManager::Get().SaveGameData();
  if (showing == PosterShowing::kNone) return;
  data::analytics::AnalyticsNewRelease();
  if (panel) panel->Hide();
  if (showing == PosterShowing::kAtOnce) {
    if (NewReleasePanel) NewReleasePanel->Show();
    return;
  }
  After(kPosterDelaySeconds, [this] {
    // Checked when the delay is over, not when it starts, because the panel may have gone in
    // between.
    if (NewReleasePanel) NewReleasePanel->Show();
  });
}

}  // namespace tolv::menu
