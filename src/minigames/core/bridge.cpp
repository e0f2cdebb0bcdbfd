// The bridge of a mini-game scene, and the forwarder that it makes.

#include "minigames/core/bridge.h"

#include <algorithm>

#include "data/data_manager.h"
#include "level/core/save/save_manager.h"
#include "minigames/core/rewards.h"
#include "minigames/core/states.h"

namespace tolv::minigames {

using data::DataManager;
using data::UtilityData;
using level::SaveManager;

TOLV_COMPONENT(TolvEarnCoinManager);
TOLV_COMPONENT(EarnedCoinsPuzzleManager);

// ---- The forwarder

void TolvEarnCoinManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(BaseEarnCoinManager, CoinCollectPanel, PuzzleReset, PuzzleContine, OnPuzzleNext, PuzzlePlay, PuzzlePause,
              GiveHintsWatchAds);
}

void TolvEarnCoinManager::InitializeEarnCoinManager() {
  // Without a manager nothing is relayed, and the fallback panel raises this component's events
  // instead.
  if (!BaseEarnCoinManager) return;
  BaseEarnCoinManager->InitialzeManager();
  const std::pair<Event<>*, Event<>*> relays[] = {{&BaseEarnCoinManager->OnPuzzleReset, &PuzzleReset},
                                                  {&BaseEarnCoinManager->OnPuzzleContinue, &PuzzleContine},
                                                  {&BaseEarnCoinManager->OnPuzzlePlay, &PuzzlePlay},
                                                  {&BaseEarnCoinManager->OnPuzzlePause, &PuzzlePause},
                                                  {&BaseEarnCoinManager->GiveHintsWatchAds, &GiveHintsWatchAds},
                                                  {&BaseEarnCoinManager->OnPuzzleNext, &OnPuzzleNext}};
  // Each listener has this as its owner, and so goes with it.
  for (const auto& [from, to] : relays) from->Add(this, [to] { to->Raise(); });
}

// Stands in for the meta game's panel: it shows CoinCollectPanel for kFallbackSeconds and then
// raises the event that the player's answer would have raised, so the game can go on. The event is
// held by reference through the delay, so pass only one that lives as long as this component, as
// the callers do with its own members.
void TolvEarnCoinManager::ShowFallbackPanel(Event<>& then) {
  if (CoinCollectPanel) CoinCollectPanel->Show();
  After(kFallbackSeconds, [this, &then] {
    if (CoinCollectPanel) CoinCollectPanel->Hide();
    then.Raise();
  });
}

void TolvEarnCoinManager::AddCoinAndAnimate(int PuzzleID, float delayTime) {
  // Without a manager a win ends in PuzzleContine, which the bridge passes to the game as
  // OnContinue.
  if (!BaseEarnCoinManager) return ShowFallbackPanel(PuzzleContine);
  BaseEarnCoinManager->AddCoinAndAnimate(PuzzleID, delayTime);
}

void TolvEarnCoinManager::AddCoinAndAnimate(int coinValue, int PuzzleID, float delayTime) {
  if (BaseEarnCoinManager) BaseEarnCoinManager->AddCoinAndAnimate(coinValue, PuzzleID, delayTime);
}

void TolvEarnCoinManager::AddCoinAtRuntime(int coinValue, Ref<Object> place) {
  if (BaseEarnCoinManager) BaseEarnCoinManager->AddCoinAndAnimateRuntime(coinValue, place);
}

void TolvEarnCoinManager::MiniGameLevelCompleted(int level, int puzzleID) {
  if (BaseEarnCoinManager) BaseEarnCoinManager->MiniGameLevelCompleted(level, puzzleID);
}

void TolvEarnCoinManager::OpenStorePanel(int id) {
  if (BaseEarnCoinManager) BaseEarnCoinManager->OpenStorePanel(id);
}

bool TolvEarnCoinManager::ReduceCoun(int coinValue, int puzlID) {
  // False without a manager, so a caller sees the price as not paid.
  return BaseEarnCoinManager && BaseEarnCoinManager->CoinReduce(coinValue, puzlID);
}

bool TolvEarnCoinManager::reduceCoinCount(int coinValue, int puzlID) {
  return BaseEarnCoinManager && BaseEarnCoinManager->reduceCoinCount(coinValue, puzlID);
}

