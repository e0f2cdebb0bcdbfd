/*
 * Connects a level's frames and pages to the meta game, and stands in for it when none is found.
 * InitiateGameManager has to run first: it looks up baseGameManager, on which many methods branch,
 * handing it the work or else using the chapter's record and the level's own pages. Opening a page
 * stops frames through events, and closing it raises the matching ones. A level skip goes from
 * OnClickLevelSkip through a confirmation to ShowLevelSkip.
 */
#include "level/core/economy/tolv_game_manager.h"

#include "data/base_game_manager.h"
#include "data/data_manager.h"
#include "level/core/economy/own_pages.h"
#include "level/core/economy/tolv_data_manager.h"

namespace tolv::level {
namespace {

constexpr int kChallengeReward = 5;

}  // namespace

TOLV_COMPONENT(TolvGameManager);

void TolvGameManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(useOnlyCoins, tolvDataManager, ownPages);
  TOLV_OPERATIONS(Request, Confirm, Grant, OpenSettingsPage, OpenStorePage, OnClickLevelSkip, ShowLevelSkip,
                  ReloadCurrentLevel);
}

void TolvGameManager::InitiateGameManager() {
  baseGameManager = FindByType<data::BaseGameManager>(Search::kVisible);
  tolvDataManager->OnUIUpdate.Set(this, [this] { UpdateUI(); });
  tolvDataManager->UpdateSaveData();
  // ListenToConfirmations dereferences the store, so it is left out when the level runs without
  // one.
  if (tolvDataManager->baseDataManager) ListenToConfirmations();
}

void TolvGameManager::SetCurrentLevel(int levelID) { tolvDataManager->SetCurrentLevel(levelID); }

bool TolvGameManager::GetIsVoiceOverOn() const { return tolvDataManager->tolvGameData.IsVoiceOverOn; }

// The amount taken follows from the id; reduceValue only feeds the effect. Pass reduceCoin as
// false when the price has already been paid, or it is taken twice.
void TolvGameManager::ShowReduceCoinAnimation(int reduceValue, data::DeductGoldCoinCountID deductGoldCoinCountID,
                                              bool reduceCoin) {
  if (reduceCoin) ReduceGoldCoin(deductGoldCoinCountID);
  if (baseGameManager) baseGameManager->OnGoldCoinReduceEffectMove(reduceValue);
}

void TolvGameManager::ReduceGoldCoin(data::DeductGoldCoinCountID deductGoldCoinCountID) {
  tolvDataManager->DeductGoldCoinCount(deductGoldCoinCountID);
}

// With the meta game the amount goes to it alone; the early return keeps the record from being
// credited here as well. Without it showEffect plays no part.
void TolvGameManager::OnAddSilverCoinCount(int silverCoinAmount, bool showEffect) {
  if (baseGameManager) return baseGameManager->OnSilverCoinCollectEffect(silverCoinAmount, showEffect);
  tolvDataManager->Add(&TolvGameData::SilverCoinCount, silverCoinAmount);
}

void TolvGameManager::OnAddSilverKeyCount(int silverKeyAmount, bool showEffect) {
  if (baseGameManager) return baseGameManager->OnSilverKeyCollectEffect(silverKeyAmount, showEffect);
  tolvDataManager->Add(&TolvGameData::SilverKeyCount, silverKeyAmount);
}

void TolvGameManager::OnGoldCoinCollectEffectMove(int goldCoinAmount) {
  if (baseGameManager) return baseGameManager->OnGoldCoinCollectEffectMove(goldCoinAmount);
  tolvDataManager->Add(&TolvGameData::GoldCoinCount, goldCoinAmount);
}

void TolvGameManager::OnPuzzleChallengeCompleted() {
  if (baseGameManager) return baseGameManager->OnGoldCoinCollectEffect(kChallengeReward, true);
  tolvDataManager->Add(&TolvGameData::GoldCoinCount, kChallengeReward);
}

// The own pages are one object, made on first use and shared by later calls. The blueprint must
// hold each page type asked for, since the result of the search is dereferenced.
template <class Page>
Page& TolvGameManager::OwnPage() {
  if (!pages_) pages_ = &ownPages.Make(Self());
  return *Ref<Page>(pages_->FindBelow<Page>());
}

