/*
 * Decides from one table of rules which achievements the player has earned, and unlocks them. The
 * check methods each name the kinds of rule that their event can fulfil, and Holds tests those
 * rules against the game data; deeds come in by index through ReportDeed. Both ways end in
 * UnlockAcheivementById, which shows the pop-up at once but records the unlock only when the
 * platform has accepted the report. After a failed report the achievement stays locked, and the
 * next check that finds its rule fulfilled reports it again.
 */
#include "meta/achievement_manager.h"

#include <algorithm>

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "engine/core/clock.h"
#include "engine/render/label.h"
#include "level/core/meta_game.h"
#include "platform/online/achievements.h"
#include "platform/platform.h"

namespace tolv::meta {
namespace {

using data::DataManager;
using enum AchievementRule::Kind;

constexpr int kQuickSeconds = 45 * 60;

// clang-format off
constexpr AchievementRule kRules[] = {
    {43, kDailyGifts, 7}, {45, kSilverTraded, 1000}, {46, kSpins, 10}, {50, kInvitations, 10},
    {26, kLevel, 5, 1}, {27, kLevel, 10, 1}, {29, kLevel, 23, 1}, {30, kAllUnlocked, 0, 1},
    {32, kLevel, 1, 2}, {33, kLevel, 5, 2}, {34, kLevel, 10, 2}, {35, kLevel, 15, 2}, {37, kAllUnlocked, 0, 2},
    {38, kLevel, 1, 3}, {39, kLevel, 5, 3}, {40, kLevel, 10, 3}, {41, kLevel, 15, 3}, {42, kAllUnlocked, 0, 3},
    {13, kQuickLevel, 4, 4}, {14, kLevel, 1, 4}, {15, kLevel, 5, 4}, {16, kLevel, 10, 4}, {17, kAllUnlocked, 0, 4},
    {18, kLevel, 1, 5}, {19, kLevel, 5, 5}, {20, kLevel, 10, 5}, {21, kLevel, 15, 5}, {22, kAllUnlocked, 0, 5},
    {1, kLevel, 1, 6}, {2, kQuickLevel, 5, 6}, {3, kLevel, 10, 6}, {4, kLevel, 15, 6}, {5, kLevel, 22, 6}, {6, kAllUnlocked, 0, 6},
    {7, kLevel, 1, 7}, {10, kLevelsInADay, 5, 7}, {11, kLevel, 15, 7}, {12, kAllUnlocked, 0, 7},
    {53, kLevel, 1, 8}, {55, kLevel, 5, 8}, {58, kLevel, 10, 8}, {62, kLevel, 20, 8}, {63, kLevel, 25, 8},
    {64, kLevel, 1, 9}, {66, kLevel, 5, 9}, {69, kLevel, 10, 9}, {72, kLevel, 15, 9}, {75, kLevel, 20, 9},
    {76, kLevel, 1, 10}, {79, kLevel, 5, 10}, {82, kLevel, 10, 10}, {84, kLevel, 15, 10}, {85, kLevel, 20, 10}, {86, kAllUnlocked, 0, 10},
    {87, kLevel, 1, 11}, {88, kLevel, 5, 11}, {89, kLevel, 10, 11}, {90, kLevel, 15, 11}, {91, kAllUnlocked, 0, 11},
    {92, kLevel, 1, 12}, {93, kLevel, 3, 12}, {94, kLevel, 5, 12}, {95, kAllUnlocked, 0, 12},
    {96, kLevel, 1, 13}, {97, kLevel, 5, 13}, {98, kLevel, 10, 13}, {99, kLevel, 15, 13}, {100, kAllUnlocked, 0, 13},
    {105, kLevel, 1, 15}, {106, kLevel, 5, 15}, {107, kLevel, 10, 15}, {108, kLevel, 15, 15}, {109, kAllUnlocked, 0, 15},
    {110, kLevel, 1, 16}, {111, kLevel, 5, 16}, {112, kLevel, 10, 16}, {113, kLevel, 15, 16}, {114, kAllUnlocked, 0, 16},
    {101, kLevel, 1, 17}, {102, kLevel, 5, 17}, {103, kLevel, 10, 17}, {104, kAllUnlocked, 0, 17},
    {0, kDeed, 1, 6}, {8, kDeed, 1, 7}, {9, kDeed, 2, 7},
    {23, kDeed, 1, 1}, {24, kDeed, 2, 1}, {25, kDeed, 3, 1}, {28, kDeed, 4, 1}, {31, kDeed, 1, 2}, {36, kDeed, 2, 2},
    {54, kDeed, 1, 8}, {56, kDeed, 2, 8}, {57, kDeed, 3, 8}, {59, kDeed, 4, 8}, {60, kDeed, 5, 8}, {61, kDeed, 6, 8},
    {65, kDeed, 1, 9}, {67, kDeed, 2, 9}, {68, kDeed, 3, 9}, {70, kDeed, 4, 9}, {71, kDeed, 5, 9}, {73, kDeed, 6, 9}, {74, kDeed, 7, 9},
    {77, kDeed, 1, 10}, {78, kDeed, 2, 10}, {80, kDeed, 3, 10}, {81, kDeed, 4, 10}, {83, kDeed, 5, 10},
};
// In the order of Kind. "{0}" is the rule's number and "{1}" its chapter.
constexpr const char* kTitles[] = {"Goal_Level", "Goal_QuickLevel", "Goal_AllUnlocked", "Goal_LevelsInADay",
                                   "Goal_DailyGifts", "Goal_Silver", "Goal_Spins", "Goal_Invitations", "Goal_Deed"};
// clang-format on

bool Holds(const AchievementRule& rule) {
  const DataManager& store = DataManager::Get();
  const data::GameData& game = store.gameData;
  // Chapter 0 stands for any chapter. The category counts from 0 and the rules' chapters from 1,
  // so {26, kLevel, 5, 1} needs category 0 and level 5.
  if (rule.chapter != 0 && rule.chapter != static_cast<int>(game.CurrentLevelCategory) + 1) return false;
  switch (rule.kind) {
    // The number must match exactly, so the check has to run while the completed level is still
    // the current one; level 6 does not make up for a missed 5.
    case kLevel: return level::CurrentLevelNumber() == rule.number;
    case kQuickLevel: return level::CurrentLevelNumber() == rule.number && game.lastLevelCompletedTime <= kQuickSeconds;
    // It is enough that no level of the current chapter is locked; they need not be completed.
    case kAllUnlocked:
      return std::ranges::count(store.levelData.Find(game.CurrentLevelCategory)->LevelState,
                                data::UtilityData::LOCK_STATE) == 0;
    case kLevelsInADay: return game.achievementData.SingleDayCount >= rule.number;
    case kDailyGifts: return game.achievementData.DayCountDailyReward >= rule.number;
    case kSilverTraded: return game.achievementData.SilverCoinCount >= rule.number;
    case kSpins: return game.achievementData.FreeSpinWheelCount >= rule.number;
    case kInvitations: return game.achievementData.InviteFriendsCount >= rule.number;
    // The report is itself the proof of a deed, so only the chapter is tested, above.
    case kDeed: return true;
  }
  return false;
}

// Counts the different levels completed on one date: levels 3, 4 and 3 again give 2. The first
// completion on another date empties the list before its own level is added. CurrentLevel must
// still be the completed level here.
void CountLevelOfTheDay() {
  data::GameData& game = DataManager::Get().gameData;
  data::AchievementData& record = game.achievementData;
  data::TolvTimeSpanInit today;
  today.Set(data::DateTime(std::chrono::seconds(static_cast<std::int64_t>(Clock::Now()))));
  today.init = true;
  const data::TolvTimeSpanInit& day = record.SingleDayCheckTolv6;
  // A record whose init is not set holds no day yet, and starts a new list whatever its date
  // fields say.
  if (!day.init || day.Date != today.Date || day.Month != today.Month || day.Year != today.Year) {
    record.SingleDayCheckTolv6 = today;
    record.SingleDayAddedLevels.clear();
  }
  if (std::ranges::count(record.SingleDayAddedLevels, game.CurrentLevel) == 0)
    record.SingleDayAddedLevels.push_back(game.CurrentLevel);
  record.SingleDayCount = static_cast<int>(record.SingleDayAddedLevels.size());
}

}  // namespace

TOLV_COMPONENT(AchievementManager);

std::span<const AchievementRule> AchievementManager::Rules() { return kRules; }

std::string AchievementManager::TitleOf(const AchievementRule& rule) {
  // The kind is the index into kTitles, so a new kind needs its title at the same position.
  return data::LocalizationManager::Localize(kTitles[static_cast<size_t>(rule.kind)], rule.number, rule.chapter);
}

bool AchievementManager::IsUnlocked(int index) {
  // This reads the player's record and not announced_, so an achievement whose pop-up has been
  // shown still counts as locked until the platform accepts it.
  return data::EntryAt(DataManager::Get().gameData.achievementData.allAchievements, index);
}

void AchievementManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(AchievementPopUp, achievementText);
  TOLV_OPERATIONS(ReportDeed);
}

