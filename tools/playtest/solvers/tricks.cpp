// `tricks` plays a card duel: it raises its highest card and plays it, trick after trick, and deals again after a lost
// duel, since the dealer's answer is left to chance.

#include <algorithm>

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
    const std::vector<int>& hand = duel->Rules().player;
    const int best = *std::ranges::max_element(hand, {}, [&](int card) { return duel->Rules().RankOf(card); });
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
