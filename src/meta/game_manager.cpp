/*
 * Connects a running level with the wallet, the pop-ups, the store and the scenes around it. The
 * level's controller calls the overrides, and the settings buttons go back to that controller
 * through Controller(). A level ends either in LoadCongratulationsPage or, when a challenge runs
 * out of time, in CheckChallengeTime. Both write the page id and the time into the game data
 * before they load the level-end scene, which reads them as it starts.
 */
#include "meta/game_manager.h"

#include <algorithm>

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/utility/time_text.h"
#include "economy/ads/rewarded_ad_manager.h"
#include "economy/hub/pop_up_page.h"
#include "economy/rewards/collect_effect.h"
#include "economy/store/store_page.h"
#include "engine/render/label.h"
#include "level/core/economy/tolv_game_manager.h"
#include "level/core/meta_game.h"
#include "meta/achievement_manager.h"
#include "meta/congratulation_page.h"
#include "services/social_requests.h"
#include "startup/loading_page.h"

namespace tolv::meta {
namespace {

namespace UtilityClass = data::UtilityClass;
using data::DataManager;
using data::RunState;
using data::UtilityData;
using economy::CollectEffect;
using economy::Currency;

constexpr float kResetSeconds = 0.5f;

void SetBestTimeCompletion(data::GameData& game, int seconds) {
  // Level 1 uses entry 0, and a level number below 1 is held at entry 0 too. For level 7 a list of
  // three grows to seven.
  const auto index = static_cast<size_t>(std::max(game.CurrentLevel - 1, 0));
  if (index >= game.bestTimeCompletions.size()) game.bestTimeCompletions.resize(index + 1);
  data::BestTimeCompletion& best = game.bestTimeCompletions[index];
  // A first completion overwrites the fresh entry, so that the minimum below is taken against a
  // real time and not a default one.
  if (!best.initialCheck) best = {true, seconds, seconds};
  best.bestTimeCompletion = std::min(best.bestTimeCompletion, seconds);
}

// The list is in the order in which times were last bettered.
void SetAllCompletedLevels(data::GameData& game, int seconds) {
  auto& levels = game.AllCompletedLevels;
  // With level 3 at 100 seconds followed by level 5 at 80, a new 90 for level 3 removes its entry
  // and adds it after level 5. An equal or slower time leaves the list as it is.
  const auto known = std::ranges::find(levels, game.CurrentLevel, &data::LevelCompletionData::LevelNo);
  if (known != levels.end()) {
    if (known->LevelTime <= seconds) return;
    levels.erase(known);
  }
  levels.push_back({game.CurrentLevel, seconds});
}

// The member pointer names which of the chapter's lists is counted, so coins and keys share this
// code. A level without a slot is not counted.
void CountInLevel(std::vector<int> data::ChapterProgress::*tally, int amount) {
  DataManager& store = DataManager::Get();
  if (const auto slot = store.levels.FindLevel(store.gameData.CurrentLevel))
    data::AddToEntry(slot->chapter.*tally, slot->index, amount);
  store.SaveLevelData();
}

}  // namespace

TOLV_COMPONENT(GameManager);

void GameManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(LevelSettingsPage, ChallengeTimerObject, ChallengeTimer);
  TOLV_OPERATIONS(CloseSettingsPage, OpenStore, OnHome, OnLevels, ResetCurrentLevel);
}

// The result is dereferenced at once, so this object must lie below a TolvGameManager.
level::TolvGameManager& GameManager::Controller() const {
  return *Ref<level::TolvGameManager>(Self().FindAbove<level::TolvGameManager>());
}