void AchievementManager::CheckGoals() { Check({kDailyGifts, kSilverTraded, kSpins, kInvitations}); }

void AchievementManager::CheckLevelOpened() { Check({kAllUnlocked}); }

void AchievementManager::CheckLevelCompleted() {
  // The day's count must be brought up to date first, since kLevelsInADay reads it: the fifth
  // different level of a day, if completed in chapter 7, then unlocks index 10 straight away.
  CountLevelOfTheDay();
  Check({kLevel, kQuickLevel, kLevelsInADay});
}

void AchievementManager::ReportDeed(int index) {
  // Two deeds must be done several times.
  data::AchievementData& record = DataManager::Get().gameData.achievementData;
  // Index 25 gets through from its second report on, and index 36 from its third. The && keeps a
  // report of one from raising the other's counter.
  if (index == 25 && ++record.SpecialConditionForAchievement_26 < 2) return;
  if (index == 36 && ++record.SpecialConditionForAchievement_37 < 3) return;
  const auto* rule = std::ranges::find(kRules, index, &AchievementRule::index);
  // The kind is tested as well, so reporting an index that belongs to another kind, such as 26,
  // unlocks nothing.
  if (rule != std::end(kRules) && rule->kind == kDeed && Holds(*rule)) UnlockAcheivementById(index);
}