// The caller names the panel by a pointer to member, which lets the three failure panels share one
// fallback. Without a manager each of them ends in PuzzleReset. The functions are virtual, so the
// call through the pointer still reaches the manager's override.
void TolvEarnCoinManager::ShowPuzzleFailurePanel(void (MetaManager::*show)()) {
  if (!BaseEarnCoinManager) return ShowFallbackPanel(PuzzleReset);
  (*BaseEarnCoinManager.*show)();
}

void TolvEarnCoinManager::LoadIntertitialAds(int level) {
  if (BaseEarnCoinManager) BaseEarnCoinManager->LoadIntertitialAds(level);
}

void TolvEarnCoinManager::ShowBannerAds(MiniGameBannerPos pos) {
  if (BaseEarnCoinManager) BaseEarnCoinManager->ShowBannerAd(pos);
}

void TolvEarnCoinManager::HideBannerAds() {
  if (BaseEarnCoinManager) BaseEarnCoinManager->HideBannerAd();
}

void TolvEarnCoinManager::LoadCommonRewardedAd() {
  if (BaseEarnCoinManager) BaseEarnCoinManager->LoadCommonRewardedAd();
}

void TolvEarnCoinManager::GoHome() {
  if (BaseEarnCoinManager) BaseEarnCoinManager->GoHome();
}

void TolvEarnCoinManager::SaveMiniGameCompletedNew(int level) {
  if (BaseEarnCoinManager) BaseEarnCoinManager->SaveMiniGameCompletedNew(level);
}

void TolvEarnCoinManager::LoadLink(const std::string& link) {
  if (BaseEarnCoinManager) BaseEarnCoinManager->LoadLink(link);
}

// Zero stands both for no stars and for no manager.
int TolvEarnCoinManager::GetStarCount() { return BaseEarnCoinManager ? BaseEarnCoinManager->GetStarCount() : 0; }

void TolvEarnCoinManager::AddStar(int star) {
  if (BaseEarnCoinManager) BaseEarnCoinManager->AddStar(star);
}

// ---- The bridge

void EarnedCoinsPuzzleManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(CurrentPuzzleName, minigameName);
  TOLV_OPERATIONS(SaveCurrentEarnedCoinsPuzzleState, AddCustomStringToSaveData, RemoveCustomStringFromSaveData, Skip,
                  MiniGameLevelCompleted, OpenStorePanel, ShowCurrentPuzzleResetPanel, ShowCurrentPuzzleOutOfMovesPanel,
                  ShowCurrentPuzzleRestartPanel, LoadIntertitialAds, ShowBannerAds, HideBannerAds, LoadCommonRewardedAd,
                  GoHome, SaveMiniGameCompletedNew, LoadLink, AddStar, onLevelComplete, PuzzleReset, PuzzleContinue,
                  PuzzlePause, PuzzlePlay, GiveHintWatchAds, onPuzzleNext);
  // The overloads share one name and are told apart by their arguments, so each is wrapped in a
  // lambda with explicit types. A bare function name would be ambiguous here.
  d.Operation("ShowCoinCollectEffect", [this](float delay) { ShowCoinCollectEffect(delay); });
  d.Operation("ShowCoinCollectEffect", [this](int value, float delay) { ShowCoinCollectEffect(value, delay); });
  // The wrapper leaves out the place, which the described operation can't supply, and so uses the
  // default.
  d.Operation("GiveCoinsRuntime", [this](int value) { GiveCoinsRuntime(value); });
}

void EarnedCoinsPuzzleManager::OnLoad(Problems& problems) {
  // The name is the key under which the record is loaded and saved, and by which the record in
  // memory is recognised.
  if (CurrentPuzzleName.empty()) problems.Add(Self().where, "a mini game's bridge needs its CurrentPuzzleName");
}

void EarnedCoinsPuzzleManager::OnCreate() {
  startedAt_ = Time::Now();
  // The record is loaded at once, so a game can read its state without waiting for the forwarder,
  // which comes a frame later.
  LoadCurrentEarnedCoinsPuzzleSaveData();
  StartRoutine(MakeTemplate());
}

