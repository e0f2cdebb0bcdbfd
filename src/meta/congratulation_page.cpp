/*
 * Shows the result of a finished level, records it and leads on to the next scene. OnStart fills
 * the texts and, outside a challenge, runs RecordCompletion, which sets star_ and coinReward_; a
 * short delay later these decide between the reward panel and the stars. Claiming and declining
 * both end in CloseFuncLevelEndReward, which starts the stars. The ways on check the loading page,
 * the level's state or both before they open a level.
 */
#include "meta/congratulation_page.h"

#include <algorithm>

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/text/level_title.h"
#include "data/utility/level_numbering.h"
#include "data/utility/time_text.h"
#include "economy/ads/rewarded_ad_manager.h"
#include "economy/hub/pop_up_page.h"
#include "economy/rewards/collect_effect.h"
#include "engine/core/settings.h"
#include "engine/render/label.h"
#include "level/core/meta_game.h"
#include "meta/achievement_manager.h"
#include "platform/device/device.h"
#include "platform/platform.h"
#include "startup/downloads/content_download_manager.h"
#include "startup/loading_page.h"

namespace tolv::meta {
namespace {

namespace UtilityClass = data::UtilityClass;
using data::DataManager;
using data::RunState;
using data::UtilityData;
using economy::POPUPID;
using economy::PopUpPage;

constexpr int kLevelReward = 5;
constexpr int kAdFactor = 3;

data::GameData& Game() { return DataManager::Get().gameData; }

bool IsLastOfChapter() {
  return UtilityClass::CheckItIsLastLevelOfCategory(Game().CurrentLevelCategory, Game().CurrentLevel);
}

}  // namespace

// Both limits are inclusive: 1200 seconds still give 3 stars and 1201 give 2; 1800 give 2 and 1801
// give 1.
LevelResult ConvertTimeToScore(int seconds) {
  if (seconds <= 20 * 60) return {3, 20000};
  return seconds <= 30 * 60 ? LevelResult{2, 10000} : LevelResult{1, 5000};
}

TOLV_COMPONENT(CongratulationPage);

void CongratulationPage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(CurrentLevelText, levelTitle, CurrentLevelScoreText, CurrentLevelTimeText, StarAnimPage, Stars,
              NextInternet, FinalLevelObject, TaleDoneObject, CommonClaimRewardObject);
  TOLV_OPERATIONS(LoadHomePage, ResetLevel, NextLevel, OpenNextLevelSelection, startDirectClaim, AdClaimFunc,
                  CloseFuncLevelEndReward);
}

void CongratulationPage::OnStart() {
  DataManager& store = DataManager::Get();
  data::GameData& game = Game();
  // NextLevel may have stopped at the purchase pop-up; the unlock runs it again, and it then reads
  // the level's state afresh.
  store.OnLevelUnlocked.Add(this, [this] { NextLevel(); });
  // AdClaimFunc just asks for the ad. The payment waits for this event, so an ad that does not
  // raise it pays nothing.
  store.RewardedAdsLevelEndEvent.Add(this, [this] { Claim(kAdFactor); });

  CurrentLevelText->arguments = {
      std::to_string(UtilityClass::GetCurrentLevelNumber(game.CurrentLevelCategory, game.CurrentLevel))};
  levelTitle->SetText(data::LevelTitle(game.CurrentLevel));
  CurrentLevelTimeText->SetText(UtilityClass::SecondsToHoursFormat(game.lastLevelCompletedTime));
  CurrentLevelScoreText->SetText("0");
  // A challenge's race earns no score of the level: its figure is not shown, rather than a score of 0.
  if (level::MetaGame::Get().IsInChallenge && CurrentLevelScoreText->Self().Parent()) {
    CurrentLevelScoreText->Self().Parent()->Hide();
  }
  // Cleared on every way into this page, a lost challenge included; OpenLevel sets it again.
  game.isPlayerInLevel = 0;
  if (game.congratulationPageId == kChallengeLost) {
    CurrentLevelText->SetKey("End_TimeUp");
    NextInternet->Hide();
  } else {
    NextInternet->SetActive(!IsLastOfChapter());
    After(1, [this] {
      FinalLevelObject->SetActive(IsLastOfChapter());
      if (TaleDoneObject) TaleDoneObject->SetActive(IsLastOfChapter());
    });
    // A friend challenge replays a level on the side: its page pays and records the challenge, not the level.
    if (!level::MetaGame::Get().IsInChallenge) RecordCompletion();
  }
  // Comes after RecordCompletion, so that the stars total and the completed levels are in the same
  // save as the cleared flag.
  store.SaveGameData();

  After(0.1f, [this] {
    // The cast to void gives both arms of the conditional one type. With a reward on offer the
    // stars wait until the panel is closed.
    coinReward_ > 0 ? CommonClaimRewardObject->Show() : void(StartRoutine(ShowStarAnimPage()));
    DataManager::Get().CloudSaveRequested.Raise();
  });
}

