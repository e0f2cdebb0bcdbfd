// `tricks` plays a card duel: it raises a card and plays it, trick after trick, and deals again after a lost duel.
// Against a hidden hand it plays its highest card, since the dealer's answer is left to chance; against an open one it
// beats the dealer's next card with its lowest card that does, and throws its lowest card away where none does.

#include <algorithm>
#include <iterator>

#include "playtest/solutions.h"
#include "puzzles/card_duel.h"

namespace tolv::playtest {
namespace {

void Tricks(Driver& driver, Object* board, const Value& /*argument*/) {
  constexpr int kMostTricks = 200;
  const Ref<puzzles::CardDuel> duel = &Mechanic<puzzles::CardDuel>(driver, board);
  for (int tricks = 0; duel && !duel->IsGameWin(); ++tricks) {
    if (tricks > kMostTricks) driver.Fail("the card duel was never won");
    if (!duel->CanPlay() || duel->Rules().player.empty()) {
      driver.Wait(0.5f);
      continue;
    }
    const puzzles::CardDuelRules& rules = duel->Rules();
    const std::vector<int>& hand = rules.player;
    const auto rank = [&](int card) { return rules.RankOf(card); };
    int best = *std::ranges::max_element(hand, {}, rank);
    if (duel->openDealer && !rules.dealer.empty()) {
      const int theirs = rank(rules.dealer.front());
      std::vector<int> beating;
      std::ranges::copy_if(hand, std::back_inserter(beating), [&](int card) { return rank(card) > theirs; });
      best = beating.empty() ? *std::ranges::min_element(hand, {}, rank) : *std::ranges::min_element(beating, {}, rank);
    }
    TapOn(driver, *duel->deck[best]);
    driver.Wait(0.3f);
    if (!duel || !duel->IsRaised(best)) continue;
    TapOn(driver, *duel->deck[best]);
    driver.Wait(0.5f);
  }
}

TOLV_SOLVER("tricks", Tricks);

}  // namespace
}  // namespace tolv::playtest
