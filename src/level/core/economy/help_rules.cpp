/*
 * Holds a constant table with one row for each help, saying how a request is handled, what it
 * costs in gold or in counts, where its use is noted, what is reported and which pop-ups go with
 * it. A row names only the fields that apply and takes the rest from the defaults in HelpRule,
 * such as no gold price and refusal when the player is short. Balances, memories and store events
 * are pointers to members, so the rows hold no state and the caller applies them to its own record
 * and store. HelpRules hands out the whole table and RuleOf a single row.
 */
#include "level/core/economy/help_rules.h"

#include <algorithm>

#include "data/analytics/analytics.h"
#include "level/core/base_tolv_common_class.h"

namespace tolv::level {
namespace {

using enum HelpRule::Entry;
using enum HelpRule::WhenShort;
using enum data::PopPageID;
using namespace data::analytics;
using Gold = data::DeductGoldCoinCountID;
using GoldPopUp = data::PopUpPageID;
using Prices = BaseTolvCommonClass;
using Record = TolvGameData;
using Store = data::BaseDataManager;

// These three helpers tie a balance to the store tab that refills it, so a row cannot pair hints
// with the tab for skips. Hints(n) gives the balance HintCount, the amount n and the Hint tab. A
// row that uses none of them, such as the kMoveOption ones, keeps a null balance and the amount 0,
// so the balance must be tested before it is applied to a record.
constexpr HelpRule::CountPrice Hints(int amount) { return {&Record::HintCount, amount, data::StorePageID::Hint}; }
constexpr HelpRule::CountPrice Videos(int amount) { return {&Record::VideoCount, amount, data::StorePageID::Video}; }
// The four skips of puzzles, solvings, mini games and hidden games draw on this one balance. They
// are also the rows that carry a needSkipPopUp.
constexpr HelpRule::CountPrice Skips(int amount) { return {&Record::SkipCount, amount, data::StorePageID::Skip}; }

// clang-format off
constexpr HelpRule kRules[] = {
    {.help = Help::kLevelHint, .entry = kPay, .gold = Gold::LEVEL_HINT, .count = Hints(Prices::LEVEL_HINT_COUNT),
     .reportsHint = true, .reportsCoins = true, .confirmed = &Store::OnHint,
     .goldPopUp = GoldPopUp::LEVEL_HINT, .countPopUp = CONFIRMATION_PANEL_HINT},
    {.help = Help::kLevelWalkthrough, .entry = kWalkthrough, .gold = Gold::LEVEL_VIDEO,
     .count = Videos(Prices::LEVEL_VIDEO_COUNT), .confirmed = &Store::OnWalkthrough,
     .goldPopUp = GoldPopUp::LEVEL_VIDEO_PAID, .countPopUp = CONFIRMATION_PANEL_WALKTHROUGH},

    {.help = Help::kPuzzleSkip, .entry = kGrant, .gold = Gold::PUZZLE_SKIP,
     .count = Skips(Prices::LEVEL_PUZZLE_SKIP_COUNT), .memory = &Record::PuzzleSkip, .reportsCoins = true,
     .analytics = &AnalyticsLevelPuzzleSkipEvent, .confirmed = &Store::OnPuzzleSkipYes,
     .needSkipPopUp = CONFIRMATION_PANEL_PUZZLE_SKIP_NEED_SKIP},
    {.help = Help::kPuzzlePaidHint, .entry = kGrant, .gold = Gold::PUZZLE_HINT,
     .count = Hints(Prices::LEVEL_PUZZLE_HINT_COUNT), .memory = &Record::PuzzlePaidHint, .reportsCoins = true,
     .analytics = &AnalyticsLevelPuzzlePaidHintEvent, .confirmed = &Store::OnPuzzlePaidHintYes},
    {.help = Help::kPuzzleVideo, .entry = kGrant, .gold = Gold::PUZZLE_VIDEO,
     .count = Videos(Prices::LEVEL_PUZZLE_VIDEO_COUNT), .memory = &Record::PuzzleVideo, .reportsCoins = true,
     .analytics = &AnalyticsLevelPuzzleVideoEvent, .confirmed = &Store::OnPuzzleVideoPayYes},
    {.help = Help::kPuzzleEasy, .entry = kNothing},
    {.help = Help::kPuzzleMedium, .entry = kNothing},
    {.help = Help::kPuzzleOutOfMovesReset, .entry = kMoveOption, .gold = Gold::PUZZLE_REDUCE_COINS_FOR_RESET,
     .whenShort = kIgnore, .confirmed = &Store::OnPuzzleOutOfMovesResetYes},
    {.help = Help::kPuzzleReset, .entry = kMoveOption, .gold = Gold::PUZZLE_REDUCE_COINS_FOR_RESET,
     .whenShort = kGrantAnyway, .confirmed = &Store::OnPuzzleResetYes},
    {.help = Help::kPuzzleUnlimited, .entry = kMoveOption, .gold = Gold::PUZZLE_REDUCE_COINS_FOR_MOVES_UNLIMITED,
     .confirmed = &Store::OnPuzzleUnlimitedYes},
    {.help = Help::kPuzzleTimer, .entry = kMoveOption, .gold = Gold::PUZZLE_OUT_OF_MOVES_USE_COINS,
     .confirmed = &Store::OnPuzzleTimerYes},
    {.help = Help::kPuzzleMoves, .entry = kMoveOption, .gold = Gold::PUZZLE_OUT_OF_MOVES_USE_COINS,
     .confirmed = &Store::OnPuzzleMovesYes},
    {.help = Help::kPuzzleOutOfMovesUseHint, .entry = kGrant, .gold = Gold::PUZZLE_OUT_OF_MOVES_USE_COINS,
     .count = Hints(Prices::LEVEL_PUZZLE_OUT_OF_MOVES_USE_HINT_COUNT), .reportsHint = true, .reportsCoins = true},
    {.help = Help::kPuzzleOutOfMovesWatchAds, .entry = kRewardedAd},
    {.help = Help::kPuzzleChallengeAccept, .entry = kPay, .gold = Gold::PUZZLE_OUT_OF_MOVES_USE_COINS},

    {.help = Help::kSolvingSkip, .entry = kRemember, .gold = Gold::SOLVING_SKIP,
     .count = Skips(Prices::LEVEL_SOLVING_SKIP_COUNT), .memory = &Record::SolvingSkip, .reportsCoins = true,
     .analytics = &AnalyticsLevelSolvingSkipEvent, .confirmed = &Store::OnSolvingSkipYes,
     .needSkipPopUp = CONFIRMATION_PANEL_SOLVING_SKIP_NEED_SKIP},

    {.help = Help::kMiniGamePaidHint, .entry = kRemember, .gold = Gold::MINI_GAME_HINT,
     .count = Hints(Prices::LEVEL_MINI_GAME_HINT_COUNT), .memory = &Record::MiniGamePaidHint, .reportsHint = true,
     .reportsCoins = true, .analytics = &AnalyticsLevelMiniGamePaidHintEvent,
     .confirmed = &Store::OnMiniGamePaidHintYes},
    {.help = Help::kMiniGameSkip, .entry = kRemember, .gold = Gold::MINI_GAME_SKIP,
     .count = Skips(Prices::LEVEL_MINI_GAME_SKIP_COUNT), .memory = &Record::MiniGameSkip, .reportsCoins = true,
     .analytics = &AnalyticsLevelMiniGameSkipEvent, .confirmed = &Store::OnMiniGameSkipYes,
     .needSkipPopUp = CONFIRMATION_PANEL_MINI_GAME_SKIP_NEED_SKIP},
    {.help = Help::kMiniGameBuy, .entry = kNothing},
    {.help = Help::kMiniGameOutOfMovesReset, .entry = kMoveOption, .gold = Gold::PUZZLE_REDUCE_COINS_FOR_RESET,
     .whenShort = kIgnore, .confirmed = &Store::OnMiniGameOutOfMovesResetYes},
    {.help = Help::kMiniGameOutOfMovesUseHint, .entry = kPay, .gold = Gold::MINI_GAME_OUT_OF_MOVES_USE_COINS,
     .count = Hints(Prices::LEVEL_MINI_GAME_OUT_OF_MOVES_USE_HINT_COUNT), .reportsHint = true, .reportsCoins = true},
    {.help = Help::kMiniGameOutOfMovesWatchAds, .entry = kRewardedAd},

    {.help = Help::kHiddenGameHint, .entry = kPay, .gold = Gold::HIDDEN_GAME_HINT,
     .count = Hints(Prices::LEVEL_HIDDEN_GAME_HINT_COUNT), .reportsHint = true, .reportsCoins = true,
     .analytics = &AnalyticsLevelHiddenGamePaidHintEvent, .confirmed = &Store::OnHiddenGameHintYes,
     .goldPopUp = GoldPopUp::HIDDEN_GAME_HINT, .countPopUp = CONFIRMATION_PANEL_HIDDEN_GAME_HINT},
    {.help = Help::kHiddenGameSkip, .entry = kRemember, .gold = Gold::HIDDEN_GAME_SKIP,
     .count = Skips(Prices::LEVEL_HIDDEN_GAME_SKIP_COUNT), .memory = &Record::HiddenGameSkip, .reportsCoins = true,
     .analytics = &AnalyticsLevelHiddenGameSkipEvent, .confirmed = &Store::OnHiddenGameSkipYes,
     .needSkipPopUp = CONFIRMATION_PANEL_HIDDEN_GAME_SKIP_NEED_SKIP},
    {.help = Help::kHiddenGameOutOfMovesReset, .entry = kMoveOption, .gold = Gold::PUZZLE_REDUCE_COINS_FOR_RESET,
     .whenShort = kGrantAnyway, .confirmed = &Store::OnHiddenOutOfMovesResetYes},
    {.help = Help::kHiddenGameReset, .entry = kMoveOption, .gold = Gold::PUZZLE_REDUCE_COINS_FOR_RESET,
     .whenShort = kGrantAnyway, .confirmed = &Store::OnHiddenResetYes},
    {.help = Help::kHiddenGameUnlimited, .entry = kMoveOption, .gold = Gold::PUZZLE_REDUCE_COINS_FOR_MOVES_UNLIMITED,
     .confirmed = &Store::OnHiddenUnlimitedYes},
    {.help = Help::kHiddenGameTimer, .entry = kMoveOption, .gold = Gold::PUZZLE_REDUCE_COINS_FOR_MOVES,
     .confirmed = &Store::OnHiddenTimerYes},
};
// clang-format on
static_assert(std::size(kRules) == static_cast<size_t>(Help::kHiddenGameTimer) + 1);
// With the size check above, this makes a row's position equal to its help's value: 28 rows for
// the values 0 to 27. A help added in the middle of the enum breaks the build until it gets a row,
// while one added after kHiddenGameTimer also needs the size check to name the new last value.
// Equal neighbours still count as sorted, so a copied row must be given its own help.
static_assert(std::ranges::is_sorted(kRules, {}, &HelpRule::help));

}  // namespace

// The table has static storage, so the span and references into it stay valid for the whole run.
std::span<const HelpRule> HelpRules() { return kRules; }

// The result of the search is dereferenced without a test for the end, which relies on a row for
// every enumerator. A number cast to Help from outside the enum has no row and must not be passed.
// The search compares the help itself and so does not depend on the order of the rows.
const HelpRule& RuleOf(Help help) { return *std::ranges::find(kRules, help, &HelpRule::help); }

}  // namespace tolv::level
