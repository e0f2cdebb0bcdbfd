#include "minigames/core/earn_coin_manager.h"

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/utility/ad_pacing.h"
#include "data/utility/device_tools.h"
#include "economy/ads/reward_dispatch.h"
#include "economy/ads/rewarded_ad_manager.h"
#include "economy/rewards/collect_effect.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "minigames/core/refills.h"
#include "minigames/core/rewards.h"
#include "minigames/core/states.h"
#include "minigames/pages/hubs.h"
#include "platform/device/device.h"
#include "platform/platform.h"
#include "startup/loading_page.h"

namespace tolv::minigames {
namespace {

using data::DataManager;
using data::LevelGame;
using data::RunState;
using data::UtilityData;
namespace UtilityClass = data::UtilityClass;

constexpr float kThrobberSeconds = 3;
constexpr float kStarFlightSeconds = 0.7f;

int State() { return RunState::Get().dailyPuzzleState; }

// Some games mark their finished levels in the game record when their award is shown.
std::optional<LevelGame> MarkedByAward(int state) {
  switch (state) {
    case 2: return LevelGame::kFruit;
    case 10: return LevelGame::kHexa;
    case 11: return LevelGame::kCar;
    case 12: return LevelGame::kEyes;
    default: return std::nullopt;
  }
}

// And the downloadable ones mark theirs themselves.
std::optional<LevelGame> MarkedByGame(int state) {
  switch (state) {
    case 13: return LevelGame::kScrew;
    case 14: return LevelGame::kDot;
    case 16: return LevelGame::kBubbleShooter;
    case 17: return LevelGame::kTapToBlast;
    case 19: return LevelGame::kBusTraffic;
    default: return std::nullopt;
  }
}

void InterstitialAfter(int puzzleId) {
  if (puzzleId > 2 && UtilityClass::CheckCanPlayInterstitialAd() && UtilityClass::isIntertitialAdsAvailable()) {
    UtilityClass::PlayInterstitialAdInLevel();
  }
}

}  // namespace

TOLV_COMPONENT(EarnCoinManager);

void EarnCoinManager::Describe(Description& d) {
  BaseEarnCoinManager::Describe(d);
  TOLV_FIELDS(OnPuzzleReset, OnPuzzleContinue, OnPuzzlePlay, OnPuzzlePause, OnPuzzleNext, GiveHintsWatchAds);
  TOLV_FIELDS(Home, collect, winPanel, coinText, oldCoinText, newCoinText, winNote, ResetPanelObj, OutOfMovesObj,
              RestartPanelObj, ResetBtn, OutOfMovesBtn, RestartBtn, EarnedCoins10Objs, LoadingThrobber, starCounter,
              lifeTextTimer1, timerTextTimer1, runNote, failNote);
  TOLV_OPERATIONS(InitialzeManager, OpenHomePage, GoHome, CollectValue, PuzzleReset, PuzzleContinue, OpenStorePanel,
                  UpdateUi, LoadCommonRewardedAd, ShowLoadingThrobber, HideLoadingThrobber);
}

void EarnCoinManager::InitialzeManager() {
  if (Home) Home->onClick.Set(this, [this] { OpenHomePage(); });
  if (collect) collect->onClick.Set(this, [this] { CollectValue(); });
  for (const Ref<Button>& button : {ResetBtn, OutOfMovesBtn, RestartBtn}) {
    if (button) button->onClick.Set(this, [this] { PuzzleReset(); });
  }
}

void EarnCoinManager::OnEnable() {
  DataManager& store = DataManager::Get();
  store.OnUIUpdate.Add(this, [this] { UpdateUi(); });
  RunState::Get().isEarnedPuzzleLoaded = true;
  // The back key in a game goes back to the games, as its home button does, rather than asking to close Tolv; while
  // the win panel is up it does nothing, so that no win is left uncollected.
  backBeneath_ = std::exchange(store.goBackInLevel, [self = Ref<EarnCoinManager>(this)] {
    if (!self || !self->IsLive()) return false;
    if (self->EarnedCoins10Objs && self->EarnedCoins10Objs->IsVisible())
      self->EarnedCoins10Objs->Hide();
    else if (!self->WinShown())
      self->OpenHomePage();
    return true;
  });
  UpdateUi();
}

bool EarnCoinManager::WinShown() const { return winPanel && winPanel->IsVisible(); }

void EarnCoinManager::OnDisable() {
  DataManager& store = DataManager::Get();
  store.goBackInLevel = std::move(backBeneath_);
  store.OnUIUpdate.Remove(this);
  RunState::Get().isEarnedPuzzleLoaded = false;
  countdowns_.Stop();
}

// A built-in game lies over the menu, so home is only taking it away; a downloaded one replaced the menu.
void EarnCoinManager::OpenHomePage() {
  // An endless run left midway ends without its game-over panel: the hub says what it paid.
  const bool overAlready = RestartPanelObj && RestartPanelObj->IsVisible();
  if (IsInGiveCoinsRuntime(State()) && !overAlready) LastLeftRun() = {.state = State(), .stars = runStars_};
  RunState::Get().InMinigame = false;
  HideBannerAd();
  DataManager& store = DataManager::Get();
  store.InvokeUIUpdate();
  store.SaveGameData();
  UtilityClass::AnalyticsEarnedCoinPuzzleEntry(RunState::Get().currentPuzzleName);
  if (!startup::LoadingPage::ReleaseloadedScene()) return GoHome();
  if (auto* hub = FindByType<EarnedCoinsMainMenu>()) hub->SayWhatTheLeftRunPaid();
}

void EarnCoinManager::ShowWinPanel() {
  if (winPanel) winPanel->Show();
  Audio::Get().Play("coin");
}

void EarnCoinManager::FinishWinPanel() {
  if (coinText) coinText->SetKey("Tolv_C_B392");
  UpdateUi();
  if (collect) collect->SetClickable(true);
}

void EarnCoinManager::AddCoinAndAnimate(int PuzzleID, float) {
  Log::Info("Save level {}", PuzzleIDMain);
  ShowWinPanel();
  const Award award = AwardByTable(State(), PuzzleID, DataManager::Get().gameData, collectValue);
  collectValue = award.value;
  PuzzleIDMain = award.column;
  FinishWinPanel();
}

void EarnCoinManager::AddCoinAndAnimate(int coinValue, int PuzzleID, float) {
  Log::Info("add coins");
  ShowWinPanel();
  if (const auto marked = MarkedByAward(State())) {
    InterstitialAfter(PuzzleID);
    DataManager::Get().levels.SetLevelCompleted(*marked, PuzzleID);  // Saved by the collect.
  }
  PuzzleIDMain = collectValue = coinValue;
  FinishWinPanel();
}

// Pay first, show afterwards: the stars are saved before they fly. The panel goes at once and the counter shows the
// new balance as they leave, so that the player does not wait on a panel whose news is told already.
void EarnCoinManager::CollectValue() {
  if (collect) {
    if (!collect->clickable) return;
    collect->SetClickable(false);
  }
  const int amount = CreditedStars(collectValue);
  LastWinStars() = amount;
  DataManager::Get().wallet.AddStarEarnedCoinCount(amount, data::Wallet::kNoRefresh);
  economy::CollectEffect::Get().ScaleAndMove(economy::Currency::kStar);
  const int state = State();
  if (state == 6 || state == 8 || state == 9) OnPuzzleReset.Raise();
  OffPanel();
}

void EarnCoinManager::OffPanel() {
  if (winPanel) winPanel->Hide();
  if (collect) collect->SetClickable(true);
  DataManager::Get().InvokeUIUpdate();
  // Slide path and boxes go on to their next level at once, beneath the result page that follows.
  if (const int state = State(); state == 11 || state == 12) OnPuzzleNext.Raise();
  OnPuzzleContinue.Raise();
}

// "Not this time" alone leaves the player to guess what went wrong: the game's row says.
void EarnCoinManager::ShowPuzzleResetPanel() {
  if (failNote) {
    const MiniGameState* row = FindState(State());
    const bool says = row && !row->failedWhy.empty();
    if (says) failNote->SetKey(std::string(row->failedWhy));
    failNote->Self().SetActive(says);
  }
  ShowPanel(ResetPanelObj);
}

// A run that pays as it goes ends saying what it paid, so that the stars that came during it are not a mystery.
void EarnCoinManager::ShowPuzzleRestartPanel() {
  if (runNote) {
    runNote->arguments = {std::to_string(runStars_)};
    runNote->SetKey(runStars_ > 1 ? "Mini_RunPaid" : runStars_ == 1 ? "Mini_RunPaidOne" : "Mini_RunPaidNone");
    runNote->Self().SetActive(IsInGiveCoinsRuntime(State()));
  }
  ShowPanel(RestartPanelObj);
}

void EarnCoinManager::PuzzleReset() {
  Log::Info("resettt");
  runStars_ = 0;
  for (const Ref<Object>& panel : {ResetPanelObj, OutOfMovesObj, RestartPanelObj}) {
    if (panel) panel->Hide();
  }
  OnPuzzleReset.Raise();
}

void EarnCoinManager::ShowPanel(const Ref<Object>& panel) {
  if (panel) panel->Show();
}

bool EarnCoinManager::CoinReduce(int, int) {
  Log::Error("CoinReduce is not supported: use reduceCoinCount");
  return false;
}

bool EarnCoinManager::reduceCoinCount(int coinValue, int) {
  DataManager& store = DataManager::Get();
  if (coinValue < 0 || store.gameData.GoldCoinCount < coinValue) return false;
  store.gameData.GoldCoinCount -= coinValue;
  store.SaveAndRefresh();
  return true;
}

void EarnCoinManager::MiniGameLevelCompleted(int level, int puzzleID) {
  if (level != 200 || puzzleID != State()) return;
  DataManager& store = DataManager::Get();
  store.gameData.earnedCoinsLevelCompleteCheck.earnedCoinsPuzzle11 = true;
  store.SaveGameData();
}

void EarnCoinManager::AddCoinAndAnimateRuntime(int coinValue, Ref<Object> place) {
  if (!IsInGiveCoinsRuntime(State())) return;
  Audio::Get().Play("coin");
  DataManager::Get().wallet.AddStarEarnedCoinCount(coinValue, data::Wallet::kNoRefresh);
  runStars_ += coinValue;
  if (isInCoinEffect_) return;
  isInCoinEffect_ = true;
  StartRoutine(FlyStar(place ? place->WorldPosition() : Vec2{}));
}

// One star from where it was earned to the counter.
Routine EarnCoinManager::FlyStar(Vec2 from) {
  Object& star = Self().AddChild("flying_star");
  star.size = {110, 110};
  star.Add<Image>().SetPicture("kit/ui/icons/star");
  star.SetWorldPosition(from);
  const Vec2 target = starCounter ? starCounter->WorldPosition() : Vec2{800, 480};
  star.scale = {1.4f, 1.4f};
  tween::Scale(this, &star, 0.6f, kStarFlightSeconds);
  co_await tween::MoveInWorld(this, &star, target, kStarFlightSeconds).SetEase(Ease::kInBack);
  star.Destroy();
  Log::Info("completed00");
  DataManager::Get().InvokeUIUpdate();
  isInCoinEffect_ = false;
}

void EarnCoinManager::OpenStorePanel(int) {
  if (EarnedCoins10Objs) EarnedCoins10Objs->Show();
}

void EarnCoinManager::UpdateUi() {
  if (oldCoinText) oldCoinText->SetText(std::to_string(collectValue));
  if (newCoinText) newCoinText->SetText("+" + std::to_string(CreditedStars(collectValue)));
  if (winNote) {
    winNote->arguments = {std::to_string(CreditedStars(collectValue))};
    // Two pages in a row read as a second win: the first says that the other, the time and its rating, comes next.
    winNote->SetKey(ResultPageFollowsWin(State()) ? "Mini_WinStarsThenResult" : "Mini_WinStars");
  }
  // One pair of countdowns at a time: each update replaces the last.
  countdowns_.Stop();
  if (lifeTextTimer1 || timerTextTimer1) countdowns_ = StartRoutine(RefillCountdowns());
}

Routine EarnCoinManager::RefillCountdowns() {
  co_await ShowRefillCountdowns(lifeTextTimer1, timerTextTimer1);
  Log::Info("Timer completed!");
  OnPuzzlePause.Raise();
}

void EarnCoinManager::LoadIntertitialAds(int levelIndex) {
  const int from = State() == 16 ? 2 : 3;
  if (levelIndex >= from && UtilityClass::CheckCanPlayInterstitialAd() && UtilityClass::isIntertitialAdsAvailable()) {
    UtilityClass::PlayInterstitialAdInLevel();
  }
}

void EarnCoinManager::SaveMiniGameCompletedNew(int levelIndex) {
  if (const auto marked = MarkedByGame(State())) DataManager::Get().levels.SetLevelCompleted(*marked, levelIndex);
}

// There is no banner network: the house ads are full-screen.
void EarnCoinManager::ShowBannerAd(MiniGameBannerPos) { Log::Info("Show ADDS"); }

void EarnCoinManager::HideBannerAd() {}

void EarnCoinManager::GoHome() {
  if (GoingHome_ || isLoading_) return;
  StartRoutine(HomeScene());
}

Routine EarnCoinManager::HomeScene() {
  GoingHome_ = true;
  RunState::Get().InMinigame = false;
  DataManager& store = DataManager::Get();
  store.scenes.EnableMiniGameLoading();
  RunState::Get().SetPortrait = false;
  store.scenes.SetLandscape();
  GoingHome_ = false;
  isLoading_ = true;
  // This object goes with the scene; the data store stays to take the overlay away.
  BackToTheGames().Then(&store, [](bool) {
    Log::Info("Scene has fully loaded!");
    DataManager::Get().scenes.DisbleMiniGameLoading();
  });
  co_return;
}

void EarnCoinManager::LoadLink(const std::string& link) { platform::Platform::Get().GetDevice().OpenAddress(link); }

int EarnCoinManager::GetStarCount() { return DataManager::Get().gameData.TotalStarCount; }

void EarnCoinManager::AddStar(int star) { DataManager::Get().wallet.AddStarEarnedCoinCount(star, 0); }

void EarnCoinManager::LoadCommonRewardedAd() {
  DataManager::Get().gameData.RewardedAdID = static_cast<int>(economy::RewardID::kEarnedCoins);
  if (UtilityClass::IsConnectedToInternet()) UtilityClass::AnalyticsRewardedBtnClicked();
  economy::RewardedAdManager::Get().ShowRewardedAds(economy::RewardID::kEarnedCoins);
}

void EarnCoinManager::ShowLoadingThrobber() {
  if (!LoadingThrobber) return;
  LoadingThrobber->Show();
  After(kThrobberSeconds, [this] { HideLoadingThrobber(); });
}

void EarnCoinManager::HideLoadingThrobber() {
  if (LoadingThrobber) LoadingThrobber->Hide();
}

}  // namespace tolv::minigames
