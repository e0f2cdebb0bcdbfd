/*
 * Runs a card game of tricks in which the hands hold places in the deck, while a play names its
 * cards by their places in the hands. ResetBoard builds fresh rules and lays out both hands; Press
 * raises a card, then plays it, and Judge settles the trick once the cards have been shown. The
 * rules drop the two cards only in Judge, so the hands must stay unchanged between Press and
 * Judge. After the verdict the hands are laid out again, and an empty hand ends the duel.
 */
#include "puzzles/card_duel.h"

#include <algorithm>

#include "engine/render/label.h"

namespace tolv::puzzles {

void CardDuelRules::Deal() {
  player.clear();
  dealer.clear();
  playerTricks = dealerTricks = 0;
  std::vector<int> order(ranks_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  Random::Get().Shuffle(order);
  // With a deck of 6 and hands of 3, the player gets the shuffled places 0 to 2 and the dealer 3
  // to 5; a shorter deck leaves the dealer short first.
  for (int i = 0; i < handSize_ && i < std::ssize(order); ++i) player.push_back(order[i]);
  for (int i = handSize_; i < 2 * handSize_ && i < std::ssize(order); ++i) dealer.push_back(order[i]);
}

CardDuelRules::Trick CardDuelRules::Play(size_t playerCard, size_t dealerCard) {
  // Both ranks are read before the erasures, which shift the later cards one place down. An even
  // trick uses up its cards too, so equal hands stay equal.
  const int mine = RankOf(player.at(playerCard));
  const int theirs = RankOf(dealer.at(dealerCard));
  player.erase(player.begin() + static_cast<std::ptrdiff_t>(playerCard));
  dealer.erase(dealer.begin() + static_cast<std::ptrdiff_t>(dealerCard));
  if (mine == theirs) return Trick::kEven;
  ++(mine > theirs ? playerTricks : dealerTricks);
  return mine > theirs ? Trick::kPlayer : Trick::kDealer;
}

void CardDuel::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(deck, ranks, handSize, playerHand, dealerHand, playerShow, dealerShow, playerScore, dealerScore);
  TOLV_FIELDS(deal, openDealer);
  TOLV_FIELDS(verdicts, lostObject, spacing, raiseHeight, showSeconds, judgeSeconds, verdictSeconds, lostSeconds);
  TOLV_OPERATIONS(Press);
}

void CardDuel::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  const bool present = std::ranges::all_of(deck, [](const Ref<Object>& card) { return static_cast<bool>(card); });
  if (!present || ranks.size() != deck.size() || handSize < 1 || std::ssize(deck) < 2 * handSize || !playerHand ||
      !dealerHand || !playerShow || !dealerShow || verdicts.size() != 3) {
    return problems.Add(Self().where,
                        "a card duel needs a rank for each card of its deck, at least two hands of cards, both hands, "
                        "both show places and three verdicts");
  }
  // Sorted in a copy, because the order of the deal decides who gets which card; sorting puts
  // duplicates side by side for adjacent_find.
  std::vector<int> dealt = deal;
  std::ranges::sort(dealt);
  const bool fair = std::ranges::adjacent_find(dealt) == dealt.end() &&
                    std::ranges::all_of(dealt, [this](int card) { return card >= 0 && card < std::ssize(deck); });
  if (!deal.empty() && (std::ssize(deal) != 2 * handSize || !fair)) {
    problems.Add(Self().where, "a card duel's deal names as many distinct cards of its deck as both hands hold");
  }
}

void CardDuel::ResetBoard() {
  rules_ = CardDuelRules(ranks, handSize);
  rules_.Deal();
  if (!deal.empty()) {
    rules_.player.assign(deal.begin(), deal.begin() + handSize);
    rules_.dealer.assign(deal.begin() + handSize, deal.end());
  }
  raised_ = -1;
  for (Ref<Object>& verdict : verdicts) verdict->Hide();
  if (lostObject) lostObject->Hide();
  for (size_t card = 0; card < deck.size(); ++card) deck[card]->Hide();
  LayOut();
  ShowScores();
}

void CardDuel::LayOut() {
  const auto layOut = [this](const std::vector<int>& hand, Object& place, bool faceUp) {
    // Centres the row on its place: three cards at a spacing of 170 stand at -170, 0 and 170, two
    // at -85 and 85.
    float x = -spacing * (static_cast<float>(hand.size()) - 1) / 2;
    for (const int card : hand) {
      Object& shown = *deck[card];
      shown.Show();
      shown.position = place.position + Vec2{x, card == raised_ ? raiseHeight : 0};
      ShowFace(card, faceUp);
      x += spacing;
    }
  };
  layOut(rules_.player, *playerHand, true);
  layOut(rules_.dealer, *dealerHand, openDealer);
}

void CardDuel::ShowFace(int card, bool up) {
  if (Object* back = deck[card]->Find("back")) back->SetActive(!up);
}

void CardDuel::ShowScores() {
  const auto show = [](Ref<Object>& score, int tricks) {
    if (!score) return;
    if (auto* label = score->Get<Label>()) label->text = std::to_string(tricks);
  };
  show(playerScore, rules_.playerTricks);
  show(dealerScore, rules_.dealerTricks);
}

void CardDuel::Press(int card) {
  if (!CanPlay()) return;
  const auto mine = std::ranges::find(rules_.player, card);
  // The dealer's cards and those already played end here too, as only the player's hand is
  // searched.
  if (mine == rules_.player.end()) return Play("tap");
  if (raised_ != card) {
    Play("card_flip");
    raised_ = card;
    return LayOut();
  }
  // The second tap plays it, and the dealer answers at once.
  raised_ = -1;
  Play("card_flip");
  const size_t playerCard = static_cast<size_t>(mine - rules_.player.begin());
  const size_t dealerCard =
      openDealer ? 0 : static_cast<size_t>(Random::Get().Range(0, static_cast<int>(rules_.dealer.size())));
  const int theirs = rules_.dealer[dealerCard];
  ShowFace(theirs, true);
  MovePiece(*deck[card], playerShow->position, showSeconds);
  MovePiece(*deck[theirs], dealerShow->position, showSeconds);
  Busy(judgeSeconds, [this, playerCard, dealerCard] { Judge(playerCard, dealerCard); });
}

void CardDuel::Judge(size_t playerCard, size_t dealerCard) {
  // The play erases both cards from the hands, so their deck places are kept for hiding them
  // later.
  const int mine = rules_.player[playerCard];
  const int theirs = rules_.dealer[dealerCard];
  const CardDuelRules::Trick trick = rules_.Play(playerCard, dealerCard);
  // Indexed by Trick, as the verdicts are: player, dealer, even. Reordering the enum would mix
  // them up.
  static constexpr const char* kSounds[] = {"coin", "wrong", "tick"};
  Play(kSounds[static_cast<int>(trick)]);
  verdicts[static_cast<int>(trick)]->Show();
  ShowScores();
  Busy(verdictSeconds, [this, mine, theirs] {
    for (Ref<Object>& verdict : verdicts) verdict->Hide();
    deck[mine]->Hide();
    deck[theirs]->Hide();
    LayOut();
    // Both hands lose a card in each trick, so the player's empty hand stands for both.
    if (!rules_.IsDecided()) return;
    if (WinCheck()) return;
    Play("failure");
    if (lostObject) lostObject->Show();
    Busy(lostSeconds, [this] { ResetLevel(); });
  });
}

TOLV_COMPONENT(CardDuel);

}  // namespace tolv::puzzles