void EarnedCoinsPuzzleManager::LoadCurrentEarnedCoinsPuzzleSaveData() {
  SaveManager& saves = SaveManager::Get();
  // The record in memory already belongs to this puzzle, so it is kept, with whatever has changed
  // in it since it was loaded.
  if (saves.earnedCoinsPuzzleManagerData.currentPuzzleName == CurrentPuzzleName) {
    return Log::Info("Current Puzzle {}", CurrentPuzzleName);
  }
  // Cleared first, so that a value the load doesn't set can't carry over from the previous puzzle.
  saves.earnedCoinsPuzzleManagerData = {};
  saves.LoadEarnedCoinsPuzzleState(CurrentPuzzleName);
  // Marks the record as this puzzle's, which the check above relies on the next time.
  saves.earnedCoinsPuzzleManagerData.currentPuzzleName = CurrentPuzzleName;
  SaveRecord();
  Log::Info("Loaded Current Earned Coins Puzzle {}", CurrentPuzzleName);
}

void EarnedCoinsPuzzleManager::SaveRecord() { SaveManager::Get().SaveEarnedCoinsPuzzleData(CurrentPuzzleName); }

// A frame late, as a game must expect.
Routine EarnedCoinsPuzzleManager::MakeTemplate() {
  co_await WaitFrame();
  Object& made = Instantiate(kTemplate, Self());
  made.name = "Tolv Earn Coin Manager";
  EarnCoinManager = made.Get<TolvEarnCoinManager>();
  // On failure no event is wired and the waiting calls stay in their queue.
  if (!EarnCoinManager) co_return Log::Error("{} holds no TolvEarnCoinManager", kTemplate);
  EarnCoinManager->InitializeEarnCoinManager();
  // Pairs each of the forwarder's events with a method of the bridge, which in turn tells the
  // game. Together with the relays inside the forwarder, a player's answer goes from the manager
  // to the forwarder, to the bridge, to the game.
  const std::pair<Event<>*, void (EarnedCoinsPuzzleManager::*)()> handlers[] = {
      {&EarnCoinManager->PuzzleReset, &EarnedCoinsPuzzleManager::PuzzleReset},
      {&EarnCoinManager->PuzzleContine, &EarnedCoinsPuzzleManager::PuzzleContinue},
      {&EarnCoinManager->PuzzlePlay, &EarnedCoinsPuzzleManager::PuzzlePlay},
      {&EarnCoinManager->PuzzlePause, &EarnedCoinsPuzzleManager::PuzzlePause},
      {&EarnCoinManager->GiveHintsWatchAds, &EarnedCoinsPuzzleManager::GiveHintWatchAds},
      {&EarnCoinManager->OnPuzzleNext, &EarnedCoinsPuzzleManager::onPuzzleNext}};
  for (const auto& [event, handler] : handlers) event->Add(this, [this, handler] { (this->*handler)(); });
  // What the game asked before the forwarder was there, in the order asked.
  for (const Call& call : std::exchange(waiting_, {})) call(*EarnCoinManager);
}

// Runs the call now if the forwarder exists and queues it otherwise. A queued call outlives the
// method that made it, so callers must capture their arguments by value. Calls that need an answer
// can't wait and don't come through here.
void EarnedCoinsPuzzleManager::Forward(Call call) {
  if (EarnCoinManager) return call(*EarnCoinManager);
  waiting_.push_back(std::move(call));
}

int EarnedCoinsPuzzleManager::GetCurrentEarnedCoinsPuzzleState() const {
  return SaveManager::Get().earnedCoinsPuzzleManagerData.currentPuzzleState;
}

// Changes the record in memory and writes it out at once, so the state that a later visit loads is
// the last one given here.
void EarnedCoinsPuzzleManager::SaveCurrentEarnedCoinsPuzzleState(int puzzleState) {
  SaveManager::Get().earnedCoinsPuzzleManagerData.currentPuzzleState = puzzleState;
  SaveRecord();
}

void EarnedCoinsPuzzleManager::AddCustomStringToSaveData(const std::string& customValue) {
  std::vector<std::string>& strings = SaveManager::Get().earnedCoinsPuzzleManagerData.customSave;
  // The list is kept as a set: a string that is already there is neither added nor saved again.
  if (std::ranges::find(strings, customValue) != strings.end()) {
    return Log::Info("{} Custom String Value Already Exist in Save Data", customValue);
  }
  Log::Info("{} Custom String Value Added To Save Data", customValue);
  strings.push_back(customValue);
  SaveRecord();
}