void TolvGameManager::StopFrames() {
  for (const Event<>* event : {&OnPuzzleStop, &OnSolvingStop, &OnMiniGameStop, &OnHiddenGameStop}) event->Raise();
}

// Must name the same four kinds as StopFrames, or a stopped frame would not be told to go on.
void TolvGameManager::ContinueFrames() {
  for (const Event<>* event : {&OnPuzzleContinue, &OnSolvingContinue, &OnMiniGameContinue, &OnHiddenGameContinue})
    event->Raise();
}

// The frames stop first, because a page that has no such panel closes again at once.
void TolvGameManager::ShowPopUp(data::PopUpPageID popUpPageID) {
  StopFrames();
  baseGameManager ? baseGameManager->ShowPopUpPage(popUpPageID) : OwnPage<TolvPopUpPage>().ShowPopUpPage(popUpPageID);
}

void TolvGameManager::ShowPopUp(data::PopPageID panelID) {
  StopFrames();
  baseGameManager ? baseGameManager->ShowPopUpPage(panelID) : OwnPage<TolvPopUpPage>().ShowPopUpPage(panelID);
}

void TolvGameManager::ClosePopUpPage() { ContinueFrames(); }

void TolvGameManager::RedirectStore(data::StorePageID storePageID) {
  if (baseGameManager) baseGameManager->SetStorePageID(storePageID);
}

void TolvGameManager::OpenSettingsPage() {
  baseGameManager ? baseGameManager->OpenSettingsPage() : OwnPage<TolvSettingsPage>().Self().Show();
  OnSettingsPageOpened.Raise();
  OnSolvingStop.Raise();
}

void TolvGameManager::CloseSettingsPage() {
  OnSettingsPageClosed.Raise();
  OnSolvingContinue.Raise();
}

void TolvGameManager::OpenStorePage() {
  baseGameManager ? baseGameManager->OpenStorePage() : OwnPage<TolvStorePage>().Self().Show();
  OnStorePageOpened.Raise();
  SetGoldCoinReduceTextInStore(false);
  StopFrames();
}

void TolvGameManager::CloseStorePage() {
  OnStorePageClosed.Raise();
  SetGoldCoinReduceTextInStore(true);
  ContinueFrames();
}

void TolvGameManager::ShowGoldCoinButtonInOutOfMoves(bool value) {
  if (baseGameManager) baseGameManager->ShowGoldCoinButtonInOutOfMoves(isShowingGoldCoinReduceText_ = value);
}

// Hides the button while the store is open and brings it back after. The flag is not written here,
// so it still holds the last request. It becomes true only where baseGameManager was found, which
// stands in for a null test.
void TolvGameManager::SetGoldCoinReduceTextInStore(bool value) {
  if (isShowingGoldCoinReduceText_) baseGameManager->ShowGoldCoinButtonInOutOfMoves(value);
}

void TolvGameManager::LoadCongratulationsPage(int id, int time) {
  // Moves on before either exit, for a skipped level as for a completed one: from level 4 it asks
  // for 5.
  SetCurrentLevel(tolvDataManager->tolvGameData.CurrentLevel + 1);
  if (baseGameManager) return baseGameManager->LoadCongratulationsPage(id, static_cast<float>(time));
  World::Get().LoadScene(BaseTolvCommonClass::TolvMainMenuSceneName);
}

// Built in or downloaded, the level's content is at hand while it is being played.
void TolvGameManager::ReloadCurrentLevel() { World::Get().LoadScene(World::Get().SceneName()); }

void TolvGameManager::OnClickLevelSkip() {
  if (tolvDataManager->tolvGameData.IsFreeForNow) return OnLevelSkip.Raise();
  ShowPopUp(data::PopPageID::CONFIRMATION_PANEL_LEVEL_SKIP);
}

// Deduct leaves the balance alone when it is too small, so a refusal costs nothing. The skip is
// paid from SkipCount even with useOnlyCoins.
void TolvGameManager::ShowLevelSkip() {
  if (tolvDataManager->Deduct(&TolvGameData::SkipCount, BaseTolvCommonClass::LEVEL_SKIP_COUNT))
    return OnLevelSkip.Raise();
  ReplyNotEnough(data::StorePageID::Skip);
}

bool TolvGameManager::OnLevelRewarded() { return baseGameManager && baseGameManager->OnLevelRewarded(); }

}  // namespace tolv::level
