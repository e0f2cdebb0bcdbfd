// The data store's balances, prices, payments and grants.

#include "data/data_manager.h"
#include "data/help_prices.h"
#include "data/records/counts.h"
#include "data/utility/schedules.h"
#include "data/utility/text_tools.h"

namespace tolv::data {
namespace {

// How many hints, skips or videos one grant adds.
constexpr int kAdGrant = 2;
// Ads to watch for one grant of videos; hints and skips are granted after a single ad.
constexpr int kAdsPerVideoGrant = 4;

// An id without a case costs 0, so Pay lets it through for any balance that is not negative.
// SkipPrice and VideoPrice do the same.
int HintPrice(DeductHintCountID id) {
  using enum DeductHintCountID;
  switch (id) {
    case SHOW_HINT: return HelpPrices::LEVEL_HINT_COUNT;
    case SHOW_PUZZLE_HINT: return HelpPrices::LEVEL_PUZZLE_HINT_COUNT;
    case SHOW_SOLVING_HINT: return HelpPrices::LEVEL_SOLVING_HINT_COUNT;
    case SHOW_HIDDEN_GAME_HINT: return HelpPrices::LEVEL_HIDDEN_GAME_HINT_COUNT;
    default: return 0;
  }
}

int SkipPrice(DeductSkipCountID id) {
  using enum DeductSkipCountID;
  switch (id) {
    case SHOW_SKIP: return HelpPrices::LEVEL_SKIP_COUNT;
    case SHOW_PUZZLE_SKIP: return HelpPrices::LEVEL_PUZZLE_SKIP_COUNT;
    case SHOW_MINI_GAME_SKIP: return HelpPrices::LEVEL_MINI_GAME_SKIP_COUNT;
    case SHOW_SOLVING_SKIP: return HelpPrices::LEVEL_SOLVING_SKIP_COUNT;
    case SHOW_HIDDEN_GAME_SKIP: return HelpPrices::LEVEL_HIDDEN_GAME_SKIP_COUNT;
    default: return 0;
  }
}

int VideoPrice(DeductVideoCountID id) {
  using enum DeductVideoCountID;
  switch (id) {
    case SHOW_VIDEO: return HelpPrices::LEVEL_VIDEO_COUNT;
    case SHOW_PUZZLE_VIDEO: return HelpPrices::LEVEL_PUZZLE_VIDEO_COUNT;
    default: return 0;
  }
}

}  // namespace

// The balance is passed by reference and changed before the save, so it should be a field of
// gameData for the new value to be stored.
void DataManager::Credit(int& balance, int amount, int delayTime) {
  AddToCount(balance, amount);
  SaveAndRefreshAfter(delayTime);
}

void DataManager::AddTimerCount(int amount, int delayTime) {
  gameData.easyMemoryGameTimeData.timeDuration += static_cast<float>(amount);
  SaveAndRefreshAfter(delayTime);
}

// Saves at once and delays only the refresh, so the stored balance does not depend on the timer.
// With kNoRefresh no refresh is scheduled, as in the ad handlers below, which raise an effect
// event instead.
void DataManager::SaveAndRefreshAfter(int delayTime) {
  SaveGameData();
  if (delayTime != kNoRefresh) After(static_cast<float>(delayTime), [this] { InvokeUIUpdate(); });
}

void DataManager::SaveAndRefresh() {
  SaveGameData();
  InvokeUIUpdate();
}

// Does not compare the balance with the amount; Pay and DeductGoldCoinCount do that before they
// get here.
void DataManager::Debit(int& balance, int amount) {
  balance -= amount;
  SaveAndRefresh();
}

void DataManager::RemoveGoldCoinCount(int amount, int) {
  // Global level numbers start at one and the list at zero. The spending is booked to the level
  // being played, whatever the coins were for.
  AddToEntry(levelData.GoldCoinsSpent, gameData.CurrentLevel - 1, amount);
  Debit(gameData.GoldCoinCount, amount);
}

void DataManager::SetCurrentLevel(int level) {
  gameData.CurrentLevel = level;
  SaveGameData();
}

void DataManager::SetIsVoiceOverOn(bool on) {
  gameData.IsVoiceOverOn = on;
  SaveGameData();
}

void DataManager::SetNeedHintConfirmation(bool needed) {
  gameData.NeedHintConfirmation = needed;
  SaveGameData();
}

// The price depends on the player's own balance: above the limit it is the first value, at the
// limit or below it the second. The two skip prices below work the same way.
int DataManager::getLevelHintCount() const {
  return gameData.GoldCoinCount > UtilityData::LessThanTen ? UtilityData::COIN_TEN : UtilityData::COIN_FIVE;
}

int DataManager::getSolvingSkipCount() const {
  return gameData.GoldCoinCount > UtilityData::LessThanTwenty ? UtilityData::COIN_TWENTY : UtilityData::COIN_TEN;
}

int DataManager::getPuzzleSkipCount() const {
  return gameData.GoldCoinCount > UtilityData::LessThanFourty ? UtilityData::COIN_FOURTY : UtilityData::COIN_TWENTY;
}

// Some prices are fixed and others follow the current balance, so the result holds only until the
// balance changes. An id without a case costs 0.
int DataManager::GoldPrice(DeductGoldCoinCountID id) const {
  using enum DeductGoldCoinCountID;
  switch (id) {
    case LEVEL_HINT:
    case LEVEL_VIDEO: return getLevelHintCount();
    case PUZZLE_HINT: return getPuzzleHintValue();
    case HIDDEN_GAME_HINT:
    case MINI_GAME_HINT: return HelpPrices::LEVEL_MINI_GAME_HINT_GOLD_COIN_COUNT;
    case PUZZLE_VIDEO: return HelpPrices::LEVEL_PUZZLE_VIDEO_GOLD_COIN_COUNT;
    case PUZZLE_SKIP: return getPuzzleSkipCount();
    case MINI_GAME_SKIP: return getMiniGameSkipValue();
    case SOLVING_SKIP: return getSolvingSkipCount();
    case HIDDEN_GAME_SKIP: return getHiddenGameSkip();
    default: return 0;
  }
}

bool DataManager::DeductGoldCoinCount(DeductGoldCoinCountID id) {
  Log::Info("deduct coins");
  // Read once, before the deduction: a lower balance could fall into another price step, and the
  // check and the payment must use the same figure.
  const int price = GoldPrice(id);
  if (gameData.GoldCoinCount < price) return false;
  RemoveGoldCoinCount(price, 0);
  // Raised only after a payment went through, when the balance has already been reduced; a refused
  // payment changes nothing and asks for no cloud save.
  CloudSaveRequested.Raise();
  return true;
}

// All or nothing: a balance below the price stays untouched, and one equal to it is spent down to
// zero.
bool DataManager::Pay(int& balance, int price) {
  if (balance < price) return false;
  Debit(balance, price);
  return true;
}

// Like Pay, but without the refresh, so a caller that shows the balance has to update the display
// itself.
bool DataManager::PayQuietly(int& balance, int price) {
  if (balance < price) return false;
  balance -= price;
  SaveGameData();
  return true;
}

bool DataManager::DeductHintCount(DeductHintCountID id) { return Pay(gameData.HintCount, HintPrice(id)); }

bool DataManager::DeductSkipCount(DeductSkipCountID id) { return Pay(gameData.SkipCount, SkipPrice(id)); }

bool DataManager::DeductVideoCount(DeductVideoCountID id) { return Pay(gameData.VideoCount, VideoPrice(id)); }

// Prices the level chosen for purchase, which need not be the one being played, by its number
// within the current category and that category's total.
int DataManager::KeyPrice() const {
  const EnumLevelCategory category = gameData.CurrentLevelCategory;
  const int number = UtilityClass::GetCurrentLevelNumberFromCategory(category, gameData.currentLevelForPurchase);
  return UtilityClass::GetLevelUnlockKeyCountValue(number, UtilityClass::GetTotalNoOfLevels(category));
}

bool DataManager::DeductKeys() { return PayQuietly(gameData.KeyCount, KeyPrice()); }

bool DataManager::DeductCoin() { return PayQuietly(gameData.GoldCoinCount, UtilityData::COIN_TEN); }

void DataManager::OnCoinUsed(int addCoinUsed) {
  // A level that FindLevel does not know is skipped without an error. The index counts within the
  // chapter, unlike the global one used for GoldCoinsSpent.
  if (const auto slot = FindLevel(gameData.CurrentLevel)) AddToEntry(slot->chapter.HintSpent, slot->index, addCoinUsed);
  SaveLevelData();
}

// Adds no coins itself; whoever listens to the event has to act on it.
void DataManager::OnGoldCoinAdWatched() {
  Log::Info("Gold");
  OnFreeGoldCoinWatchedAd.Raise();
}

void DataManager::OnHintAdWatched() {
  // The hints are added before the event goes out, so its listeners find the new balance.
  AddHintCount(kAdGrant, kNoRefresh);
  OnHintCollectEffect.Raise();
}

void DataManager::OnSkipAdWatched() {
  AddSkipCount(kAdGrant, kNoRefresh);
  OnSkipCollectEffect.Raise();
}

void DataManager::OnVideoAdWatched() {
  // Counts down across ads. From 4, three ads leave 3, 2 and 1 and only save the progress; the
  // fourth reaches 0, resets the counter to 4 and grants the videos.
  if (--gameData.VideoCountAdsWatchCount > 0) return SaveAndRefresh();
  gameData.VideoCountAdsWatchCount = kAdsPerVideoGrant;
  AddVideoCount(kAdGrant, kNoRefresh);
  OnVideoCollectEffect.Raise();
}

void DataManager::OnKeyAdWatched() {
  AddKeyCount(UtilityData::KeyRewardAdValue, kNoRefresh);
  OnKeyCollectEffect.Raise(UtilityData::KeyRewardAdValue);
}

void DataManager::OnWatchAdNeedSkipCount(int index) {
  gameData.GoldCoinCount += UtilityData::GoldCoinAdValue;
  SaveAndRefresh();
  // Lowered before the event, so that listeners see how many ads are still to be watched.
  --UtilityData::Get().WatchAdTimesCount;
  OnNeedSkipAdWatched.Raise(index);
}

void DataManager::OnClaimDifficultPackBeginner() {
  Log::Info("Claim Beginner");
  gameData.IsDifficultOfferUsed = true;
  PurchaseOffer1Free();
}

void DataManager::OnClaimDifficultPanelExpert() {
  gameData.IsDifficultOfferUsed = true;
  PurchaseOffer5Free();
}

// The time is added to what is left, so packs extend each other: 600 seconds left plus 1800 make
// 2400. The date is replaced, though, and records the latest grant by the device's clock. Both
// pack types share this one timer.
void DataManager::GrantFreePack(bool& packFlag, float seconds) {
  const CivilTime today = ToCivil(DeviceNow());
  gameData.IsFreeForNow = true;
  gameData.PackTimer += seconds;
  packFlag = true;
  gameData.PackDate = today.day;
  gameData.PackMonth = today.month;
  gameData.PackYear = today.year;
  gameData.PackType1Free = true;
  SaveAndRefresh();
}

// Since the timer is shared, both pack flags end together. PackType1Free and the stored date are
// left as they are.
void DataManager::OnPackOfferOver() {
  gameData.IsFreeForNow = false;
  gameData.PackTimer = 0.0f;
  gameData.PackType1 = false;
  gameData.PackType5 = false;
  SaveAndRefresh();
}

void DataManager::PiggyBankFreeRewardCollect(int id) {
  struct Reward {
    int hints, skips, videos;
  };
  // Hints, skips and videos by reward id, which starts at one. Id 5 takes the entry {1, 1, 0},
  // adds one hint and one skip, and sets the character at index 4 of PiggyBankFreeReward1 to '1'.
  constexpr Reward kRewards[] = {{1, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 1}, {1, 1, 0}, {2, 0, 0}};

  // An id outside the table grants and marks nothing, but the save and refresh below still run. A
  // longer table needs a mark string with as many characters.
  if (id >= 1 && id <= std::ssize(kRewards)) {
    const Reward& reward = kRewards[id - 1];
    gameData.HintCount += reward.hints;
    gameData.SkipCount += reward.skips;
    gameData.VideoCount += reward.videos;
    gameData.PiggyBankFreeReward1 = UtilityClass::ChangeCharacterOfString(gameData.PiggyBankFreeReward1, id - 1, '1');
  }
  SaveAndRefresh();
}

}  // namespace tolv::data
