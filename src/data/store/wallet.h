#pragma once

#include "data/ids.h"
#include "engine/engine.h"

namespace tolv::data {

class DataManager;

// The player's balances, the prices of help, payments and grants. Every change is saved at once; the pages that show a
// balance hear of it through the store's OnUIUpdate, those that play a reward's animation through the events below.
class Wallet {
 public:
  static constexpr int kNoRefresh = -1;

  explicit Wallet(DataManager& store) : store_(store) {}

  int GetGoldCoinCount() const;
  int GetSilverCoinCount() const;
  int GetHintCount() const;
  int GetVideoCount() const;
  int GetSkipCount() const;

  // Adding raises OnUIUpdate after `delayTime` seconds, or not at all for kNoRefresh.
  void AddGoldCoinCount(int amount, int delayTime);
  void AddSilverCoinCount(int amount, int delayTime);
  void AddSilverKeyCount(int amount, int delayTime);
  void AddHintCount(int amount, int delayTime);
  void AddVideoCount(int amount, int delayTime);
  void AddSkipCount(int amount, int delayTime);
  void AddKeyCount(int amount, int delayTime);
  void AddStarEarnedCoinCount(int amount, int delayTime);
  void AddLifeCount(int amount, int delayTime);
  void AddTimerCount(int amount, int delayTime);
  // Removing raises it at once, and does not look at the balance. The delay is the caller's and is not used.
  void RemoveGoldCoinCount(int amount, int delayTime = 0);
  void RemoveSilverCoinCount(int amount, int delayTime = 0);
  void RemoveSilverKeyCount(int amount, int delayTime = 0);
  void RemoveHintCount(int amount, int delayTime = 0);
  void RemoveVideoCount(int amount, int delayTime = 0);
  void RemoveSkipCount(int amount, int delayTime = 0);

  // Prices in gold coins; a player who has few pays half.
  int getLevelHintCount() const;
  int getSolvingSkipCount() const;
  int getPuzzleSkipCount() const;
  int GoldPrice(DeductGoldCoinCountID id) const;
  // Pays for the store's currentLevelForPurchase.
  int KeyPrice() const;

  // True if paid. A balance that is too small changes nothing.
  bool DeductGoldCoinCount(DeductGoldCoinCountID id);
  bool DeductHintCount(DeductHintCountID id);
  bool DeductSkipCount(DeductSkipCountID id);
  bool DeductVideoCount(DeductVideoCountID id);
  bool DeductKeys();
  bool DeductCoin();
  // Adds to the help spent in the current level.
  void OnCoinUsed(int addCoinUsed);

  // What watching an ad grants.
  void OnGoldCoinAdWatched() { OnFreeGoldCoinWatchedAd.Raise(); }
  void OnSilverCoinAdWatched() { OnFreeSilverCoinWatchedAd.Raise(); }
  void OnKeyDoubleAdWatched() { OnFreeKeyDoubleWatchedAd.Raise(); }
  void OnHintAdWatched();
  void OnSkipAdWatched();
  void OnVideoAdWatched();
  void OnKeyAdWatched();
  void OnWatchAdNeedSkipCount(int index);

  // Offers and the piggy bank's free rewards.
  void OnClaimDifficultPackBeginner();
  void OnClaimDifficultPanelExpert();
  void PurchaseOffer1Free();
  void PurchaseOffer5Free();
  void OnPackOfferOver();
  void PiggyBankFreeRewardCollect(int id);

  // The pages that listen play the reward's animation.
  Event<int> OnGoldCoinCollectEffect;
  Event<int> OnSilverCoinCollectEffect;
  Event<int> OnSilverKeyCollectEffect;
  Event<int> OnKeyCollectEffect;
  Event<int> OnTimerCollectEffect;
  Event<int> OnLifeCollectEffect;
  Event<> OnHintCollectEffect;
  Event<> OnSkipCollectEffect;
  Event<> OnVideoCollectEffect;

  // An ad was watched; the page that listens pays.
  Event<> OnFreeGoldCoinWatchedAd;
  Event<> OnFreeSilverCoinWatchedAd;
  Event<> OnFreeKeyDoubleWatchedAd;

 private:
  void Credit(int& balance, int amount, int delayTime);
  void Debit(int& balance, int amount);
  bool Pay(int& balance, int price);
  bool PayQuietly(int& balance, int price);
  void GrantFreePack(bool& packFlag, float seconds);

  DataManager& store_;
};

}  // namespace tolv::data