// The flag lives in RunState, beyond this scene. The score board's Report reads it to choose the
// time it sends, so it is cleared when the page goes and not earlier.
void CongratulationPage::OnDestroy() { RunState::Get().LEVEL_SKIPED = false; }

// A skipped level is recorded as completed too, but brings no stars, reward or achievement check.
// The score and the reward write into the level's chapter, so they must come before SaveLevelData.
void CongratulationPage::RecordCompletion() {
  DataManager& store = DataManager::Get();
  data::GameData& game = Game();
  if (game.congratulationPageId == kCompleted) {
    SetCurrentLevelScore();
    CheckNeedToGiveLevelCompleteReward();
    AchievementManager::Get().CheckLevelCompleted();
  }
  AnalyticsCheck();
  game.CompletedLevels.push_back(game.CurrentLevel);
  game.previousCompletedLevel = game.CurrentLevel;
  game.previousLevelCategory = game.CurrentLevelCategory;
  store.SaveLevelData();
  store.UpdateProgress(platform::Platform::Get().GetDevice().UniqueId(), level::CurrentLevelNumber(), 100,
                       UtilityData::gameName, {});
  store.LevelActivityDue.Raise(level::CurrentLevelNumber(), "completed");
  startup::ContentDownloadManager::Get().DeleteTolvLevel(static_cast<int>(game.CurrentLevelCategory) + 1,
                                                         game.CurrentLevel);
}

// Stars are only ever raised, and the balance gains the difference.
void CongratulationPage::SetCurrentLevelScore() {
  // With 1 star stored and 3 earned, the level's entry and the total both gain 2. With 3 stored
  // and 1 earned, nothing is added, yet star_ stays 1, so the animation shows this run's result.
  const LevelResult result = ConvertTimeToScore(Game().lastLevelCompletedTime);
  star_ = result.stars;
  CurrentLevelScoreText->SetText(std::to_string(result.score));
  const auto slot = DataManager::Get().levels.FindLevel(Game().CurrentLevel);
  if (!slot) return;
  const int added = std::max(star_ - data::EntryAt(slot->chapter.LevelStars, slot->index), 0);
  data::AddToEntry(slot->chapter.LevelStars, slot->index, added);
  Game().TotalStarCount += added;
}

// The reward counts as given once it is offered.
void CongratulationPage::CheckNeedToGiveLevelCompleteReward() {
  // Just one chapter pays this reward, and not for its last level. HintRewardGiven keeps a replay
  // from paying again; GameManager::OnLevelRewarded reads the same flag.
  const auto slot = DataManager::Get().levels.FindLevel(Game().CurrentLevel);
  if (Game().CurrentLevelCategory != data::EnumLevelCategory::Tolv56 || !slot || IsLastOfChapter()) return;
  if (data::EntryAt(slot->chapter.HintRewardGiven, slot->index)) return;
  coinReward_ = kLevelReward;
  data::SetEntry(slot->chapter.HintRewardGiven, slot->index, true);
  data::SetEntry(slot->chapter.HintSpent, slot->index, 0);
}

// LevelsCompleted holds a level once and tells a first completion from a repeat, whereas
// CompletedLevels in RecordCompletion gains an entry each time.
void CongratulationPage::AnalyticsCheck() {
  std::vector<int>& completed = Game().LevelsCompleted;
  if (std::ranges::count(completed, Game().CurrentLevel) > 0) {
    return UtilityClass::AnalyticsLevelCategoryLevelCompletedEvent(level::CurrentChapter(),
                                                                   level::CurrentLevelNumber());
  }
  completed.push_back(Game().CurrentLevel);
  UtilityClass::AnalyticsLevelCategoryFirstTimeLevelCompletedEvent(level::CurrentChapter(),
                                                                   level::CurrentLevelNumber());
}

