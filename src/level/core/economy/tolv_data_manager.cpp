/*
 * Keeps the play record of the current chapter: it loads it from a JSON file on creation, saves it
 * after changes and, if a store is found, mirrors the store's balances and settings into it.
 * Payments refresh that mirror first, then take from the store or, without one, from the record
 * itself. The record also notes which frames of a level have had which help. SetTolvGameData gives
 * those lists their size, and marks that fall outside them are dropped. OnUIUpdate tells the pages
 * when to read the record again.
 */
#include "level/core/economy/tolv_data_manager.h"

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/record_file.h"
#include "level/core/base_tolv_common_class.h"
#include "level/core/meta_game.h"
#include "level/core/save/save_manager.h"

namespace tolv::level {
namespace {

using data::UtilityData;

// The counters wait for the coins' animation.
constexpr float kRefreshDelay = 1;

// SetTolvGameData sizes just the lists named here. A new memory left out would keep whatever size
// the file gave it, and FindMark could find no place for its marks.
constexpr TolvDataManager::Memory kMemories[] = {&TolvGameData::BGHint,           &TolvGameData::PuzzlePaidHint,
                                                 &TolvGameData::PuzzleVideo,      &TolvGameData::PuzzleSkip,
                                                 &TolvGameData::PuzzleEasy,       &TolvGameData::PuzzleMedium,
                                                 &TolvGameData::MiniGamePaidHint, &TolvGameData::MiniGameSkip,
                                                 &TolvGameData::SolvingSkip,      &TolvGameData::HiddenGameSkip};

// The balances that the store owns, each with the call that lowers it there. A balance without a
// row is taken from the record alone, even when a store is present.
constexpr std::pair<TolvDataManager::Balance, void (data::Wallet::*)(int, int)> kStoreRemovals[] = {
    {&TolvGameData::GoldCoinCount, &data::Wallet::RemoveGoldCoinCount},
    {&TolvGameData::HintCount, &data::Wallet::RemoveHintCount},
    {&TolvGameData::VideoCount, &data::Wallet::RemoveVideoCount},
    {&TolvGameData::SkipCount, &data::Wallet::RemoveSkipCount},
};

// The length of the stored lists, which is not everywhere the number of levels that the chapter has today.
int LevelTotal(data::EnumLevelCategory chapter) {
  // Changing a total makes SetTolvGameData blank the chapter's stored marks and walkthrough
  // payments, because their size no longer matches.
  constexpr std::pair<int, int> kTotals[] = {{1, 25},  {2, 26},  {3, 24},  {4, 19},  {5, 16},  {6, 25},
                                             {8, 25},  {10, 25}, {11, 25}, {12, 10}, {14, 10}, {17, 15},
                                             {19, 10}, {30, 10}, {33, 25}, {34, 25}, {39, 25}, {51, 15}};
  for (const auto& [number, total] : kTotals) {
    // The enum counts from 0 and the table from 1: the value 4 looks for 5 and gets 16, while the
    // value 6 looks for 7, finds no row and falls through to 20.
    if (number == static_cast<int>(chapter) + 1) return total;
  }
  return 20;
}

data::RecordFile FileOf(data::EnumLevelCategory chapter) {
  const std::string name = data::CategoryName(chapter);
  return data::RecordFile(SaveManager::ChapterFolder(name) / (name + "_GameData.json"),
                          {"Failed To Save Tolv Game Data ERROR : {0}", "Failed To Load Level Data ERROR : {0}"});
}

// Turns a linear volume into decibels: 1 gives 0, 0.5 about -6 and 0.1 gives -20. Zero has no
// finite logarithm and takes the fixed silent level instead.
void SetVolume(AudioGroup group, float volume) {
  Audio::Get().SetDecibels(group, volume > 0 ? 20 * std::log10(volume) : Audio::kSilentDecibels);
}

}  // namespace

TOLV_COMPONENT(TolvDataManager);

// The chapter must be set before loading, as it names the file. Without a visible store
// baseDataManager stays null, and the record is then the only source of balances and settings.
void TolvDataManager::OnCreate() {
  SaveFolderName = CurrentChapter();
  LoadGameData();
  baseDataManager = FindByType<data::DataManager>(Search::kVisible);
  if (baseDataManager) baseDataManager->OnUIUpdate.Add(this, [this] { UpdateSaveData(); });
}

void TolvDataManager::LoadGameData() { FileOf(SaveFolderName).Load(tolvGameData); }

// A friend challenge replays a level on the side: what it pays or reaches must not change the chapter's own file.
void TolvDataManager::SaveGameData() const {
  if (!MetaGame::Get().IsInChallenge) FileOf(SaveFolderName).Save(tolvGameData);
}

void TolvDataManager::SetTolvGameData() {
  tolvGameData.numTotalLevels = LevelTotal(SaveFolderName);
  const auto total = static_cast<size_t>(tolvGameData.numTotalLevels);
  // A list of the wrong size is replaced as a whole, not padded, so its old entries are lost.
  if (tolvGameData.LevelWalkthrough.size() != total) tolvGameData.LevelWalkthrough.assign(total, 0);
  for (const Memory memory : kMemories) {
    TolvGameData::HelpMemory& levels = tolvGameData.*memory;
    if (levels.size() != total) levels.assign(total, {});
    for (std::string& marks : levels) {
      // Also fills the empty strings that a resized list has just received, with one '0' for each
      // frame.
      if (marks.size() != TolvGameData::kFramesRemembered) marks.assign(TolvGameData::kFramesRemembered, '0');
    }
  }
  SaveGameData();
}

void TolvDataManager::UpdateSaveData() {
  if (!baseDataManager) return;
  const data::DataManager& store = *baseDataManager;
  // Comparing the whole record as text limits file writes to real changes, although the store may
  // announce updates often.
  const std::string before = ToJson(tolvGameData);
  tolvGameData.IsFreeForNow = store.GetIsFreeForNow();
  tolvGameData.GoldCoinCount = store.wallet.GetGoldCoinCount();
  tolvGameData.SilverCoinCount = store.wallet.GetSilverCoinCount();
  tolvGameData.HintCount = store.wallet.GetHintCount();
  tolvGameData.VideoCount = store.wallet.GetVideoCount();
  tolvGameData.SkipCount = store.wallet.GetSkipCount();
  tolvGameData.MusicVolume = store.GetMusicVolume();
  tolvGameData.SFXVolume = store.GetSFXVolume();
  tolvGameData.IsVoiceOverOn = store.GetIsVoiceOverOn();
  tolvGameData.NeedHintConfirmation = store.GetNeedHintConfirmation();
  if (ToJson(tolvGameData) != before) SaveGameData();
  // Raised even if nothing changed. A listener must not call UpdateSaveData or Deduct, which with
  // a store present would come back here without end.
  OnUIUpdate.Raise();
}

// Prices depend on how many levels have been completed, so the list is built anew on each call. It
// asks the DataManager instance directly, because baseDataManager may be null. An id that is not
// listed costs 0.
int TolvDataManager::GoldPrice(data::DeductGoldCoinCountID id) {
  using enum data::DeductGoldCoinCountID;
  using Prices = BaseTolvCommonClass;
  const data::DataManager& store = data::DataManager::Get();
  const int completed = store.levels.GetTotalLevelsCompletedOnyEscapeGame();
  // Both limits are exclusive: a count equal to a limit still pays the lower price. This one is
  // tested first, since a count above both must take FOUR.
  const bool veteran = completed > UtilityData::QuadrupleTheCoinDeductAfterLevels;
  const int step = veteran                                                   ? UtilityData::FOUR
                   : completed > UtilityData::DoubleTheCoinDeductAfterLevels ? UtilityData::TWO
                                                                             : 1;
  // Only some prices grow with the step. The puzzle hint skips the middle stage and rises for
  // veterans alone, while the mini game and hidden game skips borrow the solving and puzzle prices
  // without any step.
  const std::pair<data::DeductGoldCoinCountID, int> prices[] = {
      {LEVEL_HINT, store.wallet.getLevelHintCount()},
      {PUZZLE_HINT, store.wallet.getLevelHintCount() * (veteran ? UtilityData::TWO : 1)},
      {HIDDEN_GAME_HINT, Prices::LEVEL_MINI_GAME_HINT_GOLD_COIN_COUNT},
      {MINI_GAME_HINT, Prices::LEVEL_MINI_GAME_HINT_GOLD_COIN_COUNT},
      {PUZZLE_OUT_OF_MOVES_USE_COINS, Prices::LEVEL_PUZZLE_OUT_OF_MOVES_USE_GOLD_COIN_COUNT},
      {MINI_GAME_OUT_OF_MOVES_USE_COINS, Prices::LEVEL_MINI_GAME_OUT_OF_MOVES_USE_GOLD_COIN_COUNT},
      {LEVEL_VIDEO, Prices::LEVEL_VIDEO_GOLD_COIN_COUNT * step},
      {PUZZLE_VIDEO, Prices::LEVEL_PUZZLE_VIDEO_GOLD_COIN_COUNT},
      {PUZZLE_SKIP, store.wallet.getPuzzleSkipCount() * step},
      {MINI_GAME_SKIP, store.wallet.getSolvingSkipCount()},
      {SOLVING_SKIP, store.wallet.getSolvingSkipCount() * step},
      {HIDDEN_GAME_SKIP, store.wallet.getPuzzleSkipCount()},
      {SOLVING_REDUCE_COINS_FOR_MOVES, Prices::SOLVING_MOVES_COIN_REDUCE_VALUE},
      {PUZZLE_REDUCE_COINS_FOR_MOVES, Prices::PUZZLE_MOVES_COIN_REDUCE_VALUE},
      {MINI_GAME_REDUCE_COINS_FOR_MOVES, Prices::MINI_GAME_MOVES_COIN_REDUCE_VALUE},
      {HIDDEN_GAME_REDUCE_COINS_FOR_MOVES, Prices::HIDDEN_GAME_MOVES_COIN_REDUCE_VALUE},
      {PUZZLE_REDUCE_COINS_FOR_MOVES_UNLIMITED, Prices::PUZZLE_MOVES_COIN_REDUCE_VALUE_UNLIMITED},
      {PUZZLE_REDUCE_COINS_FOR_RESET, Prices::PUZZLE_MOVES_COIN_RESET_VALUE},
  };
  for (const auto& [priced, price] : prices) {
    if (priced == id) return price;
  }
  return 0;
}

bool TolvDataManager::DeductGoldCoinCount(data::DeductGoldCoinCountID id) {
  // Sent before the balance is checked, so an attempt that fails for lack of coins is reported
  // too.
  if (id == data::DeductGoldCoinCountID::LEVEL_HINT) data::analytics::AnalyticsHintCash();
  return Deduct(&TolvGameData::GoldCoinCount, GoldPrice(id));
}

bool TolvDataManager::Deduct(Balance balance, int price) {
  // The store may have changed without saying so yet.
  UpdateSaveData();
  // An exact balance is enough: 10 coins pay a price of 10 and leave 0. A refusal changes nothing.
  if (tolvGameData.*balance < price) return false;
  for (const auto& [mirrored, remove] : kStoreRemovals) {
    // With a store, only the store's balance is lowered; the record takes over the new figure at
    // the next UpdateSaveData. Without one, the loop finds nothing and the record pays.
    if (!baseDataManager || mirrored != balance) continue;
    (baseDataManager->wallet.*remove)(price, 0);
    return true;
  }
  Add(balance, -price);
  return true;
}

// Takes negative amounts as well, and checks no lower limit. The record is saved at once; only the
// display waits.
void TolvDataManager::Add(Balance balance, int amount) {
  tolvGameData.*balance += amount;
  SaveGameData();
  After(kRefreshDelay, [this] { OnUIUpdate.Raise(); });
}

// Levels and frame ids count from 1, the lists from 0: level 3 and frame 2 lead to levels[2][1].
// Returns null outside the lists. The pointer goes stale once the lists are resized.
char* TolvDataManager::FindMark(Memory memory, int id) {
  TolvGameData::HelpMemory& levels = tolvGameData.*memory;
  const int level = tolvGameData.CurrentLevel - 1;
  if (!data::HasEntry(levels, level) || id < 1 || id > std::ssize(levels[level])) return nullptr;
  return &levels[level][id - 1];
}

bool TolvDataManager::IsRemembered(Memory memory, int id) {
  const char* mark = FindMark(memory, id);
  return mark && *mark != '0';
}

// An id outside the lists leaves no mark, so IsRemembered goes on answering false for it.
void TolvDataManager::Remember(Memory memory, int id) {
  if (char* mark = FindMark(memory, id)) *mark = '1';
  SaveGameData();
}

// A walkthrough belongs to the whole level, so it has one number per level instead of marks per
// frame.
bool TolvDataManager::IsWalkthroughPaid() const {
  return data::EntryAt(tolvGameData.LevelWalkthrough, tolvGameData.CurrentLevel - 1) > 0;
}

void TolvDataManager::RememberWalkthrough() {
  data::SetEntry(tolvGameData.LevelWalkthrough, tolvGameData.CurrentLevel - 1, 1);
  SaveGameData();
}

// The settings go to the store too, or the next mirroring would undo them.

void TolvDataManager::SetMusicAudioVolume(float volume) {
  // The assignment inside the call updates the record as well as the sound. The store is written
  // only if its value differs, so a volume that came from it is not sent back.
  SetVolume(AudioGroup::kMusic, tolvGameData.MusicVolume = volume);
  SaveGameData();
  if (baseDataManager && baseDataManager->GetMusicVolume() != volume) baseDataManager->SetMusicAudioVolume(volume);
}

void TolvDataManager::SetSFXAudioVolume(float volume) {
  SetVolume(AudioGroup::kSfx, tolvGameData.SFXVolume = volume);
  SaveGameData();
  if (baseDataManager && baseDataManager->GetSFXVolume() != volume) baseDataManager->SetSFXAudioVolume(volume);
}

void TolvDataManager::SetIsVoiceOverOn(bool on) {
  tolvGameData.IsVoiceOverOn = on;
  SaveGameData();
  if (baseDataManager) baseDataManager->SetIsVoiceOverOn(on);
}

void TolvDataManager::SetNeedHintConfirmation(bool needed) {
  tolvGameData.NeedHintConfirmation = needed;
  SaveGameData();
  if (baseDataManager) baseDataManager->SetNeedHintConfirmation(needed);
}

// Also selects the level whose marks and walkthrough are read and written, so it must be set
// before any help is remembered.
void TolvDataManager::SetCurrentLevel(int number) {
  tolvGameData.CurrentLevel = number;
  SaveGameData();
}

}  // namespace tolv::level
