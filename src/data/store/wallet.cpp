// The data store's balances, prices, payments and grants.

#include "data/store/wallet.h"

#include "data/data_manager.h"
#include "data/help_prices.h"
#include "data/records/counts.h"
#include "data/utility/schedules.h"
#include "data/utility/text_tools.h"

namespace tolv::data {
namespace {

// Shared by the hint, skip and video ads. A video ad pays it out once per kAdsPerVideoGrant ads,
// the other two at each ad.
constexpr int kAdGrant = 2;
constexpr int kAdsPerVideoGrant = 4;

// Priced in hints, as SkipPrice is in skips and VideoPrice in videos; GoldPrice below is the one
// in coins. An id without a case costs 0, and Pay accepts that for a balance of zero or more.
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

int Wallet::GetGoldCoinCount() const { return store_.gameData.GoldCoinCount; }
int Wallet::GetSilverCoinCount() const { return store_.gameData.SilverCoinCount; }
int Wallet::GetHintCount() const { return store_.gameData.HintCount; }
int Wallet::GetVideoCount() const { return store_.gameData.VideoCount; }
int Wallet::GetSkipCount() const { return store_.gameData.SkipCount; }

void Wallet::AddGoldCoinCount(int amount, int delayTime) { Credit(store_.gameData.GoldCoinCount, amount, delayTime); }
void Wallet::AddSilverCoinCount(int amount, int delayTime) {
  Credit(store_.gameData.SilverCoinCount, amount, delayTime);
}
void Wallet::AddSilverKeyCount(int amount, int delayTime) { Credit(store_.gameData.SilverKeyCount, amount, delayTime); }
void Wallet::AddHintCount(int amount, int delayTime) { Credit(store_.gameData.HintCount, amount, delayTime); }
void Wallet::AddVideoCount(int amount, int delayTime) { Credit(store_.gameData.VideoCount, amount, delayTime); }
void Wallet::AddSkipCount(int amount, int delayTime) { Credit(store_.gameData.SkipCount, amount, delayTime); }
void Wallet::AddKeyCount(int amount, int delayTime) { Credit(store_.gameData.KeyCount, amount, delayTime); }
void Wallet::AddStarEarnedCoinCount(int amount, int delayTime) {
  Credit(store_.gameData.TotalStarCount, amount, delayTime);
}
void Wallet::AddLifeCount(int amount, int delayTime) {
  Credit(store_.gameData.lifeLeftBallShooterGame.lifeleft, amount, delayTime);
}
void Wallet::RemoveSilverCoinCount(int amount, int) { Debit(store_.gameData.SilverCoinCount, amount); }
void Wallet::RemoveSilverKeyCount(int amount, int) { Debit(store_.gameData.SilverKeyCount, amount); }
void Wallet::RemoveHintCount(int amount, int) { Debit(store_.gameData.HintCount, amount); }
void Wallet::RemoveVideoCount(int amount, int) { Debit(store_.gameData.VideoCount, amount); }
void Wallet::RemoveSkipCount(int amount, int) { Debit(store_.gameData.SkipCount, amount); }

void Wallet::PurchaseOffer1Free() { GrantFreePack(store_.gameData.PackType1, UtilityData::Pack1); }
void Wallet::PurchaseOffer5Free() { GrantFreePack(store_.gameData.PackType5, UtilityData::Pack5); }

// `balance` refers to a field of the store's own record, so the sum is in place before the save
// that follows. Pass a field of gameData here; a local copy would be changed and lost.
void Wallet::Credit(int& balance, int amount, int delayTime) {
  AddToCount(balance, amount);
  store_.SaveAndRefreshAfter(delayTime);
}

// The duration is a float, which Credit's int reference can't bind to, so the same two steps are
// written out here.
void Wallet::AddTimerCount(int amount, int delayTime) {
  store_.gameData.easyMemoryGameTimeData.timeDuration += static_cast<float>(amount);
  store_.SaveAndRefreshAfter(delayTime);
}

// There is no lower bound: taking 5 from 3 leaves -2. A caller that must not overdraw compares
// first, as Pay does.
void Wallet::Debit(int& balance, int amount) {
  balance -= amount;
  store_.SaveAndRefresh();
}

void Wallet::RemoveGoldCoinCount(int amount, int) {
  // The spending is entered per level, with level 1 in entry 0. It is recorded ahead of Debit,
  // whose save and refresh then come after both changes.
  AddToEntry(store_.levelData.GoldCoinsSpent, store_.gameData.CurrentLevel - 1, amount);
  Debit(store_.gameData.GoldCoinCount, amount);
}

// The price follows the balance at the moment of the call. A balance equal to LessThanTen still
// gets the lower price; one coin more gets the higher. The two skip prices below work in the same
// way with their own limits.
int Wallet::getLevelHintCount() const {
  return store_.gameData.GoldCoinCount > UtilityData::LessThanTen ? UtilityData::COIN_TEN : UtilityData::COIN_FIVE;
}

int Wallet::getSolvingSkipCount() const {
  return store_.gameData.GoldCoinCount > UtilityData::LessThanTwenty ? UtilityData::COIN_TWENTY : UtilityData::COIN_TEN;
}

int Wallet::getPuzzleSkipCount() const {
  return store_.gameData.GoldCoinCount > UtilityData::LessThanFourty ? UtilityData::COIN_FOURTY
                                                                     : UtilityData::COIN_TWENTY;
}

// Some ids cost a fixed sum from HelpPrices, the others depend on the present balance. A price
// that is on show can therefore go out of date when coins are earned or spent.
int Wallet::GoldPrice(DeductGoldCoinCountID id) const {
  using enum DeductGoldCoinCountID;
  switch (id) {
    case LEVEL_HINT:
    case LEVEL_VIDEO: return getLevelHintCount();
    case PUZZLE_HINT: return getLevelHintCount();
    case HIDDEN_GAME_HINT:
    case MINI_GAME_HINT: return HelpPrices::LEVEL_MINI_GAME_HINT_GOLD_COIN_COUNT;
    case PUZZLE_VIDEO: return HelpPrices::LEVEL_PUZZLE_VIDEO_GOLD_COIN_COUNT;
    case PUZZLE_SKIP: return getPuzzleSkipCount();
    case MINI_GAME_SKIP: return getSolvingSkipCount();
    case SOLVING_SKIP: return getSolvingSkipCount();
    case HIDDEN_GAME_SKIP: return getPuzzleSkipCount();
    default: return 0;
  }
}

bool Wallet::DeductGoldCoinCount(DeductGoldCoinCountID id) {
  Log::Info("deduct coins");
  // Read once, before paying. Asking again after the coins are gone could give the lower price of
  // a smaller balance.
  const int price = GoldPrice(id);
  if (store_.gameData.GoldCoinCount < price) return false;
  RemoveGoldCoinCount(price, 0);
  // Raised after the payment is stored; a refused payment asks for no cloud save.
  store_.CloudSaveRequested.Raise();
  return true;
}

// A balance equal to the price is enough: 3 with a price of 3 pays and leaves 0. The refusal comes
// before any change or save.
bool Wallet::Pay(int& balance, int price) {
  if (balance < price) return false;
  Debit(balance, price);
  return true;
}

// Like Pay, but it saves through SaveGameData instead of SaveAndRefresh. A caller whose page shows
// this balance has to see to the new number itself.
bool Wallet::PayQuietly(int& balance, int price) {
  if (balance < price) return false;
  balance -= price;
  store_.SaveGameData();
  return true;
}

bool Wallet::DeductHintCount(DeductHintCountID id) { return Pay(store_.gameData.HintCount, HintPrice(id)); }

bool Wallet::DeductSkipCount(DeductSkipCountID id) { return Pay(store_.gameData.SkipCount, SkipPrice(id)); }

bool Wallet::DeductVideoCount(DeductVideoCountID id) { return Pay(store_.gameData.VideoCount, VideoPrice(id)); }

// The category comes from CurrentLevelCategory and the level from currentLevelForPurchase, so both
// must be set for the level being bought before this or DeductKeys is called.
int Wallet::KeyPrice() const {
  const EnumLevelCategory category = store_.gameData.CurrentLevelCategory;
  const int number = UtilityClass::GetCurrentLevelNumberFromCategory(category, store_.gameData.currentLevelForPurchase);
  return UtilityClass::GetLevelUnlockKeyCountValue(number, UtilityClass::GetTotalNoOfLevels(category));
}

bool Wallet::DeductKeys() { return PayQuietly(store_.gameData.KeyCount, KeyPrice()); }

// A flat price, unlike getLevelHintCount, which drops for a small balance.
bool Wallet::DeductCoin() { return PayQuietly(store_.gameData.GoldCoinCount, UtilityData::COIN_TEN); }

void Wallet::OnCoinUsed(int addCoinUsed) {
  // Where no slot is found for the current level the amount is not counted, yet the level data is
  // still saved.
  if (const auto slot = store_.levels.FindLevel(store_.gameData.CurrentLevel))
    AddToEntry(slot->chapter.HintSpent, slot->index, addCoinUsed);
  store_.SaveLevelData();
}

void Wallet::OnHintAdWatched() {
  // The count is changed without a refresh, and the effect is raised afterwards, so a listener
  // that reads the balance finds the new one. The skip, video and key ads keep the same order.
  AddHintCount(kAdGrant, kNoRefresh);
  OnHintCollectEffect.Raise();
}

void Wallet::OnSkipAdWatched() {
  AddSkipCount(kAdGrant, kNoRefresh);
  OnSkipCollectEffect.Raise();
}

void Wallet::OnVideoAdWatched() {
  // From 4, three ads count down to 3, 2 and 1 and just save. The fourth reaches 0, restarts the
  // count at 4 and pays the videos. A stored count of 0 or less pays at the next ad.
  if (--store_.gameData.VideoCountAdsWatchCount > 0) return store_.SaveAndRefresh();
  store_.gameData.VideoCountAdsWatchCount = kAdsPerVideoGrant;
  AddVideoCount(kAdGrant, kNoRefresh);
  OnVideoCollectEffect.Raise();
}

void Wallet::OnKeyAdWatched() {
  AddKeyCount(UtilityData::KeyRewardAdValue, kNoRefresh);
  OnKeyCollectEffect.Raise(UtilityData::KeyRewardAdValue);
}

void Wallet::OnWatchAdNeedSkipCount(int index) {
  store_.gameData.GoldCoinCount += UtilityData::GoldCoinAdValue;
  store_.SaveAndRefresh();
  // Lowered before the event is raised, so that listeners read the count with this ad already
  // taken off.
  --RunState::Get().WatchAdTimesCount;
  store_.OnNeedSkipAdWatched.Raise(index);
}

void Wallet::OnClaimDifficultPackBeginner() {
  Log::Info("Claim Beginner");
  // Set before the grant, because the save happens inside GrantFreePack.
  store_.gameData.IsDifficultOfferUsed = true;
  PurchaseOffer1Free();
}

void Wallet::OnClaimDifficultPanelExpert() {
  store_.gameData.IsDifficultOfferUsed = true;
  PurchaseOffer5Free();
}

void Wallet::GrantFreePack(bool& packFlag, float seconds) {
  const CivilTime today = ToCivil(DeviceNow());
  store_.gameData.IsFreeForNow = true;
  // Added, not assigned: a second pack claimed while one is running extends the time. With 100
  // left, a pack of 500 gives 600.
  store_.gameData.PackTimer += seconds;
  packFlag = true;
  store_.gameData.PackDate = today.day;
  store_.gameData.PackMonth = today.month;
  store_.gameData.PackYear = today.year;
  store_.gameData.PackType1Free = true;
  store_.SaveAndRefresh();
}

// Both packs share one timer, so both flags are cleared with it. The stored date stays as it was.
void Wallet::OnPackOfferOver() {
  store_.gameData.IsFreeForNow = false;
  store_.gameData.PackTimer = 0.0f;
  store_.gameData.PackType1 = false;
  store_.gameData.PackType5 = false;
  store_.SaveAndRefresh();
}

void Wallet::PiggyBankFreeRewardCollect(int id) {
  struct Reward {
    int hints, skips, videos;
  };
  constexpr Reward kRewards[] = {{1, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 1}, {1, 1, 0}, {2, 0, 0}};

  // Ids start at 1. Id 5 reads kRewards[4], one hint and one skip, and sets character 4 of the
  // record to '1'. An id outside 1 to 6 grants and marks nothing.
  if (id >= 1 && id <= std::ssize(kRewards)) {
    const Reward& reward = kRewards[id - 1];
    store_.gameData.HintCount += reward.hints;
    store_.gameData.SkipCount += reward.skips;
    store_.gameData.VideoCount += reward.videos;
    store_.gameData.PiggyBankFreeReward1 =
        UtilityClass::ChangeCharacterOfString(store_.gameData.PiggyBankFreeReward1, id - 1, '1');
  }
  store_.SaveAndRefresh();
}

}  // namespace tolv::data