// Never pass kDeed here: Holds is true for any deed of the current chapter, so all of that
// chapter's deeds would unlock at once.
void AchievementManager::Check(std::initializer_list<AchievementRule::Kind> kinds) {
  for (const AchievementRule& rule : kRules) {
    if (std::ranges::count(kinds, rule.kind) > 0 && Holds(rule)) UnlockAcheivementById(rule.index);
  }
}

void AchievementManager::UnlockAcheivementById(int id) {
  if (IsUnlocked(id)) return;
  // The pop-up and the event come once for each id in this component's life, while the report
  // below is sent again on later attempts, so a retry after a failure is silent.
  if (std::ranges::count(announced_, id) == 0) {
    announced_.push_back(id);
    // An id without a rule is still announced and reported, under a general title.
    const auto* rule = std::ranges::find(kRules, id, &AchievementRule::index);
    achievementText->SetText(rule == std::end(kRules) ? data::LocalizationManager::Localize("Menu_Achievements")
                                                      : TitleOf(*rule));
    AchievementPopUp->Show();
    DataManager::Get().AchievementUnlocked.Raise(id);
  }
  platform::Platform::Get()
      .GetAchievements()
      .Report(data::UtilityData::AchievementsNames(id))
      .Then(this, [id](const platform::Status& status) {
        if (!status.Ok()) return Log::Warning("Failed to unlock achievement.");
        // The record is set only after success; setting it sooner would make IsUnlocked stop the
        // retries of a report that failed.
        data::SetEntry(DataManager::Get().gameData.achievementData.allAchievements, id, true);
        DataManager::Get().SaveGameData();
      });
}

}  // namespace tolv::meta