void CongratulationPage::AdClaimFunc() {
  economy::RewardedAdManager::Get().ShowRewardedAds(economy::RewardID::kLevelEnd);
}

// Pays 5 gold for a plain claim and 15 after an ad. The payment must precede the close, which sets
// coinReward_ to zero; a second claim then stops at the first line.
void CongratulationPage::Claim(int factor) {
  if (coinReward_ == 0) return;
  economy::CollectEffect::Pay(economy::Currency::kGold, coinReward_ * factor);
  CloseFuncLevelEndReward();
}

void CongratulationPage::CloseFuncLevelEndReward() {
  // Reads and clears the reward in one step, so a second press cannot start the star animation
  // twice.
  if (std::exchange(coinReward_, 0) == 0) return;
  CommonClaimRewardObject->Hide();
  StartRoutine(ShowStarAnimPage());
}

Routine CongratulationPage::ShowStarAnimPage() {
  StarAnimPage->Show();
  co_await WaitSeconds(1);
  // A skipped level leaves star_ at 0 and shows none. Otherwise Stars needs an entry for each star
  // earned, up to three, since at() throws beyond the end.
  for (int i = 0; i < star_; ++i) {
    const float delay = 0.1f * static_cast<float>(i);
    Stars.at(i)->Show();
    // Each star starts at scale zero, so it stays unseen until its tween begins: at 0, 0.1 and 0.2
    // seconds, together with its sound.
    Stars.at(i)->scale = {};
    tween::Scale(this, Stars.at(i), 1, 2).Delay(delay).SetEase(Ease::kOutElastic);
    After(delay, [] { Audio::Get().Play("star"); });
  }
  co_await WaitSeconds(0.5f);
  DataManager::Get().InvokeUIUpdate();
  co_await WaitSeconds(0.8f);
  // The review prompt needs a store page to lead to and must not cover another pop-up.
  const bool canReview = !Settings::Get("store_page").empty() && !PopUpPage::Get().IsOpen();
  if (canReview && !Game().CanShowRateUs) PopUpPage::Get().ShowPopup(POPUPID::INAPPREVIEW_POPUP);
}

void CongratulationPage::LoadHomePage() { startup::LoadingPage::OpenMainMenu(); }

void CongratulationPage::OpenNextLevelSelection() {
  RunState::Get().mainMenuId = 1;
  LoadHomePage();
}

void CongratulationPage::ResetLevel() {
  if (startup::LoadingPage::isLoading()) return;
  // The chapter keeps a current level of its own, which has to follow the replayed one before the
  // save.
  if (const auto slot = DataManager::Get().levels.FindLevel(Game().CurrentLevel))
    slot->chapter.CurrentLevel = Game().CurrentLevel;
  DataManager::Get().SaveLevelData();
  OpenLevel(Game().CurrentLevel);
}

void CongratulationPage::NextLevel() {
  if (startup::LoadingPage::isLoading()) return;
  const int next = Game().CurrentLevel + 1;
  if (DataManager::Get().levels.IsLevelComingSoon(next)) return PopUpPage::Get().ShowPopup(POPUPID::COMING_SOON_PANEL);
  const auto slot = DataManager::Get().levels.FindLevel(next);
  // A level without a slot is opened directly; testing the slot first keeps the state lookup from
  // dereferencing an empty result.
  if (!slot || data::EntryAt(slot->chapter.LevelState, slot->index) != UtilityData::LOCK_STATE) return OpenLevel(next);
  // Names the level on sale, so it is set before the pop-up opens.
  Game().currentLevelForPurchase = next;
  PopUpPage::Get().ShowPopup(POPUPID::PURCHASENEXTLEVEL);
}

void CongratulationPage::OpenLevel(int level) {
  Game().isPlayerInLevel = 1;
  DataManager::Get().SetCurrentLevel(level);
  startup::LoadingPage::Get().OpenLevel(level);
}

}  // namespace tolv::meta