void EarnedCoinsPuzzleManager::RemoveCustomStringFromSaveData(const std::string& customValue) {
  std::vector<std::string>& strings = SaveManager::Get().earnedCoinsPuzzleManagerData.customSave;
  const auto found = std::ranges::find(strings, customValue);
  if (found == strings.end()) return Log::Info("{} Custom String Value Doesn't Exist in Save Data", customValue);
  Log::Info("{} Custom String Value Removed From Save Data", customValue);
  // Erasing the first match is enough, because adding refuses duplicates.
  strings.erase(found);
  SaveRecord();
}

bool EarnedCoinsPuzzleManager::HasCustomString(const std::string& customValue) const {
  const std::vector<std::string>& strings = SaveManager::Get().earnedCoinsPuzzleManagerData.customSave;
  return std::ranges::find(strings, customValue) != strings.end();
}

void EarnedCoinsPuzzleManager::ShowCoinCollectEffect(float delayTime) {
  // Read now and not inside the queued call, since the game may save its next level before that
  // call runs.
  const int state = GetCurrentEarnedCoinsPuzzleState();
  // Remembers the win as a level counted from 1, so that 0 can mean that none is waiting: state 4
  // gives 5, and a negative state gives 1. EndLevelIfWon picks it up when the player goes on.
  if (EndsOnResultPage(data::RunState::Get().dailyPuzzleState)) wonLevel_ = std::max(state, 0) + 1;
  Forward([=](TolvEarnCoinManager& to) { to.AddCoinAndAnimate(state, delayTime); });
}

void EarnedCoinsPuzzleManager::ShowCoinCollectEffect(int coinValue, float delayTime) {
  const int state = GetCurrentEarnedCoinsPuzzleState();
  // The win is recorded just as for the table's award; only the amount is the game's own choice.
  if (EndsOnResultPage(data::RunState::Get().dailyPuzzleState)) wonLevel_ = std::max(state, 0) + 1;
  Forward([=](TolvEarnCoinManager& to) { to.AddCoinAndAnimate(coinValue, state, delayTime); });
}

void EarnedCoinsPuzzleManager::GiveCoinsRuntime(int coinValue, Ref<Object> place) {
  // The place is copied into the call, so the effect's starting object is still named if the call
  // has to wait.
  Forward([=](TolvEarnCoinManager& to) { to.AddCoinAtRuntime(coinValue, place); });
}

void EarnedCoinsPuzzleManager::MiniGameLevelCompleted(int level, int puzzleID) {
  Forward([=](TolvEarnCoinManager& to) { to.MiniGameLevelCompleted(level, puzzleID); });
}

void EarnedCoinsPuzzleManager::OpenStorePanel(int id) {
  Forward([=](TolvEarnCoinManager& to) { to.OpenStorePanel(id); });
}

void EarnedCoinsPuzzleManager::ShowCurrentPuzzleResetPanel() {
  Forward([](TolvEarnCoinManager& to) { to.ShowPuzzleFailurePanel(&BaseEarnCoinManager::ShowPuzzleResetPanel); });
}

void EarnedCoinsPuzzleManager::ShowCurrentPuzzleOutOfMovesPanel() {
  Forward([](TolvEarnCoinManager& to) { to.ShowPuzzleFailurePanel(&BaseEarnCoinManager::ShowPuzzleOutOfMovesPanel); });
}

void EarnedCoinsPuzzleManager::ShowCurrentPuzzleRestartPanel() {
  Forward([](TolvEarnCoinManager& to) { to.ShowPuzzleFailurePanel(&BaseEarnCoinManager::ShowPuzzleRestartPanel); });
}

bool EarnedCoinsPuzzleManager::reduceCoinCountOfMini(int coinValue, int PuzzleId) {
  // Answers at once, with false until the forwarder exists: a purchase is refused and not queued.
  // This one reaches the manager's reduceCoinCount.
  return EarnCoinManager && EarnCoinManager->reduceCoinCount(coinValue, PuzzleId);
}

bool EarnedCoinsPuzzleManager::reduceCoinCount(int coinValue, int PuzzleId) {
  // Goes by way of ReduceCoun to the manager's CoinReduce, and not to the function of its own
  // name.
  return EarnCoinManager && EarnCoinManager->ReduceCoun(coinValue, PuzzleId);
}