void GameManager::OnStart() {
  AchievementManager::Get().CheckLevelOpened();
  UtilityClass::AnalyticsLevelStart(DataManager::Get().gameData.CurrentLevel);
  DataManager::Get().LevelActivityDue.Raise(level::CurrentLevelNumber(), "started");
  const level::MetaGame& run = level::MetaGame::Get();
  ChallengeTimerObject->SetActive(run.IsInChallenge);
  // This is the time limit, written once; the elapsed time is kept in challengeTime_ and not shown
  // here.
  ChallengeTimer->SetText(UtilityClass::SecondsToHoursFormat(static_cast<int>(run.CurrentChallenge.TargetTimer)));
}

// Adds up frame times and ends the challenge once they exceed the target; reaching it exactly
// still counts as in time. It loads the page by itself and so records no best time for the lost
// run.
void GameManager::CheckChallengeTime() {
  const level::MetaGame& run = level::MetaGame::Get();
  if (!run.IsInChallenge || isChallengeTimerOver_) return;
  challengeTime_ += Time::Delta();
  if (challengeTime_ <= run.CurrentChallenge.TargetTimer) return;
  // Frames may still run before the new scene takes over; the flag keeps them from loading it
  // again.
  isChallengeTimerOver_ = true;
  data::GameData& game = DataManager::Get().gameData;
  game.congratulationPageId = CongratulationPage::kChallengeLost;
  game.lastLevelCompletedTime = static_cast<int>(challengeTime_);
  World::Get().LoadScene(UtilityData::congratulationPage);
}

// A pack of free help runs down only during play.
void GameManager::OnLateUpdate() {
  CheckChallengeTime();
  DataManager& store = DataManager::Get();
  // The subtraction sits behind the flag test, so the timer stands still while no pack is active.
  if (store.gameData.IsFreeForNow && (store.gameData.PackTimer -= Time::Delta()) <= 0) store.wallet.OnPackOfferOver();
}

void GameManager::LoadCongratulationsPage(int id, float timer) {
  DataManager& store = DataManager::Get();
  data::GameData& game = store.gameData;
  UtilityClass::AnalyticsLevelEnd(game.CurrentLevel);
  game.congratulationPageId = id;
  // Fractions are dropped: 125.9 becomes 125, and both best-time lists and the level-end page use
  // that same whole number.
  game.lastLevelCompletedTime = static_cast<int>(timer);
  SetBestTimeCompletion(game, game.lastLevelCompletedTime);
  SetAllCompletedLevels(game, game.lastLevelCompletedTime);
  store.SaveGameData();
  // A friend challenge replays a level on the side, so it must not move the state of the levels
  // on.
  if (!level::MetaGame::Get().IsInChallenge) {
    store.levels.ResetFirstTaskShown(game.CurrentLevel);
    store.levels.UpdateLevelStateOnComplete();
  }
  World::Get().LoadScene(UtilityData::congratulationPage);
}

void GameManager::OpenStorePage() { economy::StorePage::Get().OpenStorePage(); }

void GameManager::ShowPopUpPage(data::PopPageID panelID) { economy::PopUpPage::Get().CustomShowPopup(panelID); }

void GameManager::ShowPopUpPage(data::PopUpPageID popUpPageID) {
  economy::PopUpPage::Get().CustomShowGoldPopUp(popUpPageID);
}

// Just stores the number. ShowNeededGoldCoinCount passes through here as well, so the two share
// one field and the later call wins.
void GameManager::ShowNeededSkipCount(int neededSkipCount) { RunState::Get().WatchAdTimesCount = neededSkipCount; }

void GameManager::ShowRewardedAds(int id) {
  economy::RewardedAdManager::Get().ShowRewardedAds(static_cast<economy::RewardID>(id));
}

void GameManager::SetStorePageID(data::StorePageID storePageID) { RunState::Get().storePageID = storePageID; }

// A hint is charged to the wallet as one coin.
void GameManager::OnHintUsed() { DataManager::Get().wallet.OnCoinUsed(1); }

void GameManager::OnCoinUsed(int addCoinUsed) { DataManager::Get().wallet.OnCoinUsed(addCoinUsed); }

