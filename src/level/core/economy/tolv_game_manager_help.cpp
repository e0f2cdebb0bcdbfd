// The economy controller's help: from a request, through confirmation and payment, to the grant.

#include "data/analytics/analytics.h"
#include "data/base_game_manager.h"
#include "data/data_manager.h"
#include "level/core/economy/help_rules.h"
#include "level/core/economy/tolv_game_manager.h"
#include "level/core/meta_game.h"
#include "platform/device/device.h"
#include "platform/platform.h"

namespace tolv::level {
namespace {

// What the reward dispatch knows the two ads by.
constexpr int kPuzzleMovesAd = 10;
constexpr int kMiniGameMovesAd = 11;

}  // namespace

void TolvGameManager::Request(Help help, int id) {
  using enum HelpRule::Entry;
  const HelpRule& rule = RuleOf(help);
  // One id is kept for each frame kind, so a later request of the same kind replaces the id that
  // Confirm and Grant will use.
  PlayingID(help) = id;
  tolvDataManager->UpdateSaveData();
  const bool free = tolvDataManager->tolvGameData.IsFreeForNow;
  switch (rule.entry) {
    case kGrant: return Grant(help);
    // Nothing is paid on this path. The first request marks the id and sends analytics through
    // Remember; a repeat, or IsFreeForNow, goes straight to Grant, which sends none for rules with
    // a memory.
    case kRemember: return free || tolvDataManager->IsRemembered(rule.memory, id) ? Grant(help) : Remember(rule);
    case kPay: return free ? Grant(help) : Ask(rule);
    case kMoveOption:
      if (useOnlyCoins) Grant(help);
      return;
    case kRewardedAd:
      if (!baseGameManager) return Grant(help);
      return baseGameManager->ShowRewardedAds(KindOf(help) == FrameKind::kPuzzle ? kPuzzleMovesAd : kMiniGameMovesAd);
    case kWalkthrough:
      if (!free && !tolvDataManager->IsWalkthroughPaid()) return Grant(help);
      return useOnlyCoins ? ShowPopUp(*rule.goldPopUp) : ShowPopUp(*rule.countPopUp);
    case kNothing: return;
  }
}

// A rule without a count of its own is priced in gold, whatever useOnlyCoins says.
bool TolvGameManager::PaysInGold(const HelpRule& rule) const { return useOnlyCoins || !rule.count.balance; }

void TolvGameManager::Ask(const HelpRule& rule) {
  const TolvGameData& record = tolvDataManager->tolvGameData;
  const bool gold = PaysInGold(rule);
  // This catches only an empty balance. With 3 coins and a price of 5 the pop-up still opens, and
  // the shortage is found when Confirm calls Pay.
  if ((gold ? record.GoldCoinCount : record.*rule.count.balance) < 1) return Refuse(rule);
  if (!rule.goldPopUp || !record.NeedHintConfirmation) return Confirm(rule.help);
  // Only goldPopUp was tested above, so a rule that sets it and has a count balance must set
  // countPopUp too.
  gold ? ShowPopUp(*rule.goldPopUp) : ShowPopUp(*rule.countPopUp);
}

void TolvGameManager::Confirm(Help help) {
  const HelpRule& rule = RuleOf(help);
  if (!rule.gold || (rule.entry == HelpRule::Entry::kMoveOption && !useOnlyCoins)) return;
  // Payment comes first, so a failed one that stops here leaves nothing remembered. What a
  // shortage does depends on whenShort: kRefuse tells the player and stops, kGrantAnyway goes on
  // unpaid, and any other value stops silently.
  if (!Pay(rule)) {
    if (rule.whenShort == HelpRule::WhenShort::kRefuse) Refuse(rule);
    if (rule.whenShort != HelpRule::WhenShort::kGrantAnyway) return;
  }
  if (help == Help::kLevelWalkthrough) tolvDataManager->RememberWalkthrough();
  // Remember calls Grant itself, so calling both would grant twice.
  rule.memory ? Remember(rule) : Grant(help);

  if (help == Help::kPuzzlePaidHint) OnHintUsed();
  if (!useOnlyCoins) return;
  const int level = data::DataManager::Get().gameData.CurrentLevel;
  if (help == Help::kPuzzleSkip) data::analytics::AnalyticsPuzzleSkip(level, PlayingID(help));
  if (help == Help::kPuzzleVideo) data::analytics::AnalyticsPuzzleVideo(level, PlayingID(help));
}

bool TolvGameManager::Pay(const HelpRule& rule) {
  return PaysInGold(rule) ? tolvDataManager->DeductGoldCoinCount(*rule.gold)
                          : tolvDataManager->Deduct(rule.count.balance, rule.count.amount);
}

void TolvGameManager::Refuse(const HelpRule& rule) {
  if (PaysInGold(rule)) return ReplyNotEnough(data::StorePageID::Coin);
  if (!rule.needSkipPopUp || !baseGameManager) return ReplyNotEnough(rule.count.tab);
  // Shows how many skips are still wanting: a price of 3 with 1 in hand gives 2. The sum reads
  // SkipCount, so needSkipPopUp suits only rules paid from that balance.
  baseGameManager->ShowNeededSkipCount(rule.count.amount - tolvDataManager->tolvGameData.SkipCount);
  RedirectStore(rule.count.tab);
  ShowPopUp(*rule.needSkipPopUp);
}

void TolvGameManager::ReplyNotEnough(data::StorePageID tab) {
  RedirectStore(tab);
  if (tab == data::StorePageID::Coin) {
    ShowPopUp(data::PopUpPageID::NOT_ENOUGH_GOLD_COINS);
  } else {
    ShowPopUp(data::PopPageID::NOT_ENOUGH_COINS);
  }
}

void TolvGameManager::Remember(const HelpRule& rule) {
  tolvDataManager->Remember(rule.memory, PlayingID(rule.help));
  Grant(rule.help);
  SendAnalytics(rule);
}

void TolvGameManager::Grant(Help help) {
  const HelpRule& rule = RuleOf(help);
  // The walkthrough opens a video and ends here: OnHelpGranted is not raised and nothing is
  // reported for it.
  if (help == Help::kLevelWalkthrough) return ShowLevelWalkthrough();
  OnHelpGranted.Raise(help, PlayingID(help));
  if (rule.reportsHint) OnHintUsed();
  if (rule.reportsCoins) OnCoinUsed(TolvDataManager::GoldPrice(*rule.gold));
  // Rules with a memory are reported by Remember instead, so a repeated grant is not counted
  // again.
  if (!rule.memory) SendAnalytics(rule);
}

void TolvGameManager::SendAnalytics(const HelpRule& rule) {
  if (rule.analytics) (*rule.analytics)(CurrentChapter(), CurrentLevelNumber(), PlayingID(rule.help));
}

void TolvGameManager::ShowLevelWalkthrough() {
  const auto& link = MetaGame::Get().walkthroughLink;
  if (!link) return;
  const int level = data::DataManager::Get().gameData.CurrentLevel;
  const int number = data::UtilityClass::GetCurrentLevelNumberForWalkThrough(CurrentChapter(), level);
  // A level without a video opens nothing.
  if (const std::string address = link(number, CurrentChapter()); !address.empty())
    platform::Platform::Get().GetDevice().OpenAddress(address);
}

int TolvGameManager::DisplayPrice(Help help) const {
  const HelpRule& rule = RuleOf(help);
  if (!rule.gold) return 0;
  // Chooses the currency with the same test as Pay, so the player sees the one that will be
  // charged.
  return PaysInGold(rule) ? TolvDataManager::GoldPrice(*rule.gold) : rule.count.amount;
}

void TolvGameManager::OnNeedSkipAdWatched(int id) {
  // The order carries meaning: id 0 is the puzzle skip and 3 the hidden game skip, while an id
  // outside 0 to 3 is ignored. The skip still goes through Confirm and its payment.
  constexpr Help kSkips[] = {Help::kPuzzleSkip, Help::kMiniGameSkip, Help::kSolvingSkip, Help::kHiddenGameSkip};
  if (id >= 0 && id < std::ssize(kSkips)) Confirm(kSkips[id]);
}

// OnHintUsed and OnCoinUsed exclude each other: useOnlyCoins decides which of the two reaches the
// meta game.
void TolvGameManager::OnHintUsed() {
  if (!useOnlyCoins && baseGameManager) baseGameManager->OnHintUsed();
}

void TolvGameManager::OnCoinUsed(int addCoinUsed) {
  if (useOnlyCoins && baseGameManager) baseGameManager->OnCoinUsed(addCoinUsed);
}

void TolvGameManager::ListenToConfirmations() {
  data::BaseDataManager& store = *tolvDataManager->baseDataManager;
  for (const HelpRule& rule : HelpRules()) {
    if (rule.confirmed) (store.*rule.confirmed).Set(this, [this, help = rule.help] { Confirm(help); });
  }
  // This and the next three grant directly and take no payment, unlike the confirmations bound in
  // the loop.
  store.ShowLevelWalkthrough.Set(this, [this] { Grant(Help::kLevelWalkthrough); });
  store.ShowPuzzleVideo.Set(this, [this] { Grant(Help::kPuzzleVideo); });
  store.OnPuzzleOutOfMovesWatchAds.Set(this, [this] { Grant(Help::kPuzzleOutOfMovesWatchAds); });
  store.OnMiniGameOutOfMovesWatchAds.Set(this, [this] { Grant(Help::kMiniGameOutOfMovesWatchAds); });
  store.OnNeedSkipAdWatched.Set(this, [this](int id) { OnNeedSkipAdWatched(id); });
  store.ShowLevelSkip.Set(this, [this] { ShowLevelSkip(); });
  store.OnToggleNeedHint.Set(this, [this](bool needed) { tolvDataManager->SetNeedHintConfirmation(needed); });
  store.OpenStorePage.Set(this, [this] { OpenStorePage(); });
  store.OnStorePageClosed.Set(this, [this] { CloseStorePage(); });
  store.OnSettingsPageClosed.Set(this, [this] { CloseSettingsPage(); });
  store.OnPopUpPageClosed.Set(this, [this] { ClosePopUpPage(); });
}

}  // namespace tolv::level