void EarnedCoinsPuzzleManager::LoadIntertitialAds(int level) {
  Forward([=](TolvEarnCoinManager& to) { to.LoadIntertitialAds(level); });
}

void EarnedCoinsPuzzleManager::ShowBannerAds(MiniGameBannerPos bannerPos) {
  Forward([=](TolvEarnCoinManager& to) { to.ShowBannerAds(bannerPos); });
}

void EarnedCoinsPuzzleManager::HideBannerAds() {
  Forward([](TolvEarnCoinManager& to) { to.HideBannerAds(); });
}

void EarnedCoinsPuzzleManager::LoadCommonRewardedAd() {
  Forward([](TolvEarnCoinManager& to) { to.LoadCommonRewardedAd(); });
}

void EarnedCoinsPuzzleManager::GoHome() {
  Forward([](TolvEarnCoinManager& to) { to.GoHome(); });
}

void EarnedCoinsPuzzleManager::SaveMiniGameCompletedNew(int level) {
  Forward([=](TolvEarnCoinManager& to) { to.SaveMiniGameCompletedNew(level); });
}

void EarnedCoinsPuzzleManager::LoadLink(const std::string& link) {
  // Capturing by value copies the string itself although the parameter is a reference, so the link
  // outlives the caller's string.
  Forward([=](TolvEarnCoinManager& to) { to.LoadLink(link); });
}

// Zero until the forwarder has been made, a frame after creation.
int EarnedCoinsPuzzleManager::GetStarCount() { return EarnCoinManager ? EarnCoinManager->GetStarCount() : 0; }

void EarnedCoinsPuzzleManager::AddStar(int star) {
  Forward([=](TolvEarnCoinManager& to) { to.AddStar(star); });
}

void EarnedCoinsPuzzleManager::onLevelComplete(int levelNumber, int timer) {
  DataManager* store = DataManager::Instance();
  // Without a data store there is nowhere to record the result, so the scene stays as it is.
  if (!store) return Log::Info("level is completed");
  const data::MiniGamesData result = MakeResult(levelNumber, timer, minigameName);
  // The result goes into the list and is also kept as the last one, and both are saved before the
  // result scene is loaded.
  AddResult(store->gameData.miniGames, result);
  store->gameData.LastCompletedMinigame = result;
  store->SaveGameData();
  World::Get().LoadScene(kResultScene);
  Log::Info("level is completed");
}

// The game goes on to its next level first, which it saves, and then gives way to the result page, whose "Next
// level" brings it back there.
void EarnedCoinsPuzzleManager::PuzzleContinue() {
  // The game may save a new state here without changing what is reported. A win at state 2 has set
  // wonLevel_ to 3; the game then saves state 3, and level 3 is still the one that ends below.
  if (game_) game_->OnContinue();
  EndLevelIfWon();
}

void EarnedCoinsPuzzleManager::onPuzzleNext() {
  if (game_) game_->OnNext();
  // Going on by this way ends a won level too, again after the game has been told.
  EndLevelIfWon();
}

void EarnedCoinsPuzzleManager::PuzzlePause() {
  if (game_) game_->OnPause();
}

void EarnedCoinsPuzzleManager::PuzzlePlay() {
  if (game_) game_->OnPlay();
}

void EarnedCoinsPuzzleManager::GiveHintWatchAds() {
  if (game_) game_->OnHintsWatched();
}

void EarnedCoinsPuzzleManager::EndLevelIfWon() {
  // Taken and cleared in one step, so each win is reported once and going on without a new win
  // stays in the scene.
  const int level = std::exchange(wonLevel_, 0);
  // The time runs from the bridge's creation, retries included, and is cut to whole units: 61.9
  // becomes 61.
  if (level > 0) onLevelComplete(level, static_cast<int>(Time::Now() - startedAt_));
}

// The life rule needs a life-mode state, and this game has none, so a reset only tells the game and the pages.
void EarnedCoinsPuzzleManager::PuzzleReset() {
  if (game_) game_->OnReset();
  // The game resets first, so pages that refresh on this update find it already restarted.
  if (DataManager* store = DataManager::Instance()) store->InvokeUIUpdate();
}

}  // namespace tolv::minigames
