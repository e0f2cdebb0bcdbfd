/*
 * Describes the game's yes-or-no panels as rows of one constant table. A row ties the ids that
 * panels are opened by to an icon, texts, a price and what a yes does: raise an event of the
 * store, call a function, or both. The functions above the table are those actions, and prices or
 * numbers that change during play. The latter are held as functions because the table is fixed at
 * compile time: at 80 percent of a level, nearly_there gets 20 from its function. Several rows
 * share a name and differ in their ids, events and prices.
 */
#include "economy/hub/panels.h"

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "economy/ads/rewarded_ad_manager.h"
#include "economy/rewards/reward_claims.h"
#include "level/core/economy/tolv_game_manager.h"
#include "level/core/meta_game.h"
#include "platform/online/app_store.h"
#include "platform/platform.h"
#include "services/social_requests.h"
#include "startup/loading_page.h"

namespace tolv::economy {
namespace {

namespace UtilityClass = data::UtilityClass;
using data::RunState;
using data::StorePageID;
using data::UtilityData;
using Store = data::DataManager;
using Count = data::PopPageID;
using Gold = data::PopUpPageID;
using Pays = data::DeductGoldCoinCountID;
using enum POPUPID;

// Returns a reference to the live record, so a change made through it counts at once but still
// needs a save.
data::GameData& Game() { return Store::Get().gameData; }

// Levels count from 1 and the list from 0, so level 7 reads entry 6.
void ReportCoinsSpent() {
  const int level = Game().CurrentLevel;
  UtilityClass::AnalyticsCoinsSpent(std::to_string(data::EntryAt(Store::Get().levelData.GoldCoinsSpent, level - 1)),
                                    std::to_string(level));
}

// Runs for both level video rows. The one that costs gold calls ReportCoinsSpent first.
void ReportWalkthrough() { UtilityClass::AnalyticsWalkthrough(std::to_string(Game().CurrentLevel)); }

// Only the reset of a puzzle passes its own outOf; the other rows that use this keep the default,
// which covers both moves and time.
void ReportOutOfMoves(const char* kind, const char* action, const char* outOf = "OUTOFMOVES_OR_OUTOFTIMER") {
  UtilityClass::AnalyticsPuzzleOutOfTimeOrPuzzle(Game().CurrentLevel, kind, action, outOf);
}

// Takes the result of a deduction that has already been tried. If it succeeded, the level is
// enabled. If not, the store page that sells the lacking currency is noted before the popup opens,
// because a yes in the not_enough panel only raises OpenStorePage and carries no page with it.
void Unlock(bool paid, StorePageID refill) {
  if (paid) return Store::Get().levels.EnableLevel();
  RunState::Get().storePageID = refill;
  PopUpPage::Get().CustomShowPopup(Count::NOT_ENOUGH_COINS);
}

// The deduction runs first, as an argument, so Unlock acts on its outcome. A lack of keys leads to
// the key page of the store.
void UnlockWithKeys() { Unlock(Store::Get().wallet.DeductKeys(), StorePageID::Key); }
// Works like UnlockWithKeys, but a lack of gold leads to the coin page.
void UnlockWithGold() { Unlock(Store::Get().wallet.DeductCoin(), StorePageID::Coin); }
// Asks the wallet each time, since the table can't hold a price that is known only while the game
// runs.
Panel::Price KeyPrice() { return {Currency::kKey, Store::Get().wallet.KeyPrice()}; }
// This amount is not passed on to DeductCoin, which is called without one, so the two have to
// agree.
Panel::Price GoldPrice() { return {Currency::kGold, UtilityData::COIN_TEN}; }
// Used by the skip_level row, which has no action: its yes only raises ShowLevelSkip.
Panel::Price SkipPrice() { return {Currency::kSkip, 1}; }

// Leaves a level for the main menu. The order matters: the level's own save comes first, then the
// game record, then the reports that still read the current level and its percentage, and the menu
// opens last.
void LeaveLevel() {
  RunState::Get().mainMenuId = 1;
  // Leaving by the question saves as the home button does: the level's record, and its clock to the second, so that
  // the next visit goes on from there rather than from the last save a minute before. A challenge left is given up,
  // and its level's own save is not touched.
  if (const Ref<level::TolvGameManager> controller = InstanceOf<level::TolvGameManager>();
      controller && !level::MetaGame::Get().IsInChallenge)
    controller->GoHome();
  // Leaving is counted only at steps 5 and 6 of the promotion scenario. This has to stay ahead of
  // the save below, or the new count would not be part of it.
  if (Game().newPromotionScenarioCompleted == 5 || Game().newPromotionScenarioCompleted == 6) ++Game().appExit;
  // GoHome is skipped in a challenge or when there is no level manager, so the record is saved
  // here in every case.
  Store::Get().SaveGameData();
  UtilityClass::AnalyticsLevelExitToLevelQuitEvent(level::CurrentChapter(), level::CurrentLevelNumber(),
                                                   Game().percentageOfPlayingLevel);
  // Called for every exit, not just from a challenge. Nothing here waits for it to finish before
  // the menu opens.
  services::SocialRequests::Get().OnChallengeLeftAsync();
  startup::LoadingPage::OpenMainMenu();
}

// Serves as the whole action of the update panel and as the last step of RateUs and Review.
void OpenAppStore() { platform::Platform::Get().GetAppStore().OpenPage(); }

// The answer is noted before the store page opens.
void RateUs() {
  Game().rateUs = 1;
  OpenAppStore();
}

// Saves before opening the store, because that may take the player out of the game, and the game
// may be closed before they come back.
void Review() {
  Game().CanShowRateUs = true;
  Store::Get().SaveGameData();
  OpenAppStore();
}

// The page is set before the event is raised, since OpenStorePage has no argument and a listener
// that runs at once has to find the right page already there.
void OpenConverter() {
  RunState::Get().storePageID = StorePageID::SilverCoin;
  Store::Get().OpenStorePage.Raise();
}

void ToggleGlitter() {
  // The assignment inside the call flips the setting and passes on the new value: if it was off,
  // the record now says on and ChangeGlitter gets true. The save comes after both.
  Store::Get().ChangeGlitter(Game().glitterConfirmation = !Game().glitterConfirmation);
  Store::Get().SaveAndRefresh();
}

// The reward is a template argument so that each one yields a function without parameters, the
// form in which the table keeps its actions. A yes only asks for the ad; the payment follows later
// through PayReward, by the same id.
template <RewardID kReward>
void WatchAd() {
  RewardedAdManager::Get().ShowRewardedAds(kReward);
}

// A function rather than a value, because the count in RunState can change between two openings of
// a panel.
int AdsNeeded() { return RunState::Get().WatchAdTimesCount; }

// Builds the rows for a player who has no skip left and can watch ads for one. The four rows
// differ only in their ids and in the reward. That reward decides which number the wallet gets:
// kPuzzleSkipStep leads to 0 and kHiddenGameSkipStep to 3, so a row with the wrong reward would
// credit another kind of game.
constexpr Panel NeedSkip(Count countID, Gold goldID, void (*watch)()) {
  // Designated initializers must follow the order in which Panel declares its fields, here and in
  // the table. Fields left out keep their defaults, so these rows have no event and no price.
  return {.name = "need_skip",
          .icon = "ad",
          .countID = countID,
          .goldID = goldID,
          .action = watch,
          .number = AdsNeeded,
          .yesKey = "Economy_WatchAd"};
}

// clang-format off
constexpr Panel kPanels[] = {
    // Help inside a level.
    {.name = "hint", .icon = "hint", .countID = Count::CONFIRMATION_PANEL_HINT, .goldID = Gold::LEVEL_HINT,
     .event = &Store::OnHint, .action = ReportCoinsSpent, .goldPrice = Pays::LEVEL_HINT, .offersDontShowAgain = true},
    {.name = "hint", .icon = "hint", .countID = Count::CONFIRMATION_PANEL_PUZZLE_PAID_HINT, .goldID = Gold::PUZZLE_HINT,
     .event = &Store::OnPuzzlePaidHintYes, .action = ReportCoinsSpent, .goldPrice = Pays::PUZZLE_HINT},
    {.name = "hint", .icon = "hint", .countID = Count::CONFIRMATION_PANEL_MINI_GAME_PAID_HINT, .goldID = Gold::MINI_GAME_HINT,
     .event = &Store::OnMiniGamePaidHintYes, .goldPrice = Pays::MINI_GAME_HINT},
    {.name = "hint", .icon = "hint", .countID = Count::CONFIRMATION_PANEL_HIDDEN_GAME_HINT, .goldID = Gold::HIDDEN_GAME_HINT,
     .event = &Store::OnHiddenGameHintYes, .goldPrice = Pays::HIDDEN_GAME_HINT},

    {.name = "video", .icon = "video", .countID = Count::CONFIRMATION_PANEL_WALKTHROUGH, .goldID = Gold::LEVEL_VIDEO_PAID,
     .event = &Store::ShowLevelWalkthrough, .action = ReportWalkthrough},
    {.name = "video", .icon = "video", .countID = Count::CONFIRMATION_PANEL_WALKTHROUGH_PAY, .goldID = Gold::LEVEL_VIDEO_PAY,
     .event = &Store::OnWalkthrough, .action = [] { ReportCoinsSpent(); ReportWalkthrough(); }, .goldPrice = Pays::LEVEL_VIDEO},
    {.name = "video", .icon = "video", .countID = Count::CONFIRMATION_PANEL_PUZZLE_VIDEO, .goldID = Gold::PUZZLE_VIDEO_PAID,
     .event = &Store::ShowPuzzleVideo},
    {.name = "video", .icon = "video", .countID = Count::CONFIRMATION_PANEL_PUZZLE_VIDEO_PAY, .goldID = Gold::PUZZLE_VIDEO_PAY,
     .event = &Store::OnPuzzleVideoPayYes, .action = ReportCoinsSpent, .goldPrice = Pays::PUZZLE_VIDEO},

    {.name = "skip", .icon = "skip", .countID = Count::CONFIRMATION_PANEL_PUZZLE_SKIP, .goldID = Gold::PUZZLE_SKIP,
     .event = &Store::OnPuzzleSkipYes, .action = ReportCoinsSpent, .goldPrice = Pays::PUZZLE_SKIP},
    {.name = "skip", .icon = "skip", .countID = Count::CONFIRMATION_PANEL_SOLVING_SKIP, .goldID = Gold::SOLVING_SKIP,
     .event = &Store::OnSolvingSkipYes, .goldPrice = Pays::SOLVING_SKIP},
    {.name = "skip", .icon = "skip", .countID = Count::CONFIRMATION_PANEL_MINI_GAME_SKIP, .goldID = Gold::MINI_GAME_SKIP,
     .event = &Store::OnMiniGameSkipYes, .action = ReportCoinsSpent, .goldPrice = Pays::MINI_GAME_SKIP},
    {.name = "skip", .icon = "skip", .countID = Count::CONFIRMATION_PANEL_HIDDEN_GAME_SKIP, .goldID = Gold::HIDDEN_GAME_SKIP,
     .event = &Store::OnHiddenGameSkipYes, .goldPrice = Pays::HIDDEN_GAME_SKIP},
    {.name = "skip_level", .icon = "skip", .countID = Count::CONFIRMATION_PANEL_LEVEL_SKIP, .event = &Store::ShowLevelSkip,
     .price = SkipPrice},
    NeedSkip(Count::CONFIRMATION_PANEL_PUZZLE_SKIP_NEED_SKIP, Gold::PUZZLE_SKIP_NEED_COIN, WatchAd<RewardID::kPuzzleSkipStep>),
    NeedSkip(Count::CONFIRMATION_PANEL_MINI_GAME_SKIP_NEED_SKIP, Gold::MINI_GAME_SKIP_NEED_COIN, WatchAd<RewardID::kMiniGameSkipStep>),
    NeedSkip(Count::CONFIRMATION_PANEL_SOLVING_SKIP_NEED_SKIP, Gold::SOLVING_SKIP_NEED_COIN, WatchAd<RewardID::kSolvingSkipStep>),
    NeedSkip(Count::CONFIRMATION_PANEL_HIDDEN_GAME_SKIP_NEED_SKIP, Gold::HIDDEN_GAME_SKIP_NEED_COIN, WatchAd<RewardID::kHiddenGameSkipStep>),

    // Out of moves or time.
    {.name = "moves", .icon = "moves", .goldID = Gold::PUZZLE_OUT_OF_MOVES_HINT, .event = &Store::OnPuzzleMovesYes,
     .goldPrice = Pays::PUZZLE_OUT_OF_MOVES_USE_COINS},
    {.name = "time", .icon = "clock", .goldID = Gold::PUZZLE_TIMER, .event = &Store::OnPuzzleTimerYes,
     .goldPrice = Pays::PUZZLE_OUT_OF_MOVES_USE_COINS},
    {.name = "time", .icon = "clock", .goldID = Gold::HIDDEN_TIMER, .event = &Store::OnHiddenTimerYes,
     .goldPrice = Pays::PUZZLE_REDUCE_COINS_FOR_MOVES},
    {.name = "unlimited", .icon = "infinity", .goldID = Gold::PUZZLE_UNLIMITED, .event = &Store::OnPuzzleUnlimitedYes,
     .action = [] { ReportOutOfMoves("PUZZLE", "UNLIMITED"); }, .goldPrice = Pays::PUZZLE_REDUCE_COINS_FOR_MOVES_UNLIMITED},
    {.name = "unlimited", .icon = "infinity", .goldID = Gold::HIDDEN_UNLIMITED, .event = &Store::OnHiddenUnlimitedYes,
     .action = [] { ReportOutOfMoves("HIDDENGAME", "UNLIMITED"); }, .goldPrice = Pays::PUZZLE_REDUCE_COINS_FOR_MOVES_UNLIMITED},
    {.name = "reset", .icon = "reset", .goldID = Gold::PUZZLE_OUT_OF_MOVES_RESET, .event = &Store::OnPuzzleOutOfMovesResetYes,
     .action = [] { ReportOutOfMoves("PUZZLE", "RESET_PUZZLE", "OUTOFMOVES"); }, .goldPrice = Pays::PUZZLE_REDUCE_COINS_FOR_RESET},
    {.name = "reset", .icon = "reset", .goldID = Gold::HIDDEN_OUT_OF_MOVES_RESET, .event = &Store::OnHiddenOutOfMovesResetYes,
     .action = [] { ReportOutOfMoves("HIDDENGAME", "HIDDENGAME_RESET"); }, .goldPrice = Pays::PUZZLE_REDUCE_COINS_FOR_RESET},
    {.name = "reset", .icon = "reset", .goldID = Gold::MINIGAME_OUT_OF_MOVES_RESET, .event = &Store::OnMiniGameOutOfMovesResetYes,
     .goldPrice = Pays::PUZZLE_REDUCE_COINS_FOR_RESET},
    {.name = "reset", .icon = "reset", .goldID = Gold::PUZZLE_RESET, .event = &Store::OnPuzzleResetYes,
     .goldPrice = Pays::PUZZLE_REDUCE_COINS_FOR_RESET},
    {.name = "reset", .icon = "reset", .goldID = Gold::HIDDEN_RESET, .event = &Store::OnHiddenResetYes,
     .goldPrice = Pays::PUZZLE_REDUCE_COINS_FOR_RESET},

    {.name = "glitter", .icon = "star", .countID = Count::CONFIRMATION_PANEL_GLITTER_TOGGLE, .action = ToggleGlitter},

    // Rewards inside a level.
    {.name = "completion_reward", .icon = "coins_gold", .action = [] { RewardClaims::Get().ClaimCurrent(); },
     .number = [] { return UtilityData::NEW_AD_PUZZLE_NOTNOW_REWARD_VALUE; }, .yesKey = "Hidden_Collect", .noKey = "Hub_NotNow"},
    {.name = "task_reward", .icon = "coins_gold", .action = WatchAd<RewardID::kDoubledTask>, .yesKey = "Economy_WatchAd",
     .noKey = "Menu_Continue", .declined = &Store::TaskAdsReward},
    {.name = "free_pack", .icon = "gift", .goldID = Gold::SHOW_OFFER_PACK_BEGINNER, .action = [] { Store::Get().wallet.OnClaimDifficultPackBeginner(); },
     .number = [] { return static_cast<int>(UtilityData::Pack1) / 60; }, .yesKey = "Hidden_Collect", .noKey = "Hub_NotNow"},
    {.name = "free_pack", .icon = "gift", .goldID = Gold::SHOW_OFFER_PACK_EXPERT, .action = [] { Store::Get().wallet.OnClaimDifficultPanelExpert(); },
     .number = [] { return static_cast<int>(UtilityData::Pack5) / 60; }, .yesKey = "Hidden_Collect", .noKey = "Hub_NotNow"},

    // Money.
    {.name = "not_enough", .icon = "store", .menuID = NOT_ENOUGH_COINS, .countID = Count::NOT_ENOUGH_COINS,
     .goldID = Gold::NOT_ENOUGH_GOLD_COINS, .event = &Store::OpenStorePage, .yesKey = "Level_Store"},
    {.name = "convert", .icon = "convert", .menuID = EARN_COIN_EXIT, .goldID = Gold::EARN_COIN_PUZZLE_CONVERT, .action = OpenConverter},
    {.name = "unlock", .icon = "lock_open", .menuID = RANDOMPURCHASEPOPUP, .action = UnlockWithKeys, .price = KeyPrice},
    {.name = "unlock", .icon = "lock_open", .menuID = PURCHASENEXTLEVEL, .action = UnlockWithKeys, .price = KeyPrice},
    {.name = "unlock", .icon = "lock_open", .menuID = NEXTLEVELUNLOCKPURCHASEPOPUP, .action = UnlockWithGold, .price = GoldPrice},

    // Leaving, and notices.
    {.name = "quit_game", .icon = "quit", .menuID = EXITCONFORMATIONPANEL, .action = [] { World::Get().Quit(); }},
    {.name = "quit_level", .icon = "home", .menuID = QUIT_LEVEL_POP_UP, .action = LeaveLevel},
    {.name = "nearly_there", .icon = "home", .menuID = QUIT_LEVEL_POP_UP_PROGRESS, .action = LeaveLevel,
     .number = [] { return 100 - Game().percentageOfPlayingLevel; }},
    {.name = "rate", .icon = "star", .menuID = RATEUSPOP_1, .action = RateUs},
    {.name = "rate", .icon = "star", .menuID = INAPPREVIEW_POPUP, .action = Review},
    {.name = "update", .icon = "download", .menuID = UPDATE_POP_UP, .action = OpenAppStore},
    {.name = "sign_in", .icon = "user", .menuID = LEADERBOARD_PANEL},
    {.name = "coming_soon", .icon = "calendar", .menuID = COMING_SOON_PANEL},
    {.name = "keep_cloud", .icon = "cloud_down", .menuID = CONFIRMATION_CLOUD_LOADING_PANEL, .event = &Store::showConfirmationLoadingCloud},
    {.name = "keep_device", .icon = "cloud_up", .menuID = CONFIRMATION_DEVICE_LOADING_PANEL, .event = &Store::showConfirmationLoadingDevice},
};
// clang-format on

}  // namespace

// A view of the table, not a copy. The table lives as long as the program, so callers may keep the
// span or pointers to its rows. Its length follows from the array, so a new row needs no change
// here.
std::span<const Panel> Panels() { return kPanels; }

}  // namespace tolv::economy