// With the effect, CollectEffect takes over the payment. Without it the balance is raised here and
// has to be saved and refreshed at once. Doing both would pay twice.
void GameManager::Collect(Currency currency, int amount, bool showEffect) {
  if (showEffect) {
    CollectEffect::Pay(currency, amount);
  } else {
    economy::BalanceOf(currency) += amount;
    DataManager::Get().SaveAndRefresh();
  }
}

void GameManager::OnGoldCoinCollectEffect(int goldCoinAmount, bool showEffect) {
  Collect(Currency::kGold, goldCoinAmount, showEffect);
}

void GameManager::OnSilverCoinCollectEffect(int silverCoinAmount, bool showEffect) {
  // The level's own tally is kept apart from the balance and grows whether or not the effect is
  // shown; the keys below do the same, while gold has no such tally.
  CountInLevel(&data::ChapterProgress::LevelSilverCoin, silverCoinAmount);
  Collect(Currency::kSilver, silverCoinAmount, showEffect);
}

void GameManager::OnSilverKeyCollectEffect(int silverKeyAmount, bool showEffect) {
  CountInLevel(&data::ChapterProgress::LevelSilverKey, silverKeyAmount);
  Collect(Currency::kSilverKey, silverKeyAmount, showEffect);
}

// True once the level-end page has offered this level's reward, even if the player declined it. A
// level without a slot gives false.
bool GameManager::OnLevelRewarded() {
  DataManager& store = DataManager::Get();
  const auto slot = store.levels.FindLevel(store.gameData.CurrentLevel);
  return slot && data::EntryAt(slot->chapter.HintRewardGiven, slot->index);
}

void GameManager::OnGoldCoinCollectEffectMove(int goldCoinAmount) {
  // Unlike Collect, this asks the wallet not to refresh, and starts the movement separately.
  DataManager::Get().wallet.AddGoldCoinCount(goldCoinAmount, data::Wallet::kNoRefresh);
  CollectEffect::Get().ScaleAndMove(Currency::kGold);
}

void GameManager::OnGoldCoinReduceEffectMove(int goldCoinAmount) {
  CollectEffect::Get().ShowSpent(Currency::kGold, goldCoinAmount);
}

void GameManager::CloseSettingsPage() {
  LevelSettingsPage->Hide();
  Controller().CloseSettingsPage();
}

void GameManager::OpenStore() {
  // The settings page is closed first, so that it does not stay open with the store.
  CloseSettingsPage();
  Controller().OpenStorePage();
}

// The challenge is left and the controller told while the level is still there; opening the menu
// comes last.
void GameManager::OnHome() {
  services::SocialRequests::Get().OnChallengeLeftAsync();
  Controller().GoHome();
  UtilityClass::AnalyticsLevelExitToHomeEvent(level::CurrentChapter(), level::CurrentLevelNumber(),
                                              DataManager::Get().gameData.percentageOfPlayingLevel);
  startup::LoadingPage::OpenMainMenu();
}

void GameManager::OnLevels() {
  // Must be set before OnHome, which opens the menu.
  RunState::Get().mainMenuId = 1;
  UtilityClass::AnalyticsLevelExitToLevelsEvent(level::CurrentChapter(), level::CurrentLevelNumber(),
                                                DataManager::Get().gameData.percentageOfPlayingLevel);
  OnHome();
}

void GameManager::ResetCurrentLevel() {
  // The level has forgotten its progress, so the page must not be left for it again.
  LevelSettingsPage->GetOrAdd<Group>().interactable = false;
  services::SocialRequests::Get().OnChallengeLeftAsync();
  Controller().ResetCurrentLevel();
  const int level = DataManager::Get().gameData.CurrentLevel;
  DataManager::Get().levels.ResetFirstTaskShown(level);
  // The level number is copied into the callback, so a change of the current level during the half
  // second does not alter what is opened.
  After(kResetSeconds, [level] { startup::LoadingPage::Get().OpenLevel(level); });
}

}  // namespace tolv::meta
